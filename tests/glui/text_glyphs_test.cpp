// How the library's fonts take UTF-8 text: which glyph each character is
// drawn with (the font's own, or the replacement mark), and how wide a text
// measures. The widths are GLUT's advances (the GL test
// glui_gl_state.TextDrawsTheSamePixelsAsGlut ties the tables to GLUT), so
// these tables need no display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look.h"
#include "metrics.h"
#include "utf8.h"

namespace {

using GLUI_Internal::Font;
using GLUI_Internal::kFontCount;
using GLUI_Internal::TextGlyph;

// The fonts in the order of GLUI_Internal::Font.
const char *const font_names[kFontCount] = {"Helvetica 12",   "Helvetica 10", "Helvetica 18",
                                            "Times Roman 10", "Times Roman 24", "8 by 13",
                                            "9 by 15"};

struct Measured {
    const char *what;
    std::string text;
    int width[kFontCount];  // in each font, in the order of Font
};

// One row per kind of text. A character the font lacks takes the room of
// the font's digit zero (7, 6, 10, 5, 12, 8, 9 pixels), once per character
// however many bytes it has, and once per malformed byte.
const Measured measured[] = {
    {"ASCII", "Quit 42", {41, 34, 60, 31, 74, 56, 63}},
    {"Latin-1 letters", "\u00e9 \u00fc \u00df \u00f1 \u00a9 \u00ff", {66, 49, 89, 43, 109, 88, 99}},
    {"Latin-1 and the euro sign", "\u00e9 \u00fc \u00df \u00f1 \u20ac \u00a9",
     {66, 50, 89, 43, 110, 88, 99}},
    {"the euro sign", "\u20ac", {7, 6, 10, 5, 12, 8, 9}},
    {"an emoji (four bytes)", "\U0001F600", {7, 6, 10, 5, 12, 8, 9}},
    {"the replacement character itself", "\uFFFD", {7, 6, 10, 5, 12, 8, 9}},
    {"a malformed byte", "\xff", {7, 6, 10, 5, 12, 8, 9}},
    {"a letter and a sequence cut short", "a\xc3", {14, 11, 19, 9, 23, 16, 18}},
    {"the euro sign's first two bytes", "\xe2\x82", {14, 12, 20, 10, 24, 16, 18}},
    {"a tab and DEL", "\t\x7f", {14, 12, 20, 10, 24, 16, 18}},
    {"a C1 control character (U+0085)", "\u0085", {7, 6, 10, 5, 12, 8, 9}},
    {"a no-break space", "\u00a0", {4, 3, 5, 2, 6, 8, 9}},
    {"nothing", "", {0, 0, 0, 0, 0, 0, 0}},
};

TEST(TextGlyphs, EveryFontMeasuresUtf8TextAsItDrawsIt)
{
    for (const Measured &row : measured) {
        for (int k = 0; k < kFontCount; ++k) {
            SCOPED_TRACE(::testing::Message() << row.what << " in " << font_names[k]);
            const Font f = static_cast<Font>(k);
            const GLUI_Internal::Metrics &m = GLUI_Internal::font_metrics(f);
            EXPECT_EQ(m.text_width(row.text), row.width[k]);
            // What is drawn: the glyphs' advances add up to the width,
            // and together they cover the text's bytes once, in order.
            int advances = 0;
            std::size_t at = 0;
            for (const TextGlyph &g : GLUI_Internal::glyph_run(row.text, f)) {
                EXPECT_EQ(g.begin, at);
                EXPECT_GT(g.end, g.begin);
                EXPECT_GT(g.advance, 0) << "a character drawn with no room";
                advances += g.advance;
                at = g.end;
            }
            EXPECT_EQ(at, row.text.size());
            EXPECT_EQ(advances, row.width[k]);
        }
    }
}

struct GlyphRun {
    const char *what;
    std::string text;
    // Each character: its bytes, its code point, and whether it is drawn as
    // the replacement mark.
    struct Step {
        std::size_t begin, end;
        char32_t code_point;
        bool mark;
    };
    std::vector<Step> steps;
};

const GlyphRun runs[] = {
    {"ASCII", "a Z~", {{0, 1, 'a', false}, {1, 2, ' ', false}, {2, 3, 'Z', false}, {3, 4, '~', false}}},
    {"two-byte Latin-1 letters drawn with their own glyphs",
     "\u00e9\u00df\u00ff",
     {{0, 2, 0xE9, false}, {2, 4, 0xDF, false}, {4, 6, 0xFF, false}}},
    {"the ends of the Latin-1 ranges", "\u00a0~", {{0, 2, 0xA0, false}, {2, 3, 0x7E, false}}},
    {"the euro sign between letters: one mark for its three bytes",
     "a\u20acb",
     {{0, 1, 'a', false}, {1, 4, 0x20AC, true}, {4, 5, 'b', false}}},
    {"an emoji: one mark for its four bytes", "\U0001F600", {{0, 4, 0x1F600, true}}},
    {"control characters", "\x01\t\x7f\u009f",
     {{0, 1, 0x01, true}, {1, 2, '\t', true}, {2, 3, 0x7F, true}, {3, 5, 0x9F, true}}},
    {"malformed bytes: one mark each",
     "\xe9t\xe2\x82 \x80",
     {{0, 1, 0xFFFD, true},
      {1, 2, 't', false},
      {2, 3, 0xFFFD, true},
      {3, 4, 0xFFFD, true},
      {4, 5, ' ', false},
      {5, 6, 0xFFFD, true}}},
    {"an overlong encoding of a slash", "\xc0\xaf", {{0, 1, 0xFFFD, true}, {1, 2, 0xFFFD, true}}},
    {"a NUL inside the text", std::string("a\0b", 3),
     {{0, 1, 'a', false}, {1, 2, 0, true}, {2, 3, 'b', false}}},
    {"nothing", "", {}},
};

TEST(TextGlyphs, EachCharacterIsTheFontsGlyphOrOneReplacementMark)
{
    for (const GlyphRun &run : runs) {
        for (int k = 0; k < kFontCount; ++k) {
            SCOPED_TRACE(::testing::Message() << run.what << " in " << font_names[k]);
            const Font f = static_cast<Font>(k);
            const std::vector<TextGlyph> got = GLUI_Internal::glyph_run(run.text, f);
            ASSERT_EQ(got.size(), run.steps.size());
            const int mark_advance = GLUI_Internal::font_metrics(f).text_width("\u20ac");
            for (std::size_t i = 0; i < got.size(); ++i) {
                const GlyphRun::Step &want = run.steps[i];
                EXPECT_EQ(got[i].begin, want.begin) << "character " << i;
                EXPECT_EQ(got[i].end, want.end) << "character " << i;
                EXPECT_EQ(got[i].code_point, want.code_point) << "character " << i;
                EXPECT_EQ(got[i].mark, want.mark) << "character " << i;
                if (want.mark) {
                    EXPECT_EQ(got[i].advance, mark_advance) << "character " << i;
                }
            }
        }
    }
}

// The mark is a box round the ink of the font's digit zero: as tall as a
// digit, standing on the baseline, and inside the digit's room, in every
// font; never an empty box of nothing.
TEST(TextGlyphs, TheReplacementMarkIsADigitHighBoxWithinADigitsRoom)
{
    for (int k = 0; k < kFontCount; ++k) {
        SCOPED_TRACE(font_names[k]);
        const Font f = static_cast<Font>(k);
        const GLUI_Internal::Metrics &m = GLUI_Internal::font_metrics(f);
        const GLUI_Internal::PenBox box = GLUI_Internal::replacement_mark(f);
        const int digit = m.text_width("0");
        EXPECT_EQ(m.text_width("\xff"), digit);
        EXPECT_GE(box.w, 3) << "too narrow to show as a box";
        EXPECT_GE(box.h, 5) << "too low to show as a box";
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.w, digit) << "the mark runs into the next character";
        EXPECT_EQ(box.top - box.h + 1, 0) << "the mark does not stand on the baseline";
        EXPECT_LT(box.top, m.ascent()) << "the mark reaches above the line";
    }
}

}  // namespace

