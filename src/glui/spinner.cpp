// The spinner: a number field with up and down arrows.
#include "glui_internal.h"

#include <algorithm>
#include <cmath>

#include "event.h"
#include "field_keys.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "number_entry.h"
#include "press.h"
#include "text_field.h"
#include "value_rules.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

namespace {

// Pointer travel (pixels) past which a press on an arrow becomes a drag.
constexpr int drag_threshold = 3;

// The spinner's value in its live variable: an int or a float.
GLUI_Internal::LiveValue<double> bind(int data_type, void *live_var)
{
    if (data_type == GLUI_SPINNER_INT)
        return GLUI_Internal::LiveValue<double>(static_cast<int *>(live_var));
    return GLUI_Internal::LiveValue<double>(static_cast<float *>(live_var));
}

}  // namespace

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_Spinner::Parts {
    GLUI_Rect label;
    GLUI_Rect field;
    GLUI_Rect text;  // inside the field: what the text, selection and caret may cover
    int text_y = 0;  // the top of the text line (label and field alike)
    GLUI_Rect up, down;
    GLUI_Rect up_arrow, down_arrow;
};

GLUI_Spinner::GLUI_Spinner(GLUI_Parent parent, const char *name, int data_type, void *live_var,
                           int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      data_type_(data_type == GLUI_SPINNER_INT ? GLUI_SPINNER_INT : GLUI_SPINNER_FLOAT),
      stepping_(std::make_unique<GLUI_Internal::Stepping>(data_type_ == GLUI_SPINNER_INT
                                                     ? GLUI_Internal::kIntStepping
                                                     : GLUI_Internal::kFloatStepping)),
      field_(std::make_unique<GLUI_Internal::TextField>(
          max_text, GLUI_Internal::TextField::Kind::number)),
      entry_(std::make_unique<GLUI_Internal::NumberEntry>(
          data_type_ == GLUI_SPINNER_INT, bind(data_type_, live_var), *field_, max_text)),
      repeat_(std::make_unique<GLUI_Internal::RepeatBehavior>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
    field_->attach(&glui->host(), [this] {
        field_->follow_caret(glui->metrics(), parts_->text.w);
        redraw();
    });
    join();
}

GLUI_Spinner::GLUI_Spinner(GLUI_Parent parent, const char *name, int *live_var, int id,
                           GLUI_CB callback)
    : GLUI_Spinner(parent, name, GLUI_SPINNER_INT, live_var, id, callback)
{
}

GLUI_Spinner::GLUI_Spinner(GLUI_Parent parent, const char *name, float *live_var, int id,
                           GLUI_CB callback)
    : GLUI_Spinner(parent, name, GLUI_SPINNER_FLOAT, live_var, id, callback)
{
}

GLUI_Spinner::~GLUI_Spinner() = default;

float GLUI_Spinner::get_float_val() const
{
    return entry_->value();
}

GLUI_Rect GLUI_Spinner::field_rect() const
{
    return parts_->field;
}

GLUI_Rect GLUI_Spinner::up_rect() const
{
    return parts_->up;
}

GLUI_Rect GLUI_Spinner::down_rect() const
{
    return parts_->down;
}

GLUI_Rect GLUI_Spinner::arrow_rect(Arrow a) const
{
    return a == Arrow::Up ? parts_->up : parts_->down;
}

void GLUI_Spinner::set_float_limits(float low, float high, int limit_type)
{
    entry_->set_limits(low, high, limit_type);
    redraw();
}

void GLUI_Spinner::set_int_limits(int low, int high, int limit_type)
{
    entry_->set_limits(low, high, limit_type);
    redraw();
}

void GLUI_Spinner::set_float_val(float v)
{
    if (entry_->set_value(v))
        redraw();
}

void GLUI_Spinner::sync_live()
{
    if (entry_->follow())
        redraw();
}

bool GLUI_Spinner::editing() const
{
    return field_->editing();
}

bool GLUI_Spinner::key_refused() const
{
    return field_->key_refused();
}

const GLUI_Internal::Stepping &GLUI_Spinner::stepping() const
{
    return *stepping_;
}

void GLUI_Spinner::set_speed(float speed)
{
    if (!std::isfinite(speed) || !(speed > 0.0f))
        return;
    speed_ = speed;
    *stepping_ =
        GLUI_Internal::at_speed(data_type_ == GLUI_SPINNER_INT ? GLUI_Internal::kIntStepping
                                                               : GLUI_Internal::kFloatStepping,
                                speed);
}

int GLUI_Spinner::get_int_val() const
{
    return entry_->int_value();
}

void GLUI_Spinner::set_int_val(int v)
{
    if (entry_->set_value(v))
        redraw();
}

const char *GLUI_Spinner::get_text() const
{
    // The field holds the value's text whenever it is not being edited.
    return field_->text().c_str();
}

void GLUI_Spinner::set_text(const char *text)
{
    if (entry_->set_text(text))
        redraw();
}

void GLUI_Spinner::set_number_from_user(double number)
{
    const bool changed = entry_->take(number);
    entry_->show(field_->editing());
    if (changed) {
        redraw();
        value_changed();
    }
}

// --- Typed entry --------------------------------------------------------

void GLUI_Spinner::start_editing(bool select_all)
{
    field_->begin(entry_->text(), select_all);
    redraw();
}

void GLUI_Spinner::commit()
{
    if (!field_->editing())
        return;
    const bool changed = entry_->commit();
    redraw();
    if (changed)
        value_changed();
}

void GLUI_Spinner::abandon()
{
    field_->restart(entry_->text());
    redraw();
}

void GLUI_Spinner::focus_changed(bool gained, bool by_keyboard)
{
    if (gained) {
        start_editing(by_keyboard);
    } else {
        commit();
        field_->end();
        entry_->show(false);
    }
    GLUI_Control::focus_changed(gained, by_keyboard);
}

bool GLUI_Spinner::handle_key(const GLUI_Internal::Event &e)
{
    if (!field_->editing())
        start_editing(false);
    bool look_changed = false;
    using K = GLUI_Internal::TextField::Key;
    switch (field_->key(e, &look_changed)) {
    case K::Ends: {
        const GLUI_Internal::FieldEnd end = *GLUI_Internal::field_end(e);
        if (end.act == GLUI_Internal::FieldEnd::Act::commit)
            commit();
        else
            abandon();
        return end.used;
    }
    case K::Used:
        if (look_changed)
            redraw();
        return true;
    case K::Ignored: break;
    }
    if (e.type == GLUI_Internal::EventType::Special &&
        (e.key == GLUT_KEY_UP || e.key == GLUT_KEY_DOWN)) {
        commit();
        step(e.key == GLUT_KEY_UP ? 1 : -1, e.mods.shift, e.mods.ctrl);
        return true;
    }
    if (look_changed)
        redraw();
    return false;
}

// --- Arrows ---------------------------------------------------------------
//
// A press on an arrow steps once and holds it: the hold-to-repeat behaviour
// (press.h) repeats the step, pausing while the pointer is off the arrow.
// Vertical travel of drag_threshold pixels or more makes the hold a drag:
// from then on the value is the one at the press plus the travel, and
// nothing repeats. A left release (or a cancel, or end_hold) ends the
// hold and the value stays; another button or a wheel click during it
// changes nothing.

bool GLUI_Spinner::shows_held(Arrow a) const
{
    return held_ == a && (dragged_ || repeat_->over);
}

void GLUI_Spinner::step(int direction, bool shift, bool ctrl)
{
    set_number_from_user(GLUI_Internal::stepped(
        entry_->number(), direction, GLUI_Internal::Modifiers{shift, ctrl, false}, entry_->limits(),
        stepping()));
}

void GLUI_Spinner::step_held()
{
    step(held_ == Arrow::Up ? 1 : -1, shift_, ctrl_);
    number_at_press_ = entry_->number();
}

bool GLUI_Spinner::handle_arrow(const GLUI_Internal::Event &e)
{
    using R = GLUI_Internal::RepeatBehavior::Result;
    const double now = glui->host().now();
    switch (e.type) {
    case GLUI_Internal::EventType::Press: {
        Arrow a = parts_->up.contains(e.x, e.y)     ? Arrow::Up
                  : parts_->down.contains(e.x, e.y) ? Arrow::Down
                                                   : Arrow::None;
        if (a == Arrow::None || repeat_->handle(e, arrow_rect(a), now) != R::Started)
            return false;
        commit();
        held_ = a;
        dragged_ = false;
        press_y_ = e.y;
        shift_ = e.mods.shift;
        ctrl_ = e.mods.ctrl;
        glui->want_idle(true);
        step_held();
        redraw();
        return true;
    }
    case GLUI_Internal::EventType::Motion: {
        int up = press_y_ - e.y;
        if (!dragged_ && std::abs(up) < drag_threshold) {
            bool was_over = repeat_->over;
            repeat_->handle(e, arrow_rect(held_), now);
            if (repeat_->over != was_over)
                redraw();
            return true;
        }
        if (!dragged_)
            redraw();
        dragged_ = true;
        set_number_from_user(GLUI_Internal::dragged(
            number_at_press_, up, GLUI_Internal::Modifiers{shift_, ctrl_}, entry_->limits(),
            stepping()));
        return true;
    }
    case GLUI_Internal::EventType::Release:
        if (repeat_->handle(e, arrow_rect(held_), now) == R::Ended)
            end_hold();
        return true;
    case GLUI_Internal::EventType::Cancel:  // the release will never come, drag or not
        end_hold();
        return true;
    default:
        return false;
    }
}

void GLUI_Spinner::end_hold()
{
    if (held_ == Arrow::None)
        return;
    held_ = Arrow::None;
    repeat_->stop();
    dragged_ = false;
    glui->want_idle(false);
    redraw();
}

void GLUI_Spinner::window_moved(int, int dy)
{
    if (held_ != Arrow::None)
        press_y_ -= dy;
}

void GLUI_Spinner::idle()
{
    if (held_ != Arrow::None && !dragged_ && repeat_->due(glui->host().now()))
        step_held();
}

bool GLUI_Spinner::handle(const GLUI_Internal::Event &e)
{
    bool used = route(e);
    field_->follow_caret(glui->metrics(), parts_->text.w);
    return used;
}

// --- The wheel ----------------------------------------------------------------
//
// A wheel click anywhere over the spinner (label, field or arrows) is one
// step, the arrow's, from the stored number: so it never reads the typing
// of an edit, and never commits one. The field shows the new number; while
// it is being edited the edit goes on from it, selected, so that a key
// typed next replaces it. It moves no focus (the window gives the spinner
// no click), so a field elsewhere keeps its typing.

bool GLUI_Spinner::wheel(const GLUI_Internal::Event &e)
{
    const int direction = GLUI_Internal::wheel_clicks(e);
    if (direction == 0 || held_ != Arrow::None)
        return false;
    step(direction, e.mods.shift, e.mods.ctrl);
    if (field_->editing())
        field_->restart(entry_->text());
    field_->follow_caret(glui->metrics(), parts_->text.w);
    redraw();
    return true;
}

bool GLUI_Spinner::route(const GLUI_Internal::Event &e)
{
    switch (e.type) {
    case GLUI_Internal::EventType::Key:
    case GLUI_Internal::EventType::Special:
        return handle_key(e);
    case GLUI_Internal::EventType::Press:
        if (held_ != Arrow::None)
            return true;
        if (parts_->field.contains(e.x, e.y)) {
            if (!field_->editing())
                start_editing(false);
            const bool drag = field_->press(e, parts_->text.x, glui->metrics());
            redraw();
            return drag;  // a drag in the field: captured
        }
        return handle_arrow(e);
    case GLUI_Internal::EventType::Motion:
    case GLUI_Internal::EventType::Release:
    case GLUI_Internal::EventType::Cancel:  // a release that never came
        if (field_->dragging()) {
            if (e.type == GLUI_Internal::EventType::Motion)
                field_->drag(e.x, parts_->text.x, parts_->text.w, glui->metrics());
            else
                field_->release();
            redraw();
            return true;
        }
        if (held_ == Arrow::None)
            return false;
        return handle_arrow(e);
    }
    return false;
}

// --- Layout and drawing ----------------------------------------------------

namespace {

int arrows_width(const GLUI_Internal::Metrics &m)
{
    return m.line_height() - GLUI_Internal::look::spin_arrows_shrink;
}

// A triangle half as wide as the arrow's shorter side.
GLUI_Internal::Rect arrow_glyph(const Rect &arrow)
{
    return GLUI_Internal::flat_arrow(
        arrow, std::max(GLUI_Internal::look::min_glyph, std::min(arrow.w, arrow.h) / 2));
}

}  // namespace

Size GLUI_Spinner::measure(const GLUI_Internal::Metrics &m, bool) const
{
    // Room for eight digits and a sign, and the arrows beside the field.
    int field = m.text_width("-00000.000") + 2 * GLUI_Internal::look::field_text_inset;
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    return Size{GLUI_Internal::label_room(lm, name_) + field + arrows_width(m),
                std::max(GLUI_Internal::field_height(m), lm.line_height())};
}

void GLUI_Spinner::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    // The label, the field, and the two arrows one above the other.
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    const int label = GLUI_Internal::label_room(lm, name_), arrows = arrows_width(m);
    const int ty = GLUI_Internal::text_top(r, m);
    Rect field{r.x + label, r.y, r.w - label - arrows, r.h};
    Rect up{field.x + field.w, r.y, arrows, r.h / 2};
    Rect down{field.x + field.w, r.y + r.h / 2, arrows, r.h - r.h / 2};
    *parts_ = Parts{GLUI_Internal::text_box(r.x, GLUI_Internal::text_top(r, lm), name_, lm),
                    field,
                    GLUI_Internal::inset(field, GLUI_Internal::look::field_text_inset,
                                         GLUI_Internal::look::bevel_inset),
                    ty,
                    up,
                    down,
                    arrow_glyph(up),
                    arrow_glyph(down)};
}

void GLUI_Spinner::draw(GLUI_Internal::Painter &p) const
{
    if (!name_.empty())
        p.text(parts_->label.x, parts_->label.y, name_, GLUI_Internal::look::text, label_font());
    field_->draw(p, parts_->field, parts_->text, parts_->text_y, has_focus());

    for (Arrow a : {Arrow::Up, Arrow::Down}) {
        bool up = a == Arrow::Up;
        Rect r = arrow_rect(a);
        p.fill(r, GLUI_Internal::look::ground);
        p.bevel(r, !shows_held(a));
        p.arrow(up ? parts_->up_arrow : parts_->down_arrow,
                up ? GLUI_Internal::Painter::Dir::Up : GLUI_Internal::Painter::Dir::Down);
    }
}
