// The keys of an open list: where the special keys move the highlight, and
// finding an item by typing the start of its text, paced by an injected
// clock.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "list_keys.h"

namespace {

using GLUI_Internal::list_key_target;
using GLUI_Internal::starts_with_folded;
using GLUI_Internal::TypeAhead;

// Each row gives the highlight before the key, the number of items, the rows in view and the
// expected highlight after it. Moves are clamped to 0 .. count - 1: Page Down from 10 with five
// rows in view aims at 10 + 4 = 14 and lands on 12, the last of 13.
TEST(ListKeys, SpecialKeysMoveTheHighlightWithinTheList)
{
    struct Case {
        const char *name;
        int key;
        // A page never shrinks to nothing: with one row in view, rows - 1 would be 0 and the key
        // would be stuck, so 3 goes to 4.
        int highlight, count, rows;
        // An empty optional means the key is not the list's at all. A value equal to the highlight
        // means the key was taken but had nowhere to go, so Down on the last item expects 12 and
        // not an empty answer.
        std::optional<int> to;
    };
    const Case cases[] = {
        {"Down", GLUT_KEY_DOWN, 3, 13, 5, 4},
        {"Down at the end stays", GLUT_KEY_DOWN, 12, 13, 5, 12},
        {"Up", GLUT_KEY_UP, 3, 13, 5, 2},
        {"Up at the start stays", GLUT_KEY_UP, 0, 13, 5, 0},
        {"Home", GLUT_KEY_HOME, 7, 13, 5, 0},
        {"End", GLUT_KEY_END, 2, 13, 5, 12},
        {"End at the end", GLUT_KEY_END, 12, 13, 5, 12},
        // A page is the rows in view less one.
        {"Page Down: four of five rows", GLUT_KEY_PAGE_DOWN, 0, 13, 5, 4},
        {"Page Down twice", GLUT_KEY_PAGE_DOWN, 4, 13, 5, 8},
        {"Page Down stops at the last", GLUT_KEY_PAGE_DOWN, 10, 13, 5, 12},
        {"Page Up", GLUT_KEY_PAGE_UP, 9, 13, 5, 5},
        {"Page Up stops at the first", GLUT_KEY_PAGE_UP, 2, 13, 5, 0},
        {"the whole list in view: Page Down to the last", GLUT_KEY_PAGE_DOWN, 0, 13, 13, 12},
        {"the whole list in view: Page Up to the first", GLUT_KEY_PAGE_UP, 11, 13, 13, 0},
        {"one row in view: a page is still one", GLUT_KEY_PAGE_DOWN, 3, 13, 1, 4},
        {"two rows in view: a page is one", GLUT_KEY_PAGE_UP, 3, 13, 2, 2},
        {"no item: the key is the list's, nothing moves", GLUT_KEY_END, 0, 0, 5, 0},
        {"Left is not a list key", GLUT_KEY_LEFT, 3, 13, 5, std::nullopt},
        {"F1 is not a list key", GLUT_KEY_F1, 3, 13, 5, std::nullopt},
        {"Insert is not a list key", GLUT_KEY_INSERT, 3, 13, 5, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list_key_target(c.key, c.highlight, c.count, c.rows), c.to);
    }
}

// The text is UTF-8 while the prefix holds code points, so the text has to be decoded as it is
// compared. An empty prefix matches, and a prefix that outlasts the text does not.
TEST(ListKeys, PrefixesCompareByCharactersWithAsciiLettersFolded)
{
    struct Case {
        const char *text;
        std::u32string prefix;
        bool starts;
    };
    const Case cases[] = {
        {"Yellow", U"y", true},
        {"Yellow", U"Y", true},
        {"yellow", U"YEL", true},
        {"Yellow", U"yellow", true},
        {"Yellow", U"yellows", false},
        {"Yellow", U"e", false},
        {"Dark Grey", U"dark g", true},
        {"Dark Grey", U"darkg", false},
        {"Yellow", U"", true},
        {"", U"a", false},
        // Characters, not bytes: é is two bytes in UTF-8, one code point.
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t", true},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9T\u00E9", true},
        {"\xC3\xA9t\xC3\xA9", U"e", false},
        // Only ASCII folds: É and é are different letters here.
        {"\xC3\x89t\xC3\xA9", U"\u00E9", false},
        {"\xC3\x89t\xC3\xA9", U"\u00C9", true},
        // A three-byte and a four-byte character.
        {"\xE2\x82\xAC 5", U"\u20AC ", true},
        {"\xF0\x9F\x8D\x8B lemon", U"\U0001F34B l", true},
        // A malformed byte is one character, the replacement character.
        {"\xFFx", U"\uFFFDx", true},
        {"\xFFx", U"x", false},
        // The first byte of é alone is no match for é.
        {"\xC3", U"\u00E9", false},
    };
    for (const Case &c : cases) {
        // The rows have no names and several share a text, so the trace narrows a failure to a
        // text, not to a single row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(starts_with_folded(c.text, c.prefix), c.starts);
    }
}

// The expected results below are indices into this list, so its order matters: Black 0, Blue 1,
// Dark Grey 3, Grey 4, Green 5, Light Grey 6, Red 10, White 11, Yellow 12. Grey stands before
// Green, so "gre" stays on 4 and only a second "e" moves on to 5.
const std::vector<std::string_view> kColours = {
    "Black", "Blue",       "Cyan",    "Dark Grey", "Grey", "Green", "Light Grey",
    "Magenta", "Orange", "Pink", "Red", "White", "Yellow"};

