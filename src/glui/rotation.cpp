// The arcball rotation control.
#include "glui_internal.h"

#include <algorithm>
#include <cmath>

#include "arcball.h"
#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "press.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_Rotation::Parts {
    GLUI_Rect ball;
    GLUI_Rect label;
};

GLUI_Rotation::GLUI_Rotation(GLUI_Parent parent, const char *name, float *live_var, int id,
                             GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      matrix_(std::make_unique<GLUI_Internal::LiveValue<std::array<float, 16>>>(
          live_var, std::array<float, 16>{})),
      arcball_(std::make_unique<GLUI_Internal::Arcball>()),
      drag_(std::make_unique<GLUI_Internal::DragBehavior>()),
      spin_(std::make_unique<GLUI_Internal::Spin>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
    reset();
    join();
}

// Defined here, where the types owned through the unique_ptr members are complete, as deleting
// them requires.
GLUI_Rotation::~GLUI_Rotation() = default;

const float *GLUI_Rotation::matrix() const
{
    return matrix_->get().data();
}

GLUI_Rect GLUI_Rotation::ball_rect() const
{
    return parts_->ball;
}

// Unlike a drag or a spin step, this does not call value_changed().
void GLUI_Rotation::reset()
{
    stop_spin();
    arcball_->reset();
    store();
    redraw();
}

void GLUI_Rotation::set_spin(float damping)
{
    // NaN and infinities count as 0, since clamp would pass a NaN through. 1.7 becomes 1 and -0.2
    // becomes 0, which also ends a spin under way.
    damping_ = std::isfinite(damping) ? std::clamp(damping, 0.0f, 1.0f) : 0.0f;
    if (damping_ == 0.0f)
        stop_spin();
}

bool GLUI_Rotation::spinning() const
{
    return spin_->spinning();
}

void GLUI_Rotation::stop_spin()
{
    spin_->stop();
    if (glui)
        glui->idle_for(this, false);
}

// Each step of a spin turns the ball by the spin's turn since the last one
// and reports it as a drag's motion does.
void GLUI_Rotation::idle()
{
    const double now = glui->host().now();
    // Not due can mean too early or already over; only the second gives up the idle calls.
    if (!spin_->due(now)) {
        if (!spin_->spinning())
            glui->idle_for(this, false);
        return;
    }
    // Quaternion products do not commute: with the operands swapped the ball would turn about
    // another axis.
    arcball_->set_orientation(spin_->step(now) * arcball_->orientation());
    store();
    redraw();
    if (!spin_->spinning())
        glui->idle_for(this, false);
    value_changed();
}

void GLUI_Rotation::get_float_array_val(float *values) const
{
    if (values)
        std::copy(matrix_->get().begin(), matrix_->get().end(), values);
}

void GLUI_Rotation::set_float_array_val(const float *values)
{
    if (!values)
        return;
    std::array<float, 16> m;
    std::copy(values, values + 16, m.begin());
    // take_matrix() both checks and adopts the matrix; set() follows only for one it accepted.
    if (take_matrix(m))
        matrix_->set(m);
}

bool GLUI_Rotation::take_matrix(const std::array<float, 16> &m)
{
    GLUI_Internal::Quat q;
    // Tested before anything changes, so a matrix that yields no rotation leaves the spin, the
    // ball and the kept matrix as they were.
    if (!GLUI_Internal::rotation_of_matrix(m.data(), q))
        return false;
    stop_spin();
    // The ball turns on from the program's orientation.
    arcball_->set_orientation(q);
    // Keeps `m` itself, not a matrix rebuilt from `q`: rounding could make that differ from the
    // variable, and sync_live() would then take it again and again.
    matrix_->take(m);
    redraw();
    return true;
}

// Copies the ball's orientation into the live matrix. It must follow each turn of the arcball, or
// matrix() and the drawing would lag behind it.
void GLUI_Rotation::store()
{
    std::array<float, 16> m;
    arcball_->matrix(m.data());
    matrix_->set(m);
}

void GLUI_Rotation::sync_live()
{
    // During a drag the arcball decides the orientation; the variable is looked at again once the
    // drag has ended.
    if (dragging())
        return;
    const std::array<float, 16> m = matrix_->variable();
    if (m != matrix_->get())
        take_matrix(m);
}

Size GLUI_Rotation::measure(const GLUI_Internal::Metrics &m, bool) const
{
    return GLUI_Internal::labelled_square_size(m, name_, label_metrics(m));
}

void GLUI_Rotation::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    GLUI_Internal::LabelledSquare shape =
        GLUI_Internal::labelled_square(r, m, name_, label_metrics(m));
    *parts_ = Parts{shape.square, shape.label};
}

bool GLUI_Rotation::dragging() const
{
    return drag_->dragging;
}

void GLUI_Rotation::window_moved(int dx, int dy)
{
    if (!drag_->dragging)
        return;
    // Under a still pointer, a window moving 10 right turns x = 50 into x = 40, hence the minus
    // signs. The drag and the arcball each remember a point, so both must shift or the ball would
    // jump at the next motion.
    drag_->shift(-dx, -dy);
    arcball_->shift(static_cast<float>(-dx), static_cast<float>(-dy));
}

bool GLUI_Rotation::handle(const GLUI_Internal::Event &e)
{
    using R = GLUI_Internal::DragBehavior::Result;
    switch (drag_->handle(e, parts_->ball)) {
    case R::Started: {
        stop_spin();  // a press stops the ball
        const Rect &ball = parts_->ball;
        float radius = (float)ball.w / 2.0f;
        // The bounds are set at each press, before begin(), so the arcball works with the ball's
        // present place after any new layout.
        arcball_->set_bounds((float)ball.x + radius, (float)ball.y + radius, radius);
        arcball_->begin((float)e.x, (float)e.y);
        // The spin is fed the orientation and time here and at each move, ready for start() at the
        // release.
        spin_->track(arcball_->orientation(), glui->host().now());
        redraw();
        return true;
    }
    case R::Moved:
        arcball_->drag((float)e.x, (float)e.y);
        spin_->track(arcball_->orientation(), glui->host().now());
        store();
        value_changed();
        return true;
    // Used up without a report: nothing turned, so neither the matrix nor the program needs to
    // hear of it.
    case R::Still:
        return true;
    case R::Ended:
        arcball_->end();
        // Let go while moving, it spins on; a capture cancelled does not.
        if (e.type == GLUI_Internal::EventType::Release && damping_ > 0.0f &&
            spin_->start(glui->host().now(), damping_))
            glui->idle_for(this, true);
        else
            spin_->stop();
        redraw();
        return true;
    case R::Ignored:
        break;
    }
    // An event the drag ignores, such as a right press, is still claimed while the drag holds the
    // pointer.
    return drag_->dragging;
}

void GLUI_Rotation::draw(GLUI_Internal::Painter &p) const
{
    p.ball(parts_->ball, matrix(), dragging());
    p.text(parts_->label.x, parts_->label.y, name_, GLUI_Internal::look::text, label_font());
}
