/*
 * Turns raw pointer events into the few results a control acts on: a press that may fire, a drag
 * measured in steps, and a hold that repeats with time. Each behaviour starts on a left press
 * inside the caller's rectangle and ignores motion, release and cancel until then, so it can be
 * fed events freely. What must last between events is kept in the behaviour itself. Timing comes
 * in as an argument, so due() depends only on the stored times and the clock value passed to it.
 */
#include "press.h"

#include <GL/glut.h>

namespace GLUI_Internal {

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
        // The release's own position decides, not the last motion's: a pointer let go outside
        // cancels even if no motion came first.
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
        // dx and dy keep their old values here, so they are meaningful only after Moved.
        if (e.x == x && e.y == y)
            return Result::Still;
        // Taken before x and y are overwritten. From (10, 20) to (13, 15) gives dx = 3, dy = 5.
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

RepeatBehavior::Result RepeatBehavior::handle(const Event &e, const Rect &r, double now)
{
    switch (e.type) {
    case EventType::Press:
        if (held || e.button != GLUT_LEFT_BUTTON || !r.contains(e.x, e.y))
            return Result::Ignored;
        held = over = true;
        pressed_at = repeated_at = now;
        return Result::Started;
    case EventType::Motion: {
        if (!held)
            return Result::Ignored;
        const bool inside = r.contains(e.x, e.y);
        // Only a return restarts the interval; restarting it on motion inside would let a
        // jittering pointer hold off the repeat.
        if (inside && !over)
            repeated_at = now;
        over = inside;
        return Result::Consumed;
    }
    case EventType::Release:
        if (!held || e.button != GLUT_LEFT_BUTTON)
            return Result::Ignored;
        stop();
        return Result::Ended;
    case EventType::Cancel:
        if (!held)
            return Result::Ignored;
        stop();
        return Result::Ended;
    default:
        return Result::Ignored;
    }
}

bool RepeatBehavior::due(double now)
{
    if (!held || !over || now - pressed_at < delay || now - repeated_at < interval)
        return false;
    // Set to now rather than advanced by one interval, so a late idle call yields one repeat and
    // no burst to catch up.
    repeated_at = now;
    return true;
}

bool is_click(const Event &e)
{
    return e.type == EventType::Press &&
           (e.button == GLUT_LEFT_BUTTON || e.button == GLUT_MIDDLE_BUTTON ||
            e.button == GLUT_RIGHT_BUTTON);
}

int wheel_clicks(const Event &e)
{
    if (e.type != EventType::Press)
        return 0;
    return e.button == 3 ? 1 : e.button == 4 ? -1 : 0;
}

bool activates(const Event &e)
{
    return e.type == EventType::Key && (e.key == KEY_SPACE || e.key == KEY_ENTER);
}

PressBehavior::Result activation(PressBehavior &b, const Event &e, const Rect &r, GLUI *g)
{
    // Keys never reach `b`, so a press in progress stays held while a key fires.
    if (e.type == EventType::Key || e.type == EventType::Special)
        return activates(e) ? PressBehavior::Result::Fired : PressBehavior::Result::Ignored;
    const bool before = b.shows_pressed();
    const PressBehavior::Result result = b.handle(e, r);
    if (g && b.shows_pressed() != before)
        g->request_redraw();
    return result;
}

}  // namespace GLUI_Internal

namespace GLUI_Internal {

void DragBehavior::shift(int sx, int sy)
{
    x += sx;
    y += sy;
}

}  // namespace GLUI_Internal
