/*
 * Checks how similar two file names come out, how that value is shown as a whole percent, and the
 * normalising it rests on. A table of name pairs fixes the exact double each pair gives, its
 * percent and how many throttle steps the comparison takes. Further tests cover names made only of
 * separators, how halves round, and how a name splits into upper-cased text, words and character
 * counts.
 */
#include "compare/NameSimilarity.h"
#include "search/Throttle.h"
#include "support/FakeHost.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One row of the table. For "Holiday_Photo-01.jpg" against "holiday photo 02.JPG", each side
// splits into four words plus a trailing empty one, so steps is 10.
struct SimilarityCase {
    const char* first;
    const char* second;
    double expected;
    int shown;
    // Words in both lists, the trailing empty ones included: one throttle step each.
    int steps;
};

class NameSimilarityTable : public ::testing::TestWithParam<SimilarityCase> {};

TEST_P(NameSimilarityTable, GivesTheExactDoubleAndItsWholePercent) {
    const SimilarityCase& c = GetParam();
    FakeHost host;
    // With the cpu reading at zero, the test expects host.yields to equal the row's step count
    // exactly.
    host.cpu = 0;
    search::Throttle throttle(host);
    const double similarity = compare::NameSimilarity(c.first, c.second, &throttle);
    // The comparison is exact, not near, so expected must be the very double computed, such as
    // 100.00000000000001 for "My File.txt".
    EXPECT_EQ(similarity, c.expected) << std::hexfloat << similarity << " vs " << c.expected;
    EXPECT_EQ(compare::NamePercent(similarity), c.shown);
    EXPECT_EQ(host.yields, c.steps);
}

// Rows run from close names through reordered words and doubled separators to names holding bytes
// that are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamplesAndEdges, NameSimilarityTable,
    ::testing::Values(
        SimilarityCase{"Holiday_Photo-01.jpg", "holiday photo 02.JPG", 88.23529411764707, 88, 10},
        SimilarityCase{"report.doc", "report_final.doc", 78.26086956521739, 78, 7},
        SimilarityCase{"readme.txt", "readme.txt.bak", 85.71428571428572, 86, 7},
        SimilarityCase{"song.mp3", "song (2).mp3", 82.35294117647061, 82, 7},
        SimilarityCase{"a.txt", "data.txt", 63.63636363636364, 64, 6},
        SimilarityCase{"ab.txt", "ba.txt", 60, 60, 6}, SimilarityCase{"x.bin", "z.bin", 75, 75, 6},
        SimilarityCase{"abc", "abcde", 37.5, 38, 4}, SimilarityCase{"x", "xabcdef", 12.5, 12, 4},
        SimilarityCase{"cat.png", "dog.gif", 0, 0, 6},
        SimilarityCase{"file-1.txt", "file_1.txt", 100, 100, 8},
        SimilarityCase{"a a.txt", "a.txt", 100, 100, 7}, SimilarityCase{"x.txt", "x.txt", 100, 100, 6},
        SimilarityCase{"My File.txt", "my_file.TXT", 100.00000000000001, 100, 8},
        SimilarityCase{"b a.txt", "a b.txt", 100, 100, 8},
        SimilarityCase{"report.doc", "report.txt", 66.66666666666667, 67, 6},
        SimilarityCase{"_", "abc", 0, 0, 4}, SimilarityCase{"a__b.txt", "a.b.txt", 100, 100, 9},
        SimilarityCase{"  a b  ", "a b", 100, 100, 6},
        // Non-ASCII letters are upper-cased and counted as characters, not bytes.
        SimilarityCase{"\xc3\xa9",
                       "\xc3\x89"
                       "a",
                       33.333333333333336, 33, 4},
        SimilarityCase{"\xc3\x84rger.txt", "\xc3\xa4RGER.TXT", 100, 100, 6},
        // In a name that is not UTF-8 the valid parts are decoded and upper-cased, and every other
        // byte is one character that matches only the same byte, never a byte of a valid character.
        SimilarityCase{"caf\xe9.txt", "CAF\xe9.TXT", 100, 100, 6},
        SimilarityCase{"\xc3\xa9t\xc3\xa9\xff.txt", "\xc3\x89T\xc3\x89\xff.TXT", 100, 100, 6},
        SimilarityCase{"\xa9.txt", "\xc2\xa9.txt", 75, 75, 6},
        SimilarityCase{"\xe2\x82.txt", "\xe2\x82\xac.txt", 66.66666666666667, 67, 6},
        SimilarityCase{"caf\xe9", "caf\xc3\xa9", 0, 0, 4},
        SimilarityCase{"\xff\xfe", "\xfe", 33.333333333333336, 33, 4}));

