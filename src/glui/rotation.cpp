// The arcball rotation control.
#include <GL/glui.h>

#include <algorithm>

#include "arcball.h"
#include "event.h"
#include "look.h"
#include "metrics.h"
#include "press.h"

using glui::Rect;
using glui::Size;

GLUI_Rotation::GLUI_Rotation(GLUI_Parent parent, const char *name, float *live_var, int id,
                             GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      matrix_(live_var, std::array<float, 16>{}),
      arcball_(std::make_unique<glui::Arcball>()),
      drag_(std::make_unique<glui::DragBehavior>())
{
    reset();
    join();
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
    std::array<float, 16> m;
    arcball_->matrix(m.data());
    matrix_.set(m);
}

void GLUI_Rotation::sync_live()
{
    if (dragging())
        return;
    const std::array<float, 16> m = matrix_.variable();
    glui::Quat q;
    if (m == matrix_.get() || !glui::rotation_of_matrix(m.data(), q))
        return;
    // The ball turns on from the program's orientation.
    arcball_->set_orientation(q);
    matrix_.take(m);
    redraw();
}

Size GLUI_Rotation::measure(const glui::Metrics &m, bool) const
{
    return glui::labelled_square_size(m, name_);
}

void GLUI_Rotation::place(const Rect &r, const glui::Metrics &m)
{
    GLUI_Control::place(r, m);
    glui::LabelledSquare shape = glui::labelled_square(r, m, name_);
    parts_ = Parts{shape.square, shape.label};
}

bool GLUI_Rotation::dragging() const
{
    return drag_->dragging;
}

void GLUI_Rotation::window_moved(int dx, int dy)
{
    if (!drag_->dragging)
        return;
    drag_->shift(-dx, -dy);
    arcball_->shift(static_cast<float>(-dx), static_cast<float>(-dy));
}

bool GLUI_Rotation::handle(const glui::Event &e)
{
    using R = glui::DragBehavior::Result;
    switch (drag_->handle(e, parts_.ball)) {
    case R::Started: {
        const Rect &ball = parts_.ball;
        float radius = (float)ball.w / 2.0f;
        arcball_->set_bounds((float)ball.x + radius, (float)ball.y + radius, radius);
        arcball_->begin((float)e.x, (float)e.y);
        redraw();
        return true;
    }
    case R::Moved:
        arcball_->drag((float)e.x, (float)e.y);
        store();
        value_changed();
        return true;
    case R::Still:
        return true;
    case R::Ended:
        arcball_->end();
        redraw();
        return true;
    case R::Ignored:
        break;
    }
    return drag_->dragging;
}

void GLUI_Rotation::draw(glui::Painter &p) const
{
    p.ball(parts_.ball, matrix(), dragging());
    p.text(parts_.label.x, parts_.label.y, name_);
}
