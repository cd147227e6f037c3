// The text box and the command line on the recording host, with fixed
// metrics (7 pixels a character, 16 a line): key sequences over several
// lines, the pointer's gestures, pastes that keep their lines, the live
// variable and the callback at each edit; the command line's Enter, its
// history walk and its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "event.h"
#include "glui_testing/panel_test.h"
#include "scroll_bar.h"
#include "selections.h"
#include "text_field.h"

namespace {

using namespace glui_testing;
using GLUI_Internal::Event;
using GLUI_Internal::Modifiers;
using GLUI_Internal::Rect;

// The fields are set by name, so the table entries below don't depend on the order in which
// Modifiers declares them.
Modifiers shift()
{
    Modifiers m;
    m.shift = true;
    return m;
}
Modifiers ctrl()
{
    Modifiers m;
    m.ctrl = true;
    return m;
}

// One key of a sequence: a character, or a special key, with modifiers.
struct Press {
    // Chooses the event that keys() sends: true goes through Event::special with a GLUT key code,
    // false through Event::key_press with a character.
    bool special;
    int code;
    Modifiers mods;
};
// A letter typed with Ctrl is given as its control code, the letter's place in the alphabet: K(1,
// ctrl()) is Ctrl+A, 3 is Ctrl+C and 22 is Ctrl+V.
Press K(int c, Modifiers m = {}) { return Press{false, c, m}; }
Press S(int k, Modifiers m = {}) { return Press{true, k, m}; }

// A text box bound to var, with callback id 5. Tests send it events and then compare three views
// of the result: the box's own text, var, and the caret and anchor of the edit underneath.
class TextBoxTest : public PanelTest {
public:
    // The text goes into var before the box is built on it. The layout comes before the focus and
    // the events, because the pointer helpers read the box's rectangles. Calls recorded so far are
    // cleared last, so a test counts from zero.
    void make(const std::string &text, bool scroll = false)
    {
        var = text;
        box = new GLUI_TextBox(&ui, var, scroll, 5, Callbacks::record);
        fit(kRoom);
        ui.set_focus(box);
        host.calls.clear();
    }
    void keys(const std::vector<Press> &ps)
    {
        for (const Press &p : ps)
            send(p.special ? Event::special(p.code, p.mods) : Event::key_press(p.code, p.mods));
    }
    // The window point of byte `offset` of line `line` (no tabs), mid-line.
    int x_of(int column) const { return box->text_rect().x + 7 * column - box->first_x(); }
    int y_of(int line) const
    {
        return box->text_rect().y + (line - box->get_start()) * 16 + 8;
    }
    const GLUI_Internal::TextEdit &edit() const { return box->field().edit(); }
    // A wheel click arrives as a press and release of a mouse button over the middle of the box:
    // button 4 scrolls towards the end, button 3 towards the start.
    void wheel(int button)
    {
        const Rect r = box->get_rect();
        send(Event::press(center_x(r), center_y(r), button));
        send(Event::release(center_x(r), center_y(r), button));
    }