TEST(NameSimilarity, NamesOfSeparatorsOnlyPassNoThresholdAndShowZero) {
    for (const auto& [first, second] : {std::pair{"_", "-."}, std::pair{"", " "}, std::pair{"...", "___"}}) {
        const double similarity = compare::NameSimilarity(first, second, nullptr);
        EXPECT_TRUE(std::isnan(similarity)) << first << " / " << second;
        EXPECT_FALSE(similarity > 0.0);
        EXPECT_EQ(compare::NamePercent(similarity), 0);
    }
}

// Halves go to the even neighbour: 12.5 gives 12, 37.5 gives 38 and 0.5 gives 0.
TEST(NameSimilarity, PercentRoundsHalfToEven) {
    const std::pair<double, int> cases[] = {
        {12.5, 12}, {37.5, 38}, {0.5, 0}, {99.5, 100}, {100.00000000000001, 100}, {87.49, 87}};
    for (const auto& [similarity, shown] : cases)
        EXPECT_EQ(compare::NamePercent(similarity), shown) << similarity;
}

// Each separator ends a word, so "_a__b.txt-" gives A, an empty word, B, TXT and a trailing empty
// word, five in all. The leading separator adds none, and letters is 1 + 1 + 3 = 5.
TEST(NormalizeName, KeepsEmptyWordsAndCountsLetters) {
    const compare::NormalizedName name = compare::NormalizeName("_a__b.txt-");
    EXPECT_EQ(name.text, "A  B TXT ");
    ASSERT_EQ(name.words.size(), 5u);
    EXPECT_EQ(name.word(name.words[1]), "");
    EXPECT_EQ(name.word(name.words[3]), "TXT");
    EXPECT_EQ(name.letters, 5u);
}

// The text, and per word its bytes and characters, of names each way of normalising takes.
TEST(NormalizeName, SplitsAndCountsEveryKindOfName) {
    // Each expected word is a pair of byte count and character count; an empty name still yields
    // two empty words.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> words;
    };
    // In the fifth row a byte that is not valid UTF-8 takes three bytes of text yet counts as one
    // character, hence the first word's (4, 2).
    const Case cases[] = {
        {"", " ", {{0, 0}, {0, 0}}},
        {"._-", " ", {{0, 0}, {0, 0}}},
        {"a", "A ", {{1, 1}, {0, 0}}},
        {"-ab..c_", "AB  C ", {{2, 2}, {0, 0}, {1, 1}, {0, 0}}},
        {"x\xFF_y\xC3\xA9\xE9", "X\xED\xB3\xBF Y\xC3\x89\xED\xB3\xA9 ", {{4, 2}, {6, 3}, {0, 0}}},
        {"_stra\xC3\x9F"
         "e.txt",
         "STRASSE TXT ",
         {{7, 7}, {3, 3}, {0, 0}}},
        {"\xC3\xA9t\xC3\xA9_\xEF\xAC\x81", "\xC3\x89T\xC3\x89 FI ", {{5, 3}, {2, 2}, {0, 0}}},
        {"\xF0\x9F\x98\x80-a", "\xF0\x9F\x98\x80 A ", {{4, 1}, {1, 1}, {0, 0}}},
    };
    // One name is reused for every row, so NormalizeNameInto must replace what the previous row
    // left in it.
    compare::NormalizedName name;
    for (const Case& c : cases) {
        compare::NormalizeNameInto(c.name, name);
        EXPECT_EQ(name.text, c.text) << c.name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> words;
        std::uint32_t letters = 0;
        for (const compare::NameWord& word : name.words) {
            words.emplace_back(word.bytes, word.chars);
            letters += word.chars;
        }
        EXPECT_EQ(words, c.words) << c.name;
        // letters must equal the characters summed over every word.
        EXPECT_EQ(name.letters, letters) << c.name;
    }
}

} // namespace
