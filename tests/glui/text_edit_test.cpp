/*
 * Table-driven tests for a one-line text field: its editing rules, the part of the text a narrow
 * box shows, and the caret a click picks. Most tables hold a start state, an action and the
 * expected result; a loop builds a fresh TextEdit or calls a free function for each row, so rows
 * don't depend on one another. The editing tables send their key strings through play(), which
 * turns them into TextEdit calls. Positions are byte offsets into the text, and they are expected
 * to land on character boundaries. Widths come from small functions with fixed pixel counts, so
 * expected views can be worked out by hand.
 */
#include "text_edit.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace GLUI_Internal {
namespace {

// Plays a key sequence on `edit` and returns what the last key returned.
// Commands in braces: {L} {R} {H} {E} {BS} {DEL} {ALL}; with Shift
// {S-L} {S-R} {S-H} {S-E}; by words {C-L} {C-R} {C-S-L} {C-S-R} {C-BS}
// {C-DEL}; every other character is typed with insert(), a UTF-8 sequence
// as one character.
bool play(TextEdit &edit, std::string_view keys) {
    // Stays false when the key string is empty, because no edit method runs. The callers therefore
    // skip the check of the return value for such rows.
    bool last = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            // The cast matters where char is signed: a byte such as 0xC3 would be negative there
            // and pass as ASCII. ASCII bytes, control characters included, go to the
            // single-character insert(), so the tab, newline and 0x7f rows test that overload.
            if (static_cast<unsigned char>(keys[i]) < 0x80) {
                last = edit.insert(keys[i]);
                continue;
            }
            // A byte of 0x80 or more starts a slice that runs to the next character's start and
            // goes to insert() in one call. The lone byte \xe9 in the first table takes this path
            // too.
            const std::size_t next = utf8_next(keys, i);
            last = edit.insert(keys.substr(i, next - i));
            // Stops one short because the loop's ++i adds the last step. For a two-byte letter at
            // 0, next is 2, i becomes 1 and the loop goes on at 2.
            i = next - 1;
            continue;
        }
        // Each '{' must have its '}', since the loop resumes from there. With {S-L} at 0, close is
        // 4, cmd is the three bytes from 1, and the next key is read at 5. A literal '{' can't be
        // typed through this helper.
        const std::size_t close = keys.find('}', i);
        const std::string_view cmd = keys.substr(i + 1, close - i - 1);
        i = close;
        // Commands are matched by their whole name. An unknown one records a failure without
        // stopping the test, and last keeps the result of the key before it, so a new command
        // needs its own branch here.
        if (cmd == "L") last = edit.left();
        else if (cmd == "R") last = edit.right();
        else if (cmd == "H") last = edit.home();
        else if (cmd == "E") last = edit.end();
        else if (cmd == "S-L") last = edit.left(true);
        else if (cmd == "S-R") last = edit.right(true);
        else if (cmd == "S-H") last = edit.home(true);
        else if (cmd == "S-E") last = edit.end(true);
        else if (cmd == "C-L") last = edit.word_left();
        else if (cmd == "C-R") last = edit.word_right();
        else if (cmd == "C-S-L") last = edit.word_left(true);
        else if (cmd == "C-S-R") last = edit.word_right(true);
        else if (cmd == "BS") last = edit.backspace();
        else if (cmd == "DEL") last = edit.del();
        else if (cmd == "C-BS") last = edit.backspace_word();
        else if (cmd == "C-DEL") last = edit.del_word();
        else if (cmd == "ALL") last = edit.select_all();
        else ADD_FAILURE() << "unknown key " << cmd;
    }
    return last;
}

