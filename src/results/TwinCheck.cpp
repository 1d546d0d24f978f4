/*
 * Decides, for each file selected for deletion, whether another file of the search with identical
 * bytes will stay on disk. FindFilesWithoutTwin first asks the reader what each selected path
 * names now, keeping the identities of those that exist; TwinSearch then opens each one and
 * narrows the candidates to those of its size, by halving a size-sorted index, and to those with
 * its content sample. It passes over candidates that are the same file as one being deleted, then
 * compares bytes chunk by chunk. The shared progress is written and its stop read as the check
 * goes, so another thread can watch and end it.
 */
#include "results/TwinCheck.h"

#include "platform/NativePath.h"
#include "search/FileTable.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <unordered_set>

namespace results {
namespace {

// Large enough that a comparison costs few calls, small enough that a stop is heard at once.
constexpr std::size_t kChunkBytes = std::size_t{1} << 18;

// Identity and length are the facts taken when the file was opened; reads go through the held
// descriptor.
class DiskTwinFile : public TwinFile {
public:
    DiskTwinFile(std::shared_ptr<platform::FileSystemCalls> calls, platform::Descriptor file,
                 const platform::FileFacts& facts)
        : calls_(std::move(calls)), file_(std::move(file)), facts_(facts) {}
    platform::FileIdentity identity() const override { return facts_.identity; }
    std::int64_t length() const override { return facts_.size; }
    std::size_t readAt(std::int64_t offset, char* buffer, std::size_t count) override {
        return calls_->readAt(file_.fd(), offset, buffer, count);
    }

private:
    std::shared_ptr<platform::FileSystemCalls> calls_;
    platform::Descriptor file_;
    platform::FileFacts facts_;
};

// status and open work on the name relative to this folder descriptor; a folder that can't be
// opened makes them report nothing.
platform::Descriptor openFolderOf(const std::shared_ptr<platform::FileSystemCalls>& calls,
                                  const std::string& path) {
    return platform::Descriptor(calls, calls->openRoot(std::string(platform::folderOf(path))));
}

// The one order used both to sort going_ and to search it; the two must agree for binary_search to
// work.
bool identityOrder(const platform::FileIdentity& a, const platform::FileIdentity& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
}

compare::SampleDigest sampleOf(TwinFile& file) {
    return compare::SampleOf(file.length(), [&](std::int64_t offset, char* bytes, std::size_t count) {
        return file.readAt(offset, bytes, count);
    });
}

enum class Twin { Found, None, Stopped };

// Looks for one selected file's twin among the candidates of its size.
class TwinSearch {
public:
    TwinSearch(const TwinCheckInput& input, TwinReader& reader, TwinCheckProgress& progress,
               std::vector<platform::FileIdentity> going)
        : input_(input), reader_(reader), progress_(progress), going_(std::move(going)), mine_(kChunkBytes),
          theirs_(kChunkBytes) {
        std::sort(going_.begin(), going_.end(), identityOrder);
        // bySize_ lists candidate indices by size; stable_sort keeps equal sizes in input order,
        // the order they are tried in.
        for (std::size_t c = 0; c < input.candidates.size(); ++c)
            bySize_.push_back(c);
        std::stable_sort(bySize_.begin(), bySize_.end(), [&](std::size_t a, std::size_t b) {
            return input.candidates[a].size < input.candidates[b].size;
        });
    }

    Twin find(const std::string& path) {
        // A selected file that can't be opened now is reported as having no twin.
        const std::unique_ptr<TwinFile> file = reader_.open(path);
        if (!file) return Twin::None;
        const std::int64_t size = file->length();
        const compare::SampleDigest sample = sampleOf(*file);
        // SizeOrder compares an index with a size in either order, as equal_range needs: sizes 10,
        // 20, 20, 30 and size 20 give the middle two.
        const auto [first, last] =
            std::equal_range(bySize_.begin(), bySize_.end(), size, SizeOrder{input_.candidates});
        for (auto c = first; c != last; ++c) {
            const TwinCandidate& candidate = input_.candidates[*c];
            // A candidate whose collected sample differs from the one just taken is passed over
            // without being opened.
            if (candidate.sample != sample) continue;
            const std::unique_ptr<TwinFile> other = reader_.open(candidate.path);
            // A candidate that is gone, has a different size now, or is the same file as one being
            // deleted can't be the copy that stays.
            if (!other || other->length() != size || going(other->identity())) continue;
            const Twin twin = compare(*file, *other, size);
            if (twin != Twin::None) return twin;
        }
        // A stop set while no comparison ran is still reported, so the caller doesn't take None as
        // an answer.
        return progress_.stop ? Twin::Stopped : Twin::None;
    }

private:
    struct SizeOrder {
        const std::vector<TwinCandidate>& candidates;
        bool operator()(std::size_t c, std::int64_t size) const { return candidates[c].size < size; }
        bool operator()(std::int64_t size, std::size_t c) const { return size < candidates[c].size; }
    };

