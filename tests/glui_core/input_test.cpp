// Pointer and keyboard input: the press, drag and repeat behaviours, the
// activation keys, pointer capture, keyboard focus and its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "glui_testing/panel_test.h"
#include "press.h"

namespace {

using GLUI_Internal::Event;
using GLUI_Internal::Rect;
using glui_testing::Call;
using glui_testing::Callbacks;
using glui_testing::center_x;
using glui_testing::center_y;
using glui_testing::PanelTest;

// --- The press behaviour on its own ------------------------------------------

TEST(PressBehavior, TableOfEvents)
{
    using R = GLUI_Internal::PressBehavior::Result;
    // The rectangle covers x 10 to 29 and y 10 to 19, since x + w and y + h (30 and 20) already
    // lie outside. So (15, 15) is well inside, (29, 19) is the last point that counts, and (50,
    // 15) and (15, 40) each leave it along one axis.
    const Rect r{10, 10, 20, 10};
    // One event, what handle() must return for it, and the pressed look that must hold right after
    // it.
    struct Step {
        Event e;
        R result;
        bool shows_pressed;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // The steps of a case run in order on one behaviour, so each row depends on the state the rows
    // before it left. In "drag out and back in" the look goes true, false, true while the hold
    // itself lasts, and the release fires because it lands on (29, 19), inside.
    const Case cases[] = {
        {"click inside",
         {{Event::press(15, 15), R::Consumed, true}, {Event::release(15, 15), R::Fired, false}}},
        {"drag out and release outside",
         {{Event::press(15, 15), R::Consumed, true},
          {Event::motion(50, 15), R::Consumed, false},
          {Event::release(50, 15), R::Cancelled, false}}},
        {"drag out and back in",
         {{Event::press(15, 15), R::Consumed, true},
          {Event::motion(15, 40), R::Consumed, false},
          {Event::motion(29, 19), R::Consumed, true},
          {Event::release(29, 19), R::Fired, false}}},
        {"press outside",
         {{Event::press(5, 5), R::Ignored, false},
          {Event::motion(15, 15), R::Ignored, false},
          {Event::release(15, 15), R::Ignored, false}}},
        {"edges: left and top inside, right and bottom outside",
         {{Event::press(10, 10), R::Consumed, true},
          {Event::motion(30, 15), R::Consumed, false},
          {Event::motion(29, 20), R::Consumed, false},
          {Event::release(29, 19), R::Fired, false}}},
        {"right and middle buttons",
         {{Event::press(15, 15, GLUT_RIGHT_BUTTON), R::Ignored, false},
          {Event::release(15, 15, GLUT_RIGHT_BUTTON), R::Ignored, false},
          {Event::press(15, 15, GLUT_MIDDLE_BUTTON), R::Ignored, false},
          {Event::release(15, 15, GLUT_MIDDLE_BUTTON), R::Ignored, false}}},
        {"other button released while held",
         {{Event::press(15, 15), R::Consumed, true},
          {Event::release(15, 15, GLUT_RIGHT_BUTTON), R::Ignored, true},
          {Event::release(15, 15), R::Fired, false}}},
        {"keys are not pointer events",
         {{Event::key_press(' '), R::Ignored, false}, {Event::special(GLUT_KEY_UP), R::Ignored, false}}},
        {"cancelled while held: never fires, and the late release does nothing",
         {{Event::press(15, 15), R::Consumed, true},
          {Event::cancel(), R::Cancelled, false},
          {Event::motion(16, 15), R::Ignored, false},
          {Event::release(15, 15), R::Ignored, false}}},
        {"cancelled while dragged outside",
         {{Event::press(15, 15), R::Consumed, true},
          {Event::motion(50, 15), R::Consumed, false},
          {Event::cancel(), R::Cancelled, false},
          {Event::release(15, 15), R::Ignored, false}}},
        {"cancel with nothing held",
         {{Event::cancel(), R::Ignored, false},
          {Event::press(15, 15), R::Consumed, true},
          {Event::release(15, 15), R::Fired, false}}},
    };
    // A new behaviour for each case, so that a hold left by one case cannot change the results of
    // the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GLUI_Internal::PressBehavior b;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // The case name and this step index together tell which row of the table failed.
            SCOPED_TRACE(i);
            // handle() has to run before the look is compared: the table gives the look after the
            // event, not before it.
            EXPECT_EQ(b.handle(c.steps[i].e, r), c.steps[i].result);
            EXPECT_EQ(b.shows_pressed(), c.steps[i].shows_pressed);
        }
    }
}

