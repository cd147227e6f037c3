// The press behaviour shared by buttons, check boxes, radio buttons and
// rollout headers.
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

}  // namespace glui
