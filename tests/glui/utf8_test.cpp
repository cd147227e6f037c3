/*
 * Checks UTF-8 decoding, stepping, encoding, validation and sanitizing on byte strings written as
 * escapes. Malformed input follows one rule throughout: a byte that belongs to no well-formed
 * sequence counts as one character by itself, and walks in both directions must agree on that.
 */
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GLUI_Internal {
namespace {

// Walks `s` forward and returns each character's code point.
std::vector<char32_t> code_points(std::string_view s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n;
        out.push_back(utf8_decode(s, i, &n));
        // The walk advances by n, so it ends only if every character takes at least one byte.
        EXPECT_GE(n, 1u);
        i += n;
    }
    return out;
}

TEST(Utf8, DecodesWellFormedAndReplacesEachMalformedByte)
{
    const char32_t R = kReplacementCharacter;
    // Literals such as "a\x80" "b" are split because a hex escape would otherwise take the b as
    // another digit.
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<char32_t> expected;
    } cases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"latin-1 letters", "\xC3\xA9\xC3\xBC\xC3\x9F", {0xE9, 0xFC, 0xDF}},
        {"euro sign", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"lone continuation", "a\x80" "b", {'a', R, 'b'}},
        {"lone Latin-1 byte", "caf\xE9", {'c', 'a', 'f', R}},
        {"truncated at the end", "\xE2\x82", {R, R}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF" "a", {R, 'a'}},
    };
    for (const Case &c : cases) EXPECT_EQ(code_points(c.bytes), c.expected) << c.name;
}

TEST(Utf8, NextAndPrevStopAtTheSameBoundaries)
{
    const std::string samples[] = {"h\xC3\xA9llo", "\xE2\x82\xAC" "1", "a\x80\x80" "b",
                                   "\xF0\x9F\x98\x80x", "\xE2\x82", ""};
    for (const std::string &s : samples) {
        std::vector<std::size_t> forward{0};
        for (std::size_t i = 0; i < s.size();) forward.push_back(i = utf8_next(s, i));
        std::vector<std::size_t> backward{s.size()};
        // Prepending keeps the offsets ascending like the forward list; "a\x80\x80" "b" gives 0,
        // 1, 2, 3, 4 both ways.
        for (std::size_t i = s.size(); i > 0;) backward.insert(backward.begin(), i = utf8_prev(s, i));
        EXPECT_EQ(forward, backward) << s;
    }
    // Offsets past the end act as the end, here 2.
    EXPECT_EQ(utf8_next("ab", 5), 2u);
    EXPECT_EQ(utf8_prev("ab", 9), 1u);
}

TEST(Utf8, AppendEncodesAndSanitizedKeepsGoodText)
{
    std::string s;
    // The last two, a surrogate and the value after U+10FFFF, have no encoding, so each appends EF
    // BF BD.
    for (char32_t cp : {U'a', U'\u00e9', U'\u20ac', U'\U0001F600', char32_t(0xD800), char32_t(0x110000)})
        utf8_append(s, cp);
    EXPECT_EQ(s, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(utf8_valid(s));
    EXPECT_FALSE(utf8_valid("caf\xE9"));
    EXPECT_EQ(utf8_sanitized("caf\xE9!"), "caf\xEF\xBF\xBD!");
    EXPECT_EQ(utf8_sanitized(s), s);
}

}  // namespace
}  // namespace GLUI_Internal
