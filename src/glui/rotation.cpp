// The arcball rotation control.
#include <GL/glui.h>

#include <algorithm>
#include <cstring>

#include "arcball.h"
#include "event.h"
#include "look.h"
#include "metrics.h"

using glui::Rect;
using glui::Size;

GLUI_Rotation::GLUI_Rotation(GLUI *glui, GLUI_Panel *parent, const char *name, float *live_var,
                             int id, GLUI_CB callback)
    : GLUI_Control(glui, parent, name, id, callback),
      live_var_(live_var),
      arcball_(std::make_unique<glui::Arcball>())
{
    reset();
}

GLUI_Rotation::~GLUI_Rotation() = default;

void GLUI_Rotation::reset()
{
    arcball_->reset();
    store();
    redraw();
}

void GLUI_Rotation::store()
{
    arcball_->matrix(matrix_);
    if (live_var_)
        std::memcpy(live_var_, matrix_, sizeof matrix_);
}

Size GLUI_Rotation::measure(const glui::Metrics &m, bool) const
{
    int side = 4 * m.line_height();
    return Size{std::max(side, m.text_width(name_) + 2), side + glui::look::gap + m.line_height()};
}

void GLUI_Rotation::place(const Rect &r, const glui::Metrics &m)
{
    GLUI_Control::place(r, m);
    int side = 4 * m.line_height();
    ball_ = Rect{r.x + (r.w - side) / 2, r.y, side, side};
}

bool GLUI_Rotation::handle(const glui::Event &e)
{
    switch (e.type) {
    case glui::EventType::Press: {
        if (dragging_ || e.button != GLUT_LEFT_BUTTON || !ball_.contains(e.x, e.y))
            return dragging_;
        dragging_ = true;
        last_x_ = e.x;
        last_y_ = e.y;
        float radius = (float)ball_.w / 2.0f;
        arcball_->set_bounds((float)ball_.x + radius, (float)ball_.y + radius, radius);
        arcball_->begin((float)e.x, (float)e.y);
        redraw();
        return true;
    }
    case glui::EventType::Motion:
        if (!dragging_)
            return false;
        if (e.x == last_x_ && e.y == last_y_)
            return true;
        last_x_ = e.x;
        last_y_ = e.y;
        arcball_->drag((float)e.x, (float)e.y);
        store();
        value_changed();
        return true;
    case glui::EventType::Release:
        if (!dragging_)
            return false;
        dragging_ = false;
        arcball_->end();
        redraw();
        return true;
    default:
        return false;
    }
}

void GLUI_Rotation::draw(glui::Painter &p) const
{
    const glui::Metrics &m = p.metrics();
    p.ball(ball_, matrix_, dragging_);
    int tw = m.text_width(name_);
    p.text(rect_.x + (rect_.w - tw) / 2, ball_.y + ball_.h + glui::look::gap, name_);
}