    // A second name of a file that goes is no copy that stays.
    bool going(const platform::FileIdentity& identity) const {
        return std::binary_search(going_.begin(), going_.end(), identity, identityOrder);
    }

    // Found when every byte is equal; a short read of either file counts as a difference.
    Twin compare(TwinFile& mine, TwinFile& theirs, std::int64_t size) {
        for (std::int64_t offset = 0; offset < size;) {
            // Checked before each chunk, so a stop is heard within one chunk's reads.
            if (progress_.stop) return Twin::Stopped;
            progress_.offset = offset;
            // Size 600000 gives chunks of 262144, 262144 and 75712.
            const auto count = static_cast<std::size_t>(std::min<std::int64_t>(kChunkBytes, size - offset));
            if (mine.readAt(offset, mine_.data(), count) != count) return Twin::None;
            if (theirs.readAt(offset, theirs_.data(), count) != count) return Twin::None;
            if (std::memcmp(mine_.data(), theirs_.data(), count) != 0) return Twin::None;
            offset += static_cast<std::int64_t>(count);
        }
        return Twin::Found;
    }

    const TwinCheckInput& input_;
    TwinReader& reader_;
    TwinCheckProgress& progress_;
    std::vector<platform::FileIdentity> going_;
    std::vector<std::size_t> bySize_;
    std::vector<char> mine_;
    std::vector<char> theirs_;
};

} // namespace

std::optional<platform::FileFacts> DiskTwinReader::status(const std::string& path) {
    const auto calls = platform::fileSystem();
    const platform::Descriptor folder = openFolderOf(calls, path);
    if (!folder.isOpen()) return std::nullopt;
    return calls->factsAt(folder.fd(), std::string(platform::nameOf(path)));
}

std::unique_ptr<TwinFile> DiskTwinReader::open(const std::string& path) {
    const auto calls = platform::fileSystem();
    const platform::Descriptor folder = openFolderOf(calls, path);
    if (!folder.isOpen()) return nullptr;
    platform::FileFacts facts;
    // facts is filled by openFile, and is what the DiskTwinFile reports as identity and length.
    platform::Descriptor file(calls,
                              calls->openFile(folder.fd(), std::string(platform::nameOf(path)), facts));
    if (!file.isOpen()) return nullptr;
    return std::make_unique<DiskTwinFile>(calls, std::move(file), facts);
}

TwinCheckInput TwinCheckInputFrom(const search::FileTable& table, std::vector<std::string> selected,
                                  const std::vector<std::int64_t>& sizes) {
    const std::unordered_set<std::int64_t> wanted(sizes.begin(), sizes.end());
    const std::unordered_set<std::string> going(selected.begin(), selected.end());
    TwinCheckInput input{std::move(selected), {}};
    // Entries run from 1 to count(); an entry is a candidate when its size is one of the selected
    // sizes and its path isn't selected.
    for (std::int64_t k = 1; k <= table.count(); ++k) {
        if (!wanted.contains(table.size(k))) continue;
        std::string path = table.path(k);
        if (!going.contains(path))
            input.candidates.push_back({std::move(path), table.size(k), table.sample(k)});
    }
    return input;
}

std::optional<std::vector<LoneFile>> FindFilesWithoutTwin(const TwinCheckInput& input, TwinReader& reader,
                                                          TwinCheckProgress& progress) {
    // now keeps, at each selected file's index, what its path names now; going collects the
    // identities of those that exist.
    std::vector<std::optional<platform::FileFacts>> now;
    std::vector<platform::FileIdentity> going;
    for (const std::string& path : input.selected) {
        now.push_back(reader.status(path));
        if (now.back()) going.push_back(now.back()->identity);
    }
    TwinSearch search(input, reader, progress, std::move(going));
    std::vector<LoneFile> lone;
    for (std::size_t i = 0; i < input.selected.size(); ++i) {
        if (progress.stop) return std::nullopt;
        // A selected file that no longer exists is neither checked nor reported.
        if (!now[i]) continue;
        progress.file = i;
        progress.offset = 0;
        const Twin twin = search.find(input.selected[i]);
        // A stop returns nothing, not the files checked so far.
        if (twin == Twin::Stopped) return std::nullopt;
        if (twin == Twin::None) lone.push_back({i, now[i]->size});
    }
    return lone;
}

} // namespace results
