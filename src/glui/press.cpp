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
    case EventType::Cancel:
        if (!held)
            return Result::Ignored;
        held = armed = false;
        return Result::Cancelled;
    default:
        return Result::Ignored;
    }
}

DragBehavior::Result DragBehavior::handle(const Event &e, const Rect &r)
{
    switch (e.type) {
    case EventType::Press:
        if (dragging || e.button != GLUT_LEFT_BUTTON || !r.contains(e.x, e.y))
            return Result::Ignored;
        dragging = true;
        x = e.x;
        y = e.y;
        dx = dy = 0;
        mods = e.mods;
        return Result::Started;
    case EventType::Motion:
        if (!dragging)
            return Result::Ignored;
        if (e.x == x && e.y == y)
            return Result::Still;
        dx = e.x - x;
        dy = y - e.y;
        x = e.x;
        y = e.y;
        return Result::Moved;
    case EventType::Release:
        if (!dragging || e.button != GLUT_LEFT_BUTTON)
            return Result::Ignored;
        dragging = false;
        return Result::Ended;
    case EventType::Cancel:
        if (!dragging)
            return Result::Ignored;
        dragging = false;
        return Result::Ended;
    default:
        return Result::Ignored;
    }
}

}  // namespace glui
