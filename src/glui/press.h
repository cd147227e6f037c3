// The pointer behaviours the controls share: a press for buttons, check
// boxes, radio buttons and rollout headers, a drag for the translation
// pads and the arcball, and a hold-to-repeat for the spinner's arrows;
// and the keys that activate a control.
//
// Press:
//
//   event                              held   armed   result
//   left press inside                  yes    yes     consumed
//   motion outside while held          yes    no      shown released
//   motion back inside while held      yes    yes     shown pressed
//   release while armed (inside)       no     no      Fired
//   release while not armed (outside)  no     no      Cancelled
//   cancel while held                  no     no      Cancelled (never fires)
//
// Other buttons are ignored. The window captures the pointer for the
// control between the press and the release. When the window is hidden
// (unmapped, minimised) before the release, the release never arrives: the
// window ends the capture with a Cancel instead, and a release after it is
// nobody's.
#pragma once

#include "glui_internal.h"

#include "event.h"

namespace GLUI_Internal {

struct PressBehavior {
    enum class Result { Ignored, Consumed, Fired, Cancelled };

    bool held = false;
    bool armed = false;

    // Feeds one pointer event for a control occupying `r`.
    Result handle(const Event &e, const Rect &r);
    // Drawn pressed: held with the pointer inside.
    bool shows_pressed() const { return held && armed; }
};

// Drag:
//
//   event                              result
//   left press inside                  Started: remembers the point and the modifiers
//   motion to a new point              Moved: dx, dy since the last point (up is +dy)
//   motion to the same point           Still
//   left release                       Ended
//   cancel                             Ended: the drag stops where it is
//   anything else                      Ignored (a drag in progress still owns the pointer)
struct DragBehavior {
    enum class Result { Ignored, Started, Moved, Still, Ended };

    bool dragging = false;
    int x = 0;  // the last point
    int y = 0;
    int dx = 0;  // the travel of the last Moved, up positive
    int dy = 0;
    Modifiers mods;  // held at the press

    Result handle(const Event &e, const Rect &r);
    // The control's window moved under the pointer: the last point moves
    // by (sx, sy) in the window's pixels, so that the next motion's travel
    // is the pointer's own.
    void shift(int sx, int sy);
};

// Hold to repeat: a part held down (a spinner's arrow) acts again and again,
// paced by the library's idle calls. Times are seconds on the host's clock
// (Host::now()).
//
//   event                                  result
//   left press inside at t                 Started: the caller acts once; held
//   idle before t + delay                  not due
//   idle at or after t + delay, inside     due: the caller acts again; the next is
//                                          due an interval later
//   idle within an interval of the last    not due
//   motion outside while held              Consumed: the repeat pauses, shown released
//   idle while outside                     not due
//   motion back inside at u                Consumed: the next is due at u + interval
//                                          at the earliest, never before t + delay
//   left release, inside or outside        Ended
//   cancel while held (window hidden)      Ended: no release will come
//   other buttons, pressed or released     Ignored: a hold goes on
//   anything before a press                Ignored
//   stop()                                 held no more, nothing due (no release needed)
struct RepeatBehavior {
    enum class Result { Ignored, Started, Consumed, Ended };

    static constexpr double delay = 0.4;      // from the press to the first repeat
    static constexpr double interval = 0.05;  // between repeats

    bool held = false;
    bool over = false;  // the pointer is on the part held
    double pressed_at = 0.0;
    double repeated_at = 0.0;  // the last repeat, or the pointer's return

    // Feeds one pointer event at time `now` for a part occupying `r`.
    Result handle(const Event &e, const Rect &r, double now);
    // An idle call at `now`: whether the action is due again. A true answer
    // counts as the repeat done.
    bool due(double now);
    void stop() { held = over = false; }
    // Drawn pressed: held with the pointer on the part.
    bool shows_pressed() const { return held && over; }
};

// Clicks: the presses that act on a panel. One moves the keyboard focus to
// the control under the pointer (or takes it from every control over none)
// and goes to that control, which may hold the pointer until the release.
// Any other press moves no focus, starts no edit and presses nothing; it
// reaches only a control already holding the pointer (which ignores it), or
// else, for the wheel, scrolls a window smaller than its content (GLUI's
// ensure_layout).
//
//   event                                        a click
//   left press (GLUT button 0)                   yes
//   middle, right press (1, 2)                   yes
//   wheel up or down press (3, 4; each wheel     no
//     click is a press and a release)
//   wheel tilt, side buttons (5 .. 8)            no
//   any of these with modifiers                  as without
//   release, motion, keys, cancel                no
bool is_click(const Event &e);

// Wheel clicks: what a press of a wheel button turns. Each click of the
// wheel is a press and a release; the press alone counts, and it is no
// click (above): it moves no focus. A spinner under it steps as one click
// of its arrow does; nothing else answers it.
//
//   event                                        wheel_clicks
//   wheel up press (GLUT button 3)               +1
//   wheel down press (4)                         -1
//   either with modifiers                        as without (the caller reads them)
//   wheel tilt, side buttons (5 .. 8)            0
//   left, middle, right press (0 .. 2)           0
//   release of any button, motion, keys, cancel  0
int wheel_clicks(const Event &e);

// Activation by key: the keys that act on the focused control as a click
// does. Check boxes, push buttons, rollout headers and listboxes (opening
// or closing the list) take them through activate(); a radio group
// chooses with Up and Down instead.
//
//   event                              activates
//   Space                              yes
//   Enter                              yes
//   Space or Enter with modifiers      yes
//   any other character key            no
//   a special key (arrows, F1 ...)     no, whatever its code
//   pointer events                     no
bool activates(const Event &e);

// The input of a control that acts on a click or on an activation key: a
// pointer event goes to the press behaviour `b` for the control's part `r`
// (and `g`, if any, redraws when the pressed look changes); an activation
// key is Fired at once; any other key is Ignored.
PressBehavior::Result activation(PressBehavior &b, const Event &e, const Rect &r, GLUI *g);

// The same, calling `act` when it fires; says whether the event was used.
template <class Act>
bool activate(PressBehavior &b, const Event &e, const Rect &r, GLUI *g, Act act)
{
    const PressBehavior::Result result = activation(b, e, r, g);
    if (result == PressBehavior::Result::Fired)
        act();
    return result != PressBehavior::Result::Ignored;
}

}  // namespace GLUI_Internal
