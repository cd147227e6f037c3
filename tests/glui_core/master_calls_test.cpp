// The master's calls for the program's own windows, without a display:
// panel windows closed (from outside and from inside their own callbacks)
// and made again, the program's keyboard, mouse, visibility and timer
// callbacks as the master passes them on, and relayouts the program asks
// for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "event.h"
#include "glui_testing/print.h"
#include "glui_testing/fake_host.h"
#include "master.h"

namespace {

using GLUI_Internal::Event;
using GLUI_Internal::Rect;
using GLUI_Internal::Size;
using glui_testing::Call;
using glui_testing::Callbacks;
using glui_testing::FakeHost;
using glui_testing::FixedMetrics;
using glui_testing::kMainWindow;

// A line of text that records when it is destroyed: whether the window
// holding it, and the controls in it, are gone.
class Probe : public GLUI_StaticText {
public:
    // The flag belongs to the caller and has to outlive the probe, since the destructor writes
    // through this pointer. The label text is fixed because the tests look only at the flag.
    Probe(GLUI *g, bool *gone) : GLUI_StaticText(g, "probe"), gone_(gone) {}
    ~Probe() override { *gone_ = true; }

private:
    bool *gone_;
};

// What the program's callbacks saw, in order.
std::vector<std::string> seen;

// Fixture with one master on a fake host whose main window is 400x300. Tests drive it by calling
// the master's entry points directly, then read the host's call log, the callback strings in
// `seen` and the probes' flags.
class MasterCallsTest : public ::testing::Test {
public:
    // The body runs after the members are built, so the master already exists when the main window
    // gets its size. The static recorders are shared by all tests in the program and are emptied
    // here so that nothing carries over.
    MasterCallsTest()
    {
        host.sizes[kMainWindow] = Size{400, 300};
        host.current = kMainWindow;
        Callbacks::reset();
        Callbacks::host = &host;
        seen.clear();
        the = this;
    }
    // Runs before the members are destroyed, so the static pointers are cleared while the host and
    // master are still whole.
    ~MasterCallsTest() override
    {
        Callbacks::reset();
        the = nullptr;
    }

    // A left panel with a probe, a float field and a button, serving the
    // main window.
    GLUI *left_panel(bool *gone_flag)
    {
        GLUI *g = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_LEFT);
        new Probe(g, gone_flag);  // joins the main panel, which owns it
        field = g->add_edittext("Size", GLUI_EDITTEXT_FLOAT, &size, 5, Callbacks::record);
        button = g->add_button("Close", 6, Callbacks::record);
        // Ties the panel's fields to the main window's keyboard. Keys that arrive for a different
        // window do not go to them, which the test with window 7 relies on.
        g->set_main_gfx_window(kMainWindow);
        // The parent's size has to be handed over before ensure_layout, and both must be done
        // before a test reads a control's rectangle to click in it.
        master.parent_reshaped(kMainWindow, 400, 300);
        g->ensure_layout();
        return g;
    }
    int id(const GLUI *g) const { return g->get_glut_window_id(); }
    // Presses and releases in the middle of the control, so the panel must have been laid out
    // since the control was added. The host's current window is set first, as it would be when a
    // real event is delivered.
    void click(GLUI *g, const GLUI_Control *c)
    {
        const Rect r = c->get_rect();
        host.current = id(g);
        master.pointer_event(id(g), Event::press(r.x + r.w / 2, r.y + r.h / 2));
        master.pointer_event(id(g), Event::release(r.x + r.w / 2, r.y + r.h / 2));
    }
    // Sends a key as if typed over the drawing area. The position is the middle of the 400x300
    // window and shows up in callback strings such as "q@200,150 ".
    void key_in_main(int k, bool special = false)
    {
        Event e = special ? Event::special(k) : Event::key_press(k);
        e.x = 200;
        e.y = 150;
        host.current = kMainWindow;
        master.window_key(kMainWindow, e);
    }
    // Sends a key to the panel's own window through dispatch, in contrast to key_in_main, which
    // goes through window_key for the program's window.
    void key_in(GLUI *g, int k)
    {
        host.current = id(g);
        master.dispatch(id(g), Event::key_press(k));
    }

    // The callbacks given to the master are lambdas without captures, so they reach the running
    // fixture through this static pointer. It is null between tests.
    static inline MasterCallsTest *the = nullptr;
    // Before the master, so that probes still in its panels at the end of
    // a test outlive them.
    bool gone = false;
    bool gone_again = false;
    FakeHost host;
    FixedMetrics metrics;
    // Built from the host and the metrics, so it must be declared after them. Members are
    // destroyed in reverse order, and the master therefore goes first.
    GLUI_Internal::Master master{host, metrics};
    GLUI_EditText *field = nullptr;
    GLUI_Button *button = nullptr;
    float size = 1.0f;
};

