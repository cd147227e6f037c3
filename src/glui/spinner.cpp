// The spinner: a number field with up and down arrows.
#include <GL/glui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "text_edit.h"
#include "value_rules.h"

using glui::Rect;
using glui::Size;

double glui::Host::now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Holding an arrow repeats its step after this delay, at this interval;
// the library's idle paces it.
constexpr double repeat_delay = 0.4;
constexpr double repeat_interval = 0.05;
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

GLUI_Spinner::GLUI_Spinner(GLUI *glui, GLUI_Panel *parent, const char *name, int data_type,
                           void *live_var, int id, GLUI_CB callback)
    : GLUI_Control(glui, parent, name, id, callback),
      data_type_(data_type == GLUI_SPINNER_INT ? GLUI_SPINNER_INT : GLUI_SPINNER_FLOAT),
      live_var_(live_var),
      limits_(std::make_unique<glui::Limits>()),
      edit_(std::make_unique<glui::TextEdit>(max_text))
{
    if (data_type_ == GLUI_SPINNER_INT)
        fit_int_range(*limits_);
    if (live_var_) {
        if (data_type_ == GLUI_SPINNER_INT) {
            number_ = glui::clamp_number(*static_cast<int *>(live_var_), *limits_);
        } else {
            float v = *static_cast<float *>(live_var_);
            number_ = std::isfinite(v) ? glui::decimal_of(v) : 0.0;
        }
    }
    value_ = glui::nearest_float(number_);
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

int GLUI_Spinner::get_int_val() const
{
    return (int)std::lround(value_);
}

void GLUI_Spinner::set_int_val(int v)
{
    set_float_val((float)v);
}

std::string GLUI_Spinner::formatted() const
{
    if (data_type_ == GLUI_SPINNER_INT) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld", std::lround(value_));
        return buf;
    }
    return glui::format_value(value_);
}

std::string GLUI_Spinner::get_text() const
{
    return editing_ ? edit_->text() : formatted();
}

void GLUI_Spinner::store()
{
    if (!live_var_)
        return;
    if (data_type_ == GLUI_SPINNER_INT)
        *static_cast<int *>(live_var_) = (int)std::lround(value_);
    else
        *static_cast<float *>(live_var_) = value_;
}

bool GLUI_Spinner::take_number(double number)
{
    if (data_type_ == GLUI_SPINNER_INT)
        number = std::round(number);
    number_ = glui::clamp_number(number, *limits_);
    float v = glui::nearest_float(number_);
    if (v == value_)
        return false;
    value_ = v;
    store();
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
                                               *limits_));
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
//   event                                    result
//   left press on an arrow                   one step; held, repeat after a delay
//   motion off the arrow, little vertical    repeat pauses, arrow drawn raised
//   motion back onto the arrow               repeat goes on, an interval later
//   vertical travel of 3 pixels or more      a drag: value at the press plus the travel
//   left release (or cancel, or end_hold)    the hold ends, the value stays
//   another button's press or release        nothing: the hold goes on

