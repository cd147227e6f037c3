// Input made while a paste from another program is on its way, without a
// display: the master holds it and hands it on, in order, once the paste
// has ended (answered, empty or timed out), as if it had come after the
// paste; a paste answered within the call holds nothing; a panel hidden or
// closed meanwhile neither crashes nor keeps input held; the program's own
// callbacks are not delayed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "event.h"
#include "glui_testing/fake_host.h"
#include "glui_testing/print.h"
#include "master.h"

namespace {

using GLUI_Internal::Event;
using GLUI_Internal::Modifiers;
using GLUI_Internal::Rect;
using GLUI_Internal::Selection;
using GLUI_Internal::Size;
using GLUI_Internal::selection::Paste;
using glui_testing::Callbacks;
using glui_testing::FakeHost;
using glui_testing::FixedMetrics;
using glui_testing::kMainWindow;

constexpr int kCtrlV = 22;
constexpr int kCtrlA = 1;
constexpr int kCtrlC = 3;
constexpr Modifiers kCtrl{false, true, false};

// What the program heard, in order: its callbacks, keys and clicks.
std::vector<std::string> heard;

// A left panel serving the main window, with a text field "Name" ("ab")
// and a button, and the program's keyboard and mouse callbacks; another
// program owns CLIPBOARD with "XY". The field has the keyboard, its caret
// after "ab".
struct Program {
    Program()
    {
        host.sizes[kMainWindow] = Size{400, 300};
        host.current = kMainWindow;
        Callbacks::reset();
        heard.clear();
        host.other_owner(Selection::clipboard, "XY");
        master.set_keyboard(kMainWindow, [](unsigned char k, int, int) {
            heard.push_back(std::string("key ") + static_cast<char>(k));
        });
        master.set_mouse(kMainWindow, [](int, int state, int, int) {
            heard.push_back(state == GLUT_DOWN ? "mouse down" : "mouse up");
        });
        panel = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_LEFT);
        field = panel->add_edittext("Name", name, 1, [](GLUI_Control *c) {
            heard.push_back("name \"" + std::string(c->get_text()) + "\"");
        });
        button = panel->add_button("Go", 2, [](int) { heard.push_back("button"); });
        panel->set_main_gfx_window(kMainWindow);
        master.parent_reshaped(kMainWindow, 400, 300);
        panel->ensure_layout();
        click(field);
        key(GLUT_KEY_END, true);
    }
    ~Program() { Callbacks::reset(); }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    int window() const { return panel->get_glut_window_id(); }
    void click(const GLUI_Control *c)
    {
        const Rect r = c->get_rect();
        host.current = window();
        master.pointer_event(window(), Event::press(r.x + r.w / 2, r.y + r.h / 2));
        master.pointer_event(window(), Event::release(r.x + r.w / 2, r.y + r.h / 2));
    }
    // Keys typed over the panel.
    void key(int k, bool special = false, Modifiers m = {})
    {
        host.current = window();
        master.dispatch(window(), special ? Event::special(k, m) : Event::key_press(k, m));
    }
    void type(const std::string &s)
    {
        for (char c : s) key(static_cast<unsigned char>(c));
    }
    void ctrl_v() { key(kCtrlV, false, kCtrl); }
    // Keys typed over the drawing area, which the field has while it has
    // the keyboard.
    void key_in_main(int k)
    {
        Event e = Event::key_press(k);
        e.x = 200;
        e.y = 150;
        host.current = kMainWindow;
        master.window_key(kMainWindow, e);
    }

    FakeHost host;
    FixedMetrics metrics;
    GLUI_Internal::Master master{host, metrics};
    std::string name = "ab";
    GLUI *panel = nullptr;
    GLUI_EditText *field = nullptr;
    GLUI_Button *button = nullptr;
};