    // The box's live variable: edits and set_text store into it, and sync_live reads it back.
    GLUI_String var;
    GLUI_TextBox *box = nullptr;
};

// One row of the key table. The caret and anchor are byte offsets into the whole text with each
// line break counting as one byte; when they are equal, nothing is selected.
struct KeyCase {
    const char *name;
    const char *text;
    std::vector<Press> keys;
    const char *result;
    std::size_t caret;
    std::size_t anchor;
};

using GLUI_Internal::KEY_BACKSPACE;
using GLUI_Internal::KEY_ENTER;
using GLUI_Internal::KEY_TAB;

TEST_F(TextBoxTest, KeySequencesOverSeveralLines)
{
    // Nearly every sequence starts with one of these, so its result doesn't depend on where
    // set_text leaves the caret. Ctrl+A needs neither, as it sets both ends itself.
    const Press home_all = S(GLUT_KEY_HOME, ctrl()), end_all = S(GLUT_KEY_END, ctrl());
    // In the first rows Ctrl+End puts the caret at 20, column 8. Up lands on "ab", which has only
    // two columns, so the caret stops at 11, but column 8 is remembered and the next Up reaches 8.
    // With a Left in between, the caret goes to 10, column 1 becomes the wanted one, and Up
    // reaches 1.
    const KeyCase cases[] = {
        // Lines start at 0, 9 and 12.
        {"Up keeps the column across a short line", "abcdefgh\nab\nabcdefgh",
         {end_all, S(GLUT_KEY_UP)}, "abcdefgh\nab\nabcdefgh", 11, 11},
        {"... and finds it again on the long one", "abcdefgh\nab\nabcdefgh",
         {end_all, S(GLUT_KEY_UP), S(GLUT_KEY_UP)}, "abcdefgh\nab\nabcdefgh", 8, 8},
        {"Down likewise", "abcdefgh\nab\nabcdefgh",
         {home_all, S(GLUT_KEY_END), S(GLUT_KEY_DOWN), S(GLUT_KEY_DOWN)}, "abcdefgh\nab\nabcdefgh",
         20, 20},
        {"a move sideways forgets the column", "abcdefgh\nab\nabcdefgh",
         {end_all, S(GLUT_KEY_UP), S(GLUT_KEY_LEFT), S(GLUT_KEY_UP)}, "abcdefgh\nab\nabcdefgh", 1, 1},
        {"Up on the first line goes to the start", "abc\ndef",
         {home_all, S(GLUT_KEY_RIGHT), S(GLUT_KEY_RIGHT), S(GLUT_KEY_UP)}, "abc\ndef", 0, 0},
        {"Down on the last line goes to the end", "abc\ndef",
         {home_all, S(GLUT_KEY_DOWN), S(GLUT_KEY_DOWN)}, "abc\ndef", 7, 7},
        // The tab reaches 50 px: "\tx" ends at 57, nearest on "abcdefgh" is 56.
        {"the column is in pixels, past a tab", "\tx\nabcdefgh",
         {home_all, S(GLUT_KEY_END), S(GLUT_KEY_DOWN)}, "\tx\nabcdefgh", 11, 11},
        {"... and onto a tab's far side", "abcdefgh\n\tx",
         {home_all, S(GLUT_KEY_END), S(GLUT_KEY_DOWN)}, "abcdefgh\n\tx", 11, 11},
        {"Home and End are the line's", "ab\ncdef",
         {end_all, S(GLUT_KEY_HOME)}, "ab\ncdef", 3, 3},
        {"Ctrl+Home is the text's", "ab\ncdef", {end_all, home_all}, "ab\ncdef", 0, 0},
        {"End on the first line stops at its break", "ab\ncdef",
         {home_all, S(GLUT_KEY_END)}, "ab\ncdef", 2, 2},
        {"Enter breaks the line", "abcd",
         {home_all, S(GLUT_KEY_RIGHT), S(GLUT_KEY_RIGHT), K(KEY_ENTER)}, "ab\ncd", 3, 3},
        {"Enter replaces the selection", "abcd",
         {home_all, S(GLUT_KEY_RIGHT), S(GLUT_KEY_RIGHT, shift()), K(KEY_ENTER)}, "a\ncd", 2, 2},
        {"Tab types a tab", "ab", {home_all, K(KEY_TAB), K('x')}, "\txab", 2, 2},
        {"Shift+Tab types nothing", "ab", {home_all, K(KEY_TAB, shift())}, "ab", 0, 0},
        {"Backspace at a line's start joins it to the one before", "ab\ncd",
         {home_all, S(GLUT_KEY_DOWN), K(KEY_BACKSPACE)}, "abcd", 2, 2},
        {"Right steps over the line break", "ab\ncd",
         {home_all, S(GLUT_KEY_END), S(GLUT_KEY_RIGHT), K('x')}, "ab\nxcd", 4, 4},
        {"Shift+Down selects across the break", "abc\ndef",
         {home_all, S(GLUT_KEY_RIGHT), S(GLUT_KEY_DOWN, shift())}, "abc\ndef", 5, 1},
        {"typing replaces a selection of two lines", "abc\ndef\nghi",
         {home_all, S(GLUT_KEY_RIGHT), S(GLUT_KEY_DOWN, shift()), S(GLUT_KEY_DOWN, shift()),
          K('-')},
         "a-hi", 2, 2},
        {"Ctrl+Right passes the line break", "ab\ncd",
         {home_all, S(GLUT_KEY_RIGHT, ctrl()), S(GLUT_KEY_RIGHT, ctrl())}, "ab\ncd", 5, 5},
        {"Ctrl+A selects every line", "ab\ncd", {K(1, ctrl())}, "ab\ncd", 5, 0},
    };
    // One box serves all the rows; set_text below replaces the text left by the row before.
    make("");
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        box->set_text(c.text);
        ui.set_focus(box);
        keys(c.keys);
        EXPECT_EQ(box->get_text(), std::string(c.result));
        EXPECT_EQ(var, c.result) << "the live variable follows each edit";
        EXPECT_EQ(edit().caret(), c.caret);
        EXPECT_EQ(edit().anchor(), c.anchor);
        // There is one line more than there are breaks, so a text without a break still counts as
        // one line.
        EXPECT_EQ(box->get_num_lines(),
                  1 + (int)std::count(c.result, c.result + std::strlen(c.result), '\n'));
    }
}

