#pragma once
#include "bench/Random.h"
#include "search/FileTable.h"

#include <optional>
#include <string>

namespace bench {

// Fills a file table without a file system: one file per line of a names file, in folders of 100
// ("/synthetic/d00001/NAME"), with sizes and samples drawn from a fixed seed. About one file in ten
// shares its size and sample with an earlier file, one in twenty-five only its size, and one in
// thirty is empty with the all-zero sample.
class SyntheticTable {
public:
    explicit SyntheticTable(search::FileTable& table) : table_(table), random_(20240502) {}

    // Reads the names file line by line; the number of files, or nothing when it cannot be read.
    std::optional<std::int64_t> fill(const std::string& namesFile);

private:
    void addFile(const std::string& name);
    std::int64_t drawSize();
    search::SampleDigest drawSample();

    search::FileTable& table_;
    Random random_;
};

} // namespace bench