// --- Closing ------------------------------------------------------------------

TEST_F(MasterCallsTest, CloseFromOutsideDestroysAtOnceAndGivesTheEdgeBack)
{
    GLUI *g = left_panel(&gone);
    // The id is copied now because close destroys the panel, after which g must not be read.
    const int w = id(g);
    ASSERT_LT(master.viewport_area(kMainWindow).w, 400);
    // Set only after the panel has been laid out, so the one entry recorded is the reshape that
    // close causes. Reading the area inside the callback shows what the program would see at that
    // moment.
    master.set_reshape(kMainWindow, [](int ww, int hh) {
        const Rect v = the->master.viewport_area(kMainWindow);
        seen.push_back("reshape " + std::to_string(ww) + "x" + std::to_string(hh) + " area " +
                       std::to_string(v.w) + "x" + std::to_string(v.h) + " in " +
                       std::to_string(the->host.current));
    });
    host.current = kMainWindow;
    g->close();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(host.windows[w].destroyed);
    EXPECT_EQ(master.viewport_area(kMainWindow), (Rect{0, 0, 400, 300}));
    EXPECT_EQ(seen, std::vector<std::string>{"reshape 400x300 area 400x300 in 1"});
    EXPECT_TRUE(master.panels().empty());
    EXPECT_EQ(master.panel_of(w), nullptr);
    // The window's late reports reach nothing.
    master.pointer_event(w, Event::press(5, 5));
    master.dispatch(w, Event::key_press('a'));
    EXPECT_EQ(master.prepare_draw(w), nullptr);
    EXPECT_EQ(host.count(Call::Callback), 0);
}

TEST_F(MasterCallsTest, CloseFromItsOwnCallbackDestroysOnlyWhenTheCallbackHasReturned)
{
    GLUI *g = left_panel(&gone);
    const int w = id(g);
    bool alive_inside = false;
    // Called while a control's callback is still running. Id 6 is the Close button and 5 the
    // field, so only the button's callback closes the panel.
    Callbacks::probe = [&](int control) {
        if (control != 6)
            return;
        g->close();
        // Off the screen and out of the registry, not yet destroyed.
        alive_inside = !gone && host.windows[w].destroyed && master.panel_of(w) == nullptr &&
                       master.viewport_area(kMainWindow).w == 400;
    };
    click(g, button);
    EXPECT_TRUE(alive_inside);
    EXPECT_TRUE(gone);
    EXPECT_EQ(host.callback_ids(), std::vector<int>{6});
}

TEST_F(MasterCallsTest, CloseFromAReshapeOrTimerCallbackWaitsForItToReturn)
{
    static GLUI *g = nullptr;
    static bool *gone_at = nullptr;
    // Starts as true so that the check below fails if the timer's callback never runs. The
    // callback overwrites it with the probe's state straight after close.
    static bool gone_inside = true;
    g = left_panel(&gone);
    gone_at = &gone;
    const int timer = master.add_timer(
        [](int) {
            g->close();
            gone_inside = *gone_at;
        },
        0);
    master.timer_fired(timer);
    EXPECT_FALSE(gone_inside);
    EXPECT_TRUE(gone);
}

TEST_F(MasterCallsTest, AClosedPanelsEdgeIsTakenAgainByAPanelMadeLater)
{
    GLUI *g = left_panel(&gone);
    const Rect first = master.panel_rect(g);
    const Rect area = master.viewport_area(kMainWindow);
    g->close();
    // Set after the close above, so the reshape that closing causes is not recorded and the only
    // entry can come from the new panel.
    master.set_reshape(kMainWindow, [](int, int) {
        seen.push_back("reshape area " + std::to_string(the->master.viewport_area(kMainWindow).w));
    });
    GLUI *again = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_LEFT);
    again->add_edittext("Size", GLUI_EDITTEXT_FLOAT, &size);
    again->add_button("Close");
    // Needs its own flag, because the first probe has already set `gone`.
    new Probe(again, &gone_again);
    // Made at run time, it calls the program's reshape once it has its
    // size, before it first draws.
    EXPECT_TRUE(seen.empty());
    // Nothing here calls parent_reshaped for the new panel, so prepare_draw has to lay it out. The
    // first call reports the reshape, and the second one below must add nothing.
    ASSERT_EQ(master.prepare_draw(id(again)), again);
    EXPECT_EQ(seen, std::vector<std::string>{"reshape area " + std::to_string(area.w)});
    master.prepare_draw(id(again));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(master.panel_rect(again), first);
    EXPECT_EQ(master.viewport_area(kMainWindow), area);
    EXPECT_EQ(master.panels(), std::vector<GLUI *>{again});
    EXPECT_EQ(master.panel_of(id(again)), again);
}

