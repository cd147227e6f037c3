// The spinner: typed entry and its commit and refusal, arrow clicks, the
// hold-to-repeat paced by the library's idle, and drags from an arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "glui_testing/panel_test.h"
#include "glui_testing/values.h"
#include "value_rules.h"

namespace {

using namespace glui_testing;

using GLUI_Internal::Event;

constexpr int kSpinId = 5;
constexpr float kTol = 1e-5f;

// A subwindow with a spinner bound to a variable of type T (float or int),
// and what the variable held at each callback.
template <class T>
class SpinnerPanel : public PanelTest {
public:
    SpinnerPanel(const char *name, int type, T initial) : var(initial)
    {
        spin = ui.add_spinner(name, type, &var, kSpinId, Callbacks::record);
        Callbacks::probe = [this](int) { seen.push_back(var); };
    }

    // The program sets the value; what follows is counted afresh.
    void start(T v)
    {
        spin->set_float_val(static_cast<float>(v));
        ui.set_focus(nullptr);
        host.calls.clear();
        seen.clear();
    }

    // The spinner and its variable hold `v`, and the field shows it.
    virtual void expect_value(T v) = 0;

    // A click on an arrow from a value, with modifiers, and the value it gives.
    struct Click {
        T from;
        bool up;
        GLUI_Internal::Modifiers mods;
        T to;
    };
    // Each click gives its value, with one callback that sees it stored, or
    // none when the value stays.
    void check_clicks(const std::vector<Click> &clicks)
    {
        for (const Click &c : clicks) {
            SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down") << " shift "
                                            << c.mods.shift << " ctrl " << c.mods.ctrl);
            start(c.from);
            click_in(c.up ? spin->up_rect() : spin->down_rect(), c.mods);
            expect_value(c.to);
            if (c.to != c.from) {
                EXPECT_EQ(host.callback_ids(), std::vector<int>{kSpinId});
                ASSERT_EQ(seen.size(), 1u);
                EXPECT_NEAR(seen[0], c.to, kTol);
            } else {
                EXPECT_EQ(callbacks(), 0) << "no change at the limit, no callback";
            }
            EXPECT_EQ(host.idle_balance, 0) << "idle calls wanted only while held";
            EXPECT_EQ(ui.capture(), nullptr);
        }
    }

    T var;
    GLUI_Spinner *spin = nullptr;
    std::vector<T> seen;
};

// A float spinner limited to -4 .. 4, and a check box.
class SpinnerTest : public SpinnerPanel<float> {
public:
    SpinnerTest() : SpinnerPanel("Scale", GLUI_SPINNER_FLOAT, 1.0f)
    {
        spin->set_float_limits(-4.0f, 4.0f, GLUI_LIMIT_CLAMP);
        other = ui.add_checkbox("Other", &other_value);
        fit(kRoom);
    }

    // Focus by Tab, which selects the whole text.
    void tab_in()
    {
        ui.set_focus(nullptr);
        key(GLUI_Internal::KEY_TAB);
        ASSERT_EQ(ui.focus(), spin);
    }
    // Clicks over the given character of the field's text, or at the
    // field's right end if the text is shorter.
    void click_field_at(int chars)
    {
        GLUI_Internal::Rect f = spin->field_rect();
        click_at(std::min(f.x + 3 + chars * metrics.char_w(), f.x + f.w - 2), center_y(f));
        ASSERT_EQ(ui.focus(), spin);
    }
    void expect_value(float v) override
    {
        EXPECT_NEAR(spin->get_float_val(), v, kTol);
        EXPECT_NEAR(scale, v, kTol);
        EXPECT_EQ(spin->get_text(), GLUI_Internal::format_value(spin->get_float_val()));
    }
    // Exactly one callback, which saw `v` already stored.
    void expect_one_callback(float v)
    {
        EXPECT_EQ(host.callback_ids(), std::vector<int>{kSpinId});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NEAR(seen[0], v, kTol);
    }

    float &scale = var;
    int other_value = 0;
    GLUI_Checkbox *other = nullptr;
};

using Commit = std::function<void(SpinnerTest &)>;
struct CommitWay {
    const char *name;
    Commit commit;
};
const CommitWay kCommitWays[] = {
    {"Enter", [](SpinnerTest &t) { t.key(GLUI_Internal::KEY_ENTER); }},
    {"Tab", [](SpinnerTest &t) { t.key(GLUI_Internal::KEY_TAB); }},
    {"click on another control", [](SpinnerTest &t) { t.click_in(t.other->get_rect()); }},
    {"click on an empty spot", [](SpinnerTest &t) { t.click_empty_spot(); }},
};

TEST_F(SpinnerTest, TypedNumberIsClampedAndStoredByEveryWayOfCommitting)
{
    struct Case {
        const char *text;
        float value;
    };
    const Case cases[] = {
        {"9", 4.0f},     {"-9", -4.0f},   {"2.5", 2.5f}, {"-0.25", -0.25f},
        {"4.0001", 4.0f}, {" 3 ", 3.0f},  {"1e-1", 0.1f}, {"+.5", 0.5f},
    };
    for (const CommitWay &way : kCommitWays) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": \"" + c.text + "\"");
            start(1.5f);
            tab_in();
            type(c.text);
            way.commit(*this);
            expect_value(c.value);
            expect_one_callback(c.value);
        }
    }
}

TEST_F(SpinnerTest, TypedTextThatIsNotANumberIsRefused)
{
    const char *const texts[] = {"",    "abc", "1.2.3", "1e",  "2x",  "1 2", "nan",
                                 "inf", "-",   ".",     "1e39", "0x10", "1,5", "--1"};
    for (const CommitWay &way : kCommitWays) {
        for (const char *text : texts) {
            SCOPED_TRACE(std::string(way.name) + ": \"" + text + "\"");
            start(1.5f);
            tab_in();
            key(GLUI_Internal::KEY_BACKSPACE);  // empties the selected text
            type(text);
            way.commit(*this);
            expect_value(1.5f);
            EXPECT_STREQ(spin->get_text(), "1.5") << "the field shows the old value again";
            EXPECT_EQ(callbacks(), 0);
        }
    }
}

