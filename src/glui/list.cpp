// GLUI_List: rows of items in a sunken frame, the current one lit, with a
// scroll bar (the scroll bar model, drawn as every bar is) along the right
// edge while the items do not fit.
//
// Only the rows in view are hit-tested and drawn, and nothing is measured:
// the list is as wide as look::list_width or set_w, as high as
// look::list_rows rows or set_h (whole rows show; what is left below the
// last is bare). So a list of 100 000 items draws and scrolls as fast as
// one of ten.
//
//   input                          what it does
//   left press on an item          makes it current (stored); single-click
//                                  mode: chooses it (the callback, each
//                                  click); double-click mode: a second press
//                                  on the same item within kDoubleClick
//                                  seconds (the host's clock) chooses it
//   press on the bar               scrolls (scroll_bar.h); chooses nothing
//   wheel                          a row a click (only while there is more
//                                  than shows; otherwise the window's)
//   Up, Down, Home, End, Page Up,  the current item moves (list_keys.h) and
//   Page Down                      shows; single-click mode: a change chooses
//   characters                     type-ahead (list_keys.h) moves it likewise
//   Enter (and Space, unless it    chooses the current item
//     goes on a typed prefix)
//
// Choosing runs the callback (with the list's id, or the list) and then
// the object callback. Items added or deleted keep the first row shown
// within range, also while the bar is being dragged.
#include "glui_internal.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "event.h"
#include "host.h"
#include "list_keys.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "scroll_bar.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

namespace {

// The longest time between the two presses of a double click.
constexpr double kDoubleClick = 0.5;

int row_height(const GLUI_Internal::Metrics &m)
{
    return m.line_height() + GLUI_Internal::look::list_row_pad;
}

}  // namespace

struct GLUI_List::Index {
    std::unordered_set<int> ids;
    mutable int hint = 0;
};

struct GLUI_List::Clicks {
    double last_press = -1e9;
    int last_item = -1;
    GLUI_Internal::TypeAhead type_ahead;
};

GLUI_List::GLUI_List(GLUI_Parent parent, bool scroll, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), "", id, callback),
      value_(std::make_unique<GLUI_Internal::LiveValue<int>>(static_cast<int *>(nullptr), 0))
{
    init(scroll);
}

GLUI_List::GLUI_List(GLUI_Parent parent, int *live_var, bool scroll, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), "", id, callback),
      value_(std::make_unique<GLUI_Internal::LiveValue<int>>(live_var))
{
    init(scroll);
}

GLUI_List::GLUI_List(GLUI_Parent parent, GLUI_String &live_var, bool scroll, int id,
                     GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), "", id, callback),
      value_(std::make_unique<GLUI_Internal::LiveValue<int>>(static_cast<int *>(nullptr), 0)),
      text_var_(&live_var), text_shown_(live_var)
{
    init(scroll);
}

void GLUI_List::init(bool)
{
    index_ = std::make_unique<Index>();
    clicks_ = std::make_unique<Clicks>();
    bar_ = std::make_unique<GLUI_Internal::ScrollBar>();
    join();
}

GLUI_List::~GLUI_List() = default;

// --- Items -------------------------------------------------------------------------

int GLUI_List::index_of(int id) const
{
    const int hint = index_->hint;
    if (hint < (int)items_.size() && items_[(size_t)hint].id == id)
        return hint;
    if (!index_->ids.count(id))
        return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) {
            index_->hint = (int)i;
            return (int)i;
        }
    return -1;
}

bool GLUI_List::add_item(int id, const char *text)
{
    if (!index_->ids.insert(id).second)
        return false;
    items_.push_back(Item{id, text ? text : ""});
    // The item the variable names becomes current when it comes.
    if (current_ < 0 && (text_var_ ? items_.back().text == *text_var_ : id == value_->get())) {
        current_ = (int)items_.size() - 1;
        value_->take(id);
    }
    items_changed();
    return true;
}

bool GLUI_List::delete_item(int id)
{
    const int index = index_of(id);
    if (index < 0)
        return false;
    items_.erase(items_.begin() + index);
    index_->ids.erase(id);
    clicks_->last_item = -1;
    if (index < current_) {
        --current_;
    } else if (index == current_) {
        if (items_.empty()) {
            current_ = -1;
        } else {
            current_ = std::min(index, (int)items_.size() - 1);
            value_->set(items_[(size_t)current_].id);
            if (text_var_)
                *text_var_ = text_shown_ = items_[(size_t)current_].text;
        }
    }
    items_changed();
    return true;
}

bool GLUI_List::delete_item(const char *text)
{
    const std::string t = text ? text : "";
    for (const Item &item : items_)
        if (item.text == t)
            return delete_item(item.id);
    return false;
}