TEST_F(TextBoxTest, PageUpAndPageDownMoveTheCaretAndTheViewAPage)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + (i < 19 ? "\n" : "");
    make(text);
    // Every number below rests on a page of six rows, so the test stops here if the layout gives
    // another height.
    ASSERT_EQ(box->rows(), 6);
    keys({S(GLUT_KEY_HOME, ctrl()), S(GLUT_KEY_RIGHT), S(GLUT_KEY_PAGE_DOWN)});
    EXPECT_EQ(edit().lines().line_of(edit().caret()), 6u);
    EXPECT_EQ(edit().caret() - edit().lines().start(6), 1u) << "the column kept";
    EXPECT_EQ(box->get_start(), 6);
    keys({S(GLUT_KEY_PAGE_DOWN), S(GLUT_KEY_PAGE_DOWN)});
    EXPECT_EQ(edit().lines().line_of(edit().caret()), 18u);
    EXPECT_EQ(box->get_start(), 14) << "no further than the last page";
    keys({S(GLUT_KEY_PAGE_DOWN)});
    EXPECT_EQ(edit().caret(), text.size()) << "past the last line: the end";
    keys({S(GLUT_KEY_PAGE_UP, shift())});
    EXPECT_EQ(edit().lines().line_of(edit().caret()), 13u);
    EXPECT_EQ(edit().anchor(), text.size()) << "Shift selects";
    EXPECT_LE(box->get_start(), 13);
    EXPECT_EQ(callbacks(), 0) << "moves change no text";
}

TEST_F(TextBoxTest, EachEditIsStoredAndCalledBackOnceAndTheProgramsCallsCallNothing)
{
    make("ab");
    int seen_calls = 0;
    std::string seen_var;
    // The probe runs inside the callback, so it reads var as the program would find it there.
    // Checking var after the key would not show whether it was stored before or after the call.
    Callbacks::probe = [&](int) {
        ++seen_calls;
        seen_var = var;
    };
    keys({K('c')});
    EXPECT_EQ(seen_calls, 1);
    EXPECT_EQ(seen_var, "abc") << "stored before the callback";
    // From "abc" this makes "abc\n", steps back before the break and deletes the 'c'. Three keys
    // make two edits, which brings the calls from 1 to 3.
    keys({K(KEY_ENTER), S(GLUT_KEY_LEFT), K(KEY_BACKSPACE)});
    EXPECT_EQ(seen_calls, 3) << "Enter and Backspace call; moves do not";
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{5, 5, 5}));
    // "\r\n" counts as one break and a lone "\r" as another, so the result has two breaks and
    // three lines.
    box->set_text("one\r\ntwo\rthree\x01");
    EXPECT_EQ(var, "one\ntwo\nthree") << "line breaks made \\n, control characters dropped";
    EXPECT_EQ(box->get_num_lines(), 3);
    var = "written\nby the program";
    box->sync_live();
    EXPECT_EQ(std::string(box->get_text()), var);
    EXPECT_EQ(seen_calls, 3);
}

