// The one-line field's keys and pointer gestures with the host around it:
// selections made with the keyboard and the pointer (timed by the host's
// clock), copy and paste through the host's X selections (a recording
// host: its selections are strings, another program's answer arrives when
// the test says), text beyond ASCII, and the refusals.
#include "text_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glui_testing/fake_host.h"

namespace GLUI_Internal {
namespace {

using glui_testing::FakeHost;
using glui_testing::FixedMetrics;

// These index the fake host's owned and selections arrays, so they must number the two selections
// as the host does, or the checks would read the wrong one.
constexpr int kClipboard = 0;
constexpr int kPrimary = 1;

// Feeds keys as freeglut gives them: {C-A} {C-C} {C-X} {C-V} {C-1} are Ctrl
// with a character, {BS} {DEL} {C-BS} {C-DEL} {S-DEL}, the moves {L} {R}
// {H} {E} with S- (Shift), C- (Ctrl) or C-S-, {S-INS} {C-INS}; every other
// byte is a character key (a Latin-1 byte as freeglut gives é: \xe9).
void feed(TextField &f, std::string_view keys)
{
    // A brace opens a command, so a literal { cannot be typed through this helper, and every
    // command in a key string needs its closing brace.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Without the cast, \xe9 would be a negative number where char is signed, instead of the
        // 233 that a key event carries.
        Event e = Event::key_press(static_cast<unsigned char>(keys[i]));
        if (keys[i] == '{') {
            const std::size_t close = keys.find('}', i);
            std::string_view cmd = keys.substr(i + 1, close - i - 1);
            // The loop's own ++i then steps to the byte after the closing brace.
            i = close;
            Modifiers m;
            // Prefixes are taken off in this one order, Ctrl before Shift: C-S-L loses C-, then
            // S-, and leaves L. Written as S-C-L it would leave C-L and end in the unknown-key
            // failure.
            if (cmd.substr(0, 2) == "C-") {
                m.ctrl = true;
                cmd.remove_prefix(2);
            }
            if (cmd.substr(0, 2) == "S-") {
                m.shift = true;
                cmd.remove_prefix(2);
            }
            // Named keys are compared before single letters, so L, R, H and E are moves even with
            // Ctrl: {C-E} is Ctrl+End, not the letter E. Letters such as A, C, V and X fall
            // through to the control codes below, where V gives 'V' - 'A' + 1 = 22.
            if (cmd == "BS") e = Event::key_press(KEY_BACKSPACE, m);
            else if (cmd == "DEL") e = Event::key_press(KEY_DELETE, m);
            else if (cmd == "L") e = Event::special(GLUT_KEY_LEFT, m);
            else if (cmd == "R") e = Event::special(GLUT_KEY_RIGHT, m);
            else if (cmd == "H") e = Event::special(GLUT_KEY_HOME, m);
            else if (cmd == "E") e = Event::special(GLUT_KEY_END, m);
            else if (cmd == "INS") e = Event::special(GLUT_KEY_INSERT, m);
            else if (cmd.size() == 1 && cmd[0] >= 'A' && cmd[0] <= 'Z')
                e = Event::key_press(cmd[0] - 'A' + 1, m);  // Ctrl+letter: 1..26
            else if (cmd.size() == 1)
                e = Event::key_press(cmd[0], m);  // Ctrl with a digit: the digit
            else
                ADD_FAILURE() << "unknown key " << cmd;
        }
        // key() wants somewhere to report a changed look; the value is dropped because these tests
        // judge the field by its state afterwards.
        bool look_changed = false;
        f.key(e, &look_changed);
    }
}

// Each row starts an edit in a new field, feeds all its keys, lets the host answer the waiting
// pastes, and only then compares text, caret, anchor, refusal and both selections. A row therefore
// describes the end state and nothing in between.
TEST(TextField, KeysWithTheSelectionsAndTheRoom)
{
    static const std::string huge(1 << 20, 'x');
    // The table keeps bare char pointers, so the string behind first_100.c_str() has to outlive
    // it.
    static const std::string first_100 = huge.substr(0, 100);
    struct Case {
        const char *name;
        // The kind decides what happens to a paste that does not fit. A text field takes whole
        // characters up to the room and marks the refusal; a number field takes the paste whole or
        // leaves its text alone, because 1234 out of 12345 would be a different number.
        TextField::Kind kind;
        // Counted in bytes, not characters: with a room of 4, "ab" has space for one two-byte é,
        // and the second é is refused.
        std::size_t room;
        const char *initial;
        // Passed to begin(). True leaves the caret at the end and the anchor at 0, so "abc" starts
        // as 3, 0; false puts both at the end, 3, 3.
        bool select_all;  // focus by Tab
        // Left empty, no other program is set up as the owner of CLIPBOARD for the row.
        std::optional<std::string> other_clipboard;  // another program owns CLIPBOARD
        const char *keys;
        const char *text;
        // Byte offsets, equal when nothing is selected. The anchor stays while Shift moves the
        // caret: two Shift+Left from the end of "abc" give caret 1, anchor 3.
        std::size_t caret, anchor;
        // The state after the last key, not whether a key was ever refused: in the last row the
        // full field refuses d, then Left clears the mark.
        bool refused;
        const char *clipboard;  // what this program offers on CLIPBOARD ("" none)
        const char *primary;    // and on PRIMARY
    };
    using K = TextField::Kind;
    // PRIMARY outlives the selection that made it. In the row that replaces a selection,
    // Ctrl+Shift+Left offers "two", Ctrl+X leaves "one ", Ctrl+A offers "one ", and the paste puts
    // "two" in its place while PRIMARY still reads "one ". Literals split as "\x01" "c" keep the
    // hex escape from swallowing the letter after it.
    const Case cases[] = {
        // The fault of the Scale field: Ctrl+A was no key, so 2.5 went after the text.
        {"Ctrl+A then typing replaces all", K::number, 64, "1.0", false, {}, "{C-A}2.5", "2.5", 3,
         3, false, "", "1.0"},
        {"Ctrl+A Ctrl+C copies all", K::text, 64, "abc", false, {}, "{C-A}{C-C}", "abc", 3, 0,
         false, "abc", "abc"},
        {"Ctrl+C with nothing selected copies nothing", K::text, 64, "abc", false, {}, "{C-C}",
         "abc", 3, 3, false, "", ""},
        {"Ctrl+X cuts the selection", K::text, 64, "abcd", false, {}, "{S-L}{S-L}{C-X}", "ab", 2,
         2, false, "cd", "cd"},
        {"Shift+Delete cuts, Ctrl+Insert copies", K::text, 64, "abcd", false, {},
         "{C-S-L}{C-INS}{E}{S-L}{S-DEL}", "abc", 3, 3, false, "d", "d"},
        {"Ctrl+V pastes what the program copied", K::text, 64, "abc", false, {},
         "{S-L}{C-C}{E}{C-V}", "abcc", 4, 4, false, "c", "c"},
        {"Shift+Insert pastes too", K::text, 64, "abc", false, {}, "{S-L}{C-C}{H}{S-INS}",
         "cabc", 1, 1, false, "c", "c"},
        {"a paste replaces the selection", K::text, 64, "one two", false, {},
         "{C-S-L}{C-X}{C-A}{C-V}", "two", 3, 3, false, "two", "one "},
        {"a selection by Tab is not PRIMARY", K::text, 64, "abc", true, {}, "", "abc", 3, 0,
         false, "", ""},
        {"Shift moves make PRIMARY", K::text, 64, "abc", false, {}, "{S-L}{S-L}", "abc", 1, 3,
         false, "", "bc"},
        {"Ctrl+Shift+Left makes PRIMARY a word", K::text, 64, "one two", false, {}, "{C-S-L}",
         "one two", 4, 7, false, "", "two"},
        {"Ctrl+H and Ctrl+Backspace remove a word", K::text, 64, "one two", false, {}, "{C-BS}",
         "one ", 4, 4, false, "", ""},
        {"Ctrl+Delete removes the word after", K::text, 64, "one two", false, {}, "{H}{C-DEL}",
         " two", 0, 0, false, "", ""},
        {"Ctrl with any other character does not type", K::text, 64, "ab", false, {},
         "{C-Q}{C-1}", "ab", 2, 2, false, "", ""},
        // Another program's text.
        {"Ctrl+V pastes another program's text", K::text, 64, "ab", false, std::string("xyz"),
         "{C-V}", "abxyz", 5, 5, false, "", ""},
        {"only the first line", K::text, 64, "", false, std::string("\r\n2.5\nfoo\n"), "{C-V}",
         "2.5", 3, 3, false, "", ""},
        {"tabs as spaces, control characters dropped", K::text, 64, "", false,
         std::string("a\tb\x01" "c\x7f"), "{C-V}", "a bc", 4, 4, false, "", ""},
        {"malformed bytes become U+FFFD", K::text, 64, "", false, std::string("a\xff" "b"),
         "{C-V}", "a\xEF\xBF\xBD" "b", 5, 5, false, "", ""},
        {"cut to the room, and refused visibly", K::text, 5, "abc", false, std::string("defgh"),
         "{C-V}", "abcde", 5, 5, true, "", ""},
        {"a megabyte into 100 bytes", K::text, 100, "", false, huge, "{C-V}",
         first_100.c_str(), 100, 100, true, "", ""},
        {"never half a character", K::text, 4, "ab", false, std::string("\xC3\xA9\xC3\xA9"),
         "{C-V}", "ab\xC3\xA9", 4, 4, true, "", ""},
        {"a long paste whose first line fits is not refused", K::text, 4, "", false,
         std::string("ab\n") + huge, "{C-V}", "ab", 2, 2, false, "", ""},
        // Line breaks before the text and characters the field drops do not
        // eat the room the paste is read with.
        {"many line breaks before a text that fits", K::text, 7, "", false,
         std::string(12, '\n') + "abc", "{C-V}", "abc", 3, 3, false, "", ""},
        {"dropped characters inside a text that fits", K::text, 7, "", false,
         std::string("ab") + std::string(8, '\0') + "cd", "{C-V}", "abcd", 4, 4, false, "", ""},
        {"line breaks without end before a text are a paste cut short", K::text, 7, "x", false,
         std::string(1 << 20, '\n') + "abc", "{C-V}", "x", 1, 1, true, "", ""},
        // Number fields take a paste only when the text then reads as a number.
        {"a number over the selection", K::number, 64, "1.0", true, std::string("2.5"), "{C-V}",
         "2.5", 3, 3, false, "", ""},
        {"digits after the number", K::number, 64, "1.0", false, std::string("5"), "{C-V}",
         "1.05", 4, 4, false, "", ""},
        {"a number with a line break after it", K::number, 64, "1.0", true,
         std::string("-4\n"), "{C-V}", "-4", 2, 2, false, "", ""},
        {"a number after many line breaks, whole", K::number, 64, "1.0", true,
         std::string(63, '\n') + "2.75", "{C-V}", "2.75", 4, 4, false, "", ""},
        {"a number after endless line breaks is refused, never cut", K::number, 64, "1.0",
         true, std::string(1 << 20, '\n') + "2.75", "{C-V}", "1.0", 3, 0, true, "", ""},
        {"words refused", K::number, 64, "1.0", true, std::string("abc"), "{C-V}", "1.0", 3, 0,
         true, "", ""},
        {"a number that would not read where it goes", K::number, 64, "1.0", false,
         std::string("-5"), "{C-V}", "1.0", 3, 3, true, "", ""},
        {"a number cut by the room is refused whole", K::number, 4, "", false,
         std::string("12345"), "{C-V}", "", 0, 0, true, "", ""},
        // Characters beyond ASCII as freeglut gives them.
        {"a Latin-1 letter goes in as UTF-8", K::text, 64, "caf", false, {}, "\xe9",
         "caf\xC3\xA9", 5, 5, false, "", ""},
        {"a number field refuses it", K::number, 64, "1", false, {}, "\xe9", "1", 1, 1, true, "",
         ""},
        {"a C1 byte is refused", K::text, 64, "a", false, {}, "\x85", "a", 1, 1, true, "", ""},
        {"a refused key keeps the selection", K::text, 3, "abc", false, {}, "{S-L}\xe9", "abc",
         2, 3, true, "", "c"},
        {"the next key ends the refusal", K::text, 3, "abc", false, {}, "d{L}", "abc", 2, 2,
         false, "", ""},
    };
    FixedMetrics metrics;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each row, so ownership and copied text cannot leak into the next. It is
        // declared before the field, which is given its address, and so is destroyed after it.
        FakeHost host;
        if (c.other_clipboard)
            host.other_owner(Selection::clipboard, *c.other_clipboard);
        TextField f(c.room, c.kind);
        f.attach(&host, [] {});
        f.begin(c.initial, c.select_all);
        // All keys go in before any queued paste is answered, so a row that pastes has the paste
        // as its last key; typing after it would make the field drop the answer.
        feed(f, c.keys);
        while (!host.pastes.empty()) host.answer_paste();
        EXPECT_EQ(f.text(), c.text);
        EXPECT_EQ(f.edit().caret(), c.caret);
        EXPECT_EQ(f.edit().anchor(), c.anchor);
        EXPECT_EQ(f.key_refused(), c.refused);
        // The host's string counts only while this program is the owner. Rows that paste another
        // program's text expect "" here, since pasting does not take the selection over.
        EXPECT_EQ(host.owned[kClipboard] ? host.selections[kClipboard] : "", c.clipboard);
        EXPECT_EQ(host.owned[kPrimary] ? host.selections[kPrimary] : "", c.primary);
        // Holds for every row, whatever the size of the paste, even the megabyte one.
        EXPECT_LE(f.text().size(), c.room);
    }
}

