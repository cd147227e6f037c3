// The translation pads.
#include "glui_internal.h"

#include <algorithm>
#include <cmath>

#include "event.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "value_rules.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_Translation::Parts {
    GLUI_Rect pad;
    GLUI_Rect label;
    // The arrows for the axes the pad moves, and the shafts between them
    // (one pixel wide or high); empty for an axis it does not.
    GLUI_Rect up, down, left, right;
    GLUI_Rect vertical, horizontal;
};

// The live variable is read as an array: slot i follows live_var + i, so the program must supply
// axes() floats in a row, x before y for an XY pad. Without one, both slots keep the values made
// in the initialiser list.
GLUI_Translation::GLUI_Translation(GLUI_Parent parent, const char *name, int type,
                                   float *live_var, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      type_(type),
      values_{std::make_unique<GLUI_Internal::LiveValue<float>>(),
              std::make_unique<GLUI_Internal::LiveValue<float>>()},
      drag_(std::make_unique<GLUI_Internal::DragBehavior>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
    // The range test relies on XY being the lowest of the type constants and Y the highest. It
    // comes before the loop, so that no slot is bound for a type the pad does not keep.
    if (type_ < GLUI_TRANSLATION_XY || type_ > GLUI_TRANSLATION_Y)
        type_ = GLUI_TRANSLATION_XY;
    if (live_var)
        for (int i = 0; i < axes(); ++i)
            *values_[i] = GLUI_Internal::LiveValue<float>(live_var + i);
    join();
}

GLUI_Translation::~GLUI_Translation() = default;

// Gives the first slot, which is x on an XY pad and the one axis on any other.
float GLUI_Translation::get_float_val() const
{
    return values_[0]->get();
}

GLUI_Rect GLUI_Translation::pad_rect() const
{
    return parts_->pad;
}

void GLUI_Translation::set_float_val(float v)
{
    // A NaN or an infinity is dropped before it reaches the slot, so the old value stays.
    if (!std::isfinite(v))
        return;
    values_[0]->set(v);
    redraw();
}

int GLUI_Translation::get_int_val() const
{
    const float v = values_[0]->get();
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A NaN, an infinity or a
    // magnitude too large for the comparison gives 0, which keeps the cast within a 32-bit int.
    return std::fabs(v) < 2147483520.0f ? static_cast<int>(std::lround(v)) : 0;
}

// An XY pad keeps x then y; a pad of one axis keeps its value first.
int GLUI_Translation::slot_of(int type) const
{
    // The -1 marks an axis the pad does not keep: the getters turn it into 0 and set_axis()
    // ignores the call. A Z pad finds Z in slot 0, while an XY pad has no slot for it.
    if (type_ == GLUI_TRANSLATION_XY)
        return type == GLUI_TRANSLATION_X ? 0 : type == GLUI_TRANSLATION_Y ? 1 : -1;
    return type == type_ ? 0 : -1;
}

float GLUI_Translation::get_x() const
{
    const int i = slot_of(GLUI_TRANSLATION_X);
    return i < 0 ? 0.0f : values_[i]->get();
}

float GLUI_Translation::get_y() const
{
    const int i = slot_of(GLUI_TRANSLATION_Y);
    return i < 0 ? 0.0f : values_[i]->get();
}

float GLUI_Translation::get_z() const
{
    const int i = slot_of(GLUI_TRANSLATION_Z);
    return i < 0 ? 0.0f : values_[i]->get();
}

// Shared by set_x(), set_y() and set_z(). It redraws but does not call value_changed(), which
// handle() calls when a drag moves the pad.
void GLUI_Translation::set_axis(int type, float v)
{
    const int i = slot_of(type);
    if (i < 0 || !std::isfinite(v))
        return;
    values_[i]->set(v);
    redraw();
}

void GLUI_Translation::set_x(float x)
{
    set_axis(GLUI_TRANSLATION_X, x);
}

void GLUI_Translation::set_y(float y)
{
    set_axis(GLUI_TRANSLATION_Y, y);
}

void GLUI_Translation::set_z(float z)
{
    set_axis(GLUI_TRANSLATION_Z, z);
}

void GLUI_Translation::get_float_array_val(float *values) const
{
    if (!values)
        return;
    for (int i = 0; i < axes(); ++i)
        values[i] = values_[i]->get();
}

void GLUI_Translation::set_float_array_val(const float *values)
{
    if (!values)
        return;
    // Each value is judged by itself: with a NaN for x and 2 for y, x stays as it was and y
    // becomes 2. The array must hold axes() floats.
    for (int i = 0; i < axes(); ++i)
        if (std::isfinite(values[i]))
            values_[i]->set(values[i]);
    redraw();
}

void GLUI_Translation::sync_live()
{
    // A drag works from the values recorded at the press, so a number taken from the variable now
    // would be overwritten at the next motion.
    if (dragging())
        return;
    bool changed = false;
    for (int i = 0; i < axes(); ++i) {
        const float v = values_[i]->variable();
        // Redrawing waits for a real difference. A variable that holds a NaN or an infinity is
        // passed over, and the last finite value stays.
        if (std::isfinite(v) && v != values_[i]->get()) {
            values_[i]->take(v);
            changed = true;
        }
    }
    if (changed)
        redraw();
}

Size GLUI_Translation::measure(const GLUI_Internal::Metrics &m, bool) const
{
    // Uses the same name and label metrics as place() does, so that the size asked for suits the
    // square and label laid out later.
    return GLUI_Internal::labelled_square_size(m, name_, label_metrics(m));
}

void GLUI_Translation::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    GLUI_Internal::LabelledSquare shape =
        GLUI_Internal::labelled_square(r, m, name_, label_metrics(m));
    const Rect pad = shape.square;
    // The empty rectangles follow the order of the fields in Parts. Those of an axis the pad does
    // not move stay empty, and draw() skips them by the same moves_up() and moves_x() tests.
    Parts parts{pad, shape.label, {}, {}, {}, {}, {}, {}};
    // Arrows at the ends of each axis the pad moves, a shaft between them.
    const int a = pad.w / GLUI_Internal::look::pad_arrow_fraction,
              in = GLUI_Internal::look::pad_arrow_inset;
    const int cx = pad.x + pad.w / 2, cy = pad.y + pad.h / 2;
    if (moves_up()) {
        parts.up = Rect{cx - a / 2, pad.y + in, a, a};
        parts.down = Rect{cx - a / 2, pad.y + pad.h - in - a, a, a};
        // The shaft fills the gap between the arrows. With the pad at y 0 and 60 high, a = 10 and
        // in = 2, the up arrow starts at 2, the down arrow at 48, and the shaft runs from 12 for
        // 36 pixels.
        parts.vertical = Rect{cx, parts.up.y + a, 1, parts.down.y - parts.up.y - a};
    }
    if (moves_x()) {
        parts.left = Rect{pad.x + in, cy - a / 2, a, a};
        parts.right = Rect{pad.x + pad.w - in - a, cy - a / 2, a, a};
        parts.horizontal = Rect{parts.left.x + a, cy, parts.right.x - parts.left.x - a, 1};
    }
    *parts_ = parts;
}

