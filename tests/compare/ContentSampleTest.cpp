/*
 * Tests the content sample: a block of kSampleBytes read from around the middle of a file, the
 * offset that picks it, and the SamplesMatch and SizesMatch checks built on it. Each test writes
 * its files into a TempTree, mostly filled by pattern, so a wrong offset shows up as a wrong byte.
 * Bytes past the file's end are expected to read as zero.
 */
#include "compare/ContentSample.h"

#include "support/FakeHost.h"
#include "support/TempTree.h"

#include <QFile>
#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A byte pattern without zeros, so every sampled byte shows where it came from.
QByteArray pattern(qint64 length) {
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    for (qint64 i = 0; i < length; ++i)
        bytes[static_cast<qsizetype>(i)] = static_cast<char>(1 + (i * 7 + i / 251) % 251);
    return bytes;
}

std::array<char, compare::kSampleBytes> sampleOf(const std::string& path) {
    std::array<char, compare::kSampleBytes> bytes{};
    compare::ReadSampleBytes(path, bytes.data());
    return bytes;
}

struct OffsetCase {
    qint64 length;
    qint64 firstOffset; // -1: the whole file from 0, the rest zero
};

class SampleOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(SampleOffsets, TakesTheBlockAroundTheMiddleRoundedHalfToEven) {
    const auto [length, firstOffset] = GetParam();
    TempTree tree;
    const QByteArray content = pattern(length);
    const std::string path = tree.file("f.bin", content);
    const auto sample = sampleOf(path);
    const qint64 from = firstOffset < 0 ? 0 : firstOffset;
    for (qint64 i = 0; i < compare::kSampleBytes; ++i) {
        // Example: for length 3, bytes 0 to 2 of the content are expected, then zeros to the end
        // of the block.
        const char expected = from + i < length ? content[static_cast<qsizetype>(from + i)] : '\0';
        ASSERT_EQ(sample[static_cast<size_t>(i)], expected) << "sample byte " << i;
    }
}

// Below 1000 bytes the whole file is taken, and up to 2000 the block starts at 0. Above that, the
// offset is length / 2 rounded half to even, minus one: 2001 gives 1000.5, then 1000, then 999;
// 2003 gives 1001.5, then 1002, then 1001; 2005 gives 1002.5, then 1002, then 1001.
INSTANTIATE_TEST_SUITE_P(Lengths, SampleOffsets,
                         ::testing::Values(OffsetCase{0, -1}, OffsetCase{3, -1}, OffsetCase{999, -1},
                                           OffsetCase{1000, 0}, OffsetCase{2000, 0}, OffsetCase{2001, 999},
                                           OffsetCase{2002, 1000}, OffsetCase{2003, 1001},
                                           OffsetCase{2004, 1001}, OffsetCase{2005, 1001},
                                           OffsetCase{3000, 1499}, OffsetCase{1000001, 499999}));

TEST(SampleOffset, LengthsAboveFourGibibytesKeepEveryBit) {
    // 5,000,000,001 gives 2,500,000,000.5, then 2,500,000,000 by half to even, then 2,499,999,999,
    // a value that needs more than 32 bits.
    EXPECT_EQ(compare::SampleOffset(5'000'000'001LL), 2'499'999'999LL);
    EXPECT_EQ(compare::SampleOffset(5'000'000'003LL), 2'500'000'001LL);
    EXPECT_EQ(compare::SampleOffset(0x1'0000'0000LL), 0x8000'0000LL - 1);
}

TEST(ReadContentSample, ReadsTheMiddleOfASparseFileAboveFourGibibytes) {
    TempTree tree;
    const std::string path = tree.file("sparse.bin", "");
    const qint64 length = 5'000'000'001LL;
    const QByteArray marker = pattern(1000);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // ftruncate makes a 5 GB file that is almost all holes, and the marker goes exactly at
    // SampleOffset(length).
    ASSERT_EQ(ftruncate(fd, length), 0);
    ASSERT_EQ(pwrite(fd, marker.constData(), 1000, 2'499'999'999LL), 1000);
    ::close(fd);
    const auto sample = sampleOf(path);
    EXPECT_EQ(QByteArray(sample.data(), 1000), marker);
}

TEST(ReadContentSample, YieldsOnceAndGivesZeroForWhatCannotBeRead) {
    TempTree tree;
    FakeHost host;
    const std::string missing = tree.root() + "gone.bin";
    EXPECT_TRUE(compare::ReadContentSample(missing, &host).zero);
    EXPECT_EQ(host.sampleYields, 1);
    // A failed read must not create the missing file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
    const std::string fifo = tree.root() + "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // With no writer on the FIFO, the call must still return a zero sample, and a null host is
    // accepted.
    EXPECT_TRUE(compare::ReadContentSample(fifo, nullptr).zero);
}

struct MatchCase {
    const char* name;
    QByteArray first;
    QByteArray second;
    bool match;
};

class SamplesMatchCases : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SamplesMatchCases, ComparesSamplesNotFiles) {
    TempTree tree;
    const auto a = compare::ReadContentSample(tree.file("a", GetParam().first), nullptr);
    const auto b = compare::ReadContentSample(tree.file("b", GetParam().second), nullptr);
    // Zero samples never match, so two empty files and two all-zero files do not pair.
    EXPECT_EQ(compare::SamplesMatch(a, b), GetParam().match);
}

QByteArray withTail(QByteArray head, const QByteArray& tail) {
    return head.append(tail);
}

// For length 2000 the block starts at 0, and for 2001 at 999, so the two samples differ. For the
// 1,000,000-byte pair, the offset is 499,999, right where both files hold the same pattern.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamplesMatchCases,
    ::testing::Values(
        MatchCase{"two_empty_files", "", "", false},
        MatchCase{"identical_zero_blocks", QByteArray(5000, '\0'), QByteArray(5000, '\0'), false},
        MatchCase{"trailing_zeros_do_not_count", "abc", QByteArray("abc\0\0", 5), true},
        MatchCase{"differ_after_the_first_thousand", withTail(pattern(1000), QByteArray(500, 'a')),
                  withTail(pattern(1000), QByteArray(500, 'b')), true},
        MatchCase{"prefix_of_a_two_thousand_byte_file", pattern(1000),
                  withTail(pattern(1000), QByteArray(1000, 'z')), true},
        MatchCase{"two_thousand_against_two_thousand_and_one", pattern(2000), pattern(2001), false},
        MatchCase{"differ_outside_the_middle",
                  withTail(withTail(QByteArray(499999, 'a'), pattern(1000)), QByteArray(499001, 'a')),
                  withTail(withTail(QByteArray(499999, 'b'), pattern(1000)), QByteArray(499001, 'c')), true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike SamplesMatch, two zero sizes count as a match.
TEST(SizesMatch, HoldsForTwoEmptyFiles) {
    EXPECT_TRUE(compare::SizesMatch(0, 0));
}

} // namespace