TEST_F(TextBoxTest, APasteKeepsItsLinesAndItsTabs)
{
    make("[]");
    // Puts the caret between the brackets, so the result shows that the paste goes in at the
    // caret.
    keys({S(GLUT_KEY_LEFT)});
    host.other_owner(GLUI_Internal::Selection::clipboard, "one\r\ntwo\n\tthree\x02");
    // With another owner holding the clipboard, Ctrl+V only asks for the text. The edit happens
    // when the host answers, so var is checked after answer_paste.
    keys({K(22, ctrl())});
    ASSERT_EQ(host.pastes.size(), 1u);
    host.answer_paste();
    EXPECT_EQ(var, "[one\ntwo\n\tthree]");
    EXPECT_EQ(box->get_num_lines(), 3);
    EXPECT_EQ(callbacks(), 1) << "a late paste stores and calls back as a key does";
    // Copied from two lines, pasted back whole.
    keys({K(1, ctrl()), K(3, ctrl())});
    // Index 0 of the host's selections is the clipboard; index 1, used in the drag test, is
    // PRIMARY.
    EXPECT_EQ(host.selections[0], "[one\ntwo\n\tthree]");
    // Ctrl+End first drops the selection, which the paste would otherwise replace with the same
    // text. The box now owns the clipboard, so no answer from the host is needed. Two breaks
    // pasted after two make five lines.
    keys({S(GLUT_KEY_END, ctrl()), K(22, ctrl())});
    EXPECT_EQ(var, "[one\ntwo\n\tthree][one\ntwo\n\tthree]");
    EXPECT_EQ(box->get_num_lines(), 5);
}

TEST_F(TextBoxTest, ADragSelectsAcrossLinesAndBecomesPrimary)
{
    make("alpha\nbeta\ngamma");
    press(x_of(1), y_of(0));
    send(Event::motion(x_of(3), y_of(2)));
    release(x_of(3), y_of(2));
    EXPECT_EQ(edit().anchor(), 1u);
    EXPECT_EQ(edit().caret(), 14u);
    EXPECT_EQ(edit().selected_text(), "lpha\nbeta\ngam");
    EXPECT_TRUE(host.owned[1]);
    EXPECT_EQ(host.selections[1], "lpha\nbeta\ngam");
    // A middle click elsewhere pastes it there, lines and all.
    send(Event::press(x_of(4), y_of(1), GLUT_MIDDLE_BUTTON));
    // The click is at 6 + 4 = 10, the end of "beta", so the selected text goes in between "beta"
    // and its line break.
    send(Event::release(x_of(4), y_of(1), GLUT_MIDDLE_BUTTON));
    EXPECT_EQ(var, "alpha\nbetalpha\nbeta\ngam\ngamma");
    EXPECT_EQ(callbacks(), 1);
}

TEST_F(TextBoxTest, ADoubleClickStaysInItsLineAndATripleClickTakesTheLine)
{
    make("one  \n  two\nthree");
    // The clock decides which clicks belong together. Steps of 0.1 make the second click a double
    // and the third a triple, which takes the whole line with its break.
    host.clock = 1.0;
    click_at(x_of(4), y_of(0));  // in the spaces at the end of the first line
    host.clock += 0.1;
    click_at(x_of(4), y_of(0));
    EXPECT_EQ(edit().selected_text(), "  ") << "not the break and the next line's spaces";
    host.clock += 0.1;
    click_at(x_of(4), y_of(0));
    EXPECT_EQ(edit().selected_text(), "one  \n");
}

// Past a line's end a double click takes the line's last run, as past the
// text's end; on an empty line it takes nothing, and claims no PRIMARY.
TEST_F(TextBoxTest, ADoubleClickPastALinesEndTakesItsLastRun)
{
    make("ab cd\n\nef");
    host.clock = 1.0;
    click_at(x_of(20), y_of(0));
    host.clock += 0.1;
    click_at(x_of(20), y_of(0));
    EXPECT_EQ(edit().selected_text(), "cd");
    EXPECT_EQ(host.selections[1], "cd");
    // A long pause ends the run of clicks, so the next click counts as a first one and not as a
    // third.
    host.clock += 10;
    click_at(x_of(20), y_of(1));
    host.clock += 0.1;
    click_at(x_of(20), y_of(1));
    EXPECT_FALSE(edit().has_selection());
    EXPECT_EQ(host.selections[1], "cd") << "the empty line claims nothing";
}

