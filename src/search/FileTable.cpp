/*
 * Keeps the collected files compactly: each Entry holds an offset and length into the one names_
 * buffer, a folder number into folders_ and folderFacts_, the size, the sample digest and the
 * inode. add files each entry under the folder last begun, so beginFolder comes before a folder's
 * files. Index 0 of entries, folders and facts is a placeholder, so file indices start at 1.
 */
#include "search/FileTable.h"

#include <algorithm>

namespace search {

void FileTable::clear() {
    // Swapping with empty vectors gives their memory back, which clear() would keep.
    std::vector<Entry>().swap(entries_);
    std::vector<std::string>().swap(folders_);
    std::vector<FolderFacts>().swap(folderFacts_);
    // A new buffer, not a cleared one, so a buffer lent through names() keeps its names.
    names_ = std::make_shared<std::string>();
    folders_.emplace_back();
    folderFacts_.push_back(FolderFacts{0, 0});
    // Entry 0 is a placeholder under folder 0, so the first add sees a new folder and takes its
    // device.
    entries_.push_back(Entry{0, kZeroSampleBit, 0, 0, 0, 0, 0});
}

void FileTable::beginFolder(std::string_view folder, std::size_t rootLength) {
    // Repeating the current folder with the same root adds no number; the root is capped at the
    // folder's length, so npos means the whole path.
    if (folders_.back() == folder && folderFacts_.back().rootLength == std::min(rootLength, folder.size()))
        return;
    folders_.emplace_back(folder);
    folderFacts_.push_back(FolderFacts{0, std::min(rootLength, folder.size())});
}

std::int64_t FileTable::add(std::string_view name, std::int64_t size,
                            const platform::FileIdentity& identity) {
    const auto folderIndex = static_cast<std::uint32_t>(folders_.size() - 1);
    // The folder keeps the device of its first file; a file on another device keeps no identity.
    FolderFacts& facts = folderFacts_.back();
    if (entries_.back().folder != folderIndex) facts.device = identity.device;
    // An inode of 0 marks the identity unknown, and identity() reports it so.
    const std::uint64_t inode = identity.device == facts.device ? identity.inode : 0;
    // Names handed out stay where they are: a buffer lent to someone is copied before it grows.
    if (names_.use_count() > 1) names_ = std::make_shared<std::string>(*names_);
    // The top bit of the length word is the zero-sample flag, set until setSample decides.
    entries_.push_back(Entry{names_->size(), static_cast<std::uint32_t>(name.size()) | kZeroSampleBit,
                             folderIndex, size, 0, 0, inode});
    names_->append(name);
    return count();
}

void FileTable::setSample(std::int64_t k, const SampleDigest& sample) {
    Entry& entry = entries_[static_cast<size_t>(k)];
    entry.digestLow = sample.low;
    entry.digestHigh = sample.high;
    entry.nameLength = (entry.nameLength & ~kZeroSampleBit) | (sample.zero ? kZeroSampleBit : 0u);
}

void FileTable::shrinkToFit() {
    entries_.shrink_to_fit();
    // Shrinking may move the characters, so a buffer others hold is left alone.
    if (names_.use_count() == 1) names_->shrink_to_fit();
    folders_.shrink_to_fit();
    folderFacts_.shrink_to_fit();
}

std::string_view FileTable::folder(std::int64_t k) const {
    return folders_[entries_[static_cast<size_t>(k)].folder];
}

std::string_view FileTable::name(std::int64_t k) const {
    const Entry& entry = entries_[static_cast<size_t>(k)];
    return std::string_view(*names_).substr(entry.nameOffset, entry.nameLength & ~kZeroSampleBit);
}

std::string_view FileTable::root(std::int64_t k) const {
    const std::uint32_t number = entries_[static_cast<size_t>(k)].folder;
    return std::string_view(folders_[number]).substr(0, folderFacts_[number].rootLength);
}

std::string FileTable::below(std::int64_t k) const {
    std::string rest(folder(k).substr(root(k).size()));
    rest.append(name(k));
    return rest;
}

platform::FileIdentity FileTable::identity(std::int64_t k) const {
    const Entry& entry = entries_[static_cast<size_t>(k)];
    // The device is given only with a known inode, so an unknown identity is all zeros.
    return platform::FileIdentity{entry.inode != 0 ? folderFacts_[entry.folder].device : 0, entry.inode};
}

std::int64_t FileTable::find(std::string_view path) const {
    // With no '/', rfind gives npos and npos + 1 wraps to 0, so the folder part is empty and the
    // whole path is the name.
    const std::string_view folderPath = path.substr(0, path.rfind('/') + 1);
    const std::string_view fileName = path.substr(folderPath.size());
    const auto byFolder = [](const Entry& e, std::uint32_t n) { return e.folder < n; };
    for (std::uint32_t number = 1; number < folders_.size(); ++number) {
        if (folders_[number] != folderPath) continue;
        // A folder's entries lie together, in the order of its listing, which sorts them by name bytes.
        const auto first = std::lower_bound(entries_.begin() + 1, entries_.end(), number, byFolder);
        const auto last = std::lower_bound(first, entries_.end(), number + 1, byFolder);
        const auto at = std::lower_bound(first, last, fileName, [this](const Entry& e, std::string_view n) {
            return name(&e - entries_.data()) < n;
        });
        if (at != last && name(at - entries_.begin()) == fileName) return at - entries_.begin();
        // A table filled in another order is searched entry by entry.
        for (auto it = first; it != last; ++it)
            if (name(it - entries_.begin()) == fileName) return it - entries_.begin();
    }
    return 0;
}

std::string FileTable::path(std::int64_t k) const {
    std::string full(folder(k));
    full.append(name(k));
    return full;
}

SampleDigest FileTable::sample(std::int64_t k) const {
    const Entry& entry = entries_[static_cast<size_t>(k)];
    return SampleDigest{entry.digestLow, entry.digestHigh, (entry.nameLength & kZeroSampleBit) != 0};
}

std::size_t FileTable::memoryBytes() const {
    std::size_t bytes = entries_.capacity() * sizeof(Entry) + names_->capacity();
    for (const std::string& folder : folders_)
        bytes += sizeof(std::string) + folder.capacity();
    bytes += folderFacts_.capacity() * sizeof(FolderFacts);
    return bytes;
}

} // namespace search
