/*
 * Decodes, encodes and walks UTF-8 text, and converts it to and from Latin-1. The forward loops
 * all advance by the length utf8_decode() reports, which is at least 1, so they end on malformed
 * input too. utf8_append() is the encoder behind the sanitizing and Latin-1 conversions. No state
 * is kept between calls.
 */
#include "utf8.h"

namespace GLUI_Internal {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

char32_t utf8_decode(std::string_view s, std::size_t i, std::size_t *length)
{
    *length = 1;
    const auto b0 = (unsigned char)s[i];
    if (b0 < 0x80) return b0;
    std::size_t n;
    char32_t cp, min;
    // The lead byte gives the length, its payload bits, and the smallest code point that needs
    // that length. C3 A9 starts with cp = 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; min = 0x10000; }
    else return kReplacementCharacter;
    if (i + n > s.size()) return kReplacementCharacter;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = (unsigned char)s[i + k];
        if (!continuation(b)) return kReplacementCharacter;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The test against min refuses overlong forms: C0 80 would decode to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementCharacter;
    *length = n;
    return cp;
}

std::size_t utf8_next(std::string_view s, std::size_t i)
{
    if (i >= s.size()) return s.size();
    std::size_t n;
    utf8_decode(s, i, &n);
    return i + n;
}

std::size_t utf8_prev(std::string_view s, std::size_t i)
{
    if (i > s.size()) i = s.size();
    if (i == 0) return 0;
    // Step back over at most three continuation bytes to a lead byte, and
    // take it only if the character it starts ends exactly at i.
    for (std::size_t back = 1; back <= 4 && back <= i; ++back) {
        const std::size_t start = i - back;
        // In 61 E2 82 AC with i = 4, bytes 3 and 2 are stepped over and the lead at 1 ends exactly
        // at 4, so 1 is returned. In 61 80 with i = 2, the character at 0 ends at 1, so the stray
        // byte counts alone and the result is 1.
        if (continuation((unsigned char)s[start]) && back < 4 && start > 0) continue;
        std::size_t n;
        utf8_decode(s, start, &n);
        if (start + n == i) return start;
        break;
    }
    return i - 1;
}

void utf8_append(std::string &out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

bool utf8_valid(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n;
        // The length tells a malformed byte from a genuine U+FFFD, which is well formed and takes
        // three bytes.
        if (utf8_decode(s, i, &n) == kReplacementCharacter && n == 1) return false;
        i += n;
    }
    return true;
}

std::string utf8_sanitized(std::string_view s)
{
    std::string out;
    // Only a first estimate: a malformed byte grows from one byte to three.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n;
        const char32_t cp = utf8_decode(s, i, &n);
        if (cp == kReplacementCharacter && n == 1) utf8_append(out, cp);
        else out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string_view utf8_prefix(std::string_view utf8, std::size_t room)
{
    if (utf8.size() <= room) return utf8;
    // Here room is less than the size, so utf8[end] is in range. For 61 E2 82 AC and room 3, end
    // goes back from 3 to 1, leaving the first letter.
    std::size_t end = room;
    // Back over continuation bytes to the start of the character cut through.
    while (end > 0 && continuation((unsigned char)utf8[end])) --end;
    return utf8.substr(0, end);
}

std::string utf8_from_latin1(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    // Without the cast, a negative char such as E9 would widen to a huge code point and be
    // replaced; with it, E9 becomes C3 A9.
    for (const char c : latin1) utf8_append(out, (unsigned char)c);
    return out;
}

std::string latin1_from_utf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n;
        const char32_t cp = utf8_decode(utf8, i, &n);
        out += cp <= 0xFF ? (char)cp : '?';
        i += n;
    }
    return out;
}

bool fits_latin1(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n;
        // A malformed byte fails as well, since it decodes to U+FFFD.
        if (utf8_decode(utf8, i, &n) > 0xFF) return false;
        i += n;
    }
    return true;
}

}  // namespace GLUI_Internal