TEST_F(SpinnerTest, SameValueTypedAgainMakesNoCallback)
{
    for (const char *text : {"1.5", "1.50", " 15e-1", "+1.5"}) {
        SCOPED_TRACE(text);
        start(1.5f);
        tab_in();
        type(text);
        key(GLUI_Internal::KEY_ENTER);
        expect_value(1.5f);
        EXPECT_EQ(callbacks(), 0);
    }
}

TEST_F(SpinnerTest, TabCommitsOnceAndMovesTheFocusOn)
{
    start(1.0f);
    tab_in();
    type("2");
    key(GLUI_Internal::KEY_TAB);
    EXPECT_EQ(ui.focus(), other);
    EXPECT_FALSE(spin->editing());
    expect_value(2.0f);
    expect_one_callback(2.0f);
}

TEST_F(SpinnerTest, EscapeAbandonsTheEdit)
{
    start(1.0f);
    tab_in();
    type("3");
    EXPECT_STREQ(spin->get_text(), "3");
    key(GLUI_Internal::KEY_ESCAPE);
    expect_value(1.0f);
    EXPECT_STREQ(spin->get_text(), "1.0");
    // Nothing of the abandoned text is committed later.
    key(GLUI_Internal::KEY_ENTER);
    click_empty_spot();
    expect_value(1.0f);
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(SpinnerTest, FocusByTabSelectsAllSoTypingReplaces)
{
    start(1.0f);
    tab_in();
    EXPECT_TRUE(spin->editing());
    EXPECT_STREQ(spin->get_text(), "1.0");
    type("3");
    EXPECT_STREQ(spin->get_text(), "3");
    key(GLUI_Internal::KEY_ENTER);
    expect_value(3.0f);
    expect_one_callback(3.0f);
}

TEST_F(SpinnerTest, ClickInTheFieldGivesACaretThere)
{
    struct Case {
        int at;  // click over this many characters from the left
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {
        {0, "-", "-1.0"},
        {1, "5", "15.0"},
        {3, "5", "1.05"},
        {30, "5", "1.05"},  // right of the text: the end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        start(1.0f);
        click_field_at(c.at);
        EXPECT_TRUE(spin->editing());
        type(c.typed);
        EXPECT_EQ(spin->get_text(), c.shown);
        key(GLUI_Internal::KEY_ESCAPE);
    }
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(SpinnerTest, EditingKeysWorkOnTheFieldText)
{
    start(1.0f);
    click_field_at(30);
    struct Step {
        std::function<void(SpinnerTest &)> act;
        const char *shown;
    };
    const Step steps[] = {
        {[](SpinnerTest &t) { t.type("5"); }, "1.05"},
        {[](SpinnerTest &t) {
             t.special(GLUT_KEY_HOME);
             t.type("-");
         },
         "-1.05"},
        {[](SpinnerTest &t) {
             t.special(GLUT_KEY_END);
             t.key(GLUI_Internal::KEY_BACKSPACE);
         },
         "-1.0"},
        {[](SpinnerTest &t) {
             t.special(GLUT_KEY_LEFT);
             t.special(GLUT_KEY_LEFT);
             t.key(GLUI_Internal::KEY_DELETE);
         },
         "-10"},
        {[](SpinnerTest &t) {
             t.special(GLUT_KEY_RIGHT);
             t.key(GLUI_Internal::KEY_BACKSPACE);
         },
         "-1"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].act(*this);
        EXPECT_STREQ(spin->get_text(), steps[i].shown);
        EXPECT_EQ(callbacks(), 0) << "nothing is committed while typing";
        EXPECT_NEAR(scale, 1.0f, kTol);
    }
    key(GLUI_Internal::KEY_ENTER);
    expect_value(-1.0f);
    expect_one_callback(-1.0f);
}

// The field takes numbers of any length up to its room, whatever their
// form; a key that would pass the room is refused where the user sees it
// (the field turns to the refusal colour) and the text stays as it was, so
// that what Enter commits is always what the field shows.
TEST_F(SpinnerTest, TextUpToTheRoomIsTakenAndKeysPastItAreRefusedVisibly)
{
    const std::size_t room = GLUI_Spinner::max_text;
    ASSERT_GE(room, 64u);
    struct Case {
        const char *name;
        std::string typed;
        std::size_t kept;  // characters the field keeps
        float value;       // after Enter
        int calls;
    };
    const Case cases[] = {
        {"leading zeros", std::string(24, '0') + "2.5", 27, 2.5f, 1},
        {"a long decimal", "-1.2345" + std::string(40, '0') + "1", 48, -1.2345f, 1},
        {"just fits", "2." + std::string(room - 2, '0'), room, 2.0f, 1},
        {"leading zeros to the room", std::string(room - 1, '0') + "3", room, 3.0f, 1},
        {"one key too many", std::string(room - 1, '0') + "35", room, 3.0f, 1},
        {"a decimal past the room", "0." + std::string(room, '0') + "3", room, 0.0f, 1},
        {"far too many: what is kept is too large", std::string(3 * room, '7'), room, 1.0f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(1.0f);
        tab_in();
        type(c.typed);
        EXPECT_EQ(spin->get_text(), c.typed.substr(0, c.kept));
        EXPECT_EQ(spin->key_refused(), c.kept < c.typed.size());
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_FALSE(spin->key_refused()) << "the refusal shows until the next key";
        expect_value(c.value);
        EXPECT_EQ(callbacks(), c.calls);
    }
}

TEST_F(SpinnerTest, KeyRefusedAtTheRoomLeavesTheCaretWhereItWas)
{
    const std::string full = "1." + std::string(GLUI_Spinner::max_text - 2, '0');
    start(1.0f);
    tab_in();
    type(full);
    special(GLUT_KEY_HOME);
    special(GLUT_KEY_RIGHT);
    special(GLUT_KEY_RIGHT);
    ASSERT_FALSE(spin->key_refused());
    key('9');
    EXPECT_TRUE(spin->key_refused());
    EXPECT_EQ(spin->get_text(), full);
    // The caret is still after "1.": Backspace takes the point.
    key(GLUI_Internal::KEY_BACKSPACE);
    EXPECT_FALSE(spin->key_refused());
    EXPECT_EQ(spin->get_text(), "1" + full.substr(2));
    key('5');
    EXPECT_EQ(spin->get_text(), "15" + full.substr(2));
    // Whatever ends the edit ends the refusal too.
    key('7');
    EXPECT_TRUE(spin->key_refused());
    key(GLUI_Internal::KEY_ESCAPE);
    EXPECT_FALSE(spin->key_refused());
    type(full + "1");
    EXPECT_TRUE(spin->key_refused());
    click_empty_spot();
    EXPECT_FALSE(spin->key_refused());
    expect_value(1.0f);
    EXPECT_EQ(callbacks(), 0);
}

// A character the field cannot hold (é and the rest of Latin-1 arrive as
// their byte) is refused as visibly as a key past the room: the field turns
// pink until the next key, the text and the caret stay.
TEST_F(SpinnerTest, KeysOutsideAsciiAreRefusedVisibly)
{
    const int keys[] = {233, 160, 201, 255, 128};
    for (int k : keys) {
        SCOPED_TRACE(k);
        start(1.0f);
        tab_in();
        type("2");
        key(k);
        EXPECT_TRUE(spin->key_refused());
        EXPECT_STREQ(spin->get_text(), "2");
        key('5');
        EXPECT_FALSE(spin->key_refused());
        EXPECT_STREQ(spin->get_text(), "25");
        key(GLUI_Internal::KEY_ESCAPE);
        expect_value(1.0f);
        EXPECT_EQ(callbacks(), 0);
    }
}

TEST_F(SpinnerTest, ArrowClickStepsAndClamps)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false};
    check_clicks({
        {1.0f, true, none, 1.1f},    {1.0f, false, none, 0.9f},   {3.95f, true, none, 4.0f},
        {4.0f, true, none, 4.0f},    {-4.0f, false, none, -4.0f}, {-3.98f, false, none, -4.0f},
        {1.0f, true, shift, 2.0f},   {3.5f, true, shift, 4.0f},   {1.0f, false, ctrl, 0.99f},
        {0.0f, false, shift, -1.0f},
    });
}

TEST_F(SpinnerTest, ArrowClickCommitsTheTypedTextFirst)
{
    start(1.0f);
    tab_in();
    type("2");
    click_in(spin->up_rect());
    expect_value(2.1f);
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{kSpinId, kSpinId}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 2.0f, kTol);
    EXPECT_NEAR(seen[1], 2.1f, kTol);
}

TEST_F(SpinnerTest, HeldArrowRepeatsPacedByIdle)
{
    struct Tick {
        double at;  // seconds after the press
        float value;
    };
    const Tick ticks[] = {
        {0.20, 1.1f}, {0.39, 1.1f},  // the first repeat waits
        {0.41, 1.2f}, {0.43, 1.2f},  // then one step per interval
        {0.47, 1.3f}, {0.47, 1.3f}, {0.53, 1.4f}, {0.60, 1.5f},
    };
    start(1.0f);
    const double t0 = host.clock;
    GLUI_Internal::Rect up = spin->up_rect();
    press(center_x(up), center_y(up));
    EXPECT_EQ(host.idle_balance, 1);
    expect_value(1.1f);
    for (const Tick &t : ticks) {
        SCOPED_TRACE(t.at);
        host.clock = t0 + t.at;
        ui.idle();
        expect_value(t.value);
    }
    release(center_x(up), center_y(up));
    EXPECT_EQ(host.idle_balance, 0);
    host.clock = t0 + 5.0;
    ui.idle();
    expect_value(1.5f);
    ASSERT_EQ(seen.size(), 5u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], 1.1f + 0.1f * (float)i, kTol);
}

