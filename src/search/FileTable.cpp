#include "search/FileTable.h"

namespace search {

void FileTable::clear() {
    std::vector<Entry>().swap(entries_);
    std::vector<std::string>().swap(folders_);
    names_ = std::make_shared<std::string>();
    folders_.emplace_back();
    entries_.push_back(Entry{0, kZeroSampleBit, 0, 0, 0, 0});
}

void FileTable::beginFolder(std::string_view folder) {
    if (folders_.back() != folder) folders_.emplace_back(folder);
}

std::int64_t FileTable::add(std::string_view name, std::int64_t size) {
    const auto folderIndex = static_cast<std::uint32_t>(folders_.size() - 1);
    // Names handed out stay where they are: a buffer lent to someone is copied before it grows.
    if (names_.use_count() > 1) names_ = std::make_shared<std::string>(*names_);
    entries_.push_back(Entry{names_->size(), static_cast<std::uint32_t>(name.size()) | kZeroSampleBit,
                             folderIndex, size, 0, 0});
    names_->append(name);
    return count();
}

void FileTable::setSample(std::int64_t k, const compare::SampleDigest& sample) {
    Entry& entry = entries_[static_cast<size_t>(k)];
    entry.digestLow = sample.low;
    entry.digestHigh = sample.high;
    entry.nameLength = (entry.nameLength & ~kZeroSampleBit) | (sample.zero ? kZeroSampleBit : 0u);
}

void FileTable::shrinkToFit() {
    entries_.shrink_to_fit();
    if (names_.use_count() == 1) names_->shrink_to_fit();
    folders_.shrink_to_fit();
}

std::string_view FileTable::folder(std::int64_t k) const {
    return folders_[entries_[static_cast<size_t>(k)].folder];
}

std::string_view FileTable::name(std::int64_t k) const {
    const Entry& entry = entries_[static_cast<size_t>(k)];
    return std::string_view(*names_).substr(entry.nameOffset, entry.nameLength & ~kZeroSampleBit);
}

std::string FileTable::path(std::int64_t k) const {
    std::string full(folder(k));
    full.append(name(k));
    return full;
}

compare::SampleDigest FileTable::sample(std::int64_t k) const {
    const Entry& entry = entries_[static_cast<size_t>(k)];
    return compare::SampleDigest{entry.digestLow, entry.digestHigh, (entry.nameLength & kZeroSampleBit) != 0};
}

std::size_t FileTable::memoryBytes() const {
    std::size_t bytes = entries_.capacity() * sizeof(Entry) + names_->capacity();
    for (const std::string& folder : folders_)
        bytes += sizeof(std::string) + folder.capacity();
    return bytes;
}

} // namespace search
