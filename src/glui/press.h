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
//   cancel while held                  no     no      Cancelled (never fires)
//
// Other buttons are ignored. The window captures the pointer for the
// control between the press and the release. When the window is hidden
// (unmapped, minimised) before the release, the release never arrives: the
// window ends the capture with a Cancel instead, and a release after it is
// nobody's.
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
};

}  // namespace glui
