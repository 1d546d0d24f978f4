/*
 * Plans one folder's files at a time. beginFolder resets the per-folder name set and sibling list,
 * and next draws a file, makes its name unique in the folder and records it. Files that are not
 * backups also go into earlier_, a bounded random sample across all folders. Backup folders take
 * files from it, and it lends content and sizes to later files.
 */
#include "bench/FilePlanner.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bench {
namespace {

// The size limit of the earlier_ sample.
constexpr std::size_t kEarlierKept = 16384;
// A copy picks its original from at most this many of the latest siblings.
constexpr std::size_t kRecentSiblings = 20;

} // namespace

void FilePlanner::beginFolder(Theme theme) {
    theme_ = theme;
    taken_.clear();
    siblings_.clear();
    names_.beginFolder(theme);
}

PlannedFile FilePlanner::next() {
    // In a Backup folder, once earlier files exist, about 70% of files are taken from them.
    const bool backup = theme_ == Theme::Backup && !earlier_.empty() && random_.chance(0.7);
    PlannedFile file = backup ? takeEarlier() : draw();
    file.name = unique(std::move(file.name));
    taken_.insert(file.name);
    siblings_.push_back(file);
    // A backup is not remembered again, so it cannot be backed up twice.
    if (!backup) remember(file);
    return file;
}

// Each earlier file is backed up once at most, as a backup copies a file once.
PlannedFile FilePlanner::takeEarlier() {
    const std::size_t slot = random_.below(earlier_.size());
    PlannedFile file = std::move(earlier_[slot]);
    // Swap-with-last removal runs in constant time, since the order of earlier_ does not matter.
    earlier_[slot] = std::move(earlier_.back());
    earlier_.pop_back();
    return file;
}

PlannedFile FilePlanner::draw() {
    if (!siblings_.empty() && random_.chance(0.07)) {
        const std::size_t recent = std::min(siblings_.size(), kRecentSiblings);
        // below(recent) picks among the latest siblings, where 0 is the newest.
        const PlannedFile& original = siblings_[siblings_.size() - 1 - random_.below(recent)];
        // 85% of copies keep the original's content as an exact duplicate; the rest get new bytes.
        return {names_.copyName(original.name), random_.chance(0.85) ? original.content : drawContent()};
    }
    return {names_.fresh(), drawContent()};
}

ContentPlan FilePlanner::drawContent() {
    const double kind = random_.unit();
    // kind is a single roll: below 0.05 reuses an earlier file's content exactly, below 0.09 takes
    // an earlier size with new bytes, 0.09 to 0.11 gives an empty file, and 0.11 to 0.115 gives
    // all zeros. With earlier_ empty, a roll below 0.09 gives plain new content.
    if (!earlier_.empty() && kind < 0.05) return earlier_[random_.below(earlier_.size())].content;
    // nextSeed_ gives each new content its own seed.
    ContentPlan content{nextSeed_++, drawSize(), false};
    if (!earlier_.empty() && kind < 0.09)
        content.size = earlier_[random_.below(earlier_.size())].content.size;
    if (kind >= 0.09 && kind < 0.11) content.size = 0;
    if (kind >= 0.11 && kind < 0.115) content.zeros = true;
    return content;
}

// Most files are small: log-uniform up to 16 KiB, a quarter up to 64 KiB, a few up to 384 KiB.
std::int64_t FilePlanner::drawSize() {
    const double band = random_.unit();
    // 72% of sizes fall from 1 toward 16384, 24.5% from 16384 toward 65536, and 3.5% from 65536
    // toward 393216. For example, a band of 0.5 and a unit of 0.5 give 1 × 16384^0.5 = 128 bytes.
    const double low = band < 0.72 ? 1.0 : band < 0.965 ? 16384.0 : 65536.0;
    const double high = band < 0.72 ? 16384.0 : band < 0.965 ? 65536.0 : 393216.0;
    return static_cast<std::int64_t>(low * std::pow(high / low, random_.unit()));
}

void FilePlanner::remember(const PlannedFile& file) {
    ++seen_;
    if (earlier_.size() < kEarlierKept) {
        earlier_.push_back(file);
        return;
    }
    // Reservoir sampling: the n-th file replaces a random slot with chance 16384/n, which keeps a
    // uniform sample of every file seen.
    const std::uint64_t slot = random_.below(seen_);
    if (slot < kEarlierKept) earlier_[slot] = file;
}

std::string FilePlanner::unique(std::string name) {
    // Up to eight fresh names are tried first. If the last one is still taken, " (2)", " (3)" and
    // so on are put before its extension.
    for (int attempt = 0; attempt < 8 && taken_.count(name) != 0; ++attempt)
        name = names_.fresh();
    const std::size_t dot = name.rfind('.');
    // A leading dot (".profile") or no dot puts the number at the end, while "a.txt" becomes "a
    // (2).txt".
    const std::size_t cut = dot == std::string::npos || dot == 0 ? name.size() : dot;
    std::string candidate = name;
    for (int copy = 2; taken_.count(candidate) != 0; ++copy)
        candidate = name.substr(0, cut) + " (" + std::to_string(copy) + ")" + name.substr(cut);
    return candidate;
}

std::string FilePlanner::hiddenName() {
    std::string name = names_.hiddenName(siblings_.empty() ? std::string("file") : siblings_.back().name);
    // Hidden names go into taken_ too, so later files in the folder cannot collide with them.
    if (!taken_.insert(name).second) return {};
    return name;
}

} // namespace bench
