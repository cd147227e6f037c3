#include "press.h"

#include <GL/glut.h>

namespace glui {

PressBehavior::Result PressBehavior::handle(const Event &e, const Rect &r)
{
    switch (e.type) {
    case EventType::Press:
        if (e.button != GLUT_LEFT_BUTTON || !r.contains(e.x, e.y))
            return Result::Ignored;
        held = armed = true;
        return Result::Consumed;
    case EventType::Motion:
        if (!held)
            return Result::Ignored;
        armed = r.contains(e.x, e.y);
        return Result::Consumed;
    case EventType::Release: {
        if (!held || e.button != GLUT_LEFT_BUTTON)
            return Result::Ignored;
        bool fire = r.contains(e.x, e.y);
        held = armed = false;
        return fire ? Result::Fired : Result::Cancelled;
    }
    default:
        return Result::Ignored;
    }
}

}  // namespace glui