TEST_F(MasterCallsTest, CloseEndsAHoldAndGivesUpIdleCallsAndCloseAllClosesEveryPanel)
{
    GLUI *g = left_panel(&gone);
    float spin = 0.0f;
    GLUI_Spinner *spinner = g->add_spinner("Spin", GLUI_SPINNER_FLOAT, &spin);
    const int top = id(master.create_toplevel("tools", 10, 10));
    // The spinner was added after left_panel had done its layout, so the panel is laid out again
    // before the arrow's rectangle is read.
    master.parent_reshaped(kMainWindow, 400, 300);
    g->ensure_layout();
    const Rect up = spinner->up_rect();
    host.current = id(g);
    // A press with no release keeps the arrow held, and the hold is what installs the idle
    // callback. The assertion after it makes sure there is something for close_all to end.
    master.pointer_event(id(g), Event::press(up.x + 2, up.y + 2));
    ASSERT_TRUE(host.idle_installed);
    master.close_all();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(host.idle_installed);
    EXPECT_TRUE(host.windows[top].destroyed);  // the panel's pointer is dead now
    EXPECT_TRUE(master.panels().empty());
}

// --- The program's keyboard and mouse -----------------------------------------

TEST_F(MasterCallsTest, KeysInTheMainWindowGoToTheFieldThatHasTheKeyboardElseToTheProgram)
{
    static std::string keys;
    keys.clear();
    master.set_keyboard(kMainWindow, [](unsigned char k, int x, int y) {
        keys += std::string(1, static_cast<char>(k)) + "@" + std::to_string(x) + "," +
                std::to_string(y) + " ";
    });
    master.set_special(kMainWindow, [](int k, int, int) { keys += "special" + std::to_string(k) + " "; });
    GLUI *g = left_panel(&gone);

    // The steps run in order on one panel, each starting from the focus and text the last one
    // left. Only `keys` is cleared in between, so reordering or removing a step changes what later
    // ones expect.
    struct Step {
        const char *what;
        std::function<void()> act;
        const char *program_sees;  // what the program's callbacks got
        const char *field_shows;
    };
    const std::vector<Step> steps = {
        {"no field has the focus", [&] { key_in_main('q'); }, "q@200,150 ", "1.0"},
        {"a click in the field gives it the keyboard",
         [&] {
             click(g, field);
             key_in_main('2');
         },
         "", "1.02"},
        {"special keys too", [&] { key_in_main(GLUT_KEY_LEFT, true); }, "", "1.02"},
        {"Tab to the button: the program again",
         [&] {
             key_in_main('\t');
             key_in_main('q');
         },
         "q@200,150 ", "1.02"},
        {"Tab back round to the field by keys in the panel",
         [&] {
             key_in(g, '\t');
             // Arriving by Tab, the 7 replaces the whole text, 1.02 becoming 7. After a click,
             // typing adds to the text instead, as when 7.0 becomes 7.05 further down.
             key_in_main('7');
         },
         "", "7"},
        {"the panel hidden: the program, and the typing stored",
         [&] {
             g->hide();
             key_in_main('h');
             g->show();
         },
         "h@200,150 ", "7.0"},
        {"shown again: the hide took the field's focus", [&] { key_in_main('5'); },
         "5@200,150 ", "7.0"},
        {"a click in the field takes the keyboard again",
         [&] {
             click(g, field);
             key_in_main('5');
         },
         "", "7.05"},
        {"Enter commits and the field keeps the keyboard", [&] { key_in_main('\r'); }, "",
         "7.05"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        keys.clear();
        s.act();
        EXPECT_EQ(keys, s.program_sees);
        EXPECT_STREQ(field->get_text(), s.field_shows);
    }
    EXPECT_EQ(size, 7.05f);
}

TEST_F(MasterCallsTest, AClickInTheMainWindowCommitsTheFieldBeforeTheProgramHearsIt)
{
    // The mouse callback prints the variable as it stands when called. Seeing 1.090000 already on
    // the press proves that the field was committed first.
    static float *watched = nullptr;
    watched = &size;
    master.set_mouse(kMainWindow, [](int b, int state, int x, int y) {
        seen.push_back("mouse " + std::to_string(b) + " " + std::to_string(state) + " at " +
                       std::to_string(x) + "," + std::to_string(y) + " size " +
                       std::to_string(*watched));
    });
    master.set_keyboard(kMainWindow, [](unsigned char k, int, int) {
        seen.push_back(std::string("key ") + static_cast<char>(k));
    });
    GLUI *g = left_panel(&gone);
    click(g, field);
    // End puts the caret after the last character, so the 9 turns 1.0 into 1.09 wherever the click
    // had placed it.
    key_in_main(GLUT_KEY_END, true);
    key_in_main('9');
    host.calls.clear();
    master.window_mouse(kMainWindow, GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 100);
    master.window_mouse(kMainWindow, GLUT_LEFT_BUTTON, GLUT_UP, 300, 100);
    key_in_main('x');
    EXPECT_EQ(seen, (std::vector<std::string>{"mouse 0 0 at 300,100 size 1.090000",
                                              "mouse 0 1 at 300,100 size 1.090000", "key x"}));
    // A single 5 means the press committed the field once and the release did not commit it again.
    EXPECT_EQ(host.callback_ids(), std::vector<int>{5});
    EXPECT_EQ(g->focus(), nullptr);
}

// The wheel and the side buttons over the drawing area reach the program's
// mouse callback but are no clicks: the field keeps the keyboard and its
// typing, nothing is committed and nothing calls back.
TEST_F(MasterCallsTest, WheelAndSideButtonsInTheMainWindowLeaveTheFieldsEditAlone)
{
    static int heard = 0;
    heard = 0;
    master.set_mouse(kMainWindow, [](int, int, int, int) { ++heard; });
    GLUI *g = left_panel(&gone);
    click(g, field);
    key_in_main(GLUT_KEY_END, true);
    key_in_main('9');
    host.calls.clear();
    for (int glut_button = 3; glut_button <= 8; ++glut_button) {
        master.window_mouse(kMainWindow, glut_button, GLUT_DOWN, 300, 100);
        master.window_mouse(kMainWindow, glut_button, GLUT_UP, 300, 100);
    }
    // Six buttons, 3 to 8, each pressed and released, make twelve calls.
    EXPECT_EQ(heard, 12);
    EXPECT_TRUE(host.callback_ids().empty());
    EXPECT_EQ(g->focus(), field);
    // The text reads 1.09 by now while the variable still holds 1.0, so the edit is pending and
    // not committed.
    EXPECT_EQ(size, 1.0f);
    key_in_main('5');  // still typing into the field
    EXPECT_STREQ(field->get_text(), "1.095");
}

// The same in another panel window: a wheel click there, which steps a
// spinner, is no click either; the field keeps the keyboard and its typing.
TEST_F(MasterCallsTest, TheWheelInAnotherPanelLeavesTheFieldsKeyboardAlone)
{
    GLUI *g = left_panel(&gone);
    GLUI *bottom = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_BOTTOM);
    float turned = 1.0f;
    GLUI_Spinner *spinner =
        bottom->add_spinner("Turn", GLUI_SPINNER_FLOAT, &turned, 7, Callbacks::record);
    bottom->set_main_gfx_window(kMainWindow);
    master.parent_reshaped(kMainWindow, 400, 300);
    bottom->ensure_layout();
    click(g, field);
    key_in_main(GLUT_KEY_END, true);
    key_in_main('9');
    host.calls.clear();
    const Rect r = spinner->field_rect();
    host.current = id(bottom);
    for (int glut_button = 3; glut_button <= 8; ++glut_button) {
        master.pointer_event(id(bottom), Event::press(r.x + 2, r.y + 2, glut_button));
        master.pointer_event(id(bottom), Event::release(r.x + 2, r.y + 2, glut_button));
    }
    // Twelve events give just two callbacks: one wheel button steps the spinner up, the other
    // steps it down, and the remaining four do nothing. The two steps cancel out, which leaves
    // `turned` at 1.0.
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{7, 7})) << "up, then down";
    EXPECT_EQ(turned, 1.0f);
    EXPECT_EQ(g->focus(), field);
    EXPECT_EQ(bottom->focus(), nullptr);
    key_in_main('5');  // still typing into the field
    EXPECT_STREQ(field->get_text(), "1.095");
    EXPECT_EQ(size, 1.0f);
}