// Another button, or a wheel click, during a hold goes to the held spinner
// and leaves the hold alone: only the left button's release ends it.
TEST_F(SpinnerTest, OtherButtonsDuringAnArrowHoldDoNotEndIt)
{
    const int buttons[] = {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3, 4};
    const GLUI_Internal::Rect up = spin->up_rect();
    const int x = center_x(up), y = center_y(up);
    for (int button : buttons) {
        SCOPED_TRACE(button);
        start(1.0f);
        const double t0 = host.clock;
        press(x, y);
        send(Event::press(x, y, button));
        send(Event::release(x, y, button));
        EXPECT_EQ(ui.capture(), spin);
        EXPECT_EQ(host.idle_balance, 1) << "the hold stopped asking for idle calls";
        host.clock = t0 + 0.41;
        ui.idle();
        expect_value(1.2f);
        // Still a hold: travel from the arrow drags.
        send(Event::motion(x, y - 10));
        expect_value(1.2f + 0.1f);
        release(x, y - 10);
        EXPECT_EQ(ui.capture(), nullptr);
        EXPECT_EQ(host.idle_balance, 0);
        EXPECT_EQ(callbacks(), 3);  // the press's step, the repeat, the drag
    }
}

TEST_F(SpinnerTest, RepeatStopsCallingBackAtTheLimit)
{
    start(-3.85f);
    const double t0 = host.clock;
    GLUI_Internal::Rect down = spin->down_rect();
    press(center_x(down), center_y(down));
    for (double at : {0.41, 0.47, 0.53, 0.59, 0.65}) {
        host.clock = t0 + at;
        ui.idle();
    }
    release(center_x(down), center_y(down));
    expect_value(-4.0f);
    EXPECT_EQ(callbacks(), 2) << "-3.95, then -4.0, then nothing";
}

