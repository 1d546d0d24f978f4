#pragma once
#include "platform/FileSystemCalls.h"
#include "search/SampleDigest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace search {

// The collected files: for entry k (1 to count()) its path, its size when collected and the digest
// of its content sample. Entry 0 holds no file. Folder paths are kept once and names side by side
// in one buffer, so a million files cost little more than their names.
class FileTable {
public:
    FileTable() { clear(); }

    // Re-created with only element 0.
    void clear();

    // The number of collected files (the highest index).
    std::int64_t count() const { return static_cast<std::int64_t>(entries_.size()) - 1; }

    // Starts a folder whose files follow; the folder path ends in a separator. Its first `rootLength`
    // bytes are the folder the user typed, the rest is reached with no link followed.
    void beginFolder(std::string_view folder, std::size_t rootLength = std::string_view::npos);
    // Appends a file of the current folder; returns its index. An identity lets a delete tell the
    // file is still the one collected.
    std::int64_t add(std::string_view name, std::int64_t size, const platform::FileIdentity& identity = {});
    void setSample(std::int64_t k, const SampleDigest& sample);
    // Gives back the room kept for more files, once the last is added.
    void shrinkToFit();

    std::string path(std::int64_t k) const;
    std::string_view folder(std::int64_t k) const;
    // The number of entry k's folder path; entries of one folder path walked twice have two numbers.
    std::uint32_t folderIndex(std::int64_t k) const { return entries_[static_cast<size_t>(k)].folder; }
    std::size_t folderCount() const { return folders_.size(); }
    // The path of folder number `number`, ending in a separator.
    std::string_view folderPath(std::uint32_t number) const { return folders_[number]; }
    std::string_view name(std::int64_t k) const;
    // The folder the user typed that entry k was found under, and its path below that folder.
    std::string_view root(std::int64_t k) const;
    std::string below(std::int64_t k) const;
    // The device and inode the file had when collected; an inode of 0 when unknown.
    platform::FileIdentity identity(std::int64_t k) const;
    // The entry of a path, or 0 when the table holds none.
    std::int64_t find(std::string_view path) const;
    std::int64_t size(std::int64_t k) const { return entries_[static_cast<size_t>(k)].size; }
    SampleDigest sample(std::int64_t k) const;
    // Asks the processor for an entry, and then its name, ahead of a walk that jumps between files.
    // An entry may straddle two cache lines: both are asked for.
    void prefetch(std::int64_t k) const {
        const auto* entry = reinterpret_cast<const char*>(&entries_[static_cast<size_t>(k)]);
        __builtin_prefetch(entry);
        __builtin_prefetch(entry + sizeof(Entry) - 1);
    }
    void prefetchName(std::int64_t k) const {
        __builtin_prefetch(names_->data() + entries_[static_cast<size_t>(k)].nameOffset);
    }

    // The buffer every name lies in, for a results list to keep names in instead of copying them;
    // files added later go to a buffer of their own.
    std::shared_ptr<const std::string> names() const { return names_; }
    // Bytes held, for the benchmark.
    std::size_t memoryBytes() const;

private:
    struct Entry {
        std::uint64_t nameOffset;
        std::uint32_t nameLength;
        std::uint32_t folder;
        std::int64_t size;
        std::uint64_t digestLow;
        std::uint64_t digestHigh;
        std::uint64_t inode;
    };
    // Where a folder's link-free part begins, and the device its files lie on.
    struct FolderFacts {
        std::uint64_t device;
        std::size_t rootLength;
    };
    static constexpr std::uint32_t kZeroSampleBit = 0x80000000u;

    std::vector<Entry> entries_;
    std::vector<std::string> folders_;
    std::vector<FolderFacts> folderFacts_;
    std::shared_ptr<std::string> names_;
};

} // namespace search