// Covers plain keys and the selection made by focus. Only the presence of a selection is checked
// here; the next test checks its direction through the anchor.
TEST(TextEdit, KeySequences) {
    // last_returned concerns the final key alone: typing "1234" into a field of 3 expects false,
    // although the first three characters went in. For rows without keys it is not compared.
    struct Case {
        const char *name;
        std::size_t max_len;
        const char *initial;
        bool select_all;  // focus arrived by Tab
        const char *keys;
        const char *text;
        std::size_t caret;
        bool selection;
        bool last_returned;
    };
    // The caret starts at the end of the initial text, so {DEL} on "12" finds nothing to remove. A
    // move returns true if the caret or the selection changed: {E} on the selected "1.0" leaves
    // the caret at 3 but drops the selection, so it counts. With a selection, {L} goes to the
    // selection's start, 0, and not one step left to 2. A full field still takes a character that
    // replaces a selection, because the removed bytes make room.
    const Case cases[] = {
        {"typing into an empty field", 8, "", false, "-2.5", "-2.5", 4, false, true},
        {"insert before the caret's character", 8, "15", false, "{L}2", "125", 2, false, true},
        {"backspace in the middle", 8, "125", false, "{L}{BS}", "15", 1, false, true},
        {"delete in the middle", 8, "125", false, "{H}{R}{DEL}", "15", 1, false, true},
        {"backspace at the start does nothing", 8, "12", false, "{H}{BS}", "12", 0, false, false},
        {"delete at the end does nothing", 8, "12", false, "{DEL}", "12", 2, false, false},
        {"left at the start does nothing", 8, "12", false, "{H}{L}", "12", 0, false, false},
        {"right at the end does nothing", 8, "12", false, "{R}", "12", 2, false, false},
        {"home then end", 8, "1.25", false, "{H}{E}", "1.25", 4, false, true},
        {"end at the end does nothing", 8, "1.25", false, "{E}", "1.25", 4, false, false},
        {"typing at home", 8, "5", false, "{H}-", "-5", 1, false, true},
        {"Tab focus selects everything", 8, "1.0", true, "", "1.0", 3, true, false},
        {"typing replaces the selection", 8, "1.0", true, "7", "7", 1, false, true},
        {"backspace clears the selection", 8, "1.0", true, "{BS}", "", 0, false, true},
        {"delete clears the selection", 8, "1.0", true, "{DEL}", "", 0, false, true},
        {"left collapses to the selection start", 8, "1.0", true, "{L}", "1.0", 0, false, true},
        {"right collapses to the selection end", 8, "1.0", true, "{R}", "1.0", 3, false, true},
        {"home clears the selection", 8, "1.0", true, "{H}", "1.0", 0, false, true},
        {"end clears the selection", 8, "1.0", true, "{E}", "1.0", 3, false, true},
        {"select all after editing", 8, "1.0", false, "{BS}5{ALL}", "1.5", 3, true, true},
        {"full field refuses more", 4, "1234", false, "5", "1234", 4, false, false},
        {"full field refuses in the middle", 4, "1234", false, "{H}9", "1234", 0, false, false},
        {"full field takes a replacement", 4, "1234", true, "5", "5", 1, false, true},
        {"typing up to the limit", 3, "", false, "1234", "123", 3, false, false},
        {"tab refused", 8, "1", false, "\t", "1", 1, false, false},
        {"newline refused", 8, "1", false, "\n", "1", 1, false, false},
        {"DEL byte refused", 8, "1", false, "\x7f", "1", 1, false, false},
        {"Latin-1 byte refused", 8, "1", false, "\xe9", "1", 1, false, false},
        {"control char does not replace a selection", 8, "1.0", true, "\r", "1.0", 3, true,
         false},
        {"set_text cuts to the limit", 3, "12345", false, "", "123", 3, false, false},
    };
    for (const Case &c : cases) {
        // Adds the row's name to any failure message. The EXPECT checks don't stop the loop, so
        // one failing row doesn't hide the rows after it.
        SCOPED_TRACE(c.name);
        TextEdit edit(c.max_len);
        edit.set_text(c.initial, c.select_all);
        const bool last = play(edit, c.keys);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(edit.caret(), c.caret);
        EXPECT_EQ(edit.has_selection(), c.selection);
        if (*c.keys) {
            EXPECT_EQ(last, c.last_returned);
        }
        // These two bounds hold for every row whatever its expected values are, so they also catch
        // a row whose expected text is longer than its own limit.
        EXPECT_LE(edit.text().size(), c.max_len);
        EXPECT_LE(edit.caret(), edit.text().size());
    }
}