// The window is hidden while an arrow is held and the release goes
// elsewhere: the hold ends with the cancel, and nothing repeats after it.
TEST_F(SpinnerTest, CancelledArrowHoldStopsRepeating)
{
    struct Case {
        const char *name;
        bool drag;  // dragged from the arrow before the cancel
        float value;
    };
    const Case cases[] = {{"held still", false, 1.2f}, {"dragged", true, 1.1f + 0.2f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(1.0f);
        const double t0 = host.clock;
        GLUI_Internal::Rect up = spin->up_rect();
        press(center_x(up), center_y(up));
        if (c.drag) {
            send(Event::motion(center_x(up), center_y(up) - 10));
            send(Event::motion(center_x(up), center_y(up) - 20));
        }
        host.clock = t0 + 0.41;
        ui.idle();
        expect_value(c.value);
        send(Event::cancel());
        EXPECT_EQ(ui.capture(), nullptr);
        EXPECT_EQ(host.idle_balance, 0) << "the hold still asks for idle calls";
        for (double at : {0.5, 1.0, 5.0}) {
            host.clock = t0 + at;
            ui.idle();
        }
        // The release that comes late, and motion, change nothing either.
        send(Event::motion(center_x(up), center_y(up) - 40));
        release(center_x(up), center_y(up));
        expect_value(c.value);
        EXPECT_EQ(host.idle_balance, 0);
        ASSERT_FALSE(seen.empty());
        EXPECT_NEAR(seen.back(), c.value, kTol);
    }
    // The arrows work again afterwards.
    start(1.0f);
    click_in(spin->down_rect());
    expect_value(0.9f);
}

TEST_F(SpinnerTest, DragFromAnArrowChangesTheValueWithTheTravel)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false};
    struct Case {
        const char *name;
        bool up_arrow;
        GLUI_Internal::Modifiers mods;
        int pixels_up;
        float value;  // the press's step, then the drag from there
    };
    const Case cases[] = {
        {"up 20", true, none, 20, 0.1f + 20 * 0.01f},
        {"down 20 from the up arrow", true, none, -20, 0.1f - 20 * 0.01f},
        {"down 30 from the down arrow", false, none, -30, -0.1f - 30 * 0.01f},
        {"Shift, up 20", true, shift, 20, 1.0f + 20 * 0.1f},
        {"Ctrl, up 20", true, ctrl, 20, 0.01f + 20 * 0.001f},
        {"far up: clamped", true, none, 1000, 4.0f},
        {"far down: clamped", false, none, -1000, -4.0f},
        {"two pixels: not yet a drag", true, none, 2, 0.1f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(0.0f);
        GLUI_Internal::Rect r = c.up_arrow ? spin->up_rect() : spin->down_rect();
        int x = center_x(r), y = center_y(r);
        press(x, y, c.mods);
        float after_press = spin->get_float_val();
        send(Event::motion(x + 3, y - c.pixels_up));  // sideways travel does not count
        expect_value(c.value);
        release(x + 3, y - c.pixels_up);
        expect_value(c.value);
        EXPECT_EQ(callbacks(), c.value != after_press ? 2 : 1);
        EXPECT_NEAR(seen.back(), c.value, kTol);
        EXPECT_EQ(host.idle_balance, 0);
    }
}

TEST_F(SpinnerTest, EachMotionOfADragThatChangesTheValueCallsBackOnce)
{
    start(0.0f);
    GLUI_Internal::Rect up = spin->up_rect();
    int x = center_x(up), y = center_y(up);
    press(x, y);
    for (int dy : {5, 10, 10, 15, 20})
        send(Event::motion(x, y - dy));
    ASSERT_EQ(seen.size(), 5u);  // the press, then four motions that moved
    const float want[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f};
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], want[i], kTol) << i;
    // Once dragged, holding still repeats nothing.
    host.clock += 2.0;
    ui.idle();
    expect_value(0.3f);
    release(x, y - 20);
    EXPECT_EQ(callbacks(), 5);
}

TEST_F(SpinnerTest, ValuesSetByTheProgramMakeNoCallback)
{
    spin->set_float_val(2.0f);
    expect_value(2.0f);
    spin->set_float_val(9.0f);
    expect_value(4.0f);
    spin->set_float_limits(-1.0f, 1.0f);
    expect_value(1.0f);
    EXPECT_EQ(callbacks(), 0);
}


// --- The value is the number the user gave ---------------------------------

TEST_F(SpinnerTest, TypedNumberStaysUntilTheUserEditsOrStepsIt)
{
    // Input after the commit that edits nothing: the field shows "1.235",
    // which must never be read back as the value.
    const std::pair<const char *, Commit> untouched[] = {
        {"click on an empty spot", [](SpinnerTest &t) { t.click_empty_spot(); }},
        {"click on another control", [](SpinnerTest &t) { t.click_in(t.other->get_rect()); }},
        {"Tab away", [](SpinnerTest &t) { t.key(GLUI_Internal::KEY_TAB); }},
        {"Enter again", [](SpinnerTest &t) { t.key(GLUI_Internal::KEY_ENTER); }},
        {"caret moved, then a click away",
         [](SpinnerTest &t) {
             t.special(GLUT_KEY_HOME);
             t.special(GLUT_KEY_RIGHT);
             t.click_empty_spot();
         }},
        {"click in the field, then on an empty spot",
         [](SpinnerTest &t) {
             t.click_field_at(2);
             t.click_empty_spot();
         }},
        {"Escape, then a click away",
         [](SpinnerTest &t) {
             t.key(GLUI_Internal::KEY_ESCAPE);
             t.click_empty_spot();
         }},
    };
    for (const auto &[what, act] : untouched) {
        SCOPED_TRACE(what);
        start(1.0f);
        tab_in();
        type("1.23456");
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_EQ(scale, 1.23456f);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(f6(seen[0]), "1.234560");
        EXPECT_STREQ(spin->get_text(), "1.235");

        act(*this);
        EXPECT_EQ(scale, 1.23456f) << "the shown text was read back";
        EXPECT_EQ(callbacks(), 1);

        // A step goes from the number, not from what is shown.
        click_in(spin->up_rect());
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(f6(seen[1]), "1.334560");
        EXPECT_EQ(scale, 1.33456f);
    }
}

