// The pointer behaviours the controls share: a press for buttons, check
// boxes, radio buttons and rollout headers, and a drag for the translation
// pads and the arcball.
//
// Press:
//
//   event                              held   armed   result
//   left press inside                  yes    yes     consumed
//   motion outside while held          yes    no      shown released
//   motion back inside while held      yes    yes     shown pressed
//   release while armed (inside)       no     no      Fired
//   release while not armed (outside)  no     no      Cancelled
//
// Other buttons are ignored. The window captures the pointer for the
// control between the press and the release, so the release always arrives.
#pragma once

#include <GL/glui.h>

#include "event.h"

namespace glui {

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
};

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
PressBehavior::Result activate(PressBehavior &b, const Event &e, const Rect &r, GLUI *g);

}  // namespace glui
