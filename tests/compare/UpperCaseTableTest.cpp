/*
 * Checks compare::AppendUpperCaseUtf8 against QString::toUpper on every basic-plane code point
 * from 0x80 up, each alone between ASCII letters and then all of them together. A second test
 * shows that the result is appended to what the string already held. It also shows that a code
 * point past the plane makes the call return false and append nothing.
 */
#include "compare/UpperCaseTable.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

std::string upperThroughQt(const QString& text) {
    const QByteArray upper = text.toUpper().toUtf8();
    return std::string(upper.constData(), static_cast<std::size_t>(upper.size()));
}

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Every code point of the plane, each between letters and all of them in one text, so a mapping that
// depended on its neighbours would show as well.
TEST(UpperCaseTable, AgreesWithQtOnEveryCodePointOfTheBasicPlane) {
    QString all;
    for (char32_t point = 0x80; point < 0x10000; ++point) {
        // Surrogate values are not code points, and a lone one has no UTF-8 form to compare.
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        const QString one = QStringLiteral("a") + QChar(static_cast<char16_t>(point)) + QStringLiteral("z");
        std::string upper;
        ASSERT_TRUE(compare::AppendUpperCaseUtf8(utf8(one), upper))
            << std::hex << static_cast<unsigned>(point);
        ASSERT_EQ(upper, upperThroughQt(one)) << std::hex << static_cast<unsigned>(point);
        all += QChar(static_cast<char16_t>(point));
    }
    std::string upper;
    ASSERT_TRUE(compare::AppendUpperCaseUtf8(utf8(all), upper));
    EXPECT_EQ(upper, upperThroughQt(all));
}

TEST(UpperCaseTable, AppendsAndLeavesTheTextAsItWasBeyondThePlane) {
    std::string out = "x";
    EXPECT_TRUE(compare::AppendUpperCaseUtf8("stra\xC3\x9F"
                                             "e_\xEF\xAC\x81le",
                                             out));
    // One input character upper-cases to two letters here, so the output can be longer than the
    // input.
    EXPECT_EQ(out, "xSTRASSE_FILE");
    EXPECT_FALSE(compare::AppendUpperCaseUtf8("ab\xF0\x9F\x98\x80"
                                              "cd",
                                              out));
    EXPECT_EQ(out, "xSTRASSE_FILE");
}

} // namespace