void GLUI_List::delete_all()
{
    items_.clear();
    index_->ids.clear();
    current_ = -1;
    start_ = 0;
    clicks_->last_item = -1;
    items_changed();
}

void GLUI_List::items_changed()
{
    bar_->set_lengths((std::int64_t)items_.size(), rows(), 1);
    start_ = std::clamp(start_, 0, std::max(0, (int)items_.size() - rows()));
    bar_->set_offset(start_);
    tell_driver();
    redraw();
}

int GLUI_List::get_int_val() const
{
    return value_->get();
}

void GLUI_List::set_int_val(int id)
{
    const int index = index_of(id);
    if (index >= 0)
        make_current(index);
}

const char *GLUI_List::current_text() const
{
    return current_ < 0 ? "" : items_[(size_t)current_].text.c_str();
}

void GLUI_List::set_click_type(int type)
{
    click_type_ = type == GLUI_DOUBLE_CLICK ? GLUI_DOUBLE_CLICK : GLUI_SINGLE_CLICK;
}

void GLUI_List::set_start(int line)
{
    const int last = std::max(0, (int)items_.size() - rows());
    const int s = std::clamp(line, 0, last);
    if (s != start_) {
        start_ = s;
        redraw();
    }
    bar_->set_offset(start_);
    tell_driver();
}

void GLUI_List::set_object_callback(GLUI_CB cb, GLUI_Control *object)
{
    object_cb_ = cb;
    associated_object = object;
}

void GLUI_List::driven_by(GLUI_Scrollbar *bar)
{
    driver_ = bar;
    tell_driver();
}

void GLUI_List::tell_driver()
{
    if (driver_)
        driver_->follow_list(std::max(0, (int)items_.size() - rows()), start_);
}

void GLUI_List::sync_live()
{
    if (text_var_) {
        if (*text_var_ == text_shown_)
            return;
        text_shown_ = *text_var_;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].text == text_shown_) {
                current_ = (int)i;
                value_->take(items_[i].id);
                scroll_to(current_);
                redraw();
                return;
            }
        return;
    }
    const int id = value_->variable();
    if (id == value_->get())
        return;
    const int index = index_of(id);
    if (index < 0)
        return;
    value_->take(id);
    current_ = index;
    scroll_to(index);
    redraw();
}

void GLUI_List::make_current(int index)
{
    current_ = index;
    value_->set(items_[(size_t)index].id);
    if (text_var_)
        *text_var_ = text_shown_ = items_[(size_t)index].text;
    scroll_to(index);
    redraw();
}

void GLUI_List::user_current(int index)
{
    const bool changed = index != current_;
    make_current(index);
    if (changed && click_type_ == GLUI_SINGLE_CLICK)
        choose();
}

void GLUI_List::choose()
{
    if (current_ < 0)
        return;
    value_changed();
    if (object_cb_)
        object_cb_(this);
}

void GLUI_List::scroll_to(int index)
{
    const int n = rows();
    if (index < start_)
        set_start(index);
    else if (index >= start_ + n)
        set_start(index - n + 1);
}

std::vector<std::string_view> GLUI_List::texts() const
{
    std::vector<std::string_view> t;
    t.reserve(items_.size());
    for (const Item &item : items_)
        t.push_back(item.text);
    return t;
}

// --- Layout ----------------------------------------------------------------------

Size GLUI_List::measure(const GLUI_Internal::Metrics &m, bool) const
{
    // set_w and set_h give the size itself, smaller than the default too.
    const int b = GLUI_Internal::look::bevel_inset;
    return Size{min_w_ > 0 ? min_w_ : GLUI_Internal::look::list_width,
                min_h_ > 0 ? min_h_ : GLUI_Internal::look::list_rows * row_height(m) + 2 * b};
}

void GLUI_List::place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    const int b = GLUI_Internal::look::bevel_inset;
    inside_ = GLUI_Internal::inset(r, b, b);
    const int bw = GLUI_Internal::look::scroll_bar_width;
    bar_->set_rect(Rect{inside_.x + inside_.w - bw, inside_.y, bw, inside_.h});
    bar_->set_lengths((std::int64_t)items_.size(), rows(), 1);
    start_ = std::clamp(start_, 0, std::max(0, (int)items_.size() - rows()));
    bar_->set_offset(start_);
    tell_driver();
}

void GLUI_List::fold()
{
    GLUI_Control::fold();
    inside_ = GLUI_Rect{};
    let_go_of_bar(*bar_, &bar_held_);
}