// Selections made with Shift, word moves and erasures, and text beyond
// ASCII (é is two bytes, \xC3\xA9; the room is in bytes): the selection
// as anchor and caret.
TEST(TextEdit, SelectionWordAndCharacterKeys) {
    // The caret is the end that moves and the anchor the end that stays, so caret 2 with anchor 4
    // is a selection made backwards. Equal values mean that nothing is selected.
    struct Case {
        const char *name;
        std::size_t max_len;
        const char *initial;
        bool select_all;
        const char *keys;
        const char *text;
        std::size_t caret, anchor;
        bool last_returned;
    };
    // In the row that turns the selection round, {L}{L} puts the caret at 2, {S-R} moves it to 3
    // with the anchor at 2, and two {S-L} take it through 2 to 1. In the refused-key row the
    // selected "d" frees one byte, but é needs two, so both text and selection stay. A word move
    // to the left passes separators before the word: in "one, two" it goes from 4 to 0. Literals
    // such as "\xC3\xA9" "a" are split because a hex escape would otherwise take in the following
    // a as another digit.
    const Case cases[] = {
        // Shift extends from the caret; the anchor stays.
        {"shift+left selects backwards", 8, "abcd", false, "{S-L}{S-L}", "abcd", 2, 4, true},
        {"shift+right shrinks it again", 8, "abcd", false, "{S-L}{S-L}{S-R}", "abcd", 3, 4, true},
        {"shift+left over the anchor turns it round", 8, "abcd", false, "{L}{L}{S-R}{S-L}{S-L}",
         "abcd", 1, 2, true},
        {"shift+home selects to the start", 8, "abcd", false, "{L}{S-H}", "abcd", 0, 3, true},
        {"shift+end selects to the end", 8, "abcd", false, "{H}{R}{S-E}", "abcd", 4, 1, true},
        {"shift+left at the start does nothing", 8, "ab", false, "{H}{S-L}", "ab", 0, 0, false},
        {"shift+end at the end does nothing", 8, "ab", false, "{S-E}", "ab", 2, 2, false},
        {"shift+right extends the Tab selection no further", 8, "ab", true, "{S-R}", "ab", 2, 0,
         false},
        {"shift+left shrinks the Tab selection", 8, "ab", true, "{S-L}", "ab", 1, 0, true},
        {"a plain move ends a Shift selection", 8, "abcd", false, "{S-L}{S-L}{E}", "abcd", 4, 4,
         true},
        {"typing replaces a Shift selection", 8, "abcd", false, "{S-L}{S-L}X", "abX", 3, 3, true},
        {"backspace removes a Shift selection", 8, "abcd", false, "{H}{S-R}{S-R}{BS}", "cd", 0, 0,
         true},
        {"a refused key keeps the selection", 4, "abcd", false, "{S-L}\xC3\xA9", "abcd", 3, 4,
         false},
        {"select all on empty text does nothing", 8, "", false, "{ALL}", "", 0, 0, false},
        {"shift moves on empty text do nothing", 8, "", false, "{S-L}{S-R}{S-H}{S-E}", "", 0, 0,
         false},
        {"the whole text selected and typed over", 8, "abcd", false, "{ALL}z", "z", 1, 1, true},
        {"the whole text selected and deleted", 8, "abcd", false, "{ALL}{DEL}", "", 0, 0, true},
        // Words.
        {"ctrl+left to the start of the word", 16, "one two", false, "{C-L}", "one two", 4, 4,
         true},
        {"ctrl+left twice to the start", 16, "one two", false, "{C-L}{C-L}", "one two", 0, 0,
         true},
        {"ctrl+left skips separators first", 16, "one, two", false, "{C-L}{L}{C-L}", "one, two",
         0, 0, true},
        {"ctrl+right to the end of the word", 16, "one two", false, "{H}{C-R}", "one two", 3, 3,
         true},
        {"ctrl+right over separators to the next end", 16, "one two", false, "{H}{C-R}{C-R}",
         "one two", 7, 7, true},
        {"ctrl+right at the end does nothing", 16, "one", false, "{C-R}", "one", 3, 3, false},
        {"ctrl+shift+right selects a word", 16, "one two", false, "{H}{C-S-R}", "one two", 3, 0,
         true},
        {"ctrl+shift+left selects back a word", 16, "one two", false, "{C-S-L}", "one two", 4, 7,
         true},
        {"ctrl+backspace removes the word before", 16, "one two", false, "{C-BS}", "one ", 4, 4,
         true},
        {"ctrl+backspace takes the separators with it", 16, "one two  ", false, "{C-BS}", "one ",
         4, 4, true},
        {"ctrl+backspace in a word removes its start", 16, "one two", false, "{L}{C-BS}",
         "one o", 4, 4, true},
        {"ctrl+backspace at the start does nothing", 16, "one", false, "{H}{C-BS}", "one", 0, 0,
         false},
        {"ctrl+delete removes the word after", 16, "one two", false, "{H}{C-DEL}", " two", 0, 0,
         true},
        {"ctrl+delete at the end does nothing", 16, "one", false, "{C-DEL}", "one", 3, 3, false},
        {"ctrl+backspace removes a selection only", 16, "one two", false, "{S-L}{C-BS}",
         "one tw", 6, 6, true},
        {"a number's point separates words", 16, "12.75", false, "{C-L}", "12.75", 3, 3, true},
        // Characters beyond ASCII: whole characters, bytes of room.
        {"an accented letter typed", 8, "caf", false, "\xC3\xA9", "caf\xC3\xA9", 5, 5, true},
        {"left steps over a whole character", 8, "a\xC3\xA9", false, "{L}", "a\xC3\xA9", 1, 1,
         true},
        {"right steps over a whole character", 8, "\xC3\xA9" "a", false, "{H}{R}", "\xC3\xA9" "a",
         2, 2, true},
        {"backspace removes a whole character", 8, "a\xC3\xA9", false, "{BS}", "a", 1, 1, true},
        {"delete removes a whole character", 8, "\xC3\xA9" "a", false, "{H}{DEL}", "a", 0, 0, true},
        {"shift+left selects a whole character", 8, "a\xC3\xA9", false, "{S-L}", "a\xC3\xA9",
         1, 3, true},
        {"a three-byte character", 8, "a\xE2\x82\xAC", false, "{L}{L}{S-E}",
         "a\xE2\x82\xAC", 4, 0, true},
        {"the room counts bytes", 3, "", false, "\xC3\xA9\xC3\xA9", "\xC3\xA9", 2, 2, false},
        {"one byte short refuses a two-byte letter", 3, "ab", false, "\xC3\xA9", "ab", 2, 2,
         false},
        {"a word of accented letters", 16, "caf\xC3\xA9 au", false, "{C-L}{C-L}{C-S-R}",
         "caf\xC3\xA9 au", 5, 0, true},
        {"ctrl+backspace over an accented word", 16, "d\xC3\xA9j\xC3\xA0", false, "{C-BS}",
         "", 0, 0, true},
        {"set_text cuts on a character's boundary", 4, "ab\xC3\xA9\xC3\xA9", false, "",
         "ab\xC3\xA9", 4, 4, false},
        {"set_text never keeps half a character", 3, "ab\xC3\xA9", false, "", "ab", 2, 2,
         false},
        {"a C1 control character is refused", 8, "a", false, "\xC2\x85", "a", 1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextEdit edit(c.max_len);
        edit.set_text(c.initial, c.select_all);
        const bool last = play(edit, c.keys);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(edit.caret(), c.caret);
        // Comparing the anchor as well as the caret shows which way a selection runs, and that a
        // plain move brings both to the same place.
        EXPECT_EQ(edit.anchor(), c.anchor);
        if (*c.keys) {
            EXPECT_EQ(last, c.last_returned);
        }
        EXPECT_LE(edit.text().size(), c.max_len);
        // An erasure or a cut through the middle of a character would leave invalid UTF-8, which
        // the length check above can't notice.
        EXPECT_TRUE(utf8_valid(edit.text()));
    }
}

// A paste replaces the selection and goes in as far as the room takes it,
// never cutting a character.
TEST(TextEdit, PasteCutsToTheRoomOnABoundary) {
    // cut and changed are separate results. A partly fitting paste sets both, a paste into a full
    // field is cut but changes nothing, and an empty paste sets neither.
    struct Case {
        const char *name;
        std::size_t max_len;
        const char *initial;
        bool select_all;
        const char *pasted;
        const char *text;
        std::size_t caret;
        bool cut, changed;
    };
    // Room is counted after the selection is taken out: with "abcd" fully selected in a field of
    // 4, "wxyzq" gets four bytes and loses its q. With two bytes left, "c" fits, but é would need
    // two of the one remaining, so the paste stops after the c.
    const Case cases[] = {
        {"into an empty field", 8, "", false, "2.5", "2.5", 3, false, true},
        {"at the caret", 8, "15", false, "x", "15x", 3, false, true},
        {"over the whole text selected", 8, "1.0", true, "2.5", "2.5", 3, false, true},
        {"the start that fits", 4, "ab", false, "cdef", "abcd", 4, true, true},
        {"over a selection, the room it frees", 4, "abcd", true, "wxyzq", "wxyz", 4, true, true},
        {"a letter that would split is left out", 4, "ab", false, "c\xC3\xA9", "abc", 3, true,
         true},
        {"no room at all", 2, "ab", false, "c", "ab", 2, true, false},
        {"nothing pasted", 8, "ab", false, "", "ab", 2, false, false},
        {"text beyond ASCII", 8, "", false, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 5,
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextEdit edit(c.max_len);
        edit.set_text(c.initial, c.select_all);
        bool cut = false;
        EXPECT_EQ(edit.paste(c.pasted, &cut), c.changed);
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(edit.text(), c.text);
        EXPECT_EQ(edit.caret(), c.caret);
        // A paste that changed the text must leave no selection behind. One that changed nothing
        // is not held to this.
        EXPECT_FALSE(edit.has_selection() && c.changed);
    }
}

// A run is an unbroken stretch of word characters or of separators, given as a half-open byte
// range. The second half checks that positions inside a character are moved to its first byte.
TEST(TextEdit, DoubleClickRunsAndSnappedPositions) {
    struct Case {
        const char *text;
        std::size_t at;
        std::size_t begin, end;
    };
    // At offset 3 in "one two" the character there is the space, so the run is 3 to 4 and not the
    // word before it. In "1.25" the point is a separator, so offset 2 gives "25". In "ab  \n  ef"
    // offset 5 lies just after the line break and gives only the two spaces from 5 to 7, without
    // those before the break.
    const Case cases[] = {
        {"one two", 1, 0, 3},   // in a word
        {"one two", 3, 3, 4},   // on the separator after it
        {"one two", 7, 4, 7},   // at the end: the last word
        {"a  b", 1, 1, 3},      // a run of separators
        {"caf\xC3\xA9 x", 4, 0, 5},  // accented letters are word characters
        {"1.25", 2, 2, 4},
        {"", 0, 0, 0},
        // In a text box's lines: at a line's end, the line's last run (as at
        // the text's end); runs stop at line breaks; an empty line has none.
        {"ab cd\nef", 5, 3, 5},
        {"ab  \nef", 4, 2, 4},
        {"ab  \n  ef", 5, 5, 7},
        {"ab\n\nef", 3, 3, 3},
        {"\nab", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.at));
        // 99 lies outside each text in the table, so a result that run_around() left unwritten
        // shows up as a failure, also for the empty text where 0 and 0 are expected.
        std::size_t b = 99, e = 99;
        run_around(c.text, c.at, &b, &e);
        EXPECT_EQ(b, c.begin);
        EXPECT_EQ(e, c.end);
    }
    // A position inside a character moves back to its start.
    TextEdit edit(16);
    // The literal is split because b is a hex digit and would be read as part of the escape. The
    // bytes are a at 0, é at 1 and 2, and b at 3, so offset 2 falls inside é.
    edit.set_text("a\xC3\xA9" "b");
    edit.set_caret(2);
    EXPECT_EQ(edit.caret(), 1u);
    // The start moves back from 2 to 1, so the selection takes in the whole é and the b, three
    // bytes in all.
    edit.select(2, 4);
    EXPECT_EQ(edit.anchor(), 1u);
    EXPECT_EQ(edit.selected_text(), "\xC3\xA9" "b");
}

TEST(TextEdit, SelectionBoundsAndClickCaret) {
    TextEdit edit(16);
    edit.set_text("12.75", true);
    EXPECT_EQ(edit.selection_begin(), 0u);
    EXPECT_EQ(edit.selection_end(), 5u);

    // Placing the caret drops the selection that set_text() made. An offset past the end is
    // brought back to the text's length, 5, and typing then appends there.
    edit.set_caret(2);
    EXPECT_EQ(edit.caret(), 2u);
    EXPECT_FALSE(edit.has_selection());
    edit.set_caret(99);  // past the end
    EXPECT_EQ(edit.caret(), 5u);
    EXPECT_TRUE(edit.insert('1'));
    EXPECT_EQ(edit.text(), "12.751");
}

// Fake fonts: every character 7 px, or 'W' 11 px, 'i' 3 px and others 7 px.
int fixed_width(std::string_view s) { return 7 * static_cast<int>(s.size()); }

// Measures byte by byte, as the fixed font does, so both fit ASCII text only. Unequal widths make
// the number of visible characters depend on which ones are in view.
int proportional_width(std::string_view s) {
    int w = 0;
    for (char c : s) w += c == 'W' ? 11 : c == 'i' ? 3 : 7;
    return w;
}

TEST(VisibleRange, Cases) {
    // previous_first is the view's start from the last call, and first and last form a half-open
    // range. The caret counts as visible at last itself, just after the final character shown.
    struct Case {
        const char *name;
        bool proportional;
        const char *text;
        std::size_t caret, previous_first;
        int box;
        std::size_t first, last;
    };
    // A 50 px box holds 7 fixed-width characters.
    const char *twenty = "12345678901234567890";
    // With 50 px, seven characters take 49. From a view of 5 to 12, a caret at 12 doesn't scroll,
    // while 13 moves the view by one to 6 to 13. A previous start of 16 would show only four
    // characters, so the view is pulled back to 13 to fill the box. In "WWWii" with 25 px,
    // starting at 1 needs 28 px and starting at 2 needs 17, so the view begins at 2. A box too
    // narrow for one character gives an empty range at the caret.
    const Case cases[] = {
        {"short text fits whole", false, "1.0", 3, 0, 50, 0, 3},
        {"short text, caret at home", false, "1.0", 0, 0, 50, 0, 3},
        {"long text, caret at the end", false, twenty, 20, 0, 50, 13, 20},
        {"long text, caret at home", false, twenty, 0, 13, 50, 0, 7},
        {"caret inside the view: no scroll", false, twenty, 8, 5, 50, 5, 12},
        {"caret at the view's right edge", false, twenty, 12, 5, 50, 5, 12},
        {"caret one past the right edge", false, twenty, 13, 5, 50, 6, 13},
        {"caret one before the left edge", false, twenty, 4, 5, 50, 4, 11},
        {"text shrank under the view", false, "1234567890", 10, 13, 50, 3, 10},
        {"tail shorter than the box pulls back", false, twenty, 20, 16, 50, 13, 20},
        {"box exactly fits", false, "1234567", 7, 0, 49, 0, 7},
        {"box one pixel short", false, "1234567", 7, 0, 48, 1, 7},
        {"box narrower than a character", false, "abcdef", 3, 0, 5, 3, 3},
        {"empty box", false, "abcdef", 6, 0, 0, 6, 6},
        {"negative box", false, "abcdef", 2, 4, -3, 2, 2},
        {"empty text", false, "", 0, 3, 50, 0, 0},
        {"caret past the text is clamped", false, "abc", 9, 0, 50, 0, 3},
        {"wide letters scroll further", true, "WWWii", 5, 0, 25, 2, 5},
        {"narrow letters fill the rest", true, "iiiiiWWW", 0, 0, 25, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextWidth width = c.proportional ? TextWidth(proportional_width) : TextWidth(fixed_width);
        const VisibleRange r = visible_range(c.text, c.caret, c.previous_first, c.box, width);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

// An editing session on a 40-character text in a 50 px box: whatever the
// keys, the caret stays in view, the drawn part fits the box, and the box
// is used fully while there is enough text after the view's start.
TEST(VisibleRange, EditingSessionKeepsCaretVisibleAndNeverSpills) {
    for (bool proportional : {false, true}) {
        SCOPED_TRACE(proportional ? "proportional font" : "fixed font");
        const TextWidth width = proportional ? TextWidth(proportional_width) : TextWidth(fixed_width);
        const int box = 50;
        TextEdit edit(40);
        // Carries the scroll position from one step to the next, as a field would between redraws.
        // It starts at 0 for each font, together with a new TextEdit.
        std::size_t first = 0;
        // Captures by reference, so it sees the current text and can update first. An ASSERT that
        // fails in here leaves only this lambda, and the session goes on with the old view start.
        auto check = [&](const char *step) {
            SCOPED_TRACE(step);
            const std::string &t = edit.text();
            const VisibleRange r = visible_range(t, edit.caret(), first, box, width);
            ASSERT_LE(r.first, edit.caret());
            ASSERT_LE(edit.caret(), r.last);
            ASSERT_LE(r.last, t.size());
            ASSERT_LE(width(std::string_view(t).substr(r.first, r.last - r.first)), box);
            // Only a view that ends before the text does is tested for wasted space. One more
            // character must push the width over the box, or the view stopped too soon.
            if (r.last < t.size()) {
                // Stopped early only because the next character would spill.
                ASSERT_GT(width(std::string_view(t).substr(r.first, r.last + 1 - r.first)), box);
            }
            first = r.first;
        };
        // Exactly 40 characters, the field's limit, so each insert() must succeed. Narrow, wide
        // and plain characters are mixed so that the view's length varies as it scrolls.
        const std::string typed = "Wi1W2ii3WWW4i5iWi6i7W8iii9W0WiW1i2W3i4W5";
        for (char ch : typed) {
            ASSERT_TRUE(edit.insert(ch));
            check("typing");
        }
        // The loops after this rely on the moves returning false at the ends of the text: right()
        // runs up to the end, left() back to the start, and each step is checked. A move that kept
        // returning true would never let its loop finish.
        EXPECT_TRUE(edit.home());
        check("home");
        EXPECT_EQ(first, 0u);
        while (edit.right()) check("right");
        while (edit.left()) check("left");
        // The left() loop has left the caret at 0, so end() has a real move to make and must
        // return true. Erasing from there shortens the text under a scrolled view, which has to
        // follow it back to 0.
        EXPECT_TRUE(edit.end());
        check("end");
        while (edit.backspace()) check("backspace");
        EXPECT_EQ(first, 0u);
    }
}

// The view and the click step by characters: a 7 px font over UTF-8
// text (each character 7 px whatever its bytes) never starts or ends the
// view, nor places the caret, inside a character.
TEST(VisibleRange, StepsByCharacters) {
    // Steps with utf8_next() and counts characters, so é measures 7 px although it has two bytes.
    // A byte-wise font would give 14 and hide errors between bytes and characters.
    auto chars = [](std::string_view s) {
        int n = 0;
        for (std::size_t i = 0; i < s.size(); i = utf8_next(s, i)) ++n;
        return 7 * n;
    };
    const std::string text = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // ten é, 20 bytes
    // A 35 px box holds five characters (ten bytes).
    VisibleRange r = visible_range(text, 20, 0, 35, chars);
    EXPECT_EQ(r.first, 10u);
    EXPECT_EQ(r.last, 20u);
    r = visible_range(text, 0, 10, 35, chars);
    EXPECT_EQ(r.first, 0u);
    EXPECT_EQ(r.last, 10u);
    // A caret or a first byte inside a character counts from its start.
    r = visible_range(text, 5, 3, 35, chars);
    // Caret 5 counts as 4 and the previous start 3 as 2. The caret is then inside the view from 2,
    // so nothing scrolls, and five characters of two bytes end it at 12.
    EXPECT_EQ(r.first, 2u);
    EXPECT_EQ(r.last, 12u);
    // The middle between the boundaries at 7 and 14 px is 10.5, so 10 goes back to byte 2 and 11
    // goes on to byte 4. In the call that starts at byte 4, x counts from there, and 7 px is one
    // character further, byte 6.
    EXPECT_EQ(caret_at_x(text, 0, 10, chars), 2u);
    EXPECT_EQ(caret_at_x(text, 0, 11, chars), 4u);
    EXPECT_EQ(caret_at_x(text, 4, 7, chars), 6u);
    EXPECT_EQ(caret_at_x(text, 0, 1000, chars), 20u);
}

// x is measured from the left edge of the view, while the result is an offset into the whole text.
// With the view starting at 2, x of 7 gives 3. The first half of a character is 3.5 px, so 3 stays
// before it and 4 goes after it; an x outside the text gives the nearer end.
TEST(CaretAtX, NearestBoundary) {
    struct Case {
        const char *name;
        std::size_t first;
        int x;
        std::size_t caret;
    };
    // "12345" in the 7 px font: boundaries at 0, 7, 14, 21, 28, 35.
    const Case cases[] = {
        {"left of the text", 0, -10, 0},
        {"at the start", 0, 0, 0},
        {"just before half a character", 0, 3, 0},
        {"just after half a character", 0, 4, 1},
        {"on a boundary", 0, 14, 2},
        {"past the end", 0, 100, 5},
        {"scrolled view", 2, 7, 3},
        {"scrolled view, past the end", 2, 100, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(caret_at_x("12345", c.first, c.x, fixed_width), c.caret);
    }
}

}  // namespace
}  // namespace GLUI_Internal