bool GLUI_Translation::dragging() const
{
    return drag_->dragging;
}

void GLUI_Translation::window_moved(int dx, int dy)
{
    if (!drag_->dragging)
        return;
    // The drag's position and the press point shift together, so the travel between them is
    // unchanged. With the press at 40, the pointer at 55 and dx = 10, they become 30 and 45, still
    // 15 apart.
    drag_->shift(-dx, -dy);
    press_x_ -= dx;
    press_y_ -= dy;
}

bool GLUI_Translation::handle(const GLUI_Internal::Event &e)
{
    using R = GLUI_Internal::DragBehavior::Result;
    switch (drag_->handle(e, parts_->pad)) {
    case R::Started:
        press_x_ = drag_->x;
        press_y_ = drag_->y;
        // Both slots exist whatever the type, so both can be recorded without a test.
        at_press_[0] = values_[0]->get();
        at_press_[1] = values_[1]->get();
        redraw();
        return true;
    case R::Ended:
        redraw();
        return true;
    case R::Still:
        return true;
    case R::Moved:
        break;
    case R::Ignored:
        // While a drag is under way, even events it has no use for are claimed.
        return drag_->dragging;
    }
    // From the values at the press and the whole travel since, so that
    // nothing accumulates from motion to motion.
    const int right = drag_->x - press_x_;
    // Window y grows downward, so the subtraction is reversed: a press at 100 and a pointer at 90
    // give 10 up.
    const int up = press_y_ - drag_->y;
    // From 1.5 at the press, a speed of 0.1 and 10 pixels give 2.5 with no modifier held. The
    // modifier's factor applies to the whole travel, not just the latest motion, and
    // nearest_float() saturates a result beyond the float range.
    auto move = [this](int axis, int pixels) {
        values_[axis]->set(GLUI_Internal::nearest_float(GLUI_Internal::advanced(
            GLUI_Internal::decimal_of(at_press_[axis]), speed_, pixels, drag_->mods)));
    };
    switch (type_) {
    case GLUI_TRANSLATION_XY:
        move(0, right);
        move(1, up);
        break;
    case GLUI_TRANSLATION_X: move(0, right); break;
    default: move(0, up); break;  // Z and Y move with vertical travel
    }
    // Called after the slots are set, so that whatever it leads to reads the new values.
    value_changed();
    return true;
}

void GLUI_Translation::draw(GLUI_Internal::Painter &p) const
{
    const Parts &at = *parts_;
    // Fill and bevel both depend on dragging(), which is why handle() redraws when a drag starts
    // and when it ends.
    p.fill(at.pad, dragging() ? GLUI_Internal::look::active : GLUI_Internal::look::ground);
    p.bevel(at.pad, !dragging());
    using D = GLUI_Internal::Painter::Dir;
    if (moves_up()) {
        p.arrow(at.up, D::Up);
        p.arrow(at.down, D::Down);
        const Rect &v = at.vertical;
        // The last row is y + h - 1: a shaft from 12, 36 high, ends at 47, just above an arrow at
        // 48.
        p.line(v.x, v.y, v.x, v.y + v.h - 1, GLUI_Internal::look::shadow);
    }
    if (moves_x()) {
        p.arrow(at.left, D::Left);
        p.arrow(at.right, D::Right);
        const Rect &h = at.horizontal;
        p.line(h.x, h.y, h.x + h.w - 1, h.y, GLUI_Internal::look::shadow);
    }
    p.text(at.label.x, at.label.y, name_, GLUI_Internal::look::text, label_font());
}