namespace {

// A row of a list draws only the start of its text that can show: however
// long the text, that start ends on a character's boundary and, in every
// font, is at least as wide as the row (so nothing that would show is cut).
TEST(VisiblePart, EnoughToFillTheRowAndNoMore)
{
    const std::string huge(1 << 20, 'i');  // the narrowest glyph, a million times
    std::string mixed;
    for (int i = 0; i < 5000; ++i)
        mixed += "a\xC3\xA9\xE2\x82\xAC\xFF\n";  // a é € a bad byte, a newline
    for (const std::string *text : {&huge, static_cast<const std::string *>(&mixed)}) {
        for (int width : {0, 1, 37, 400}) {
            const std::string_view part = GLUI_Internal::visible_part(*text, width);
            SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(part.size()) + " bytes");
            EXPECT_LE(part.size(), (std::size_t)(width + 1) * 4);
            EXPECT_EQ(GLUI_Internal::utf8_next(*text, GLUI_Internal::utf8_prev(*text, part.size())),
                      part.size()) << "cut inside a character";
            for (int f = 0; f < kFontCount; ++f)
                EXPECT_GE(GLUI_Internal::font_metrics(static_cast<Font>(f)).text_width(part), width)
                    << font_names[f];
        }
    }
    EXPECT_EQ(GLUI_Internal::visible_part("short", 400), "short");
}

}  // namespace