TEST_F(SpinnerTest, EachArrowClickCallsBackOnceAndStepsDoNotDrift)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false};
    struct Case {
        const char *name;
        const char *typed;  // the value to start from, typed; null: the program's 1.0
        long long from;     // millionths
        bool up;
        GLUI_Internal::Modifiers mods;
        int clicks;
        long long step;  // millionths a click
    };
    const Case cases[] = {
        {"45 down from 1", nullptr, 1000000, false, none, 45, -100000},
        {"30 up from 1 to the limit", nullptr, 1000000, true, none, 30, 100000},
        {"80 up from -4", "-4", -4000000, true, none, 80, 100000},
        {"Ctrl: 150 up from 0", "0", 0, true, ctrl, 150, 10000},
        {"Shift: 8 down from 3.7", "3.7", 3700000, false, shift, 7, -1000000},
        {"40 down from a typed 2.345678", "2.345678", 2345678, false, none, 40, -100000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(1.0f);
        if (c.typed) {
            tab_in();
            type(c.typed);
            key(GLUI_Internal::KEY_ENTER);
            ui.set_focus(nullptr);
        }
        host.calls.clear();
        seen.clear();
        for (int i = 0; i < c.clicks; ++i)
            click_in(c.up ? spin->up_rect() : spin->down_rect(), c.mods);
        ASSERT_EQ(callbacks(), c.clicks) << "one callback a click";
        for (int i = 0; i < c.clicks; ++i)
            EXPECT_EQ(f6(seen[(size_t)i]), micro_f6(c.from + (i + 1) * c.step)) << "click " << i + 1;
    }
}

TEST_F(SpinnerTest, DragsGoFromTheValueAtThePressWithoutDrift)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false};
    struct Case {
        const char *name;
        bool up_arrow;
        GLUI_Internal::Modifiers mods;
        int direction;  // pixels up a motion
        int motions;
        long long at_press;   // millionths, after the press's own step
        long long per_pixel;  // millionths
    };
    const Case cases[] = {
        {"up, a pixel at a time", true, none, 1, 300, 100000, 10000},
        {"down, a pixel at a time", false, none, -1, 300, -100000, -10000},
        {"Ctrl, up", true, ctrl, 1, 390, 10000, 1000},
        {"Shift, down", false, shift, -1, 29, -1000000, -100000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(0.0f);
        GLUI_Internal::Rect r = c.up_arrow ? spin->up_rect() : spin->down_rect();
        int x = center_x(r), y = center_y(r);
        press(x, y, c.mods);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(f6(seen[0]), micro_f6(c.at_press));
        for (int i = 1; i <= c.motions; ++i)
            send(Event::motion(x, y - i * c.direction));
        for (int i = c.motions - 1; i >= 0; --i)
            send(Event::motion(x, y - i * c.direction));
        release(x, y);
        // The drag starts at three pixels; from there on every pixel is a
        // change and a callback, out and all the way back.
        const size_t drag_calls = seen.size() - 1;
        ASSERT_EQ(drag_calls, (size_t)(2 * c.motions - 2));
        size_t n = 1;
        for (int i = 3; i <= c.motions; ++i, ++n)
            EXPECT_EQ(f6(seen[n]), micro_f6(c.at_press + i * c.per_pixel)) << "out, pixel " << i;
        for (int i = c.motions - 1; i >= 0; --i, ++n)
            EXPECT_EQ(f6(seen[n]), micro_f6(c.at_press + i * c.per_pixel)) << "back, pixel " << i;
        EXPECT_EQ(f6(scale), micro_f6(c.at_press));
    }
}

TEST_F(SpinnerTest, NegativeZeroTypedIsStoredAsZero)
{
    for (const char *text : {"-0", "-0.0", "-0e5", "-0.0000"}) {
        SCOPED_TRACE(text);
        start(1.0f);
        tab_in();
        type(text);
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_EQ(scale, 0.0f);
        EXPECT_FALSE(std::signbit(scale));
        EXPECT_EQ(f6(scale), "0.000000");
    }
}

TEST_F(SpinnerTest, HeldArrowPausesWhileThePointerIsOffIt)
{
    struct Step {
        const char *what;
        double at;  // seconds after the press
        int dx;     // pointer position: from the arrow's middle
        int dy;
        float value;  // after an idle call at `at`
    };
    const GLUI_Internal::Rect up = spin->up_rect();
    const int beside = up.w / 2 + 4;  // just past the arrow's right edge, at the same height
    const Step steps[] = {
        {"held, before the repeat", 0.20, 0, 0, 1.1f},
        {"off before the delay is up", 0.30, beside, 0, 1.1f},
        {"still off when the delay is up", 0.45, beside, 0, 1.1f},
        {"still off, much later", 0.80, beside, 0, 1.1f},
        {"back on the arrow: the repeat goes on", 0.80, 0, 0, 1.1f},
        {"one interval later", 0.86, 0, 0, 1.2f},
        {"and the next", 0.92, 0, 0, 1.3f},
        {"off to the left", 0.93, -beside, 0, 1.3f},
        {"off, an interval later", 1.00, -beside, 0, 1.3f},
        {"back", 1.01, 1, 1, 1.3f},
        {"back, an interval later", 1.07, 1, 1, 1.4f},
    };
    start(1.0f);
    const double t0 = host.clock;
    const int x = center_x(up), y = center_y(up);
    press(x, y);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        send(Event::motion(x + s.dx, y + s.dy));
        host.clock = t0 + s.at;
        ui.idle();
        expect_value(s.value);
    }
    release(x + 1, y + 1);
    EXPECT_EQ(host.idle_balance, 0);
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(f6(seen[i]), micro_f6(1100000 + 100000 * (long long)i));
}

// --- An int spinner ----------------------------------------------------------

// An int spinner limited to -100 .. 100.
class IntSpinnerTest : public SpinnerPanel<int> {
public:
    IntSpinnerTest() : SpinnerPanel("Count", GLUI_SPINNER_INT, 5)
    {
        spin->set_int_limits(-100, 100);
        fit(kRoom);
    }
    void expect_value(int v) override
    {
        EXPECT_EQ(spin->get_int_val(), v);
        EXPECT_EQ(count, v);
        EXPECT_EQ(spin->get_float_val(), static_cast<float>(v));
        EXPECT_EQ(spin->get_text(), std::to_string(v));
    }

    int &count = var;
};

TEST_F(IntSpinnerTest, ArrowClickStepsByWholeNumbers)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false},
        both{true, true, false};
    check_clicks({
        {5, true, none, 6},    {5, false, none, 4},     {0, false, none, -1},
        {5, true, shift, 15},  {5, false, shift, -5},   {5, true, ctrl, 6},
        {5, false, ctrl, 4},   {5, true, both, 15},     {99, true, none, 100},
        {100, true, none, 100}, {95, true, shift, 100}, {-100, false, ctrl, -100},
    });
}

