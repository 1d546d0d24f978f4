#pragma once
#include <cstdint>

namespace results {

// When a running pass shows its new rows. A tree view lays out every row again whenever rows are
// inserted, so a long list is shown only once the pass has worked for kWorkPerShow times what the
// last showing took, or kLongestWaitNs; short lists are shown at every yield. Times are nanoseconds
// of one clock.
class PublishPacer {
public:
    static constexpr std::int64_t kAlwaysBelowRows = 20'000;
    static constexpr std::int64_t kWorkPerShow = 25;
    // However costly the showing, the list grows at least this often, so a user sees it move about once a
    // second.
    static constexpr std::int64_t kLongestWaitNs = 500'000'000;

    bool due(std::int64_t shownRows, std::int64_t now) const;
    // The rows were shown from start to end.
    void shown(std::int64_t start, std::int64_t end);
    void reset() { *this = PublishPacer(); }

private:
    std::int64_t lastEnd_ = 0;
    std::int64_t lastCost_ = 0;
};

} // namespace results