// A drag reports the travel since the last pointer position, not since the press, and with y
// turned over. From a press at (15, 15), a motion to (18, 11) gives dx = 18 - 15 = 3 and dy = 15 -
// 11 = 4; the next one, to (16, 13), gives -2 and -2.
TEST(DragBehavior, TableOfEvents)
{
    using R = GLUI_Internal::DragBehavior::Result;
    // Covers 10 to 29 on both axes. A press at (29, 29) is therefore just inside, and a motion
    // from there to x = 100 reports 71, all of it counted although the pointer has left the
    // rectangle.
    const Rect r{10, 10, 20, 20};
    GLUI_Internal::Modifiers shift;
    shift.shift = true;
    struct Step {
        Event e;
        R result;
        // In rows with another result the zeros are fillers that are not compared.
        int dx, dy;  // checked after a Moved
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // Still is kept apart from Moved: a motion to the same point belongs to the drag but has no
    // travel to apply. Ignored means that the event is no part of a drag, as with a motion before
    // a press, or after the release or cancel that ended it.
    const Case cases[] = {
        {"each motion reports its own travel, up positive",
         {{Event::press(15, 15), R::Started, 0, 0},
          {Event::motion(18, 11), R::Moved, 3, 4},
          {Event::motion(16, 13), R::Moved, -2, -2},
          {Event::release(16, 13), R::Ended, 0, 0}}},
        {"the same point again is no travel",
         {{Event::press(15, 15), R::Started, 0, 0},
          {Event::motion(15, 15), R::Still, 0, 0},
          {Event::release(15, 15), R::Ended, 0, 0}}},
        {"a drag goes on outside the control",
         {{Event::press(29, 29), R::Started, 0, 0},
          {Event::motion(100, 29), R::Moved, 71, 0},
          {Event::release(100, 29), R::Ended, 0, 0}}},
        {"press outside starts nothing",
         {{Event::press(5, 5), R::Ignored, 0, 0}, {Event::motion(15, 15), R::Ignored, 0, 0}}},
        {"only the left button drags, and only its release ends it",
         {{Event::press(15, 15, GLUT_RIGHT_BUTTON), R::Ignored, 0, 0},
          {Event::press(15, 15), R::Started, 0, 0},
          {Event::press(15, 15, 3), R::Ignored, 0, 0},
          {Event::release(15, 15, 3), R::Ignored, 0, 0},
          {Event::motion(15, 16), R::Moved, 0, -1},
          {Event::release(15, 16), R::Ended, 0, 0},
          {Event::motion(15, 20), R::Ignored, 0, 0}}},
        {"a cancel ends the drag where it is; the late release does nothing",
         {{Event::press(15, 15), R::Started, 0, 0},
          {Event::motion(18, 15), R::Moved, 3, 0},
          {Event::cancel(), R::Ended, 0, 0},
          {Event::motion(20, 15), R::Ignored, 0, 0},
          {Event::release(20, 15), R::Ignored, 0, 0},
          {Event::press(15, 15), R::Started, 0, 0}}},
        {"cancel with no drag", {{Event::cancel(), R::Ignored, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GLUI_Internal::DragBehavior b;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step &s = c.steps[i];
            EXPECT_EQ(b.handle(s.e, r), s.result);
            // dx and dy are compared only where the row expects a Moved; the table makes no
            // promise about what they hold after other results.
            if (s.result == R::Moved) {
                EXPECT_EQ(b.dx, s.dx);
                EXPECT_EQ(b.dy, s.dy);
            }
        }
    }
    // The modifiers are those held at the press.
    GLUI_Internal::DragBehavior b;
    // Shift is given with the press and not with the motion after it, so finding it set at the end
    // shows that the motion did not overwrite what the press stored.
    b.handle(Event::press(15, 15, GLUT_LEFT_BUTTON, shift), r);
    b.handle(Event::motion(16, 15), r);
    EXPECT_TRUE(b.mods.shift);
}

// The behaviour has no clock of its own: the caller passes the time to handle() and due(). That
// lets the table walk through seconds of holding without waiting.
TEST(RepeatBehavior, TableOfEvents)
{
    using R = GLUI_Internal::RepeatBehavior::Result;
    constexpr double interval = GLUI_Internal::RepeatBehavior::interval;
    // The times written in the table rest on these two values: 0.39 and 0.41 stand on either side
    // of the delay, and 0.86 just after 0.8 plus one interval. If either constant changes, this
    // fails first and says why the rows no longer fit.
    EXPECT_DOUBLE_EQ(GLUI_Internal::RepeatBehavior::delay, 0.4);
    EXPECT_DOUBLE_EQ(interval, 0.05);
    const Rect r{10, 10, 20, 10};
    // A step is an event at a time (seconds since the press), or an idle
    // call at a time when `idle` is set.
    struct Step {
        // In seconds after the start of the case; the loop below adds its own base time.
        double at;
        bool idle;
        // Left at its default in an idle step, where it is not sent.
        Event e;
        R result;   // for an event
        bool due;   // for an idle call
        // Checked after both sorts of step, so an idle call must leave the look right as well.
        bool shows_pressed;
    };
    // Builds an idle row. The event and the Ignored result only fill the struct, as the loop
    // compares `due` for such a row.
    auto idle = [](double at, bool due, bool pressed) {
        return Step{at, true, Event{}, R::Ignored, due, pressed};
    };
    // Builds an event row; its `due` is a filler, since due() is not called for it.
    auto event = [](double at, Event e, R result, bool pressed) {
        return Step{at, false, e, result, false, pressed};
    };
    // Times keep clear of the exact delay and interval: they are not whole
    // binary fractions.
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // In the first case 0.47 is asked twice and only the first answer is true: due() uses up the
    // repeat it reports. In the second the pointer returns at 0.8, with the delay long over, so
    // 0.825 is too early and 0.86 is due. In the third it returns at 0.2, and 0.3 is still not due
    // although more than an interval has gone by, because the first delay runs until 0.4.
    const Case cases[] = {
        {"held: one repeat after the delay, then one an interval",
         {event(0.0, Event::press(15, 15), R::Started, true), idle(0.2, false, true),
          idle(0.39, false, true), idle(0.41, true, true), idle(0.43, false, true),
          idle(0.47, true, true), idle(0.47, false, true), idle(2.0, true, true),
          event(2.0, Event::release(15, 15), R::Ended, false), idle(3.0, false, false)}},
        {"pointer off pauses; back on, the next an interval later",
         {event(0.0, Event::press(15, 15), R::Started, true),
          event(0.3, Event::motion(50, 15), R::Consumed, false), idle(0.41, false, false),
          idle(0.7, false, false), event(0.8, Event::motion(29, 19), R::Consumed, true),
          idle(0.8, false, true), idle(0.8 + interval / 2, false, true),
          idle(0.86, true, true), event(1.0, Event::release(29, 19), R::Ended, false)}},
        {"back on before the delay is up: the delay still counts",
         {event(0.0, Event::press(15, 15), R::Started, true),
          event(0.1, Event::motion(50, 15), R::Consumed, false),
          event(0.2, Event::motion(15, 15), R::Consumed, true), idle(0.3, false, true),
          idle(0.39, false, true), idle(0.41, true, true)}},
        {"cancelled while held (window hidden): ended, nothing more is due",
         {event(0.0, Event::press(15, 15), R::Started, true), idle(0.41, true, true),
          event(0.42, Event::cancel(), R::Ended, false), idle(1.0, false, false),
          event(1.1, Event::cancel(), R::Ignored, false),
          event(1.2, Event::release(15, 15), R::Ignored, false)}},
        {"released outside: ended all the same",
         {event(0.0, Event::press(15, 15), R::Started, true),
          event(0.1, Event::motion(50, 15), R::Consumed, false),
          event(0.2, Event::release(50, 15), R::Ended, false), idle(1.0, false, false)}},
        {"press outside, other buttons, events before a press",
         {event(0.0, Event::motion(15, 15), R::Ignored, false),
          event(0.0, Event::release(15, 15), R::Ignored, false),
          event(0.0, Event::press(5, 5), R::Ignored, false),
          event(0.0, Event::press(15, 15, GLUT_RIGHT_BUTTON), R::Ignored, false),
          idle(1.0, false, false)}},
        {"other buttons while held: the hold goes on",
         {event(0.0, Event::press(15, 15), R::Started, true),
          event(0.1, Event::press(15, 15, 3), R::Ignored, true),
          event(0.1, Event::release(15, 15, 3), R::Ignored, true),
          event(0.2, Event::release(15, 15, GLUT_RIGHT_BUTTON), R::Ignored, true),
          idle(0.41, true, true), event(0.5, Event::release(15, 15), R::Ended, false)}},
        {"keys are not pointer events",
         {event(0.0, Event::key_press(' '), R::Ignored, false),
          event(0.0, Event::special(GLUT_KEY_UP), R::Ignored, false)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A start far from zero shows that times are measured from the press. At the 0.2 row the
        // clock reads 100.2, which is much more than the delay, and still nothing may be due.
        const double t0 = 100.0;
        GLUI_Internal::RepeatBehavior b;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step &s = c.steps[i];
            // One call a step, of one sort or the other. due() must not be called a second time to
            // build a message, say, because a true answer changes what the next call returns.
            if (s.idle)
                EXPECT_EQ(b.due(t0 + s.at), s.due);
            else
                EXPECT_EQ(b.handle(s.e, r, t0 + s.at), s.result);
            EXPECT_EQ(b.shows_pressed(), s.shows_pressed);
        }
    }
    // stop() ends a hold without a release; nothing is due after it.
    GLUI_Internal::RepeatBehavior b;
    // Time 5.0 is far beyond the delay, so without stop() the due() below would be true. The
    // release that comes later finds no hold and is Ignored rather than Ended.
    b.handle(Event::press(15, 15), r, 0.0);
    b.stop();
    EXPECT_FALSE(b.held);
    EXPECT_FALSE(b.due(5.0));
    EXPECT_EQ(b.handle(Event::release(15, 15), r, 5.0), R::Ignored);
}

// --- The same through a panel, for each kind of control ---------------------

enum class Kind { Checkbox, Radio, Button };

// Pointer steps, relative to the control under test.
enum class Step {
    // "In" is the centre of the target's rectangle and "Out" a point in the empty margin on the
    // same row; run() turns each name into events. One step may send more than one event, as
    // WheelIn does.
    PressIn,
    PressOut,
    MoveIn,
    MoveOut,
    ReleaseIn,
    ReleaseOut,
    RightPressIn,
    RightReleaseIn,
    MiddlePressIn,
    MiddleReleaseIn,
    WheelIn,  // one wheel click: a press and a release of button 3
    Cancel,   // the window is hidden: the capture ends without a release
};

// One pointer sequence and what it must lead to, whichever kind of control it is tried on.
struct PressCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the names of the other rows.
    const char *name;
    std::vector<Step> steps;
    // Counts the completed clicks. The radio button makes at most one callback whatever this says,
    // since a second click on it finds it selected already.
    int changes;                      // callbacks the sequence makes
    // Needs one entry for each entry of `steps`, as the test reads it with the step's index. It is
    // compared only when the target is the button.
    std::vector<bool> button_pressed;  // a button's pressed look after each step
};

// The table keeps the hold and the look apart. In "wheel_while_held_then_release_outside" the look
// is already false after MoveOut and the wheel leaves it so; in
// "wheel_while_held_then_release_inside" it stays true through the wheel, and the click still
// counts because the left button was never let go.
const PressCase press_cases[] = {
    {"press_release_inside", {Step::PressIn, Step::ReleaseIn}, 1, {true, false}},
    {"drag_out_release_outside",
     {Step::PressIn, Step::MoveOut, Step::ReleaseOut},
     0,
     {true, false, false}},
    {"drag_out_back_in_release_inside",
     {Step::PressIn, Step::MoveOut, Step::MoveIn, Step::ReleaseIn},
     1,
     {true, false, true, false}},
    {"in_out_in_out_release_outside",
     {Step::PressIn, Step::MoveOut, Step::MoveIn, Step::MoveOut, Step::ReleaseOut},
     0,
     {true, false, true, false, false}},
    {"press_outside_release_inside",
     {Step::PressOut, Step::MoveIn, Step::ReleaseIn},
     0,
     {false, false, false}},
    {"right_button", {Step::RightPressIn, Step::RightReleaseIn}, 0, {false, false}},
    {"middle_button", {Step::MiddlePressIn, Step::MiddleReleaseIn}, 0, {false, false}},
    {"wheel", {Step::WheelIn}, 0, {false}},
    {"wheel_while_held_then_release_inside",
     {Step::PressIn, Step::WheelIn, Step::ReleaseIn},
     1,
     {true, true, false}},
    {"right_click_while_held_then_release_inside",
     {Step::PressIn, Step::RightPressIn, Step::RightReleaseIn, Step::ReleaseIn},
     1,
     {true, true, true, false}},
    {"wheel_while_held_then_release_outside",
     {Step::PressIn, Step::MoveOut, Step::WheelIn, Step::ReleaseOut},
     0,
     {true, false, false, false}},
    {"two_clicks", {Step::PressIn, Step::ReleaseIn, Step::PressIn, Step::ReleaseIn}, 2,
     {true, false, true, false}},
    {"cancelled_then_released_inside", {Step::PressIn, Step::Cancel, Step::ReleaseIn}, 0,
     {true, false, false}},
    {"cancelled_outside_then_released_inside",
     {Step::PressIn, Step::MoveOut, Step::Cancel, Step::MoveIn, Step::ReleaseIn},
     0,
     {true, false, false, false, false}},
    {"cancelled_then_clicked_again",
     {Step::PressIn, Step::Cancel, Step::PressIn, Step::ReleaseIn},
     1,
     {true, false, true, false}},
    {"cancel_without_a_press", {Step::Cancel, Step::PressIn, Step::ReleaseIn}, 1,
     {false, true, false}},
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages;
// press_case_name() calls it too, so these words also end up in the test names.
void PrintTo(Kind k, std::ostream *os)
{
    // Indexed by the enum's value, so the order must match that of Kind.
    static const char *const names[] = {"checkbox", "radio", "button"};
    *os << names[static_cast<int>(k)];
}
// The name alone identifies a row; without this overload GoogleTest would fall back to dumping the
// struct's bytes.
void PrintTo(const PressCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each test gets a pair of a control kind and a pointer sequence. The panel holds all three kinds
// every time, so a test can also see that the controls it did not aim at stay as they were.
class PressThroughPanel : public PanelTest,
                          public ::testing::WithParamInterface<std::tuple<Kind, PressCase>> {
protected:
    // Builds the panel, then widens it. The order matters: fit() sizes the window to its content,
    // so the extra width has to be added after it and laid out again.
    PressThroughPanel()
    {
        check = ui.add_checkbox("Check", &check_var, 1, Callbacks::record);
        group = ui.add_radiogroup(&radio_var, 2, Callbacks::record);
        // Not stored, because it serves only as the group's starting selection: radio_var is 0, so
        // the first button is the chosen one and a click on the second is a real change, to 1.
        ui.add_radiobutton_to_group(group, "First");
        second = ui.add_radiobutton_to_group(group, "Second");
        button = ui.add_button("Button", 3, Callbacks::record);
        fit();
        // Room to the right of every control for the "outside" points.
        ui.set_size(ui.size().w + 200, ui.size().h);
        ui.ensure_layout();
        // fit() came before the resize, so what the resize and the second layout recorded has to
        // be dropped here for the tests to count from nothing.
        host.calls.clear();
    }

    // For a radio the target is the button that is clicked, not the group, although it is the
    // group that owns the variable and the callback.
    GLUI_Control *target(Kind k) const
    {
        switch (k) {
        case Kind::Checkbox: return check;
        case Kind::Radio: return second;
        case Kind::Button: return button;
        }
        // Not reached for the three values of Kind; it gives the function a return value on every
        // path.
        return nullptr;
    }

    // Sends the events of one step, aimed by the target's rectangle. Everything goes through
    // send() and so through the panel's own dispatch, which decides the control that gets it.
    void run(Step s, const Rect &r)
    {
        const int ix = center_x(r), iy = center_y(r);
        // Five pixels in from the right edge lies in the added margin: in a panel 320 wide, ox is
        // 315. Keeping the row the same means that only x takes the pointer off the control.
        const int ox = ui.size().w - 5, oy = iy;  // same row, empty space
        switch (s) {
        case Step::PressIn: send(Event::press(ix, iy)); break;
        case Step::PressOut: send(Event::press(ox, oy)); break;
        case Step::MoveIn: send(Event::motion(ix, iy)); break;
        case Step::MoveOut: send(Event::motion(ox, oy)); break;
        case Step::ReleaseIn: send(Event::release(ix, iy)); break;
        case Step::ReleaseOut: send(Event::release(ox, oy)); break;
        case Step::RightPressIn: send(Event::press(ix, iy, GLUT_RIGHT_BUTTON)); break;
        case Step::RightReleaseIn: send(Event::release(ix, iy, GLUT_RIGHT_BUTTON)); break;
        case Step::MiddlePressIn: send(Event::press(ix, iy, GLUT_MIDDLE_BUTTON)); break;
        case Step::MiddleReleaseIn: send(Event::release(ix, iy, GLUT_MIDDLE_BUTTON)); break;
        case Step::WheelIn:
            send(Event::press(ix, iy, 3));
            send(Event::release(ix, iy, 3));
            break;
        case Step::Cancel: send(Event::cancel()); break;
        }
    }

    int check_var = 0;
    int radio_var = 0;
    GLUI_Checkbox *check;
    GLUI_RadioGroup *group;
    GLUI_RadioButton *second;
    GLUI_Button *button;
};

// Plays the sequence on one kind of control, comparing the button's look after each step, and
// judges the callbacks and the variables once it is over.
TEST_P(PressThroughPanel, ChangesOnlyOnAReleaseInsideAfterAPressInside)
{
    const Kind kind = std::get<0>(GetParam());
    const PressCase &c = std::get<1>(GetParam());
    GLUI_Control *t = target(kind);
    // Taken once before the first step; clicking these controls does not move them, so it holds
    // for the whole sequence.
    const Rect r = t->get_rect();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i);
        run(c.steps[i], r);
        // The other two kinds are judged by their results at the end only.
        if (kind == Kind::Button) {
            EXPECT_EQ(button->pressed(), c.button_pressed[i]);
        }
    }
    // Each sequence in the table ends with a release, whether or not a press was taken, so no
    // control may still own the pointer here.
    EXPECT_EQ(ui.capture(), nullptr) << "capture kept after the last release";

    // The ids given in the constructor. A radio button reports through its group, hence 2.
    const int id = kind == Kind::Checkbox ? 1 : kind == Kind::Radio ? 2 : 3;
    // The radio button selects on its first real change only.
    int expected_calls = kind == Kind::Radio ? std::min(c.changes, 1) : c.changes;
    // For "two_clicks", with changes = 2, the check box and the button make two callbacks and the
    // radio min(2, 1) = 1.
    EXPECT_EQ(callbacks(), expected_calls);
    // The count alone would not notice a callback that came from the wrong control.
    for (const Call &call : host.calls) {
        if (call.kind == Call::Callback) {
            EXPECT_EQ(call.arg, id);
        }
    }
    // A check box flips at each click, so two clicks bring it back to 2 % 2 = 0. A radio stays
    // chosen, so one click or two both leave 1. The button has no variable to look at.
    switch (kind) {
    case Kind::Checkbox: EXPECT_EQ(check_var, c.changes % 2); break;
    case Kind::Radio: EXPECT_EQ(radio_var, c.changes ? 1 : 0); break;
    case Kind::Button: break;
    }
    // Nothing else changed.
    if (kind != Kind::Checkbox) {
        EXPECT_EQ(check_var, 0);
    }
    if (kind != Kind::Radio) {
        EXPECT_EQ(radio_var, 0);
    }
}

// Builds names such as "button_two_clicks" from the kind and the row. GoogleTest needs them unique
// within the suite; the pair gives that as long as the row names differ.
std::string press_case_name(const ::testing::TestParamInfo<std::tuple<Kind, PressCase>> &i)
{
    std::ostringstream os;
    PrintTo(std::get<0>(i.param), &os);
    return os.str() + "_" + std::get<1>(i.param).name;
}

// Crosses the 3 kinds with the 16 rows, which makes 48 tests. A row added to the table is tried on
// all kinds without further work here.
INSTANTIATE_TEST_SUITE_P(Controls, PressThroughPanel,
                         ::testing::Combine(::testing::Values(Kind::Checkbox, Kind::Radio,
                                                              Kind::Button),
                                            ::testing::ValuesIn(press_cases)),
                         press_case_name);

// --- Capture ---------------------------------------------------------------

class Capture : public PanelTest {
protected:
    // Three controls that react to a click in a way the tests can see, so that a pointer event
    // delivered to the wrong one leaves a trace.
    Capture()
    {
        check = ui.add_checkbox("Check", &check_var, 1, Callbacks::record);
        button = ui.add_button("Button", 3, Callbacks::record);
        other = ui.add_button("Other", 4, Callbacks::record);
        fit();
    }
    int check_var = 0;
    GLUI_Checkbox *check;
    GLUI_Button *button;
    GLUI_Button *other;
};

// While a button is held, the panel sends pointer events to the holder wherever the pointer is.
// The test drags over both neighbours and releases over one of them to show that neither is given
// anything.
TEST_F(Capture, PressHoldsThePointerUntilTheRelease)
{
    const Rect b = button->get_rect(), c = check->get_rect(), o = other->get_rect();
    send(Event::press(center_x(b), center_y(b)));
    EXPECT_EQ(ui.capture(), button);
    // Dragged over other controls: they do not take the pointer.
    send(Event::motion(center_x(c), center_y(c)));
    send(Event::motion(center_x(o), center_y(o)));
    EXPECT_EQ(ui.capture(), button);
    // Holding the pointer and looking pressed are separate: the button still owns the capture, but
    // it looks released while the pointer is off it.
    EXPECT_FALSE(button->pressed());
    EXPECT_FALSE(other->pressed());
    // A second button pressed over another control still belongs to the
    // holder and changes nothing.
    send(Event::press(center_x(c), center_y(c), GLUT_RIGHT_BUTTON));
    // The release of another button must not end the hold; only that of the left one does, further
    // down.
    send(Event::release(center_x(c), center_y(c), GLUT_RIGHT_BUTTON));
    EXPECT_EQ(ui.capture(), button);
    // Released over the check box: the press is cancelled, the check box
    // is not clicked.
    send(Event::release(center_x(c), center_y(c)));
    // The release went to the holder, which saw it fall outside its own rectangle: no click, but
    // the hold is over all the same.
    EXPECT_EQ(ui.capture(), nullptr);
    EXPECT_EQ(check_var, 0);
    EXPECT_EQ(callbacks(), 0);
    EXPECT_FALSE(button->pressed());
}

TEST_F(Capture, HiddenWindowEndsTheCaptureAndTheNextClickGoesWhereItIs)
{
    const Rect b = button->get_rect(), c = check->get_rect();
    send(Event::press(center_x(b), center_y(b)));
    // Fatal on purpose: without a hold the cancel below would have nothing to end, and the rest
    // would prove nothing.
    ASSERT_EQ(ui.capture(), button);
    // The window is hidden before the release: the release never comes.
    EXPECT_TRUE(send(Event::cancel()));
    EXPECT_EQ(ui.capture(), nullptr);
    EXPECT_FALSE(button->pressed());
    // A click elsewhere is that control's own, not the held button's.
    send(Event::press(center_x(c), center_y(c)));
    // Had the old hold survived, this press would have gone to the button, and the check box would
    // not own the pointer now.
    EXPECT_EQ(ui.capture(), check);
    send(Event::release(center_x(c), center_y(c)));
    EXPECT_EQ(check_var, 1);
    // With nothing held a cancel is nobody's.
    EXPECT_FALSE(send(Event::cancel()));
    // Keeps the callbacks and leaves out the redraws and window calls, whose number is of no
    // interest here.
    std::vector<Call> got;
    for (const Call &call : host.calls)
        if (call.kind == Call::Callback)
            got.push_back(call);
    // The one record is that of the check box, id 1. Its value is 0 although check_var is 1 by
    // then, because this test gives Callbacks no variable to watch.
    EXPECT_EQ(got, (std::vector<Call>{{Call::Callback, 1, 0}})) << "the button never fired";
}

// Every kind of press (header, box, check box, button) ends on a cancel
// without doing what its release would have done.
TEST_F(PanelTest, CancelledPressesChangeNothing)
{
    int check_var = 0, list_var = 1;
    // Starts open, so that a header click that got through would show as a closed rollout at the
    // end.
    GLUI_Rollout *roll = ui.add_rollout("Roll", true);
    GLUI_Checkbox *check = ui.add_checkbox_to_panel(roll, "Check", &check_var, 1, Callbacks::record);
    GLUI_Listbox *list = ui.add_listbox("List", &list_var, 2, Callbacks::record);
    list->add_item(1, "one");
    list->add_item(2, "two");
    GLUI_Button *button = ui.add_button("Button", 3, Callbacks::record);
    fit();
    struct Case {
        const char *name;
        GLUI_Control *control;
        // The part that takes the press, which is not always the whole control: the centre of an
        // open rollout's full rectangle could fall on something inside it.
        Rect where;
    };
    const Case cases[] = {
        {"rollout header", roll, roll->header_rect()},
        {"check box", check, check->get_rect()},
        {"listbox box", list, list->box_rect()},
        {"button", button, button->get_rect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        send(Event::press(center_x(c.where), center_y(c.where)));
        // Shows that the press was really taken; a press that missed would pass the checks at the
        // end without testing anything.
        EXPECT_EQ(ui.capture(), c.control);
        send(Event::cancel());
        EXPECT_EQ(ui.capture(), nullptr);
        // The late release lands on the very spot that was pressed, where it would complete the
        // click if any hold were left.
        send(Event::release(center_x(c.where), center_y(c.where)));
    }
    // Each control is compared with its starting state: rollout open, box unchecked, list closed,
    // button up.
    EXPECT_TRUE(roll->is_open());
    EXPECT_EQ(check_var, 0);
    EXPECT_FALSE(list->is_open());
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(Capture, PointerEventsWithoutAPressDoNothing)
{
    const Rect b = button->get_rect();
    // False means that no control took the event. A motion over a button is nothing to it without
    // a press first, and a lone release does not make a click.
    EXPECT_FALSE(send(Event::motion(center_x(b), center_y(b))));
    EXPECT_FALSE(send(Event::release(center_x(b), center_y(b))));
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(callbacks(), 0);
}

// A changed look concerns the panel's own window; the graphics window need not be drawn again
// until a value changes.
TEST_F(Capture, PressedLookAsksForARedrawOfThePanelOnly)
{
    const Rect b = button->get_rect();
    send(Event::press(center_x(b), center_y(b)));
    // At least one, since how many redraws a press asks for is not fixed here; the loop then
    // checks that each names the panel's window.
    EXPECT_GE(host.count(Call::Redisplay), 1);
    for (const Call &call : host.calls) {
        if (call.kind == Call::Redisplay) {
            EXPECT_EQ(call.arg, glui_testing::kPanelWindow);
        }
    }
    send(Event::release(center_x(b), center_y(b)));
}

TEST_F(Capture, IdleAsksForNothing)
{
    // Nothing changed: idle calls draw nothing again, held button or not.
    for (int i = 0; i < 100; ++i)
        ui.idle();
    const Rect b = button->get_rect();
    send(Event::press(center_x(b), center_y(b)));
    // Drops what the press itself asked for, its redraw among it, so that the list holds only what
    // the idle calls add.
    host.calls.clear();
    for (int i = 0; i < 100; ++i)
        ui.idle();
    // The text after the check is evaluated only when the check fails, that is, when the list is
    // not empty, so reading its first entry is in range.
    EXPECT_TRUE(host.calls.empty()) << host.calls.size() << " calls, first " << host.calls[0];
    send(Event::release(center_x(b), center_y(b)));
}

// --- Focus and keys --------------------------------------------------------

class Focus : public PanelTest {
protected:
    // Mixes controls that take the keyboard with ones that do not (a panel, a separator, single
    // radio buttons), so that the focus tests must pass the latter by. The rollout starts open,
    // which leaves the group inside it within reach of Tab.
    Focus()
    {
        GLUI_Panel *p = ui.add_panel("Panel");
        check = ui.add_checkbox_to_panel(p, "Check", &check_var, 1, Callbacks::record);
        // Stands between the two check boxes so that Tab has something to skip.
        ui.add_separator_to_panel(p);
        // Has a variable but no callback, for the case where a change is stored and nobody is
        // told.
        plain = ui.add_checkbox_to_panel(p, "Plain", &plain_var);
        roll = ui.add_rollout("Roll", true);
        group = ui.add_radiogroup_to_panel(roll, &radio_var, 2, Callbacks::record);
        for (const char *n : {"One", "Two", "Three", "Four"})
            radios.push_back(ui.add_radiobutton_to_group(group, n));
        ui.add_column(true);
        button = ui.add_button("Button", 3, Callbacks::record);
        fit();
    }

    int check_var = 0;
    int plain_var = 0;
    int radio_var = 0;
    GLUI_Checkbox *check;
    GLUI_Checkbox *plain;
    GLUI_Rollout *roll;
    GLUI_RadioGroup *group;
    // The index in this vector is also the value the group stores when that button is chosen.
    std::vector<GLUI_RadioButton *> radios;
    GLUI_Button *button;
};

// Radio buttons do not take the focus themselves: their group does, so that the arrow keys can
// step through all of them from one place.
TEST_F(Focus, ClickGivesFocusToTheControlOrItsGroup)
{
    struct Case {
        GLUI_Control *clicked;
        GLUI_Control *focused;
    };
    // The clicks follow one another without a reset. The group and the check box each come up
    // again after another control had the focus, which shows that it moves back as well as on.
    const Case cases[] = {{check, check},       {radios[2], group}, {button, button},
                          {plain, plain},       {radios[0], group}, {check, check}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked->get_name());
        click(c.clicked);
        EXPECT_EQ(ui.focus(), c.focused);
    }
}

TEST_F(Focus, TabAndShiftTabWalkTheControlsInOrderAndWrap)
{
    // The order in which the controls were added, with containers entered in place: the rollout
    // comes just before the group it holds. The panel, the separator and the single radio buttons
    // are missing because Tab does not stop there.
    const std::vector<GLUI_Control *> order = {check, plain, roll, group, button};
    const size_t n = order.size();
    // Forward from nothing focused, twice round.
    for (size_t i = 0; i < 2 * n; ++i) {
        key(GLUI_Internal::KEY_TAB);
        // With five controls, Tab 6 is i = 5, and 5 % 5 = 0 is the check box again.
        EXPECT_EQ(ui.focus(), order[i % n]) << "Tab " << i + 1;
    }
    // Backward from the first: wraps to the last.
    ui.set_focus(check);
    GLUI_Internal::Modifiers shift;
    shift.shift = true;
    for (size_t i = 1; i <= 2 * n; ++i) {
        key(GLUI_Internal::KEY_TAB, shift);
        // Counts down from the first control: i = 1 gives (10 - 1) % 5 = 4, the button, and i = 5
        // gives 0, the check box. Starting from n * 2 keeps the unsigned difference from going
        // below zero.
        EXPECT_EQ(ui.focus(), order[(n * 2 - i) % n]) << "Shift+Tab " << i;
    }
    // Backward from nothing focused starts at the last.
    ui.set_focus(nullptr);
    // The mirror image of a first Tab, which starts at the front of the order.
    key(GLUI_Internal::KEY_TAB, shift);
    EXPECT_EQ(ui.focus(), button);
    // Tab itself changes no value.
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(check_var, 0);
}

// Tab goes on from the focus wherever it came from. The click lands on the fourth radio button,
// but the focus is on the group, so the next stop is what follows the whole group.
TEST_F(Focus, TabFromAClickedControlGoesOnFromThere)
{
    click(radios[3]);  // selects Four, focuses the group
    ASSERT_EQ(ui.focus(), group);
    key(GLUI_Internal::KEY_TAB);
    EXPECT_EQ(ui.focus(), button);
    key(GLUI_Internal::KEY_TAB);
    EXPECT_EQ(ui.focus(), check);
}

TEST_F(Focus, SpaceTogglesTheFocusedCheckBoxAndPressesTheFocusedButton)
{
    // Each callback record now carries check_var as it was inside the callback, which shows that
    // the new value was stored before the program was told.
    Callbacks::watched = &check_var;
    ui.set_focus(check);
    key(GLUI_Internal::KEY_SPACE);
    EXPECT_EQ(check_var, 1);
    key(GLUI_Internal::KEY_SPACE);
    EXPECT_EQ(check_var, 0);
    ui.set_focus(button);
    key(GLUI_Internal::KEY_SPACE);
    ui.set_focus(plain);
    key(GLUI_Internal::KEY_SPACE);  // no callback, only the variable
    EXPECT_EQ(plain_var, 1);

    std::vector<Call> got;
    for (const Call &c : host.calls)
        if (c.kind == Call::Callback)
            got.push_back(c);
    // The button's record reads 0 because the second Space had cleared check_var by then. There is
    // no fourth record, as the last check box has no callback.
    const std::vector<Call> want = {{Call::Callback, 1, 1}, {Call::Callback, 1, 0},
                                    {Call::Callback, 3, 0}};
    EXPECT_EQ(got, want);
}

// Letters and control characters arrive as key events, arrows as special ones; both ways in are
// tried on a check box and on a button.
TEST_F(Focus, OtherKeysDoNothingToTheFocusedControl)
{
    ui.set_focus(check);
    for (int k :
         {int{'a'}, int{'x'}, int{GLUI_Internal::KEY_ESCAPE}, int{GLUI_Internal::KEY_BACKSPACE}})
        key(k);
    special(GLUT_KEY_UP);
    special(GLUT_KEY_DOWN);
    ui.set_focus(button);
    key('b');
    special(GLUT_KEY_LEFT);
    EXPECT_EQ(check_var, 0);
    EXPECT_EQ(callbacks(), 0);
}

// Space would toggle a check box and Down would step the radio group, so either variable would
// change if a key were handed to some control by default.
TEST_F(Focus, KeysWithoutFocusReachNoControl)
{
    ui.set_focus(nullptr);
    key(GLUI_Internal::KEY_SPACE);
    special(GLUT_KEY_DOWN);
    EXPECT_EQ(check_var, 0);
    EXPECT_EQ(radio_var, 0);
    EXPECT_EQ(callbacks(), 0);
}

// Walks the selection from end to end and back with the arrow keys. The ends stop it rather than
// wrap it, and a key that changes nothing makes no callback.
TEST_F(Focus, UpAndDownStepTheRadioGroupEachStepACallback)
{
    Callbacks::watched = &radio_var;
    struct Case {
        int key;
        int value;   // selection afterwards
        bool calls;  // a real change with its callback
    };
    // Each row starts from the value the row above left, so rows cannot be moved or removed on
    // their own. The fifth, Down at 3, stays at 3.
    const Case steps[] = {
        {GLUT_KEY_UP, 0, false},   // already at the first
        {GLUT_KEY_DOWN, 1, true},  //
        {GLUT_KEY_DOWN, 2, true},  //
        {GLUT_KEY_DOWN, 3, true},  //
        {GLUT_KEY_DOWN, 3, false},  // at the last
        {GLUT_KEY_UP, 2, true},    //
        {GLUT_KEY_LEFT, 2, false},  // not a radio key
        {GLUT_KEY_UP, 1, true},    //
        {GLUT_KEY_UP, 0, true},    //
        {GLUT_KEY_UP, 0, false},   //
    };
    click(radios[0]);  // already selected: focus only
    ASSERT_EQ(ui.focus(), group);
    ASSERT_EQ(callbacks(), 0);
    // The live variable as each callback of the walk found it.
    std::vector<int> seen, expected_seen;
    // Runs inside the callback, so what it reads is the variable as the program would find it. The
    // values gathered are compared with the real changes, in order, after the walk.
    Callbacks::probe = [&](int) { seen.push_back(radio_var); };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i);
        // Each step is judged by its own calls only; the list of the step before would otherwise
        // add to them.
        host.calls.clear();
        special(steps[i].key);
        EXPECT_EQ(radio_var, steps[i].value);
        EXPECT_EQ(group->get_int_val(), steps[i].value);
        // The variable, the group's value and the button drawn as chosen must agree after each
        // step, including those that change nothing.
        EXPECT_TRUE(radios[static_cast<size_t>(steps[i].value)]->selected());
        if (steps[i].calls) {
            expected_seen.push_back(steps[i].value);
            // The order counts: the graphics window is asked to redraw and made current before the
            // callback runs, so that GL or GLUT calls made in it act on that window. The panel's
            // own redraws are filtered out, as they may fall anywhere.
            const std::vector<Call> want = {{Call::Redisplay, glui_testing::kMainWindow},
                                            {Call::SetCurrent, glui_testing::kMainWindow},
                                            {Call::Callback, 2, steps[i].value}};
            EXPECT_EQ(host.without({{Call::Redisplay, glui_testing::kPanelWindow}}), want);
        } else {
            EXPECT_EQ(callbacks(), 0);
        }
    }
    EXPECT_EQ(seen, expected_seen);
}

// Two presses, to see it close and open again. The rollout was given no callback, so folding must
// not produce one.
TEST_F(Focus, SpaceOnTheFocusedRolloutTogglesIt)
{
    ui.set_focus(roll);
    key(GLUI_Internal::KEY_SPACE);
    EXPECT_FALSE(roll->is_open());
    key(GLUI_Internal::KEY_SPACE);
    EXPECT_TRUE(roll->is_open());
    EXPECT_EQ(callbacks(), 0);
}

// --- Activation by key ---------------------------------------------------------

// The rows of the activation table in press.h.
struct ActivationCase {
    const char *name;
    Event e;
    bool activates;
};

// The flags are set by position, so these two depend on the order of the members of Modifiers.
const GLUI_Internal::Modifiers kShift{true, false, false};
const GLUI_Internal::Modifiers kCtrl{false, true, false};

// The event's type counts as well as its number: a special key that happens to have the number of
// Enter or Space is no activation. Held modifiers make no difference.
const ActivationCase kActivationKeys[] = {
    {"Space", Event::key_press(GLUI_Internal::KEY_SPACE), true},
    {"Enter", Event::key_press(GLUI_Internal::KEY_ENTER), true},
    {"Shift+Space", Event::key_press(GLUI_Internal::KEY_SPACE, kShift), true},
    {"Ctrl+Enter", Event::key_press(GLUI_Internal::KEY_ENTER, kCtrl), true},
    {"x", Event::key_press('x'), false},
    {"Escape", Event::key_press(GLUI_Internal::KEY_ESCAPE), false},
    {"Backspace", Event::key_press(GLUI_Internal::KEY_BACKSPACE), false},
    {"Tab", Event::key_press(GLUI_Internal::KEY_TAB), false},
    {"special key numbered as Enter", Event::special(GLUI_Internal::KEY_ENTER), false},
    {"special key numbered as Space", Event::special(GLUI_Internal::KEY_SPACE), false},
    {"Up", Event::special(GLUT_KEY_UP), false},
    {"F1", Event::special(GLUT_KEY_F1), false},
};

TEST(Activation, TableOfEvents)
{
    // A copy, because the pointer rows added next belong to this test alone; the shared table has
    // to stay with keys, which the panel test sends to the focused control.
    std::vector<ActivationCase> cases(std::begin(kActivationKeys), std::end(kActivationKeys));
    cases.push_back({"press", Event::press(1, 1), false});
    cases.push_back({"release", Event::release(1, 1), false});
    cases.push_back({"motion", Event::motion(1, 1), false});
    for (const ActivationCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GLUI_Internal::activates(c.e), c.activates);
    }
}

class ActivationThroughPanel : public PanelTest {
protected:
    ActivationThroughPanel()
    {
        check = ui.add_checkbox("Check", &check_var, 1, Callbacks::record);
        button = ui.add_button("Button", 3, Callbacks::record);
        roll = ui.add_rollout("Roll", true);
        // Gives the rollout something to fold away.
        ui.add_checkbox_to_panel(roll, "Inside");
        list = ui.add_listbox("List", &list_var, 4, Callbacks::record);
        list->add_item(1, "One");
        list->add_item(2, "Two");
        // list_var starts at 0, which is the value of neither item, so a known choice is made
        // first. The test's last check relies on it.
        list->set_int_val(1);
        fit();
    }

    int check_var = 0;
    int list_var = 0;
    GLUI_Checkbox *check;
    GLUI_Button *button;
    GLUI_Rollout *roll;
    GLUI_Listbox *list;
};

// Tries each key on each control and compares two answers with the table: whether the panel says
// the event was used, and whether the control's state changed.
TEST_F(ActivationThroughPanel, SpaceAndEnterActOnEachActivatableControlOtherKeysDoNot)
{
    // What acting did to each control, read as a number, and how to undo it.
    struct Target {
        const char *name;
        GLUI_Control *control;
        // Must return the same number again after undo(), since the loop compares states rather
        // than expecting fixed values.
        std::function<int()> state;
        std::function<void()> undo;
    };
    // A button keeps no lasting state, so its callbacks are counted instead and clearing the list
    // undoes one. The listbox is undone with Escape, which closes it without a choice.
    const Target targets[] = {
        {"check box", check, [&] { return check_var; }, [&] { check->set_int_val(0); }},
        {"button", button, [&] { return callbacks(); }, [&] { host.calls.clear(); }},
        {"rollout", roll, [&] { return roll->is_open() ? 1 : 0; }, [&] { roll->open(); }},
        {"listbox", list, [&] { return list->is_open() ? 1 : 0; },
         [&] { key(GLUI_Internal::KEY_ESCAPE); }},
    };
    for (const Target &t : targets) {
        for (const ActivationCase &k : kActivationKeys) {
            // Keys with other work: Tab moves the focus, Up steps the list.
            const bool tab =
                k.e.type == GLUI_Internal::EventType::Key && k.e.key == GLUI_Internal::KEY_TAB;
            const bool up = k.e.type == GLUI_Internal::EventType::Special && k.e.key == GLUT_KEY_UP;
            if (tab || up)
                continue;
            // Names both the control and the key, as one failing line stands for many pairs.
            SCOPED_TRACE(std::string(t.name) + ", " + k.name);
            ui.set_focus(t.control);
            // Must come before the state is read: for the button the state is the number of
            // callbacks, so `before` is 0 and one activation makes it 1.
            host.calls.clear();
            const int before = t.state();
            // Keys that do not activate must also come back as unused, not merely have no effect.
            EXPECT_EQ(send(k.e), k.activates);
            EXPECT_EQ(t.state() != before, k.activates);
            if (t.state() != before)
                t.undo();
            // Folding a rollout and opening it again changes the layout, which has to be settled
            // before the next key is sent.
            ui.ensure_layout();
            // Fatal, because every later pair would start from the wrong state and fail for a
            // reason of its own.
            ASSERT_EQ(t.state(), before);
            ASSERT_EQ(ui.focus(), t.control);
        }
    }
    // Opening and closing the list chose nothing.
    EXPECT_EQ(list_var, 1);
}

TEST_F(Focus, ClosingARolloutTakesTheFocusFromTheControlsInIt)
{
    // Chooses the second button, so radio_var is 1, and gives the focus to the group inside the
    // rollout.
    click(radios[1]);
    ASSERT_EQ(ui.focus(), group);
    roll->close();
    ui.ensure_layout();
    EXPECT_EQ(ui.focus(), nullptr);
    // Keys then reach nothing hidden: Down does not move the folded group.
    special(GLUT_KEY_DOWN);
    // The 1 comes from the click. A Down that still reached the group would have made it 2.
    EXPECT_EQ(radio_var, 1);
}

TEST_F(Focus, FocusChangeAsksForARedraw)
{
    // Leaves only what the key causes in the list.
    host.calls.clear();
    key(GLUI_Internal::KEY_TAB);
    EXPECT_GE(host.count(Call::Redisplay), 1);
}

// --- Wheel and side buttons ------------------------------------------------

// The rows of the clicks table in press.h.
TEST(Click, TableOfEvents)
{
    struct Case {
        const char *name;
        Event e;
        bool click;
    };
    // Only a press of one of the three main buttons is a click. The wheel and the side buttons
    // also arrive as button presses, numbered from 3 up, and must not count as one; modifiers
    // change neither answer.
    const Case cases[] = {
        {"left press", Event::press(1, 1, GLUT_LEFT_BUTTON), true},
        {"middle press", Event::press(1, 1, GLUT_MIDDLE_BUTTON), true},
        {"right press", Event::press(1, 1, GLUT_RIGHT_BUTTON), true},
        {"wheel up press", Event::press(1, 1, 3), false},
        {"wheel down press", Event::press(1, 1, 4), false},
        {"wheel tilt left press", Event::press(1, 1, 5), false},
        {"wheel tilt right press", Event::press(1, 1, 6), false},
        {"side button back press", Event::press(1, 1, 7), false},
        {"side button forward press", Event::press(1, 1, 8), false},
        {"Shift+left press", Event::press(1, 1, GLUT_LEFT_BUTTON, kShift), true},
        {"Ctrl+wheel down press", Event::press(1, 1, 4, kCtrl), false},
        {"left release", Event::release(1, 1, GLUT_LEFT_BUTTON), false},
        {"motion", Event::motion(1, 1), false},
        {"Space", Event::key_press(GLUI_Internal::KEY_SPACE), false},
        {"cancel", Event::cancel(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GLUI_Internal::is_click(c.e), c.click);
    }
}

// The rows of the wheel clicks table in press.h.
TEST(WheelClickCount, TableOfEvents)
{
    struct Case {
        const char *name;
        Event e;
        int clicks;
    };
    // Up is +1, down is -1 and everything else 0. GLUT sends a press and a release for each turn
    // of the wheel, so counting the release as well would step twice.
    const Case cases[] = {
        {"wheel up press", Event::press(1, 1, 3), 1},
        {"wheel down press", Event::press(1, 1, 4), -1},
        {"Shift+wheel up press", Event::press(1, 1, 3, kShift), 1},
        {"Ctrl+wheel down press", Event::press(1, 1, 4, kCtrl), -1},
        {"wheel up release", Event::release(1, 1, 3), 0},
        {"wheel down release", Event::release(1, 1, 4), 0},
        {"wheel tilt left press", Event::press(1, 1, 5), 0},
        {"wheel tilt right press", Event::press(1, 1, 6), 0},
        {"side button press", Event::press(1, 1, 7), 0},
        {"left press", Event::press(1, 1, GLUT_LEFT_BUTTON), 0},
        {"right press", Event::press(1, 1, GLUT_RIGHT_BUTTON), 0},
        {"motion", Event::motion(1, 1), 0},
        {"Up key", Event::special(GLUT_KEY_UP), 0},
        {"cancel", Event::cancel(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GLUI_Internal::wheel_clicks(c.e), c.clicks);
    }
}

// The wheel (GLUT buttons 3 and 4, a press and a release a click) and the
// side buttons (5 to 8) over any part of any control: the focus stays where
// it was, no field starts an edit, nothing is pressed, held or opened, and
// nothing changes but a spinner under the wheel, which steps (and calls
// back) as its arrow would.
class WheelClicks : public PanelTest {
protected:
    // Puts one control of nearly every kind on the panel, each with a callback or a state that
    // would give away an unwanted press. The list sits in an open rollout, so both can be reached.
    WheelClicks()
    {
        check = ui.add_checkbox("Check", &check_var, 1, Callbacks::record);
        group = ui.add_radiogroup(&radio_var, 2, Callbacks::record);
        for (const char *n : {"One", "Two"})
            radios.push_back(ui.add_radiobutton_to_group(group, n));
        button = ui.add_button("Button", 3, Callbacks::record);
        roll = ui.add_rollout("Roll", true);
        list = ui.add_listbox_to_panel(roll, "List", &list_var, 4, Callbacks::record);
        list->add_item(0, "Zero");
        list->add_item(1, "One");
        ui.add_column(true);
        spinner = ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &spin_var, 5, Callbacks::record);
        text = ui.add_edittext("Text", GLUI_EDITTEXT_TEXT, &text_var, 6, Callbacks::record);
        pad = ui.add_translation("XY", GLUI_TRANSLATION_XY, xy, 7, Callbacks::record);
        ball = ui.add_rotation("Ball", rot, 8, Callbacks::record);
        fit();
    }

    int check_var = 0;
    int radio_var = 0;
    int list_var = 0;
    float spin_var = 1.0f;
    std::string text_var = "text";
    // An XY translation writes two floats and a rotation a matrix of sixteen, so the arrays must
    // be at least this long.
    float xy[2] = {0, 0};
    float rot[16] = {};
    GLUI_Checkbox *check;
    GLUI_RadioGroup *group;
    std::vector<GLUI_RadioButton *> radios;
    GLUI_Button *button;
    GLUI_Rollout *roll;
    GLUI_Listbox *list;
    GLUI_Spinner *spinner;
    GLUI_EditText *text;
    GLUI_Translation *pad;
    GLUI_Rotation *ball;
};

TEST_F(WheelClicks, NeitherMoveTheFocusNorStartAnEditNorPressAnything)
{
    struct Target {
        const char *name;
        Rect r;
        // False unless a row says otherwise; it is set for the two parts of the spinner.
        bool turns = false;  // the wheel steps it
    };
    // Parts rather than whole controls, because a press on a spinner's field and one on its arrow
    // do different things, and both have to step the same way under the wheel.
    const Target targets[] = {
        {"check box", check->get_rect()},
        {"radio button", radios[1]->get_rect()},
        {"push button", button->get_rect()},
        {"rollout header", roll->header_rect()},
        {"listbox box", list->box_rect()},
        {"spinner field", spinner->field_rect(), true},
        {"spinner arrow", spinner->up_rect(), true},
        {"text field", text->field_rect()},
        {"translation pad", pad->pad_rect()},
        {"arcball", ball->ball_rect()},
    };
    // Three starting points: no focus, focus on a control that does not edit, and focus on a field
    // being edited. The casts give the list one element type, which the loop needs.
    for (GLUI_Control *focused : {static_cast<GLUI_Control *>(nullptr),
                                  static_cast<GLUI_Control *>(button),
                                  static_cast<GLUI_Control *>(text)}) {
        for (const Target &t : targets) {
            // With 3 starting points and 10 targets, the 6 buttons make 180 combinations.
            for (int b = 3; b <= 8; ++b) {
                SCOPED_TRACE(::testing::Message()
                             << "button " << b << " over the " << t.name << ", focus on "
                             << (focused ? focused->get_name() : "nothing"));
                ui.set_focus(focused);
                const bool text_editing = text->editing();  // focused, it edits
                // Moving the focus between rounds may record calls of its own; they are dropped
                // here so that the counts below belong to the wheel or side button alone.
                host.calls.clear();
                const bool turns = t.turns && (b == 3 || b == 4);
                // The press is reported as used only where it steps the spinner. The release is
                // not used anywhere, and between the two no control may hold the pointer.
                EXPECT_EQ(send(Event::press(center_x(t.r), center_y(t.r), b)), turns);
                EXPECT_EQ(ui.capture(), nullptr);
                EXPECT_FALSE(send(Event::release(center_x(t.r), center_y(t.r), b)));
                EXPECT_EQ(ui.focus(), focused);
                EXPECT_FALSE(spinner->editing());
                EXPECT_EQ(text->editing(), text_editing);
                EXPECT_FALSE(list->is_open());
                EXPECT_TRUE(roll->is_open());
                // A held arrow asks for idle calls so that it can repeat; a wheel step is done at
                // once and must leave no repeat running.
                EXPECT_EQ(host.count(Call::WantIdle), 0) << "an arrow is held";
                EXPECT_EQ(callbacks(), turns ? 1 : 0);
                // Button 3 takes 1.0 to 1.1 and button 4, next in the loop, brings it back, so
                // buttons 5 to 8 and the next target find 1.0 again. This holds only as long as 3
                // and 4 are tried in that order.
                EXPECT_EQ(spin_var, t.turns && b == 3 ? 1.1f : 1.0f) << "up, then down again";
                EXPECT_EQ(host.count(Call::OpenPopup), 0);
            }
        }
    }
    EXPECT_EQ(check_var, 0);
    EXPECT_EQ(radio_var, 0);
    EXPECT_EQ(list_var, 0);
    EXPECT_EQ(spin_var, 1.0f);
    EXPECT_EQ(text_var, "text");
    EXPECT_EQ(xy[0], 0.0f);
    EXPECT_EQ(xy[1], 0.0f);
}

// The same clicks during a left-button hold go to the control holding the
// pointer, which ignores them: the hold goes on and ends with the left
// release, the focus where the left press put it.
TEST_F(WheelClicks, DuringALeftHoldGoToTheHolderAndChangeNothing)
{
    const Rect r = button->get_rect();
    press(center_x(r), center_y(r));
    // Without this hold the events below would go to whatever lies under the pointer, which is the
    // case the test before this one covers.
    ASSERT_EQ(ui.capture(), button);
    for (int b = 3; b <= 8; ++b) {
        send(Event::press(center_x(r), center_y(r), b));
        send(Event::release(center_x(r), center_y(r), b));
        // Checked after each pair, so a release of another button that ended the hold is caught at
        // the button that did it.
        EXPECT_EQ(ui.capture(), button) << "button " << b;
    }
    EXPECT_EQ(callbacks(), 0);
    release(center_x(r), center_y(r));
    EXPECT_EQ(ui.capture(), nullptr);
    EXPECT_EQ(ui.focus(), button);
    // The whole hold makes exactly one callback, that of the left release, despite the six other
    // buttons pressed and released meanwhile.
    EXPECT_EQ(host.callback_ids(), std::vector<int>{3});
}

}  // namespace