TEST_F(IntSpinnerTest, UpAndDownKeysAndTheRepeatStepByOneToo)
{
    start(5);
    key(GLUI_Internal::KEY_TAB);
    ASSERT_EQ(ui.focus(), spin);
    special(GLUT_KEY_UP);
    special(GLUT_KEY_UP);
    special(GLUT_KEY_DOWN);
    expect_value(6);
    ui.set_focus(nullptr);

    const double t0 = host.clock;
    const GLUI_Internal::Rect down = spin->down_rect();
    press(center_x(down), center_y(down));
    for (double at : {0.41, 0.47, 0.53}) {
        host.clock = t0 + at;
        ui.idle();
    }
    release(center_x(down), center_y(down));
    expect_value(2);
    EXPECT_EQ(seen, (std::vector<int>{6, 7, 6, 5, 4, 3, 2}));
}

// A drag goes one whole number per ten pixels up (Shift: one a pixel; Ctrl
// changes nothing), counted from the value after the press's step, toward
// zero whichever way it goes.
TEST_F(IntSpinnerTest, DragMovesByWholeNumbersAtOneEveryTenPixels)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false};
    struct Case {
        const char *name;
        int from;
        bool up_arrow;
        GLUI_Internal::Modifiers mods;
        int pixels_up;
        int value;  // after the press's step and the drag
    };
    const Case cases[] = {
        {"nine pixels: nothing yet", 5, true, none, 9, 6},
        {"ten pixels: one", 5, true, none, 10, 7},
        {"twenty-five pixels: two", 5, true, none, 25, 8},
        {"down ten", 5, true, none, -10, 5},
        {"down nineteen: one", 5, true, none, -19, 5},
        {"down twenty from the down arrow", 5, false, none, -20, 2},
        {"below zero, up fifteen", -3, true, none, 15, -1},
        {"below zero, down fifteen", -3, false, none, -15, -5},
        {"Shift: one a pixel", 5, true, shift, 7, 22},
        {"Shift, down", 5, false, shift, -30, -35},
        {"Ctrl: as without", 5, true, ctrl, 20, 8},
        {"far up: clamped", 5, true, shift, 500, 100},
        {"far down: clamped", 5, false, none, -5000, -100},
        {"two pixels: not yet a drag", 5, true, none, 2, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.from);
        const GLUI_Internal::Rect r = c.up_arrow ? spin->up_rect() : spin->down_rect();
        const int x = center_x(r), y = center_y(r);
        press(x, y, c.mods);
        const int after_press = spin->get_int_val();
        send(Event::motion(x, y - c.pixels_up));
        expect_value(c.value);
        // Back to the press: the value after the press's step again.
        send(Event::motion(x, y));
        if (std::abs(c.pixels_up) >= 3) {
            expect_value(after_press);
        }
        release(x, y);
        EXPECT_EQ(host.idle_balance, 0);
    }
}

TEST_F(IntSpinnerTest, EachPixelOfADragCallsBackOnlyWhenTheWholeNumberChanges)
{
    start(0);
    const GLUI_Internal::Rect up = spin->up_rect();
    const int x = center_x(up), y = center_y(up);
    press(x, y);
    for (int dy = 1; dy <= 30; ++dy)
        send(Event::motion(x, y - dy));
    release(x, y - 30);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    expect_value(4);
}

// An int variable past the whole numbers a float holds exactly (2^24):
// the spinner made on it and one that follows the program writing it later
// start from the same number, so the same arrow clicks give the same values.
// (1101000000 is the float 1101000064, which stands for the decimal
// 1.101e9: 64 clicks take the float to the next one from the float, 128
// from the decimal.)
TEST(IntSpinnerStart, MadeOnAVariableOrFollowingItLaterStepsAlike)
{
    struct Panel : PanelTest {
        void TestBody() override {}
    };
    for (int start : {1101000000, -1101000000, 123456789, 2000000001}) {
        SCOPED_TRACE(start);
        Panel made, followed;
        int made_var = start, followed_var = 0;
        GLUI_Spinner *a = made.ui.add_spinner("A", GLUI_SPINNER_INT, &made_var);
        GLUI_Spinner *b = followed.ui.add_spinner("A", GLUI_SPINNER_INT, &followed_var);
        followed_var = start;
        followed.ui.sync_live();
        made.fit();
        followed.fit();
        for (int click = 1; click <= 130; ++click) {
            made.click_in(a->up_rect());
            followed.click_in(b->up_rect());
            if (made_var != followed_var || std::string(a->get_text()) != b->get_text()) {
                ADD_FAILURE() << "after click " << click << ": made " << made_var << " \""
                              << a->get_text() << "\", followed " << followed_var << " \""
                              << b->get_text() << "\"";
                break;
            }
        }
    }
}

// --- The wheel -------------------------------------------------------------------

// A float and an int spinner, a text field and a check box: the wheel over
// a spinner steps it as one click of its arrow does, with the arrow's rule.
class WheelTest : public PanelTest {
public:
    WheelTest()
    {
        real = ui.add_spinner("Real", GLUI_SPINNER_FLOAT, &real_var, 1, Callbacks::record);
        whole = ui.add_spinner("Whole", GLUI_SPINNER_INT, &whole_var, 2, Callbacks::record);
        text = ui.add_edittext("Text", GLUI_EDITTEXT_TEXT, &text_var, 3, Callbacks::record);
        check = ui.add_checkbox("Check", &check_var, 4, Callbacks::record);
        fit(kRoom);
        Callbacks::probe = [this](int id) {
            seen.push_back(id == 1 ? f6(real_var) : std::to_string(whole_var));
        };
    }

    // One wheel click (a press and a release) at the middle of `r`.
    void wheel(const GLUI_Internal::Rect &r, bool up, GLUI_Internal::Modifiers m = {})
    {
        const int button = up ? 3 : 4;
        EXPECT_TRUE(send(Event::press(center_x(r), center_y(r), button, m)));
        send(Event::release(center_x(r), center_y(r), button));
    }
    // What the program sees of a spinner: "%f" of a float, the int.
    std::string value_of(const GLUI_Spinner *s) const
    {
        return s == real ? f6(real_var) : std::to_string(whole_var);
    }
    void forget()
    {
        host.calls.clear();
        seen.clear();
    }

