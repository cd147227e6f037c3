#include "text_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace GLUI_Internal {
namespace {

// Plays a key sequence on `edit` and returns what the last key returned.
// Commands in braces: {L} {R} {H} {E} {BS} {DEL} {ALL}; every other
// character is typed with insert().
bool play(TextEdit &edit, std::string_view keys) {
    bool last = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            last = edit.insert(keys[i]);
            continue;
        }
        const std::size_t close = keys.find('}', i);
        const std::string_view cmd = keys.substr(i + 1, close - i - 1);
        i = close;
        if (cmd == "L") last = edit.left();
        else if (cmd == "R") last = edit.right();
        else if (cmd == "H") last = edit.home();
        else if (cmd == "E") last = edit.end();
        else if (cmd == "BS") last = edit.backspace();
        else if (cmd == "DEL") last = edit.del();
        else if (cmd == "ALL") { edit.select_all(); last = true; }
        else ADD_FAILURE() << "unknown key " << cmd;
    }
    return last;
}

TEST(TextEdit, KeySequences) {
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
        EXPECT_LE(edit.text().size(), c.max_len);
        EXPECT_LE(edit.caret(), edit.text().size());
    }
}

TEST(TextEdit, SelectionBoundsAndClickCaret) {
    TextEdit edit(16);
    edit.set_text("12.75", true);
    EXPECT_EQ(edit.selection_begin(), 0u);
    EXPECT_EQ(edit.selection_end(), 5u);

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

int proportional_width(std::string_view s) {
    int w = 0;
    for (char c : s) w += c == 'W' ? 11 : c == 'i' ? 3 : 7;
    return w;
}

TEST(VisibleRange, Cases) {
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
        std::size_t first = 0;
        auto check = [&](const char *step) {
            SCOPED_TRACE(step);
            const std::string &t = edit.text();
            const VisibleRange r = visible_range(t, edit.caret(), first, box, width);
            ASSERT_LE(r.first, edit.caret());
            ASSERT_LE(edit.caret(), r.last);
            ASSERT_LE(r.last, t.size());
            ASSERT_LE(width(std::string_view(t).substr(r.first, r.last - r.first)), box);
            if (r.last < t.size()) {
                // Stopped early only because the next character would spill.
                ASSERT_GT(width(std::string_view(t).substr(r.first, r.last + 1 - r.first)), box);
            }
            first = r.first;
        };
        const std::string typed = "Wi1W2ii3WWW4i5iWi6i7W8iii9W0WiW1i2W3i4W5";
        for (char ch : typed) {
            ASSERT_TRUE(edit.insert(ch));
            check("typing");
        }
        EXPECT_TRUE(edit.home());
        check("home");
        EXPECT_EQ(first, 0u);
        while (edit.right()) check("right");
        while (edit.left()) check("left");
        EXPECT_TRUE(edit.end());
        check("end");
        while (edit.backspace()) check("backspace");
        EXPECT_EQ(first, 0u);
    }
}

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
