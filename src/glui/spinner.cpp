// The spinner: a number field with up and down arrows.
#include <GL/glui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "text_edit.h"
#include "value_rules.h"

using glui::Rect;
using glui::Size;

namespace {

// Pointer travel (pixels) past which a press on an arrow becomes a drag.
constexpr int drag_threshold = 3;

// An int spinner's value must fit its int variable: its limits stop at the
// floats nearest the ends of the int range and always clamp there.
void fit_int_range(glui::Limits &l)
{
    constexpr float lo = -2147483520.0f, hi = 2147483520.0f;
    if (!l.clamp) {
        l.low = lo;
        l.high = hi;
        l.clamp = true;
    } else {
        l.low = std::clamp(l.low, lo, hi);
        l.high = std::clamp(l.high, lo, hi);
    }
}

}  // namespace

// The spinner's float in its live variable: an int or a float.
glui::LiveValue<float> bind(int data_type, void *live_var)
{
    if (data_type == GLUI_SPINNER_INT)
        return glui::LiveValue<float>(static_cast<int *>(live_var));
    return glui::LiveValue<float>(static_cast<float *>(live_var));
}

GLUI_Spinner::GLUI_Spinner(GLUI *glui, GLUI_Panel *parent, const char *name, int data_type,
                           void *live_var, int id, GLUI_CB callback)
    : GLUI_Control(glui, parent, name, id, callback),
      data_type_(data_type == GLUI_SPINNER_INT ? GLUI_SPINNER_INT : GLUI_SPINNER_FLOAT),
      value_(bind(data_type_, live_var)),
      limits_(std::make_unique<glui::Limits>()),
      edit_(std::make_unique<glui::TextEdit>(max_text)),
      repeat_(std::make_unique<glui::RepeatBehavior>())
{
    if (data_type_ == GLUI_SPINNER_INT)
        fit_int_range(*limits_);
    // The number the variable holds, within the limits; not written back.
    const float v = value_.get();
    if (data_type_ == GLUI_SPINNER_INT)
        number_ = glui::clamp_number(v, *limits_);
    else
        number_ = std::isfinite(v) ? glui::decimal_of(v) : 0.0;
    value_.take(glui::nearest_float(number_));
    edit_->set_text(formatted());
}

GLUI_Spinner::~GLUI_Spinner() = default;

void GLUI_Spinner::set_float_limits(float low, float high, int limit_type)
{
    limits_->low = std::min(low, high);
    limits_->high = std::max(low, high);
    limits_->clamp = limit_type == GLUI_LIMIT_CLAMP;
    if (data_type_ == GLUI_SPINNER_INT)
        fit_int_range(*limits_);
    take_number(number_);
    if (!edited_)
        show_value(editing_ && edit_->has_selection());
    redraw();
}

void GLUI_Spinner::set_int_limits(int low, int high, int limit_type)
{
    set_float_limits((float)low, (float)high, limit_type);
}

void GLUI_Spinner::set_float_val(float v)
{
    if (!std::isfinite(v))
        return;
    take_number(glui::decimal_of(v));
    editing_ = false;
    key_refused_ = false;
    show_value(false);
    redraw();
}

const glui::Stepping &GLUI_Spinner::stepping() const
{
    return data_type_ == GLUI_SPINNER_INT ? glui::kIntStepping : glui::kFloatStepping;
}

int GLUI_Spinner::get_int_val() const
{
    return (int)std::lround(value_.get());
}

void GLUI_Spinner::set_int_val(int v)
{
    set_float_val((float)v);
}

std::string GLUI_Spinner::formatted() const
{
    if (data_type_ == GLUI_SPINNER_INT) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld", std::lround(value_.get()));
        return buf;
    }
    return glui::format_value(value_.get());
}

std::string GLUI_Spinner::get_text() const
{
    return editing_ ? edit_->text() : formatted();
}

bool GLUI_Spinner::take_number(double number)
{
    if (data_type_ == GLUI_SPINNER_INT)
        number = std::round(number);
    number_ = glui::clamp_number(number, *limits_);
    float v = glui::nearest_float(number_);
    if (v == value_.get())
        return false;
    value_.set(v);
    return true;
}

void GLUI_Spinner::show_value(bool select_all)
{
    edit_->set_text(formatted(), select_all);
    edited_ = false;
}

void GLUI_Spinner::set_number_from_user(double number)
{
    bool changed = take_number(number);
    show_value(editing_);
    if (changed) {
        redraw();
        value_changed();
    }
}

// --- Typed entry --------------------------------------------------------

void GLUI_Spinner::start_editing(bool select_all)
{
    editing_ = true;
    key_refused_ = false;
    show_value(select_all);
    first_visible_ = 0;
    redraw();
}

void GLUI_Spinner::commit()
{
    if (!editing_)
        return;
    key_refused_ = false;
    // Text the user did not touch only shows the value: reading it back
    // would round the number to what is shown.
    bool changed = false;
    if (edited_) {
        double number = number_;
        if (glui::commit_text(edit_->text(), number, *limits_, max_text) != glui::Commit::Refused)
            changed = take_number(number);
    }
    // Refused or not, the field shows the stored value again, selected so
    // that the next keystroke replaces it.
    show_value(true);
    first_visible_ = 0;
    redraw();
    if (changed)
        value_changed();
}