    float real_var = 1.0f;
    int whole_var = 5;
    std::string text_var = "abc";
    int check_var = 0;
    GLUI_Spinner *real = nullptr;
    GLUI_Spinner *whole = nullptr;
    GLUI_EditText *text = nullptr;
    GLUI_Checkbox *check = nullptr;
    std::vector<std::string> seen;  // the value each callback saw stored
};

// Modifiers x limits x kinds: a wheel click gives what a click of the arrow
// gives from the same value with the same modifiers, and that value, with
// one callback when the value changes and none when it stays.
TEST_F(WheelTest, AClickStepsAsTheArrowDoesWithItsModifiersAndLimits)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false}, ctrl{false, true, false},
        both{true, true, false};
    enum Limit { Clamp4, Wrap360, NoLimits, Clamp100, IntWrap359, IntWrap12 };
    struct Case {
        const char *name;
        Limit limits;
        float from;
        bool up;
        GLUI_Internal::Modifiers mods;
        const char *to;  // what the program sees: "%f", or the int
    };
    const Case cases[] = {
        {"float up", Clamp4, 1.0f, true, none, "1.100000"},
        {"float down", Clamp4, 1.0f, false, none, "0.900000"},
        {"float Shift", Clamp4, 1.0f, true, shift, "2.000000"},
        {"float Ctrl", Clamp4, 1.0f, true, ctrl, "1.010000"},
        {"float Ctrl down", Clamp4, 1.0f, false, ctrl, "0.990000"},
        {"float Shift wins over Ctrl", Clamp4, 1.0f, false, both, "0.000000"},
        {"float near the top: to the limit", Clamp4, 3.95f, true, none, "4.000000"},
        {"float Shift near the top", Clamp4, 3.5f, true, shift, "4.000000"},
        {"float at the top", Clamp4, 4.0f, true, none, "4.000000"},
        {"float at the bottom", Clamp4, -4.0f, false, ctrl, "-4.000000"},
        {"float down through zero", Clamp4, 0.05f, false, none, "-0.050000"},
        {"float wraps past the top", Wrap360, 359.95f, true, none, "0.050000"},
        {"float wraps below the bottom", Wrap360, 0.0f, false, none, "359.899994"},
        {"float Shift wraps", Wrap360, 359.5f, true, shift, "0.500000"},
        {"float without limits", NoLimits, 1000.0f, true, none, "1000.099976"},
        {"int up", Clamp100, 5, true, none, "6"},
        {"int down", Clamp100, 5, false, none, "4"},
        {"int Shift", Clamp100, 5, true, shift, "15"},
        {"int Ctrl: no finer step", Clamp100, 5, true, ctrl, "6"},
        {"int Shift and Ctrl", Clamp100, 5, false, both, "-5"},
        {"int Shift near the top", Clamp100, 95, true, shift, "100"},
        {"int at the top", Clamp100, 100, true, none, "100"},
        {"int wraps past the top", IntWrap359, 359, true, none, "0"},
        {"int wraps below the bottom", IntWrap359, 0, false, none, "359"},
        {"int Shift wraps", IntWrap359, 355, true, shift, "5"},
        {"int 12 up is 1", IntWrap12, 12, true, none, "1"},
        {"int 1 down is 12", IntWrap12, 1, false, none, "12"},
    };
    for (const Case &c : cases) {
        const bool is_int = c.limits >= Clamp100;
        GLUI_Spinner *s = is_int ? whole : real;
        switch (c.limits) {
        case Clamp4: s->set_float_limits(-4, 4, GLUI_LIMIT_CLAMP); break;
        case Wrap360: s->set_float_limits(0, 360, GLUI_LIMIT_WRAP); break;
        case NoLimits: s->set_float_limits(0, 0, GLUI_LIMIT_NONE); break;
        case Clamp100: s->set_int_limits(-100, 100, GLUI_LIMIT_CLAMP); break;
        case IntWrap359: s->set_int_limits(0, 359, GLUI_LIMIT_WRAP); break;
        case IntWrap12: s->set_int_limits(1, 12, GLUI_LIMIT_WRAP); break;
        }
        for (bool by_wheel : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (by_wheel ? ", the wheel" : ", the arrow"));
            s->set_float_val(c.from);
            const std::string before = value_of(s);
            ui.set_focus(nullptr);
            forget();
            if (by_wheel)
                wheel(s->get_rect(), c.up, c.mods);
            else
                click_in(c.up ? s->up_rect() : s->down_rect(), c.mods);
            EXPECT_EQ(value_of(s), c.to);
            if (value_of(s) != before)
                EXPECT_EQ(seen, std::vector<std::string>{c.to}) << "one callback, after storing";
            else
                EXPECT_TRUE(seen.empty()) << "no change, no callback";
            EXPECT_EQ(s->get_text(), is_int ? std::string(c.to)
                                            : GLUI_Internal::format_value(s->get_float_val()));
        }
    }
}

// Over any part of the spinner the wheel steps it, the way the wheel
// turned (up over the down arrow is still up), taking no focus, starting
// no edit and holding nothing.
TEST_F(WheelTest, WorksOverTheWholeSpinnerAndTakesNoFocus)
{
    GLUI_Internal::Rect label = real->get_rect();
    label.w = real->field_rect().x - label.x;
    struct Part {
        const char *name;
        GLUI_Internal::Rect r;
    };
    const Part parts[] = {
        {"label", label},
        {"field", real->field_rect()},
        {"up arrow", real->up_rect()},
        {"down arrow", real->down_rect()},
    };
    for (GLUI_Control *focused :
         {static_cast<GLUI_Control *>(nullptr), static_cast<GLUI_Control *>(check)}) {
        for (const Part &p : parts) {
            SCOPED_TRACE(::testing::Message() << p.name << ", focus on "
                                              << (focused ? focused->get_name() : "nothing"));
            ASSERT_EQ(ui.hit(center_x(p.r), center_y(p.r)), real);
            real->set_float_val(1.0f);
            ui.set_focus(focused);
            forget();
            wheel(p.r, true);
            wheel(p.r, true);
            wheel(p.r, false);
            EXPECT_EQ(seen, (std::vector<std::string>{"1.100000", "1.200000", "1.100000"}));
            EXPECT_EQ(ui.focus(), focused);
            EXPECT_FALSE(real->editing());
            EXPECT_STREQ(real->get_text(), "1.1");
            EXPECT_EQ(ui.capture(), nullptr);
            EXPECT_EQ(host.count(Call::WantIdle), 0) << "an arrow is held";
        }
    }
    // A disabled spinner takes no wheel.
    real->disable();
    forget();
    GLUI_Internal::Rect f = real->field_rect();
    EXPECT_FALSE(send(Event::press(center_x(f), center_y(f), 3)));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(real_var, 1.1f);
}

