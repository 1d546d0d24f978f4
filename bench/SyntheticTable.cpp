/*
 * Turns a names file into FileTable rows without touching a disk. fill streams the lines, opens a
 * new synthetic folder every 100 names, and hands each name to addFile. addFile decides by one
 * uniform draw whether the file is empty, duplicates an earlier row, copies only its size, or gets
 * a fresh size and sample. All draws come from a fixed seed, so the same names file always yields
 * the same table.
 */
#include "bench/SyntheticTable.h"

#include <cmath>
#include <fstream>

namespace bench {
namespace {

constexpr std::int64_t kFilesPerFolder = 100;

std::string folderPath(std::int64_t folder) {
    std::string digits = std::to_string(folder);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return "/synthetic/d" + digits + "/";
}

} // namespace

std::optional<std::int64_t> SyntheticTable::fill(const std::string& namesFile) {
    std::ifstream names(namesFile, std::ios::binary);
    if (!names) return std::nullopt;
    std::string line;
    std::int64_t files = 0;
    while (std::getline(names, line)) {
        // Strips the carriage return of CRLF line endings so that it does not become part of the
        // name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // File 0 opens d00001, file 100 opens d00002, and so on.
        if (files % kFilesPerFolder == 0) table_.beginFolder(folderPath(files / kFilesPerFolder + 1));
        addFile(line);
        ++files;
    }
    // bad() signals a read error, as opposed to the normal end of file that ends the loop.
    if (names.bad()) return std::nullopt;
    table_.shrinkToFit();
    return files;
}

void SyntheticTable::addFile(const std::string& name) {
    const std::int64_t earlier = table_.count();
    const double kind = random_.unit();
    if (kind < 0.033) {
        table_.add(name, 0);
        return;
    }
    // Rows are numbered from 1 to count(), so between(1, earlier) picks any existing row. The
    // first file can only be empty or drawn fresh.
    if (earlier > 0 && kind < 0.133) {
        const std::int64_t original = random_.between(1, earlier);
        const std::int64_t k = table_.add(name, table_.size(original));
        table_.setSample(k, table_.sample(original));
        return;
    }
    const std::int64_t size =
        earlier > 0 && kind < 0.173 ? table_.size(random_.between(1, earlier)) : drawSize();
    const std::int64_t k = table_.add(name, size);
    // A size copied from an empty file can be 0; such a row keeps the default sample, like the
    // empty files above.
    if (size > 0) table_.setSample(k, drawSample());
}

// Log-uniform bands: most files are small, a few are many megabytes, some gigabytes.
std::int64_t SyntheticTable::drawSize() {
    const double band = random_.unit();
    const double low = band < 0.70 ? 1.0 : band < 0.94 ? 16384.0 : band < 0.99 ? 1048576.0 : 104857600.0;
    const double high = band < 0.70   ? 16384.0
                        : band < 0.94 ? 1048576.0
                        : band < 0.99 ? 104857600.0
                                      : 4294967296.0;
    // With the band [1, 16384) and a unit draw of 0.5, this gives 1 × 16384^0.5 = 128 bytes.
    return static_cast<std::int64_t>(low * std::pow(high / low, random_.unit()));
}

search::SampleDigest SyntheticTable::drawSample() {
    return search::SampleDigest{random_.next(), random_.next(), false};
}

} // namespace bench
