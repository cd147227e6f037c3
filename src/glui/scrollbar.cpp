// GLUI_Scrollbar: a scroll bar with a value between limits, on the scroll
// bar model (scroll_bar.h), which keeps its geometry and its pointer input.
//
// An int bar keeps its value as the int itself, every int its variable can
// hold, within limits that are ints as well (value_rules.h's rules for an
// int control); a float bar keeps the float nearest its number.
//
// The value maps onto the model's offset: an int bar's offset is the value
// less the first whole number its limits take (whole_bounds), up to
// 2^32 - 1, which the model's lengths hold; a float bar's range is
// kFloatUnits of offset. The model's view is a tenth of the range, so the
// thumb is about a tenth of the trough. The model counts arrow and trough
// actions and the bar applies them (set_owner_steps), so that its limits
// may wrap:
//
//   input                       the value
//   an arrow                    -/+ one step: an int bar 1 x speed (whole, at
//                               least 1), a float bar a hundredth of the
//                               range x speed; then the limits (clamp or wrap)
//   the trough                  -/+ a tenth of the range (at least a step),
//                               clamped, never wrapped; held, until the thumb
//                               reaches the pointer
//   the thumb dragged           the value at the thumb's place (the ends:
//                               the limits exactly)
//   the wheel over it           one arrow step a click, up toward the low end
//
// The low limit is at the left or the top. Every change by the user is
// stored, calls back once (only when the value the program sees changes),
// then moves the associated list and calls the object callback.
#include "glui_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "scroll_bar.h"
#include "value_rules.h"

using GLUI_Internal::Size;

namespace {

constexpr std::int64_t kFloatUnits = std::int64_t{1} << 20;

}  // namespace