TEST_F(TextBoxTest, TheWheelScrollsThreeLinesAClickAndMovesNoFocus)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "row\n";
    // Built by hand because make() would focus the box, and this test needs the focus on another
    // control to show that the wheel leaves it there.
    var = text;
    box = new GLUI_TextBox(&ui, var, true, 5, Callbacks::record);
    GLUI_EditText *other = ui.add_edittext("Other", GLUI_EDITTEXT_TEXT);
    fit(kRoom);
    ui.set_focus(other);
    wheel(4);
    wheel(4);
    // Two clicks of three lines each; the one back below leaves 3, and the arrow then makes it 4.
    EXPECT_EQ(box->get_start(), 6);
    EXPECT_EQ(ui.focus(), other);
    EXPECT_EQ(box->bar().offset(), 6) << "the bar follows";
    wheel(3);
    EXPECT_EQ(box->get_start(), 3);
    // The bar's arrow scrolls a line.
    click_in(box->bar().forward_arrow());
    EXPECT_EQ(box->get_start(), 4);
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(TextBoxTest, TheViewFollowsTheCaret)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += std::string(i == 10 ? 80 : 3, 'x') + "\n";
    make(text);
    keys({S(GLUT_KEY_HOME, ctrl())});
    EXPECT_EQ(box->get_start(), 0);
    for (int i = 0; i < 10; ++i)
        keys({S(GLUT_KEY_DOWN)});
    EXPECT_EQ(box->get_start(), 5) << "line 10 the last in view";
    keys({S(GLUT_KEY_END)});
    // The end of the 80 character line lies 560 pixels along the text; taking off the sideways
    // scroll gives its place within the box.
    const int caret_x = 80 * 7 - box->first_x();
    EXPECT_GE(caret_x, 0);
    EXPECT_LT(caret_x, box->text_rect().w) << "the caret in view sideways";
    keys({S(GLUT_KEY_HOME)});
    EXPECT_EQ(box->first_x(), 0);
}

// --- The command line -------------------------------------------------------

class CommandLineTest : public PanelTest {
public:
    // The second button gives Tab somewhere to move the focus. The command line is bound to buffer
    // and calls back with id 9.
    CommandLineTest()
    {
        line = new GLUI_CommandLine(&ui, "Cmd:", buffer, 9, Callbacks::record);
        ui.add_button("Other");
        fit(kRoom);
        ui.set_focus(line);
        host.calls.clear();
    }
    // The text is typed into whatever the field already shows, so after a recalled line it adds to
    // that line.
    void enter(const std::string &text)
    {
        type(text);
        key(GLUI_Internal::KEY_ENTER);
    }
    std::string shown() const { return line->get_text(); }

    char buffer[64] = "";
    GLUI_CommandLine *line = nullptr;
};

TEST_F(CommandLineTest, EnterCallsBackWithTheLineThenEmptiesTheField)
{
    // Enter has emptied both the field and buffer by the time enter() returns, so the probe copies
    // them during the callback.
    std::string seen_text, seen_var;
    Callbacks::probe = [&](int) {
        seen_text = line->get_text();
        seen_var = buffer;
    };
    enter("ls -l");
    EXPECT_EQ(host.callback_ids(), std::vector<int>{9});
    EXPECT_EQ(seen_text, "ls -l");
    EXPECT_EQ(seen_var, "ls -l");
    EXPECT_EQ(shown(), "");
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(line->history_count(), 1);
    EXPECT_STREQ(line->get_history(0), "ls -l");
    // The same line again is a command again.
    enter("ls -l");
    EXPECT_EQ(callbacks(), 2);
    EXPECT_EQ(line->history_count(), 2);
    // An empty line calls nothing and is not kept.
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(callbacks(), 2);
    EXPECT_EQ(line->history_count(), 2);
    // Tab and a click elsewhere call nothing; the typing stays.
    type("half");
    // Leaving the field stores the typing in buffer, but only Enter makes it a command.
    key(GLUI_Internal::KEY_TAB);
    EXPECT_EQ(callbacks(), 2);
    EXPECT_EQ(shown(), "half");
    EXPECT_STREQ(buffer, "half");
}

