// The translation pads.
#include <GL/glui.h>

#include <algorithm>

#include "event.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "value_rules.h"

using glui::Rect;
using glui::Size;

GLUI_Translation::GLUI_Translation(GLUI *glui, GLUI_Panel *parent, const char *name, int type,
                                   float *live_var, int id, GLUI_CB callback)
    : GLUI_Control(glui, parent, name, id, callback),
      type_(type),
      live_var_(live_var),
      drag_(std::make_unique<glui::DragBehavior>())
{
    if (type_ < GLUI_TRANSLATION_XY || type_ > GLUI_TRANSLATION_Y)
        type_ = GLUI_TRANSLATION_XY;
    for (int i = 0; i < axes(); ++i)
        values_[i] = live_var_ ? live_var_[i] : 0.0f;
}

GLUI_Translation::~GLUI_Translation() = default;

void GLUI_Translation::set_float_val(float v)
{
    values_[0] = v;
    if (live_var_)
        live_var_[0] = v;
}

Size GLUI_Translation::measure(const glui::Metrics &m, bool) const
{
    return glui::labelled_square_size(m, name_);
}

void GLUI_Translation::place(const Rect &r, const glui::Metrics &m)
{
    GLUI_Control::place(r, m);
    pad_ = glui::labelled_square(r, m);
}

bool GLUI_Translation::dragging() const
{
    return drag_->dragging;
}

bool GLUI_Translation::handle(const glui::Event &e)
{
    using R = glui::DragBehavior::Result;
    switch (drag_->handle(e, pad_)) {
    case R::Started:
        press_x_ = drag_->x;
        press_y_ = drag_->y;
        at_press_[0] = values_[0];
        at_press_[1] = values_[1];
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
        return drag_->dragging;
    }
    // From the values at the press and the whole travel since, so that
    // nothing accumulates from motion to motion.
    const int right = drag_->x - press_x_;
    const int up = press_y_ - drag_->y;
    auto move = [this](int axis, int pixels) {
        values_[axis] = glui::nearest_float(
            glui::advanced(glui::decimal_of(at_press_[axis]), speed_, pixels, drag_->mods));
    };
    switch (type_) {
    case GLUI_TRANSLATION_XY:
        move(0, right);
        move(1, up);
        break;
    case GLUI_TRANSLATION_X: move(0, right); break;
    default: move(0, up); break;  // Z and Y move with vertical travel
    }
    if (live_var_)
        for (int i = 0; i < axes(); ++i)
            live_var_[i] = values_[i];
    value_changed();
    return true;
}

void GLUI_Translation::draw(glui::Painter &p) const
{
    const glui::Metrics &m = p.metrics();
    p.fill(pad_, dragging() ? glui::look::active : glui::look::ground);
    p.bevel(pad_, !dragging());
    int a = pad_.w / 5;  // arrow size
    int cx = pad_.x + pad_.w / 2, cy = pad_.y + pad_.h / 2;
    using D = glui::Painter::Dir;
    bool horizontal = type_ == GLUI_TRANSLATION_XY || type_ == GLUI_TRANSLATION_X;
    bool vertical = type_ != GLUI_TRANSLATION_X;
    if (vertical) {
        p.arrow(Rect{cx - a / 2, pad_.y + 4, a, a}, D::Up);
        p.arrow(Rect{cx - a / 2, pad_.y + pad_.h - 4 - a, a, a}, D::Down);
        p.line(cx, pad_.y + 4 + a, cx, pad_.y + pad_.h - 5 - a, glui::look::shadow);
    }
    if (horizontal) {
        p.arrow(Rect{pad_.x + 4, cy - a / 2, a, a}, D::Left);
        p.arrow(Rect{pad_.x + pad_.w - 4 - a, cy - a / 2, a, a}, D::Right);
        p.line(pad_.x + 4 + a, cy, pad_.x + pad_.w - 5 - a, cy, glui::look::shadow);
    }
    int tw = m.text_width(name_);
    p.text(rect_.x + (rect_.w - tw) / 2, pad_.y + pad_.h + glui::look::gap, name_);
}