void GLUI_Spinner::abandon()
{
    key_refused_ = false;
    show_value(true);
    first_visible_ = 0;
    redraw();
}

void GLUI_Spinner::focus_changed(bool gained, bool by_keyboard)
{
    if (gained) {
        start_editing(by_keyboard);
    } else {
        commit();
        editing_ = false;
        show_value(false);
    }
    GLUI_Control::focus_changed(gained, by_keyboard);
}

bool GLUI_Spinner::handle_key(const glui::Event &e)
{
    if (!editing_)
        start_editing(false);
    // A refusal shows until the next key.
    bool changed = key_refused_;
    key_refused_ = false;
    if (e.type == glui::EventType::Key) {
        bool edit = false;
        switch (e.key) {
        case glui::KEY_ENTER: commit(); return true;
        case glui::KEY_TAB: commit(); return false;  // the window moves the focus on
        case glui::KEY_ESCAPE: abandon(); return true;
        case glui::KEY_BACKSPACE: edit = edit_->backspace(); break;
        case glui::KEY_DELETE: edit = edit_->del(); break;
        default:
            if (e.key > 127) {
                // A character the field cannot hold (é arrives as its
                // Latin-1 byte) is refused like a key past the room.
                key_refused_ = true;
                redraw();
                return true;
            }
            if (e.key < 32 || e.key > 126) {
                if (changed)
                    redraw();
                return false;
            }
            edit = edit_->insert((char)e.key);
            // A printable key is refused only when the field is full; the
            // text and the caret stay as they are.
            key_refused_ = !edit;
            break;
        }
        edited_ = edited_ || edit;
        changed = changed || edit || key_refused_;
    } else {
        bool moved = false;
        switch (e.key) {
        case GLUT_KEY_LEFT: moved = edit_->left(); break;
        case GLUT_KEY_RIGHT: moved = edit_->right(); break;
        case GLUT_KEY_HOME: moved = edit_->home(); break;
        case GLUT_KEY_END: moved = edit_->end(); break;
        case GLUT_KEY_UP:
        case GLUT_KEY_DOWN:
            commit();
            set_number_from_user(glui::stepped(number_, e.key == GLUT_KEY_UP ? 1 : -1,
                                               glui::Modifiers{e.mods.shift, e.mods.ctrl},
                                               *limits_, stepping()));
            return true;
        default:
            if (changed)
                redraw();
            return false;
        }
        changed = changed || moved;
    }
    if (changed)
        redraw();
    return true;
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

void GLUI_Spinner::step_held()
{
    set_number_from_user(glui::stepped(number_, held_ == Arrow::Up ? 1 : -1,
                                       glui::Modifiers{shift_, ctrl_}, *limits_, stepping()));
    number_at_press_ = number_;
}

bool GLUI_Spinner::handle_arrow(const glui::Event &e)
{
    using R = glui::RepeatBehavior::Result;
    const double now = glui_->host().now();
    switch (e.type) {
    case glui::EventType::Press: {
        Arrow a = parts_.up.contains(e.x, e.y)     ? Arrow::Up
                  : parts_.down.contains(e.x, e.y) ? Arrow::Down
                                                   : Arrow::None;
        if (a == Arrow::None || repeat_->handle(e, arrow_rect(a), now) != R::Started)
            return false;
        commit();
        held_ = a;
        dragged_ = false;
        press_y_ = e.y;
        shift_ = e.mods.shift;
        ctrl_ = e.mods.ctrl;
        glui_->want_idle(true);
        step_held();
        redraw();
        return true;
    }
    case glui::EventType::Motion: {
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
        set_number_from_user(glui::dragged(number_at_press_, up, glui::Modifiers{shift_, ctrl_},
                                           *limits_, stepping()));
        return true;
    }
    case glui::EventType::Release:
        if (repeat_->handle(e, arrow_rect(held_), now) == R::Ended)
            end_hold();
        return true;
    case glui::EventType::Cancel:  // the release will never come, drag or not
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
    glui_->want_idle(false);
    redraw();
}

void GLUI_Spinner::idle()
{
    if (held_ != Arrow::None && !dragged_ && repeat_->due(glui_->host().now()))
        step_held();
}

void GLUI_Spinner::update_view()
{
    const glui::Metrics &m = glui_->metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    first_visible_ = glui::visible_range(edit_->text(), edit_->caret(), first_visible_,
                                         parts_.text.w - 1, width)
                         .first;
}

bool GLUI_Spinner::handle(const glui::Event &e)
{
    bool used = route(e);
    update_view();
    return used;
}

bool GLUI_Spinner::route(const glui::Event &e)
{
    switch (e.type) {
    case glui::EventType::Key:
    case glui::EventType::Special:
        return handle_key(e);
    case glui::EventType::Press:
        if (held_ != Arrow::None)
            return true;
        if (parts_.field.contains(e.x, e.y)) {
            if (!editing_)
                start_editing(false);
            const glui::Metrics &m = glui_->metrics();
            auto width = [&m](std::string_view s) { return m.text_width(s); };
            edit_->set_caret(
                glui::caret_at_x(edit_->text(), first_visible_, e.x - parts_.text.x, width));
            redraw();
            return false;  // nothing to capture
        }
        return handle_arrow(e);
    case glui::EventType::Motion:
    case glui::EventType::Release:
    case glui::EventType::Cancel:  // a release that never came
        if (held_ == Arrow::None)
            return false;
        return handle_arrow(e);
    }
    return false;
}

// --- Layout and drawing ----------------------------------------------------

namespace {

int arrows_width(const glui::Metrics &m)
{
    return m.line_height() - glui::look::spin_arrows_shrink;
}

// A triangle half as wide as the arrow's shorter side.
glui::Rect arrow_glyph(const Rect &arrow)
{
    return glui::flat_arrow(arrow, std::max(glui::look::min_glyph, std::min(arrow.w, arrow.h) / 2));
}

}  // namespace

Size GLUI_Spinner::measure(const glui::Metrics &m, bool) const
{
    // Room for eight digits and a sign, and the arrows beside the field.
    int field = m.text_width("-00000.000") + 2 * glui::look::field_text_inset;
    return Size{glui::label_room(m, name_) + field + arrows_width(m), glui::field_height(m)};
}

void GLUI_Spinner::place(const Rect &r, const glui::Metrics &m)
{
    GLUI_Control::place(r, m);
    // The label, the field, and the two arrows one above the other.
    const int label = glui::label_room(m, name_), arrows = arrows_width(m);
    const int ty = glui::text_top(r, m);
    Rect field{r.x + label, r.y, r.w - label - arrows, r.h};
    Rect up{field.x + field.w, r.y, arrows, r.h / 2};
    Rect down{field.x + field.w, r.y + r.h / 2, arrows, r.h - r.h / 2};
    parts_ = Parts{glui::text_box(r.x, ty, name_, m),
                   field,
                   glui::inset(field, glui::look::field_text_inset, glui::look::bevel_inset),
                   ty,
                   up,
                   down,
                   arrow_glyph(up),
                   arrow_glyph(down)};
}

void GLUI_Spinner::hide()
{
    GLUI_Control::hide();
    parts_ = Parts{};
}

void GLUI_Spinner::draw(glui::Painter &p) const
{
    const glui::Metrics &m = p.metrics();
    const int ty = parts_.text_y;
    if (!name_.empty())
        p.text(parts_.label.x, parts_.label.y, name_);

    p.fill(parts_.field, key_refused_ ? glui::look::refused : glui::look::field);
    p.bevel(parts_.field, false);
    const Rect &inner = parts_.text;
    const std::string &text = edit_->text();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    glui::VisibleRange vis =
        glui::visible_range(text, edit_->caret(), first_visible_, inner.w - 1, width);
    std::string_view shown = std::string_view(text).substr(vis.first, vis.last - vis.first);
    {
        glui::Painter::Clip clip(p, inner);
        bool focused = has_focus() && editing_;
        if (focused && edit_->has_selection()) {
            size_t b = std::max(edit_->selection_begin(), vis.first);
            size_t e = std::min(edit_->selection_end(), vis.last);
            if (b < e) {
                int x0 = inner.x + m.text_width(std::string_view(text).substr(vis.first, b - vis.first));
                int x1 = inner.x + m.text_width(std::string_view(text).substr(vis.first, e - vis.first));
                p.fill(Rect{x0, inner.y, x1 - x0, inner.h}, glui::look::selection);
            }
        }
        p.text(inner.x, ty, shown);
        if (focused && edit_->has_selection()) {
            // Selected characters again in the selection's text colour.
            size_t b = std::max(edit_->selection_begin(), vis.first);
            size_t e = std::min(edit_->selection_end(), vis.last);
            if (b < e) {
                int x0 = inner.x + m.text_width(std::string_view(text).substr(vis.first, b - vis.first));
                p.text(x0, ty, std::string_view(text).substr(b, e - b), glui::look::selected_text);
            }
        }
        if (focused && !edit_->has_selection()) {
            int cx = inner.x +
                     m.text_width(std::string_view(text).substr(vis.first, edit_->caret() - vis.first));
            p.line(cx, inner.y, cx, inner.y + inner.h - 1, glui::look::text);
        }
    }
    if (has_focus() && !editing_)
        p.focus_mark(inner);

    for (Arrow a : {Arrow::Up, Arrow::Down}) {
        bool up = a == Arrow::Up;
        Rect r = arrow_rect(a);
        p.fill(r, glui::look::ground);
        p.bevel(r, !shows_held(a));
        p.arrow(up ? parts_.up_arrow : parts_.down_arrow,
                up ? glui::Painter::Dir::Up : glui::Painter::Dir::Down);
    }
}