int GLUI_List::rows() const
{
    if (inside_.empty() || !glui)
        return GLUI_Internal::look::list_rows;
    return std::max(1, inside_.h / row_height(glui->metrics()));
}

GLUI_Rect GLUI_List::row_rect(int index) const
{
    const int h = row_height(glui->metrics());
    const int w = bar_->needed() ? inside_.w - bar_->rect().w : inside_.w;
    return Rect{inside_.x, inside_.y + (index - start_) * h, std::max(0, w), h};
}

int GLUI_List::item_at(int x, int y) const
{
    if (inside_.empty() || y < inside_.y || x < inside_.x)
        return -1;
    const int w = bar_->needed() ? inside_.w - bar_->rect().w : inside_.w;
    if (x >= inside_.x + w)
        return -1;
    const int row = (y - inside_.y) / row_height(glui->metrics());
    const long long index = (long long)start_ + row;
    if (row >= rows() || index >= (long long)items_.size())
        return -1;
    return (int)index;
}

// --- Input -------------------------------------------------------------------------

void GLUI_List::bar_moved()
{
    start_ = (int)bar_->offset();
    tell_driver();
    redraw();
}

bool GLUI_List::handle(const GLUI_Internal::Event &e)
{
    using GLUI_Internal::EventType;
    const double now = glui->host().now();
    switch (e.type) {
    case EventType::Press:
        if (bar_held_ || (bar_->needed() && bar_->rect().contains(e.x, e.y))) {
            if (feed_own_bar(*bar_, &bar_held_, e))
                bar_moved();
            redraw();
            return true;
        }
        if (e.button == GLUT_LEFT_BUTTON) {
            const int i = item_at(e.x, e.y);
            if (i < 0)
                return true;
            clicks_->type_ahead.reset();
            const bool second = i == clicks_->last_item && now - clicks_->last_press <= kDoubleClick;
            clicks_->last_press = second ? -1e9 : now;
            clicks_->last_item = second ? -1 : i;
            make_current(i);
            if (click_type_ == GLUI_SINGLE_CLICK || second)
                choose();
        }
        return true;
    case EventType::Motion:
    case EventType::Release:
    case EventType::Cancel:
        if (!bar_held_)
            return e.type != EventType::Cancel;
        if (feed_own_bar(*bar_, &bar_held_, e))
            bar_moved();
        redraw();
        return true;
    case EventType::Special: {
        const std::optional<int> to =
            GLUI_Internal::list_key_target(e.key, current_, (int)items_.size(), rows());
        if (!to)
            return false;
        clicks_->type_ahead.reset();
        if (!items_.empty())
            user_current(std::max(0, *to));
        return true;
    }
    case EventType::Key: {
        if (e.mods.ctrl || e.mods.alt)
            return false;
        const int c = e.key;
        if (c == GLUI_Internal::KEY_ENTER ||
            (c == GLUI_Internal::KEY_SPACE && !clicks_->type_ahead.typing(now))) {
            clicks_->type_ahead.reset();
            choose();
            return true;
        }
        const bool printable = (c >= GLUI_Internal::KEY_SPACE && c < GLUI_Internal::KEY_DELETE) ||
                               (c >= 0xA0 && c <= 0xFF);
        if (!printable)
            return false;
        const int found = clicks_->type_ahead.typed((char32_t)c, now, texts(), current_);
        if (found >= 0)
            user_current(found);
        return true;
    }
    }
    return false;
}

bool GLUI_List::wheel(const GLUI_Internal::Event &e)
{
    const int clicks = GLUI_Internal::wheel_clicks(e);
    if (clicks == 0 || !bar_->needed())
        return false;
    set_start(start_ - clicks);
    return true;
}

void GLUI_List::idle()
{
    if (bar_held_ && bar_->idle(glui->host().now()))
        bar_moved();
}

void GLUI_List::window_moved(int dx, int dy)
{
    bar_->window_moved(dx, dy);
}

// --- Drawing -----------------------------------------------------------------------

void GLUI_List::draw(GLUI_Internal::Painter &p) const
{
    GLUI_Internal::draw_list_frame(p, rect_);
    {
        GLUI_Internal::Painter::Clip clip(p, inside_);
        const int n = rows();
        for (int row = 0; row < n; ++row) {
            const long long i = (long long)start_ + row;
            if (i >= (long long)items_.size())
                break;
            const bool lit = i == current_;
            GLUI_Internal::draw_list_row(p, row_rect((int)i), items_[(size_t)i].text, lit);
        }
    }
    if (has_focus())
        p.focus_mark(GLUI_Internal::inset(rect_, -1, -1));
    if (bar_->needed())
        GLUI_Internal::draw_scroll_bar(p, *bar_);
}