// Whatever the user does after Ctrl+V waits for the answer, then happens
// after the paste, in the order it was done.
TEST(PasteOrder, InputAfterCtrlVWaitsForTheAnswerAndThenComesAfterThePaste)
{
    struct Case {
        const char *what;
        std::function<void(Program &)> after_ctrl_v;
        Paste answer;
        std::vector<std::string> heard;  // once the answer is in
        const char *field_shows;
    };
    const std::vector<Case> cases = {
        {"Enter commits the pasted text", [](Program &t) { t.key('\r'); }, Paste::whole,
         {"name \"abXY\""}, "abXY"},
        {"typing goes after it", [](Program &t) { t.type("cd\r"); }, Paste::whole,
         {"name \"abXYcd\""}, "abXYcd"},
        {"keys over the drawing area too",
         [](Program &t) {
             t.key_in_main('z');
             t.key_in_main('\r');
         },
         Paste::whole, {"name \"abXYz\""}, "abXYz"},
        {"a caret move and Backspace edit the pasted text",
         [](Program &t) {
             t.key(GLUT_KEY_LEFT, true);
             t.key(GLUI_Internal::KEY_BACKSPACE);
             t.key('\r');
         },
         Paste::whole, {"name \"abY\""}, "abY"},
        {"a click on the button commits the paste first",
         [](Program &t) { t.click(t.button); }, Paste::whole, {"name \"abXY\"", "button"},
         "abXY"},
        {"Escape abandons the edit, paste and all", [](Program &t) { t.key(27); },
         Paste::whole, {}, "ab"},
        {"the paste timed out: the keys in order", [](Program &t) { t.type("cd\r"); },
         Paste::timed_out, {"name \"abcd\""}, "abcd"},
        {"nothing to paste: the keys in order", [](Program &t) { t.type("e\r"); }, Paste::none,
         {"name \"abe\""}, "abe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Program t;
        t.ctrl_v();
        c.after_ctrl_v(t);
        EXPECT_EQ(heard, std::vector<std::string>{}) << "before the answer";
        EXPECT_STREQ(t.field->get_text(), "ab") << "before the answer";
        t.host.answer_paste(c.answer);
        EXPECT_EQ(heard, c.heard);
        EXPECT_STREQ(t.field->get_text(), c.field_shows);
        // Nothing is held any more: the next key goes in at once.
        t.click(t.field);
        t.key(GLUT_KEY_END, true);
        t.type("q");
        EXPECT_EQ(t.field->get_text(), std::string(c.field_shows) + "q");
    }
}

// Input handed on after the paste does what it does when the paste is
// answered at once: the same callbacks, keys and texts, in the same order.
TEST(PasteOrder, HeldInputDoesWhatItDoesAfterAPasteAnsweredAtOnce)
{
    auto run = [](bool answered_at_once) {
        heard.clear();
        Program t;
        if (answered_at_once) {
            t.host.selections[0] = "XY";
            t.host.owned[0] = true;
        }
        t.ctrl_v();
        t.type("c");
        t.key_in_main('d');
        t.key('\t');        // to the button: the field commits
        t.key_in_main('e');  // the program's, now
        t.key(' ');          // presses the button
        t.click(t.field);
        t.key(GLUT_KEY_END, true);
        t.key_in_main('f');
        t.key(GLUT_KEY_LEFT, true, Modifiers{true, false, false});
        t.key('\r');
        t.key_in_main('g');
        if (!answered_at_once) {
            EXPECT_TRUE(heard.empty());
            t.host.answer_paste();
        }
        EXPECT_TRUE(t.host.pastes.empty());
        heard.push_back(std::string("shows \"") + t.field->get_text() + "\" holds \"" + t.name +
                        "\"");
        return heard;
    };
    const std::vector<std::string> at_once = run(true);
    // Enter selects all again: "g" replaces it.
    EXPECT_EQ(at_once, (std::vector<std::string>{"name \"abXYcd\"", "key e", "button",
                                                 "name \"abXYcdf\"",
                                                 "shows \"g\" holds \"abXYcdf\""}));
    EXPECT_EQ(run(false), at_once);
}

// A Ctrl+V among the held keys waits in turn: the keys after it wait for
// its answer as well.
TEST(PasteOrder, ASecondPasteAmongTheHeldKeysHoldsWhatFollowsItInTurn)
{
    Program t;
    t.ctrl_v();
    t.type("c");
    t.ctrl_v();
    t.type("d\r");
    ASSERT_EQ(t.host.pastes.size(), 1u);  // the second is asked for only after the first
    t.host.answer_paste();
    EXPECT_STREQ(t.field->get_text(), "abXYc");
    ASSERT_EQ(t.host.pastes.size(), 1u);
    EXPECT_TRUE(heard.empty());
    t.host.answer_paste();
    EXPECT_EQ(heard, std::vector<std::string>{"name \"abXYcXYd\""});
}

// The program's own selection answers within the call: nothing waits. The
// program's own callbacks never wait: a click over the drawing area reaches
// it at once, and only the end of the typing it makes (the commit) waits
// with the field's input.
TEST(PasteOrder, AnAnswerWithinTheCallHoldsNothingAndTheProgramsOwnCallbacksNeverWait)
{
    Program t;
    t.key(kCtrlA, false, kCtrl);
    t.key(kCtrlC, false, kCtrl);  // this program owns CLIPBOARD now: "ab"
    t.key(GLUT_KEY_END, true);
    t.ctrl_v();
    t.type("c");
    EXPECT_STREQ(t.field->get_text(), "ababc");
    EXPECT_TRUE(t.host.pastes.empty());

    t.host.other_owner(Selection::clipboard, "XY");
    t.ctrl_v();
    t.master.window_mouse(kMainWindow, GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 100);
    t.master.window_mouse(kMainWindow, GLUT_LEFT_BUTTON, GLUT_UP, 300, 100);
    t.key_in_main('k');
    EXPECT_EQ(heard, (std::vector<std::string>{"mouse down", "mouse up"}));
    t.host.answer_paste();
    EXPECT_EQ(heard, (std::vector<std::string>{"mouse down", "mouse up", "name \"ababcXY\"",
                                               "key k"}));
}

// The program hides or closes the panel, or hides the field, while input
// waits: the answer ends the wait, what was held for a window off the
// screen goes nowhere, and nothing stays held.
TEST(PasteOrder, APanelOrFieldHiddenOrClosedWhileInputWaitsHoldsNothingAfterTheAnswer)
{
    struct Case {
        const char *what;
        std::function<void(Program &)> meanwhile;
        std::vector<std::string> heard;  // once the answer is in
    };
    const std::vector<Case> cases = {
        // The hide commits the typing as it is, without a callback.
        {"the panel hidden", [](Program &t) { t.panel->hide(); }, {"key z"}},
        // The field goes with it.
        {"the panel closed",
         [](Program &t) {
             t.panel->close();
             t.field = nullptr;
         },
         {"key z"}},
        // The button moved up into the field's place: the click, where the
        // user saw it, lands below it.
        {"the field hidden", [](Program &t) { t.field->hide(); }, {"key z"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Program t;
        t.ctrl_v();
        t.type("c");
        t.click(t.button);
        t.key_in_main('z');
        c.meanwhile(t);
        EXPECT_EQ(heard, std::vector<std::string>{});
        EXPECT_EQ(t.host.pastes.size(), 1u);
        t.host.answer_paste();
        EXPECT_EQ(heard, c.heard);
        if (t.field) {
            EXPECT_STREQ(t.field->get_text(), "ab");
        }
        EXPECT_EQ(t.name, "ab");
        heard.clear();
        t.key_in_main('y');
        EXPECT_EQ(heard, std::vector<std::string>{"key y"});
    }
}

// The window taken off the screen (minimised, say) while a press in it
// waits: the press and its release go nowhere, so no capture outlives the
// window; the keys still come after the paste.
TEST(PasteOrder, APressHeldInAWindowTakenOffTheScreenIsDropped)
{
    Program t;
    t.ctrl_v();
    const Rect r = t.button->get_rect();
    t.master.pointer_event(t.window(), Event::press(r.x + 2, r.y + 2));
    t.master.window_status(kMainWindow, GLUT_HIDDEN);
    t.master.pointer_event(t.window(), Event::release(r.x + 2, r.y + 2));
    t.key('\r');
    t.host.answer_paste();
    EXPECT_EQ(heard, std::vector<std::string>{"name \"abXY\""});
}

}  // namespace