GLUI_Scrollbar::GLUI_Scrollbar(GLUI_Parent parent, const char *name, int horz_vert,
                               int data_type, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      data_type_(data_type == GLUI_SCROLL_FLOAT ? GLUI_SCROLL_FLOAT : GLUI_SCROLL_INT),
      value_(std::make_unique<GLUI_Internal::LiveValue<double>>(static_cast<float *>(nullptr), 0.0))
{
    init(horz_vert);
}

GLUI_Scrollbar::GLUI_Scrollbar(GLUI_Parent parent, const char *name, int horz_vert,
                               int *live_var, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      data_type_(GLUI_SCROLL_INT),
      value_(std::make_unique<GLUI_Internal::LiveValue<double>>(live_var))
{
    init(horz_vert);
}

GLUI_Scrollbar::GLUI_Scrollbar(GLUI_Parent parent, const char *name, int horz_vert,
                               float *live_var, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      data_type_(GLUI_SCROLL_FLOAT),
      value_(std::make_unique<GLUI_Internal::LiveValue<double>>(live_var))
{
    init(horz_vert);
}

void GLUI_Scrollbar::init(int horz_vert)
{
    horz_vert_ = horz_vert == GLUI_SCROLL_VERTICAL ? GLUI_SCROLL_VERTICAL : GLUI_SCROLL_HORIZONTAL;
    const bool whole = data_type_ == GLUI_SCROLL_INT;
    limits_ = std::make_unique<GLUI_Internal::Limits>(
        GLUI_Internal::limits_of(0.0f, 100.0f, true, false, whole));
    bar_ = std::make_unique<GLUI_Internal::ScrollBar>(horz_vert_ == GLUI_SCROLL_VERTICAL
                                                          ? GLUI_Internal::ScrollBar::Axis::Vertical
                                                          : GLUI_Internal::ScrollBar::Axis::Horizontal);
    bar_->set_owner_steps(true);
    // The first value is the variable's, within the limits (the variable
    // keeps what it holds until the value changes).
    double v = value_->get();
    if (!std::isfinite(v))
        v = 0.0;
    v = whole ? std::round(v) : GLUI_Internal::decimal_of(static_cast<float>(v));
    number_ = GLUI_Internal::clamp_number(v, *limits_);
    value_->take(seen());
    show_number();
    join();
}

GLUI_Scrollbar::~GLUI_Scrollbar() = default;

// --- The value ----------------------------------------------------------------

int GLUI_Scrollbar::get_int_val() const
{
    return static_cast<int>(std::lround(number_));
}

float GLUI_Scrollbar::get_float_val() const
{
    return GLUI_Internal::nearest_float(value_->get());
}

void GLUI_Scrollbar::set_int_val(int v)
{
    program_number(v);
}

void GLUI_Scrollbar::set_float_val(float v)
{
    // The decimal the float stands for, so that steps from it meet the
    // limits exactly (356.4 and ten steps of 3.6 are 360).
    if (std::isfinite(v))
        program_number(GLUI_Internal::decimal_of(v));
}

void GLUI_Scrollbar::program_number(double n)
{
    if (data_type_ == GLUI_SCROLL_INT)
        n = std::round(n);
    number_ = GLUI_Internal::clamp_number(n, *limits_);
    value_->set(seen());
    show_number();
    redraw();
    if (auto *list = dynamic_cast<GLUI_List *>(associated_object))
        list->set_start(get_int_val());
}

void GLUI_Scrollbar::set_int_limits(int low, int high, int limit_type)
{
    set_limits(low, high, limit_type);
}

void GLUI_Scrollbar::set_float_limits(float low, float high, int limit_type)
{
    if (std::isfinite(low) && std::isfinite(high))
        set_limits(low, high, limit_type);
}

void GLUI_Scrollbar::set_limits(double low, double high, int limit_type)
{
    const bool wrap = limit_type == GLUI_LIMIT_WRAP;
    *limits_ = GLUI_Internal::limits_of(low, high, !wrap, wrap, data_type_ == GLUI_SCROLL_INT);
    const double n = GLUI_Internal::clamp_number(number_, *limits_);
    if (n != number_) {
        number_ = n;
        value_->set(seen());
    }
    show_number();
    redraw();
}

void GLUI_Scrollbar::set_speed(float speed)
{
    if (std::isfinite(speed) && speed > 0.0f)
        speed_ = speed;
}

void GLUI_Scrollbar::set_object_callback(GLUI_CB cb, GLUI_Control *object)
{
    object_cb_ = cb;
    associated_object = object;
    if (auto *list = dynamic_cast<GLUI_List *>(object))
        list->driven_by(this);
}

void GLUI_Scrollbar::follow_list(int last, int value)
{
    *limits_ = GLUI_Internal::limits_of(0.0, std::max(0, last), true, false,
                                        data_type_ == GLUI_SCROLL_INT);
    number_ = GLUI_Internal::clamp_number(value, *limits_);
    value_->set(seen());
    show_number();
    redraw();
}

void GLUI_Scrollbar::sync_live()
{
    const bool whole = data_type_ == GLUI_SCROLL_INT;
    const std::optional<double> n = GLUI_Internal::followed_number(
        value_->variable(), value_->get(), whole, *limits_, whole);
    if (!n || bar_->held_part() == GLUI_Internal::ScrollBar::Part::Thumb)
        return;
    number_ = *n;
    value_->take(seen());
    show_number();
    redraw();
}

// --- The value and the model ----------------------------------------------------

double GLUI_Scrollbar::seen() const
{
    return GLUI_Internal::seen_value(number_, data_type_ == GLUI_SCROLL_INT);
}

void GLUI_Scrollbar::show_number()
{
    std::int64_t span = 0, offset = 0;
    if (data_type_ == GLUI_SCROLL_INT) {
        // Whole numbers in doubles: the differences are exact, and at most
        // 2^32 - 1 (INT_MIN .. INT_MAX).
        const auto [low, high] = GLUI_Internal::whole_bounds(*limits_);
        span = static_cast<std::int64_t>(high - low);
        offset = static_cast<std::int64_t>(number_ - low);
    } else if (const double low = limits_->low, high = limits_->high; high > low) {
        span = kFloatUnits;
        offset = static_cast<std::int64_t>(
            std::llround((number_ - low) / (high - low) * static_cast<double>(kFloatUnits)));
    }
    const std::int64_t view = std::max<std::int64_t>(1, span / 10);
    bar_->set_lengths(span + view, view, 1);
    bar_->set_offset(offset);
}

double GLUI_Scrollbar::number_at_offset() const
{
    const std::int64_t offset = bar_->offset();
    if (data_type_ == GLUI_SCROLL_INT)
        return GLUI_Internal::whole_bounds(*limits_).low + static_cast<double>(offset);
    const double low = limits_->low, high = limits_->high;
    if (offset >= kFloatUnits)
        return high;
    return low + (high - low) * static_cast<double>(offset) / static_cast<double>(kFloatUnits);
}

double GLUI_Scrollbar::step() const
{
    if (data_type_ == GLUI_SCROLL_INT)
        return std::max(1.0, std::round(static_cast<double>(speed_)));
    // A float bar's limits are floats (see Limits).
    const float low = static_cast<float>(limits_->low), high = static_cast<float>(limits_->high);
    return (GLUI_Internal::decimal_of(high) - GLUI_Internal::decimal_of(low)) /
           100.0 * GLUI_Internal::decimal_of(speed_);
}

double GLUI_Scrollbar::page_step() const
{
    if (data_type_ == GLUI_SCROLL_INT) {
        const auto [low, high] = GLUI_Internal::whole_bounds(*limits_);
        return std::max(1.0, std::floor((high - low) / 10.0));
    }
    return (limits_->high - limits_->low) / 10.0;
}

void GLUI_Scrollbar::user_number(double number)
{
    if (data_type_ == GLUI_SCROLL_INT)
        number = std::round(number);
    const double before = value_->get();
    number_ = number;
    value_->set(seen());
    show_number();
    redraw();
    if (value_->get() == before)
        return;
    value_changed();
    if (auto *list = dynamic_cast<GLUI_List *>(associated_object))
        list->set_start(get_int_val());
    if (object_cb_)
        object_cb_(this);
}

bool GLUI_Scrollbar::apply_steps()
{
    const GLUI_Internal::ScrollBar::Steps s = bar_->take_steps();
    if (s.lines == 0 && s.pages == 0)
        return false;
    double n = number_;
    if (s.pages != 0) {
        GLUI_Internal::Limits clamped = *limits_;
        clamped.clamp = true;
        clamped.wrap = false;
        n = GLUI_Internal::clamp_number(n + s.pages * page_step(), clamped);
    }
    if (s.lines != 0)
        n = GLUI_Internal::clamp_number(n + s.lines * step(), *limits_);
    user_number(n);
    return true;
}

// --- Layout, input, drawing ------------------------------------------------------

Size GLUI_Scrollbar::measure(const GLUI_Internal::Metrics &, bool) const
{
    const int thick = GLUI_Internal::look::scroll_bar_width;
    const int length = GLUI_Internal::look::scrollbar_length;
    return horz_vert_ == GLUI_SCROLL_VERTICAL ? Size{thick, length} : Size{length, thick};
}

void GLUI_Scrollbar::place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    bar_->set_rect(r);
}

bool GLUI_Scrollbar::handle(const GLUI_Internal::Event &e)
{
    using GLUI_Internal::EventType;
    const bool was_held = bar_->held();
    const std::int64_t before = bar_->offset();
    const bool taken = bar_->handle(e, glui->host().now());
    if (bar_->held() != was_held) {
        glui->want_idle(bar_->held());
        redraw();
    }
    if (!apply_steps() && bar_->offset() != before &&
        bar_->held_part() == GLUI_Internal::ScrollBar::Part::Thumb)
        user_number(number_at_offset());
    if (e.type == EventType::Motion && bar_->held())
        redraw();
    return taken;
}

bool GLUI_Scrollbar::wheel(const GLUI_Internal::Event &e)
{
    const int clicks = GLUI_Internal::wheel_clicks(e);
    if (clicks == 0)
        return false;
    user_number(GLUI_Internal::clamp_number(number_ - clicks * step(), *limits_));
    return true;
}

void GLUI_Scrollbar::idle()
{
    if (bar_->idle(glui->host().now()))
        apply_steps();
}

void GLUI_Scrollbar::window_moved(int dx, int dy)
{
    bar_->window_moved(dx, dy);
}

void GLUI_Scrollbar::draw(GLUI_Internal::Painter &p) const
{
    GLUI_Internal::draw_scroll_bar(p, *bar_);
}