// Steps add to the number kept as a decimal, not to the float: 1.0 and a
// click is the float nearest 1.1, ten clicks the float nearest 2.0, and 45
// down from 1.0 exactly -3.5, as the arrows' clicks give.
TEST_F(WheelTest, ClicksDoNotDrift)
{
    real->set_float_limits(-4, 4);
    struct Case {
        const char *name;
        bool up;
        GLUI_Internal::Modifiers mods;
        int clicks;
        long long step;  // millionths a click
    };
    const Case cases[] = {
        {"ten up", true, {}, 10, 100000},
        {"45 down", false, {}, 45, -100000},
        {"Ctrl: 100 up", true, {false, true, false}, 100, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        real->set_float_val(1.0f);
        forget();
        for (int i = 0; i < c.clicks; ++i)
            wheel(real->field_rect(), c.up, c.mods);
        ASSERT_EQ(seen.size(), (size_t)c.clicks) << "one callback a click";
        for (int i = 0; i < c.clicks; ++i)
            EXPECT_EQ(seen[(size_t)i], micro_f6(1000000 + (i + 1) * c.step)) << "click " << i + 1;
    }
}

// Over the field being edited the wheel steps from the value stored, not
// from the typing, which it drops; the edit goes on from the new value,
// selected, so that the next key replaces it.
TEST_F(WheelTest, OverTheFieldBeingEditedStepsTheStoredValue)
{
    real->set_float_val(1.0f);
    click_in(real->field_rect());
    ASSERT_TRUE(real->editing());
    type("2");
    forget();
    wheel(real->field_rect(), true);
    EXPECT_EQ(seen, std::vector<std::string>{"1.100000"});
    EXPECT_EQ(ui.focus(), real);
    EXPECT_TRUE(real->editing());
    EXPECT_STREQ(real->get_text(), "1.1");
    // Enter now commits nothing more: the typing is gone.
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(seen.size(), 1u);
    type("3");
    EXPECT_STREQ(real->get_text(), "3") << "the new value was selected";
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(seen, (std::vector<std::string>{"1.100000", "3.000000"}));
}

// A field being typed in elsewhere keeps the focus and its typing.
TEST_F(WheelTest, AFieldBeingTypedInElsewhereKeepsItsTyping)
{
    click_in(text->field_rect());
    ASSERT_EQ(ui.focus(), text);
    special(GLUT_KEY_END);
    type("de");
    forget();
    wheel(real->up_rect(), true);
    wheel(whole->field_rect(), false);
    EXPECT_EQ(seen, (std::vector<std::string>{"1.100000", "4"}));
    EXPECT_EQ(ui.focus(), text);
    EXPECT_TRUE(text->editing());
    type("f");
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(text_var, "abcdef");
}

}  // namespace

// --- Selecting, copying and pasting in the field ----------------------------

namespace {

using GLUI_Internal::Modifiers;
constexpr Modifiers kCtrl{false, true, false};
constexpr int kCtrlA = 1, kCtrlC = 3, kCtrlV = 22;

}  // namespace

TEST_F(SpinnerTest, CtrlASelectsAllSoTypingReplacesIt)
{
    // Clicked, so nothing is selected; Ctrl+A must select the whole text
    // ("1.0"), not leave "2.5" to go after it.
    start(1.0f);
    click_field_at(1);
    key(kCtrlA, kCtrl);
    type("2.5");
    EXPECT_STREQ(spin->get_text(), "2.5");
    key(GLUI_Internal::KEY_ENTER);
    expect_value(2.5f);
    expect_one_callback(2.5f);
}

TEST_F(SpinnerTest, ADragInTheFieldSelectsAndHoldsThePointerUntilTheRelease)
{
    start(1.25f);  // "1.25"
    const GLUI_Internal::Rect f = spin->field_rect();
    const int x0 = f.x + 3, y = center_y(f);
    press(x0, y);
    EXPECT_EQ(ui.capture(), spin);
    send(Event::motion(x0 + 3 * metrics.char_w(), y));
    release(x0 + 3 * metrics.char_w(), y);
    EXPECT_EQ(ui.capture(), nullptr);
    EXPECT_EQ(host.selections[1], "1.2");  // PRIMARY
    key(kCtrlC, kCtrl);
    EXPECT_EQ(host.selections[0], "1.2");  // CLIPBOARD
    // Nothing stepped or called back; the arrows still work.
    EXPECT_EQ(callbacks(), 0);
    click_in(spin->up_rect());
    expect_value(1.35f);
}

TEST_F(SpinnerTest, APasteIsTakenAsIfTypedOnlyWhenItReadsAsANumber)
{
    struct Case {
        const char *pasted;
        const char *shown;
        bool refused;
    };
    const Case cases[] = {
        {"3.25", "3.25", false},
        {"  -2\n", "  -2", false},
        {"abc", "1.0", true},
        {"1e99", "1.0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        start(1.0f);
        host.other_owner(GLUI_Internal::Selection::clipboard, c.pasted);
        tab_in();  // all selected
        key(kCtrlV, kCtrl);
        EXPECT_STREQ(spin->get_text(), "1.0");  // the answer is not there yet
        host.answer_paste();
        EXPECT_STREQ(spin->get_text(), c.shown);
        EXPECT_EQ(spin->key_refused(), c.refused);
        EXPECT_GT(host.redisplays.size(), 0u);  // the late answer is drawn
        key(GLUI_Internal::KEY_ENTER);
    }
}
