#pragma once
#include <string>
#include <string_view>

namespace compare {

// An ASCII letter in upper case; any other byte as it is.
constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-cases valid UTF-8 the way Qt's case mapping does, without a detour through UTF-16: Qt maps
// each code point on its own, so the upper case of every code point of the Basic Multilingual Plane
// is asked of Qt once, a block of code points at a time, the first time one of them is met.
// Appends to out and returns true, or returns false, leaving out as it found it, when the text
// holds a code point beyond that plane.
bool AppendUpperCaseUtf8(std::string_view utf8, std::string& out);

} // namespace compare
