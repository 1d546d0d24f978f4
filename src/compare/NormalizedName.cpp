#include "compare/NormalizedName.h"

#include "compare/UpperCaseTable.h"

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <array>

namespace compare {
namespace {

// No early exit, so the compiler tests many bytes at once.
bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

void upperAscii(std::string& text) {
    for (char& c : text)
        c = UpperAscii(c);
}

constexpr bool isSeparator(char c) {
    return c == '_' || c == '.' || c == '-';
}

// Each byte as the name similarity sees it: ASCII letters upper-cased, separators made spaces, any
// other byte as it is.
constexpr std::array<char, 256> kNormalBytes = [] {
    std::array<char, 256> bytes{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        bytes[static_cast<std::size_t>(b)] = isSeparator(c) ? ' ' : UpperAscii(c);
    }
    return bytes;
}();

char normalByte(char c) {
    return kNormalBytes[static_cast<unsigned char>(c)];
}

// The whole normalising in one pass over the bytes, for names that need no Unicode case mapping:
// every space ends a word, and the piece after the last one is a last, empty word; in an ASCII name
// every byte is a character.
void normalizeBytes(std::string_view name, NormalizedName& result) {
    std::size_t first = 0;
    while (first < name.size() && normalByte(name[first]) == ' ')
        ++first;
    std::size_t last = name.size();
    while (last > first && normalByte(name[last - 1]) == ' ')
        --last;
    const auto length = static_cast<std::uint32_t>(last - first);
    std::string& text = result.text;
    text.resize(length + 1);
    result.words.clear();
    std::uint32_t start = 0;
    for (std::uint32_t at = 0; at < length; ++at) {
        const char c = normalByte(name[first + at]);
        text[at] = c;
        if (c != ' ') continue;
        result.words.push_back(NameWord{start, at - start, at - start});
        start = at + 1;
    }
    text[length] = ' ';
    result.words.push_back(NameWord{start, length - start, length - start});
    result.words.push_back(NameWord{length + 1, 0, 0});
    result.letters = length + 1 - static_cast<std::uint32_t>(result.words.size() - 1);
}

// Upper case through Qt's UTF-16 strings, for what the table does not hold.
void appendUpperThroughQt(std::string_view utf8, std::string& out) {
    const QByteArray upper =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUpper().toUtf8();
    out.append(upper.constData(), static_cast<std::size_t>(upper.size()));
}

void appendUpperUtf8(std::string_view utf8, std::string& out) {
    if (!AppendUpperCaseUtf8(utf8, out)) appendUpperThroughQt(utf8, out);
}

// Bytes of the well-formed UTF-8 sequence that starts the text, 0 when none does.
std::size_t validSequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

// A byte outside any valid sequence is one character of its own, equal only to the same byte: it is
// written as the lone surrogate U+DC00 + byte, which valid UTF-8 never holds, so a substring search
// over the bytes can neither find it inside a valid character nor a valid character inside it.
void appendStrayByte(unsigned char byte, std::string& out) {
    const char32_t point = 0xDC00 + byte;
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
}

// Upper-cases the valid runs of a name that is not UTF-8 and writes its other bytes as stray bytes.
void appendUpperMixed(std::string_view name, std::string& out) {
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = validSequenceLength(name.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        appendUpperUtf8(name.substr(runStart, at - runStart), out);
        appendStrayByte(static_cast<unsigned char>(name[at]), out);
        runStart = ++at;
    }
    appendUpperUtf8(name.substr(runStart), out);
}

void upperCaseInto(std::string_view name, bool utf8, std::string& out) {
    out.clear();
    if (isAscii(name)) {
        out.assign(name);
        upperAscii(out);
    } else if (utf8) {
        appendUpperUtf8(name, out);
    } else {
        appendUpperMixed(name, out);
    }
}

} // namespace

bool IsUtf8Name(std::string_view name) {
    return isAscii(name) || QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8();
}

std::string UpperCaseName(std::string_view name, bool utf8) {
    std::string upper;
    upperCaseInto(name, utf8, upper);
    return upper;
}

std::uint32_t CountChars(std::string_view text, bool utf8) {
    if (!utf8) return static_cast<std::uint32_t>(text.size());
    return static_cast<std::uint32_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

NormalizedName NormalizeName(std::string_view name) {
    NormalizedName result;
    NormalizeNameInto(name, result);
    return result;
}

void NormalizeNameInto(std::string_view name, NormalizedName& result) {
    if (isAscii(name)) return normalizeBytes(name, result);
    std::string& text = result.text;
    upperCaseInto(name, IsUtf8Name(name), text);
    std::replace_if(text.begin(), text.end(), isSeparator, ' ');
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
    } else {
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, first);
    }
    text += ' ';

    // Every space ends a word, and the piece after the last one is a last, empty word.
    result.words.clear();
    result.letters = 0;
    size_t start = 0;
    for (size_t space = text.find(' '); start <= text.size(); space = text.find(' ', start)) {
        const size_t end = space == std::string::npos ? text.size() : space;
        const std::string_view piece = std::string_view(text).substr(start, end - start);
        const std::uint32_t chars = CountChars(piece, true);
        result.words.push_back(
            NameWord{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(piece.size()), chars});
        result.letters += chars;
        start = end + 1;
    }
}

} // namespace compare
