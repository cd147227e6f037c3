// UTF-8, as the library's text is held: labels, list items and fields'
// text are UTF-8 strings. Malformed bytes never stop a walk: each such byte
// is one character of its own, decoded as the replacement character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace GLUI_Internal {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that starts at byte `i` of `s` (i < s.size()), and in
// `*length` how many bytes it takes (at least 1). Malformed, overlong or
// surrogate sequences give kReplacementCharacter for their first byte alone.
char32_t utf8_decode(std::string_view s, std::size_t i, std::size_t *length);

// The byte index of the character boundary after / before byte `i`
// (clamped to [0, s.size()]).
std::size_t utf8_next(std::string_view s, std::size_t i);
std::size_t utf8_prev(std::string_view s, std::size_t i);

// Appends `cp` encoded (a code point past U+10FFFF or a surrogate is
// appended as the replacement character).
void utf8_append(std::string &out, char32_t cp);

// Whether `s` is well-formed UTF-8 throughout.
bool utf8_valid(std::string_view s);

// The text with every malformed byte replaced by U+FFFD: what a string
// from outside (a paste, a file name) becomes before it is shown or kept.
std::string utf8_sanitized(std::string_view s);

// The longest start of `utf8` (valid) of at most `room` bytes that ends on
// a character's boundary.
std::string_view utf8_prefix(std::string_view utf8, std::size_t room);

// Latin-1 bytes as UTF-8, and back: every character outside Latin-1, and
// every malformed byte, becomes '?'. Whether every character of `utf8`
// (valid) is in Latin-1.
std::string utf8_from_latin1(std::string_view latin1);
std::string latin1_from_utf8(std::string_view utf8);
bool fits_latin1(std::string_view utf8);

}  // namespace GLUI_Internal