// Sequences of keys, each typed at its time over the colour list with
// what the last key found lit; what each key finds.
TEST(ListKeys, TypeAheadFindsByTheStartOfTheText)
{
    struct Key {
        char32_t c;
        // Added to t0 below. What counts is the gap since the key before, not since the first one:
        // keys at 0, 1.0 and 2.0 still build "blu", while a gap of 1.01 drops the "b" and searches
        // for "l" alone.
        double at;
        int found;  // -1: none, the highlight stays
    };
    struct Case {
        const char *name;
        int highlight;
        std::vector<Key> keys;
    };
    // A lone letter searches from the item after the highlight and wraps round, so "b" on Black
    // finds Blue. A longer prefix may keep the highlighted item, so "gr" on Grey stays there. A
    // letter repeated quickly steps like a lone one, although no item starts with "gg".
    const Case cases[] = {
        {"one letter: the next after the highlight", 11, {{U'y', 0.0, 12}}},
        {"wrapping round past the end", 12, {{U'b', 0.0, 0}}},
        {"capitals fold", 11, {{U'Y', 0.0, 12}}},
        {"the same letter, slowly: each item in turn",
         0,
         {{U'g', 0.0, 4}, {U'g', 1.5, 5}, {U'g', 3.0, 4}}},
        {"the same letter, quickly: steps through them too",
         0,
         {{U'g', 0.0, 4}, {U'g', 0.3, 5}, {U'g', 0.6, 4}}},
        {"the letter of the highlight: the next such", 0, {{U'b', 0.0, 1}}},
        {"the only such item: itself again", 12, {{U'y', 0.0, 12}}},
        {"several letters quickly: the whole prefix",
         11,
         {{U'g', 0.0, 4}, {U'r', 0.4, 4}, {U'e', 0.8, 4}, {U'e', 1.2, 5}}},
        {"several letters from the start of the list",
         11,
         {{U'b', 0.0, 0}, {U'l', 0.5, 0}, {U'u', 0.9, 1}}},
        {"a Space within the prefix",
         0,
         {{U'd', 0.0, 3}, {U'a', 0.1, 3}, {U'r', 0.2, 3}, {U'k', 0.3, 3}, {U' ', 0.4, 3},
          {U'g', 0.5, 3}, {U'x', 0.6, -1}}},
        {"exactly a pause between keys still counts", 11, {{U'b', 0.0, 0}, {U'l', 1.0, 0},
                                                          {U'u', 2.0, 1}}},
        {"a longer pause starts afresh",
         11,
         {{U'b', 0.0, 0}, {U'l', 1.01, 6}}},
        {"a pause after a miss starts afresh", 11, {{U'q', 0.0, -1}, {U'r', 1.5, 10}}},
        {"no item starts so: nothing found", 11, {{U'z', 0.0, -1}}},
        {"a prefix that stops matching finds nothing more",
         11,
         {{U'r', 0.0, 10}, {U'x', 0.2, -1}, {U'e', 0.4, -1}}},
        {"a digit", 11, {{U'1', 0.0, -1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix typed so far lives in this object, so each case needs its own, or keys left
        // from one row would run into the next.
        TypeAhead t;
        int lit = c.highlight;
        // 100, 101 and 102 are exact as doubles, so the row with exactly a pause between its keys
        // really tests a gap of 1.0, free of rounding.
        const double t0 = 100.0;
        for (const Key &k : c.keys) {
            SCOPED_TRACE(::testing::Message() << "at " << k.at);
            const int found = t.typed(k.c, t0 + k.at, kColours, lit);
            EXPECT_EQ(found, k.found);
            // A miss leaves the highlight alone, so the next search still starts from the last
            // item found.
            if (found >= 0)
                lit = found;
        }
    }
}

TEST(ListKeys, TypeAheadOverUtf8ItemsComparesCharacters)
{
    const std::vector<std::string_view> items = {"Zebra", "\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9",
                                                 "etc", "\xE2\x82\xAC euro"};
    struct Case {
        const char *name;
        std::u32string typed;
        int found;
    };
    const Case cases[] = {
        {"é as one key (its Latin-1 code)", U"\u00E9", 1},
        {"É is another letter", U"\u00C9", 2},
        {"e is not é", U"e", 3},
        {"é then t", U"\u00E9t", 1},
        {"É then T folds the T only", U"\u00C9T", 2},
        {"a character past Latin-1", U"\u20AC", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TypeAhead t;
        // Only the result of the last key is compared; those before it serve to move the highlight
        // and build the prefix.
        int lit = 0, found = -1;
        double at = 10.0;
        for (char32_t ch : c.typed) {
            found = t.typed(ch, at, items, lit);
            if (found >= 0)
                lit = found;
            // Far less than a pause, so the characters join into one prefix. "t" typed alone would
            // find nothing here, as no item starts with it.
            at += 0.1;
        }
        EXPECT_EQ(found, c.found);
    }
}

TEST(ListKeys, TypingLastsAPauseAndResetForgetsIt)
{
    TypeAhead t;
    EXPECT_FALSE(t.typing(0.0));
    t.typed(U'g', 5.0, kColours, 0);
    EXPECT_TRUE(t.typing(5.0));
    EXPECT_TRUE(t.typing(5.0 + TypeAhead::pause));
    EXPECT_FALSE(t.typing(5.0 + TypeAhead::pause + 0.01));
    // This makes the prefix "gr" and restarts the pause at 5.5, so the checks at 5.6 and 5.7 fall
    // within it: only the reset can account for their results.
    t.typed(U'r', 5.5, kColours, 4);
    t.reset();
    EXPECT_FALSE(t.typing(5.6));
    // Afresh: "r" alone, the next after Grey, not "grr".
    EXPECT_EQ(t.typed(U'r', 5.7, kColours, 4), 10);
    // The highlight 0 is no valid index in an empty list, and the call must cope with that.
    EXPECT_EQ(t.typed(U'x', 5.8, {}, 0), -1) << "an empty list finds nothing";
}

}  // namespace
