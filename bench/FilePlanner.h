#pragma once
#include "bench/ContentPlan.h"
#include "bench/NameGenerator.h"
#include "bench/Random.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace bench {

struct PlannedFile {
    std::string name;
    ContentPlan content;
};

// Decides each corpus file's name and content: fresh names, copies beside their original ("Copy of
// X"), backups of files from other folders, exact duplicates, equal sizes with other bytes, empty
// and all-zero files. Names are unique within a folder.
class FilePlanner {
public:
    explicit FilePlanner(std::uint64_t seed) : random_(seed), names_(random_) {}

    void beginFolder(Theme theme);
    PlannedFile next();
    // A hidden name beside the folder's files (never collected); empty when it would repeat one.
    std::string hiddenName();
    NameGenerator& names() { return names_; }
    Random& random() { return random_; }

private:
    PlannedFile draw();
    PlannedFile takeEarlier();
    ContentPlan drawContent();
    std::int64_t drawSize();
    void remember(const PlannedFile& file);
    std::string unique(std::string name);

    Random random_;
    NameGenerator names_;
    Theme theme_ = Theme::Mixed;
    std::unordered_set<std::string> taken_;
    std::vector<PlannedFile> siblings_;
    // A fixed-size random sample of all earlier files, for backups and duplicate content.
    std::vector<PlannedFile> earlier_;
    std::uint64_t seen_ = 0;
    std::uint64_t nextSeed_ = 1;
};

} // namespace bench