TEST_F(MasterCallsTest, AFieldOfAPanelServingAnotherWindowKeepsItsKeys)
{
    static std::string keys;
    keys.clear();
    constexpr int other = 7;
    host.sizes[other] = Size{200, 200};
    master.set_keyboard(other, [](unsigned char k, int, int) { keys += static_cast<char>(k); });
    GLUI *g = left_panel(&gone);
    click(g, field);
    Event e = Event::key_press('z');
    // The field has the focus, but its panel serves the main window, so the z goes to window 7's
    // own handler and the text stays 1.0.
    master.window_key(other, e);
    EXPECT_EQ(keys, "z");
    EXPECT_STREQ(field->get_text(), "1.0");
}

// --- Visibility, timers, relayouts --------------------------------------------

TEST_F(MasterCallsTest, VisibilityIsCalledFromTheWindowStatusWhichStillEndsCaptures)
{
    static std::vector<int> states;
    states.clear();
    GLUI *g = left_panel(&gone);
    master.set_visibility(kMainWindow, [](int s) { states.push_back(s); });
    float xy[2] = {0, 0};
    GLUI_Translation *pad = g->add_translation("XY", GLUI_TRANSLATION_XY, xy);
    master.parent_reshaped(kMainWindow, 400, 300);
    g->ensure_layout();
    const Rect r = pad->pad_rect();
    // No release follows, so the pad is still being dragged when the status reports arrive.
    master.pointer_event(id(g), Event::press(r.x + 5, r.y + 5));
    ASSERT_TRUE(pad->dragging());
    for (int s : {GLUT_FULLY_RETAINED, GLUT_PARTIALLY_RETAINED, GLUT_FULLY_COVERED, GLUT_HIDDEN})
        master.window_status(kMainWindow, s);
    // The four statuses reduce to two states: fully and partially retained count as visible, fully
    // covered and hidden as not visible.
    EXPECT_EQ(states, (std::vector<int>{GLUT_VISIBLE, GLUT_VISIBLE, GLUT_NOT_VISIBLE,
                                        GLUT_NOT_VISIBLE}));
    EXPECT_FALSE(pad->dragging());
    EXPECT_EQ(host.current, kMainWindow);
}