// A paste whose answer comes later goes in only if the same edit is still
// going on with the same text, and then tells the owner to draw again.
TEST(TextField, ALateAnswerGoesInOnlyIntoTheEditThatAskedForIt)
{
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas in the table cannot capture; all they act on is
        // the field handed to them.
        void (*meanwhile)(TextField &);
        const char *text;
        // How often the field calls its owner back: once when the late text goes in, not at all
        // when it is dropped.
        int late_calls;
    };
    // The restart and show rows leave the text at "ab" just as it was, yet the answer is still
    // dropped, so comparing the text alone would not be enough. A moved caret does not cancel the
    // paste: the text lands where the caret is when the answer comes, giving "xyab".
    const Case cases[] = {
        {"nothing happened meanwhile", [](TextField &) {}, "abxy", 1},
        {"the caret moved: at the caret", [](TextField &f) { feed(f, "{H}"); }, "xyab", 1},
        {"the user typed: dropped", [](TextField &f) { feed(f, "c"); }, "abc", 0},
        {"the edit ended (the focus left): dropped", [](TextField &f) { f.end(); }, "ab", 0},
        {"committed and restarted: dropped", [](TextField &f) { f.restart("ab"); }, "ab", 0},
        {"the program showed a value: dropped", [](TextField &f) { f.show("ab"); }, "ab", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.other_owner(Selection::clipboard, "xy");
        TextField f(16);
        int late = 0;
        // The second argument of attach() is what the field calls when a late paste has changed
        // it.
        f.attach(&host, [&late] { ++late; });
        f.begin("ab", false);
        feed(f, "{C-V}");
        // An assertion rather than an expectation, because the rest of the row needs a paste that
        // is still waiting.
        ASSERT_EQ(host.pastes.size(), 1u);
        EXPECT_EQ(f.text(), "ab");  // nothing yet: the program goes on
        c.meanwhile(f);
        host.answer_paste();
        EXPECT_EQ(f.text(), c.text);
        EXPECT_EQ(late, c.late_calls);
    }
    // The field is gone when the answer comes: nothing happens.
    FakeHost host;
    host.other_owner(Selection::clipboard, "xy");
    // Held by pointer so that the field can be destroyed while the host still has its request
    // waiting.
    auto f = std::make_unique<TextField>(16);
    f->attach(&host, [] { ADD_FAILURE() << "a gone field called back"; });
    f->begin("ab", false);
    feed(*f, "{C-V}");
    // The order matters: the request is made, the field goes, and only then does the answer
    // arrive, which must neither touch the field nor run its callback.
    f.reset();
    host.answer_paste();
    // An answer that timed out, or with nothing, changes nothing.
    TextField g(16);
    g.attach(&host, [] {});
    g.begin("ab", false);
    // Two requests are queued, one for each of the failed answers below.
    feed(g, "{C-V}{C-V}");
    host.answer_paste(selection::Paste::timed_out);
    host.answer_paste(selection::Paste::none);
    EXPECT_EQ(g.text(), "ab");
    // A paste that brought nothing is not a refusal, unlike text that was turned away for lack of
    // room.
    EXPECT_FALSE(g.key_refused());
}

