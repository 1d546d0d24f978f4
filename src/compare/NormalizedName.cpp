#include "compare/NormalizedName.h"

#include <QByteArrayView>
#include <QString>
#include <algorithm>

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
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool isSeparator(char c) {
    return c == '_' || c == '.' || c == '-';
}

char normalAscii(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return isSeparator(c) ? ' ' : c;
}

// Every space ends a word, and the piece after the last one is a last, empty word; in an ASCII or
// byte-by-byte name every byte is a character.
void splitBytes(NormalizedName& result) {
    const std::string& text = result.text;
    std::uint32_t start = 0;
    for (std::uint32_t at = 0; at < text.size(); ++at) {
        if (text[at] != ' ') continue;
        result.words.push_back(NameWord{start, at - start, at - start});
        result.letters += at - start;
        start = at + 1;
    }
    result.words.push_back(NameWord{start, 0, 0});
}

// The whole normalising in one pass over the bytes, for names that need no Unicode case mapping.
void normalizeBytes(std::string_view name, NormalizedName& result) {
    std::size_t first = 0;
    while (first < name.size() && normalAscii(name[first]) == ' ')
        ++first;
    std::size_t last = name.size();
    while (last > first && normalAscii(name[last - 1]) == ' ')
        --last;
    std::string& text = result.text;
    text.resize(last - first + 1);
    for (std::size_t at = first; at < last; ++at)
        text[at - first] = normalAscii(name[at]);
    text.back() = ' ';
    result.words.clear();
    result.letters = 0;
    splitBytes(result);
}

} // namespace

bool IsUtf8Name(std::string_view name) {
    return isAscii(name) || QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8();
}

std::string UpperCaseName(std::string_view name, bool utf8) {
    if (isAscii(name) || !utf8) {
        std::string upper(name);
        upperAscii(upper);
        return upper;
    }
    const QByteArray upper =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper().toUtf8();
    return std::string(upper.constData(), static_cast<size_t>(upper.size()));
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
    const bool utf8 = IsUtf8Name(name);
    if (!utf8) return normalizeBytes(name, result);
    std::string& text = result.text;
    text = UpperCaseName(name, utf8);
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
        const std::uint32_t chars = CountChars(piece, utf8);
        result.words.push_back(
            NameWord{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(piece.size()), chars});
        result.letters += chars;
        start = end + 1;
    }
}

} // namespace compare
