#pragma once
#include <QHash>
#include <QIcon>
#include <cstdint>
#include <vector>

namespace results {

// The icons of the result rows. Rows of files of one type share one stored icon, so a list of a
// few hundred thousand rows holds only as many icons as it has file types.
class IconList {
public:
    static constexpr std::uint32_t kNoIcon = 0xFFFFFFFFu;

    // The number under which the icon is stored; kNoIcon for a null icon.
    std::uint32_t add(const QIcon& icon);
    QIcon icon(std::uint32_t number) const;
    void clear();
    std::size_t size() const { return icons_.size(); }

private:
    std::vector<QIcon> icons_;
    QHash<qint64, std::uint32_t> byKey_;
};

} // namespace results