// Pointer gestures over a 70 px box starting at x = 10, in the 7 px font:
// boundary k is at x = 10 + 7k. Times are the host's clock, in seconds.
TEST(TextField, PointerGestures)
{
    enum Kind { Press, ShiftPress, Drag, Release, Middle, EndKey };
    // x is in the same pixels as the box, and t is an offset added to the clock's base. EndKey
    // ignores x, as it goes through feed().
    struct Gesture {
        Kind kind;
        int x;
        double t;
    };
    struct Case {
        const char *name;
        const char *text;
        std::vector<Gesture> gestures;
        // first_visible is where the shown part of the text starts: with the caret at 13 and 9
        // characters shown it is 4.
        std::size_t caret, anchor, first_visible;
        const char *primary;
    };
    const char *text = "one two three";  // 13 characters, 91 px: the box shows 9
    // A press takes the nearest boundary: x = 26 is (26 - 10) / 7 = 2.3, so 2, and x = 28 is 2.6,
    // so 3. Once scrolled, the view's start is added: the fourth click at 26 lands on 4 + 2 = 6.
    // Clicks 0.3 s apart count together and 0.41 s apart do not, measured from the click before,
    // so the triple click may span 0.6 s. In the row beyond ASCII, x = 18 is the first boundary,
    // which is byte 2.
    const Case cases[] = {
        {"a press places the caret", text, {{Press, 26, 0}, {Release, 26, 0}}, 2, 2, 0, ""},
        {"nearer the next boundary", text, {{Press, 28, 0}, {Release, 28, 0}}, 3, 3, 0, ""},
        {"a drag selects", text, {{Press, 10, 0}, {Drag, 45, 0}, {Release, 45, 0}}, 5, 0, 0,
         "one t"},
        {"a drag back over the press", text,
         {{Press, 45, 0}, {Drag, 30, 0}, {Drag, 17, 0}, {Release, 17, 0}}, 1, 5, 0, "ne t"},
        {"past the right end it scrolls a character a motion", text,
         {{Press, 10, 0}, {Drag, 200, 0}, {Drag, 201, 0}, {Drag, 202, 0}, {Release, 202, 0}}, 12,
         0, 3, "one two thre"},
        {"past the left end it scrolls back", text,
         {{EndKey, 0, 0}, {Press, 13, 0}, {Drag, 0, 0}, {Drag, -5, 0}, {Release, -5, 0}}, 2, 4,
         2, "e "},
        {"a double click selects the word", text,
         {{Press, 26, 0}, {Release, 26, 0}, {Press, 27, 0.3}, {Release, 27, 0.3}}, 3, 0, 0,
         "one"},
        {"a double click on a space selects the spaces", text,
         {{Press, 32, 0}, {Release, 32, 0}, {Press, 32, 0.1}}, 4, 3, 0, " "},
        {"a slow second click is a click", text,
         {{Press, 26, 0}, {Release, 26, 0}, {Press, 26, 0.41}, {Release, 26, 0.41}}, 2, 2, 0,
         ""},
        {"a second click elsewhere is a click", text,
         {{Press, 26, 0}, {Release, 26, 0}, {Press, 60, 0.1}, {Release, 60, 0.1}}, 7, 7, 0, ""},
        {"a triple click selects all", text,
         {{Press, 26, 0}, {Release, 26, 0}, {Press, 26, 0.3}, {Release, 26, 0.3},
          {Press, 26, 0.6}, {Release, 26, 0.6}},
         13, 0, 4, "one two three"},
        {"a fourth click starts again", text,
         {{Press, 26, 0}, {Press, 26, 0.1}, {Press, 26, 0.2}, {Press, 26, 0.3}}, 6, 6, 4,
         "one two three"},  // the view scrolled to the caret of the third
        {"Shift with a press extends", text,
         {{Press, 10, 0}, {Release, 10, 0}, {ShiftPress, 45, 1}, {Release, 45, 1}}, 5, 0, 0,
         "one t"},
        {"a middle click pastes PRIMARY at the pointer", text,
         {{Press, 10, 0}, {Release, 10, 0}, {Middle, 26, 1}}, 5, 5, 0, ""},
        {"characters beyond ASCII", "\xC3\xA9\xC3\xA9\xC3\xA9",
         {{Press, 18, 0}, {Drag, 40, 0}, {Release, 40, 0}}, 6, 2, 0, "\xC3\xA9\xC3\xA9"},
        {"on empty text", "", {{Press, 30, 0}, {Press, 30, 0.1}, {Press, 30, 0.2}}, 0, 0, 0, ""},
    };
    FixedMetrics metrics;
    const int text_x = 10, box = 70;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        // Another program owns PRIMARY at the start, which gives the middle click something to
        // paste. Rows that select text take it over; plain clicks must not.
        host.other_owner(Selection::primary, "XYZ");
        TextField f(64);
        f.attach(&host, [] {});
        f.begin(c.text, false);
        for (const Gesture &g : c.gestures) {
            // Set before the gesture, because the field is not handed a time and reads the host's
            // clock to tell a double click from two single ones.
            host.clock = 100.0 + g.t;
            switch (g.kind) {
            case Press:
            case ShiftPress:
                // A left press returns true and a middle press false, with or without Shift on the
                // left one. The first member of Modifiers is Shift.
                EXPECT_TRUE(f.press(Event::press(g.x, 5, GLUT_LEFT_BUTTON,
                                                 Modifiers{g.kind == ShiftPress, false, false}),
                                    text_x, metrics));
                break;
            case Middle:
                EXPECT_FALSE(f.press(Event::press(g.x, 5, GLUT_MIDDLE_BUTTON), text_x, metrics));
                // Answered at once, so the text is in and the caret has moved before
                // follow_caret() below. Boundary 2 plus the three pasted bytes gives caret 5.
                host.answer_paste();
                break;
            case Drag: f.drag(g.x, text_x, box, metrics); break;
            case Release: f.release(); break;
            case EndKey: feed(f, "{E}"); break;
            }
            // Run after each gesture, since the scrolling rows depend on it: each drag beyond the
            // edge moves the caret one character past the view, and this brings the view along.
            // Three drags to the right take the caret through 10, 11 and 12 and the view through
            // 1, 2 and 3.
            f.follow_caret(metrics, box);
        }
        // Only the middle click changes the text; the other rows must end with what they began
        // with. This looks at the last gesture, so no row may have an empty list.
        if (c.gestures.back().kind == Middle) {
            EXPECT_EQ(f.text(), "onXYZe two three");
        } else {
            EXPECT_EQ(f.text(), c.text);
        }
        EXPECT_EQ(f.edit().caret(), c.caret);
        EXPECT_EQ(f.edit().anchor(), c.anchor);
        EXPECT_EQ(f.first_visible(), c.first_visible);
        // The middle-click row expects "": pasting another program's PRIMARY leaves that program
        // the owner.
        EXPECT_EQ(host.owned[kPrimary] ? host.selections[kPrimary] : "", c.primary);
    }
}

}  // namespace
}  // namespace GLUI_Internal
