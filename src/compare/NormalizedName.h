#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace compare {

// One word of a normalised name: where it stands in the text, its bytes and its characters.
struct NameWord {
    std::uint32_t offset = 0;
    std::uint32_t bytes = 0;
    std::uint32_t chars = 0;
};

// A file name as the name similarity sees it: upper case, separators turned into spaces, trimmed,
// one space appended, and split at every single space (so the last word is always empty).
struct NormalizedName {
    std::string text;
    std::vector<NameWord> words;
    // Non-space characters of the text.
    std::uint32_t letters = 0;

    std::string_view word(const NameWord& w) const {
        return std::string_view(text).substr(w.offset, w.bytes);
    }
};

// True when the name is ASCII or valid UTF-8.
bool IsUtf8Name(std::string_view name);

// Upper-cases a name: ASCII directly, a UTF-8 name with non-ASCII letters through Unicode case
// mapping. In a name that is not UTF-8 the valid sequences are upper-cased alike and every other byte
// becomes one character of its own that matches only the same byte (see NormalizedName.cpp).
std::string UpperCaseName(std::string_view name, bool utf8);

// Characters of a name: in UTF-8 every byte that is not a continuation byte, else every byte.
std::uint32_t CountChars(std::string_view text, bool utf8);

NormalizedName NormalizeName(std::string_view name);
// The same into a name whose buffers are reused.
void NormalizeNameInto(std::string_view name, NormalizedName& result);

} // namespace compare