// Enter with Ctrl or Alt held is Enter: the line is called back, kept and
// emptied, never called back and left standing.
TEST_F(CommandLineTest, EnterWithCtrlOrAltIsEnter)
{
    const struct {
        const char *what;
        // The values in the table are in the order shift, ctrl, alt.
        GLUI_Internal::Modifiers mods;
    } cases[] = {{"ctrl", {false, true, false}}, {"alt", {false, false, true}},
                 {"shift", {true, false, false}}};
    // Counts the commands entered so far. Callbacks and kept lines must both rise by one each
    // time, so the newest line is number n - 1.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        type(std::string("run ") + c.what);
        key(GLUI_Internal::KEY_ENTER, c.mods);
        EXPECT_EQ(callbacks(), ++n);
        EXPECT_EQ(shown(), "");
        EXPECT_EQ(line->history_count(), n);
        EXPECT_STREQ(line->get_history(n - 1), (std::string("run ") + c.what).c_str());
    }
}

TEST_F(CommandLineTest, UpAndDownWalkTheHistoryAndBringBackTheTyping)
{
    enter("one");
    enter("two");
    // Adds a line without running it, which is why only two callbacks are expected after three
    // lines of history.
    line->add_to_history("three");
    type("draft");
    struct Step {
        int key;
        const char *shows;
    };
    // Up stops at the oldest line, and Down past the newest brings back "draft" and stops there.
    // The last Up leaves "three" in the field for the edit that follows.
    const Step steps[] = {
        {GLUT_KEY_UP, "three"}, {GLUT_KEY_UP, "two"},     {GLUT_KEY_UP, "one"},
        {GLUT_KEY_UP, "one"},   {GLUT_KEY_DOWN, "two"},   {GLUT_KEY_DOWN, "three"},
        {GLUT_KEY_DOWN, "draft"}, {GLUT_KEY_DOWN, "draft"}, {GLUT_KEY_UP, "three"},
    };
    for (const Step &s : steps) {
        special(s.key);
        EXPECT_EQ(shown(), s.shows);
    }
    EXPECT_EQ(callbacks(), 2) << "walking calls nothing";
    // A recalled line, edited and entered, is a new newest line; the old
    // one stays as it was.
    type("!");
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(line->history_count(), 4);
    EXPECT_STREQ(line->get_history(3), "three!");
    EXPECT_STREQ(line->get_history(2), "three");
    // Entering a line ends the walk, so Up starts again from the newest line.
    special(GLUT_KEY_UP);
    EXPECT_EQ(shown(), "three!");
    line->reset_history();
    EXPECT_EQ(line->history_count(), 0);
    key(GLUI_Internal::KEY_ESCAPE);
    special(GLUT_KEY_UP);
    EXPECT_EQ(shown(), "");
}

TEST_F(CommandLineTest, TheHistoryKeepsTheNewestHundredLines)
{
    // Lines keep the numbers they were added under. Of 0 to 104 the newest hundred are 5 to 104,
    // and a dropped number gives an empty string.
    for (int i = 0; i < 105; ++i)
        line->add_to_history(("c" + std::to_string(i)).c_str());
    // If this empty line were kept it would be number 105 and push out "c5", and the checks below
    // would fail.
    line->add_to_history("");
    EXPECT_EQ(line->history_count(), GLUI_CommandLine::HIST_SIZE);
    EXPECT_STREQ(line->get_history(4), "") << "dropped";
    EXPECT_STREQ(line->get_history(5), "c5");
    EXPECT_STREQ(line->get_history(104), "c104");
    // More steps than there are lines, so the walk has to stop at the oldest one.
    for (int i = 0; i < 120; ++i)
        special(GLUT_KEY_UP);
    EXPECT_EQ(shown(), "c5") << "the oldest kept";
    // The field still shows "c5", so this enters "c5x" as number 105. The count stays at its bound
    // and number 5 is dropped, although it is the line that was recalled.
    enter("x");
    EXPECT_EQ(line->history_count(), GLUI_CommandLine::HIST_SIZE);
    EXPECT_STREQ(line->get_history(5), "");
    EXPECT_STREQ(line->get_history(105), "c5x");
}

}  // namespace