bool GLUI_Spinner::handle_arrow(const glui::Event &e)
{
    glui::Modifiers mods{shift_, ctrl_};
    switch (e.type) {
    case glui::EventType::Press: {
        if (e.button != GLUT_LEFT_BUTTON)
            return false;
        Arrow a = up_.contains(e.x, e.y) ? Arrow::Up : down_.contains(e.x, e.y) ? Arrow::Down
                                                                                : Arrow::None;
        if (a == Arrow::None)
            return false;
        commit();
        held_ = a;
        over_held_ = true;
        dragged_ = false;
        press_y_ = e.y;
        shift_ = e.mods.shift;
        ctrl_ = e.mods.ctrl;
        pressed_at_ = repeated_at_ = glui_->host().now();
        glui_->want_idle(true);
        set_number_from_user(
            glui::stepped(number_, a == Arrow::Up ? 1 : -1, glui::Modifiers{shift_, ctrl_}, *limits_));
        number_at_press_ = number_;
        redraw();
        return true;
    }
    case glui::EventType::Motion: {
        int up = press_y_ - e.y;
        if (!dragged_ && std::abs(up) < drag_threshold) {
            bool over = arrow_rect(held_).contains(e.x, e.y);
            if (over != over_held_) {
                over_held_ = over;
                if (over)
                    repeated_at_ = glui_->host().now();
                redraw();
            }
            return true;
        }
        if (!dragged_)
            redraw();
        dragged_ = true;
        set_number_from_user(glui::dragged(number_at_press_, up, mods, *limits_));
        return true;
    }
    case glui::EventType::Release:
        // Another button or a wheel click during the hold is the holder's
        // and changes nothing; only the left button's release ends it.
        if (e.button == GLUT_LEFT_BUTTON)
            end_hold();
        return true;
    case glui::EventType::Cancel:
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
    over_held_ = false;
    dragged_ = false;
    glui_->want_idle(false);
    redraw();
}

void GLUI_Spinner::idle()
{
    if (held_ == Arrow::None || dragged_ || !over_held_)
        return;
    double t = glui_->host().now();
    if (t - pressed_at_ < repeat_delay || t - repeated_at_ < repeat_interval)
        return;
    repeated_at_ = t;
    set_number_from_user(glui::stepped(number_, held_ == Arrow::Up ? 1 : -1,
                                       glui::Modifiers{shift_, ctrl_}, *limits_));
    number_at_press_ = number_;
}

void GLUI_Spinner::update_view()
{
    const glui::Metrics &m = glui_->metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    int inner_w = field_.w - 6;
    first_visible_ =
        glui::visible_range(edit_->text(), edit_->caret(), first_visible_, inner_w - 1, width).first;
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
        if (field_.contains(e.x, e.y)) {
            if (!editing_)
                start_editing(false);
            const glui::Metrics &m = glui_->metrics();
            auto width = [&m](std::string_view s) { return m.text_width(s); };
            edit_->set_caret(
                glui::caret_at_x(edit_->text(), first_visible_, e.x - (field_.x + 3), width));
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

Size GLUI_Spinner::measure(const glui::Metrics &m, bool) const
{
    int label = name_.empty() ? 0 : m.text_width(name_) + glui::look::pad;
    // Room for eight digits and a sign, and the arrows beside the field.
    int field = m.text_width("-00000.000") + 6;
    int arrows = m.line_height() - 2;
    return Size{label + field + arrows, m.line_height() + 6};
}

void GLUI_Spinner::place(const Rect &r, const glui::Metrics &m)
{
    GLUI_Control::place(r, m);
    int label = name_.empty() ? 0 : m.text_width(name_) + glui::look::pad;
    int arrows = m.line_height() - 2;
    field_ = Rect{r.x + label, r.y, r.w - label - arrows, r.h};
    up_ = Rect{field_.x + field_.w, r.y, arrows, r.h / 2};
    down_ = Rect{field_.x + field_.w, r.y + r.h / 2, arrows, r.h - r.h / 2};
}

void GLUI_Spinner::draw(glui::Painter &p) const
{
    const glui::Metrics &m = p.metrics();
    int ty = rect_.y + (rect_.h - m.line_height()) / 2;
    if (!name_.empty())
        p.text(rect_.x, ty, name_);

    p.fill(field_, key_refused_ ? glui::look::refused : glui::look::field);
    p.bevel(field_, false);
    Rect inner{field_.x + 3, field_.y + 2, field_.w - 6, field_.h - 4};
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
        Rect r = a == Arrow::Up ? up_ : down_;
        p.fill(r, glui::look::ground);
        p.bevel(r, !shows_held(a));
        int s = std::max(2, std::min(r.w, r.h) / 2);
        p.arrow(Rect{r.x + (r.w - s) / 2, r.y + (r.h - s / 2) / 2, s, s / 2 + 1},
                a == Arrow::Up ? glui::Painter::Dir::Up : glui::Painter::Dir::Down);
    }
}