TEST_F(MasterCallsTest, TimersCallTheProgramWithItsValueOnceThenControlsFollowTheirVariables)
{
    static std::vector<int> values;
    values.clear();
    static float *var = nullptr;
    var = &size;
    left_panel(&gone);
    const int a = master.add_timer([](int v) { values.push_back(v); }, 41);
    const int b = master.add_timer(
        [](int v) {
            values.push_back(v);
            *var = 3.5f;
        },
        42);
    // The second timer fires first, so the expected order 42, 41 shows that each id leads to its
    // own function and value.
    master.timer_fired(b);
    // The callback only wrote the variable, and the field shows 3.5 without the test asking for a
    // sync. The last check confirms that this update does not run the field's own callback.
    EXPECT_STREQ(field->get_text(), "3.5");
    master.timer_fired(a);
    master.timer_fired(a);  // once only
    // An id that was never handed out is ignored, just like one that has already fired.
    master.timer_fired(999);
    EXPECT_EQ(values, (std::vector<int>{42, 41}));
    EXPECT_EQ(host.count(Call::Callback), 0);
}

TEST_F(MasterCallsTest, ReshapeLaysTheSubwindowsOutForTheWindowsSizeNowWithoutCallingBack)
{
    GLUI *g = left_panel(&gone);
    master.set_reshape(kMainWindow, [](int, int) { seen.push_back("reshape"); });
    // Only the host's record of the size changes, with no parent_reshaped call, so reshape_window
    // has to ask the host for the current size.
    host.sizes[kMainWindow] = Size{500, 200};
    master.reshape_window(kMainWindow);
    EXPECT_EQ(master.panel_rect(g).h, 200);
    EXPECT_EQ(master.viewport_area(kMainWindow).h, 200);
    // Asked with the panel current, it is the panel's parent that is laid out.
    host.sizes[kMainWindow] = Size{500, 260};
    master.reshape_window(id(g));
    EXPECT_EQ(master.panel_rect(g).h, 260);
    EXPECT_TRUE(seen.empty());
}

TEST_F(MasterCallsTest, SubwindowsWithoutFlagsGoOnTop)
{
    GLUI *g = master.create_subwindow(kMainWindow, 0);
    g->add_button("A");
    master.parent_reshaped(kMainWindow, 400, 300);
    // With flags of 0 the panel spans the full 400 pixels at the top edge and is only as high as
    // its content.
    EXPECT_EQ(master.panel_rect(g), (Rect{0, 0, 400, g->content_size().h}));
    // This is the library's global object, not the fixture's `master`.
    EXPECT_EQ(GLUI_Master.get_version(), 2.36f);
    EXPECT_EQ(GLUI_VERSION, 2.36f);
}

}  // namespace
