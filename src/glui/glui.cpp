// One panel subwindow: building its control tree, laying it out, and
// routing input to its controls with focus and pointer capture.
#include "glui_internal.h"

#include <algorithm>
#include <functional>

#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "scroll_bar.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

namespace {

// The window's own scroll bars: a held one's repeats run from the window's
// idle calls (GLUI::idle).
std::function<void(bool)> idle_wish(GLUI_Internal::Host &host)
{
    return [&host](bool wanted) { host.want_idle(wanted); };
}

}  // namespace

GLUI::GLUI(GLUI_Internal::Host &host, const GLUI_Internal::Metrics &metrics, int window_id)
    : host_(host),
      metrics_(metrics),
      window_id_(window_id),
      main_panel_(new GLUI_Panel(this, nullptr, "", GLUI_PANEL_NONE)),
      vbar_(std::make_unique<GLUI_Internal::ScrollBar>(GLUI_Internal::ScrollBar::Axis::Vertical)),
      hbar_(std::make_unique<GLUI_Internal::ScrollBar>(GLUI_Internal::ScrollBar::Axis::Horizontal))
{
}

// The controls go first, while the window they ask things of is whole; a
// control still asking for idle calls gives them up.
GLUI::~GLUI()
{
    focus_ = nullptr;
    capture_ = nullptr;
    end_bar_hold();
    main_panel_.reset();
    for (size_t i = 0; i < idle_controls_.size(); ++i)
        host_.want_idle(false);
    idle_controls_.clear();
}

// --- Building ---------------------------------------------------------------
// Every add_X is `new GLUI_X(...)`: the control joins its parent as it is
// made, so both ways of building give the same tree.

namespace {
// Controls are added to the main panel when no parent is named.
GLUI_Parent or_main(GLUI_Panel *parent, GLUI *g)
{
    return parent ? GLUI_Parent(parent) : GLUI_Parent(g);
}
}  // namespace

GLUI_Panel *GLUI::add_panel(const char *name, int type)
{
    return new GLUI_Panel(this, name, type);
}

GLUI_Panel *GLUI::add_panel_to_panel(GLUI_Panel *parent, const char *name, int type)
{
    return new GLUI_Panel(or_main(parent, this), name, type);
}

GLUI_Rollout *GLUI::add_rollout(const char *name, int open, int type)
{
    return new GLUI_Rollout(this, name, open, type);
}

GLUI_Rollout *GLUI::add_rollout_to_panel(GLUI_Panel *parent, const char *name, int open,
                                         int type)
{
    return new GLUI_Rollout(or_main(parent, this), name, open, type);
}

void GLUI::add_column(int draw_bar)
{
    new GLUI_Column(this, draw_bar);
}

void GLUI::add_column_to_panel(GLUI_Panel *parent, int draw_bar)
{
    new GLUI_Column(or_main(parent, this), draw_bar);
}

void GLUI::add_separator()
{
    new GLUI_Separator(this);
}

void GLUI::add_separator_to_panel(GLUI_Panel *parent)
{
    new GLUI_Separator(or_main(parent, this));
}

GLUI_Checkbox *GLUI::add_checkbox(const char *name, int *live_var, int id, GLUI_CB callback)
{
    return new GLUI_Checkbox(this, name, live_var, id, callback);
}

GLUI_Checkbox *GLUI::add_checkbox_to_panel(GLUI_Panel *parent, const char *name, int *live_var,
                                           int id, GLUI_CB callback)
{
    return new GLUI_Checkbox(or_main(parent, this), name, live_var, id, callback);
}

GLUI_RadioGroup *GLUI::add_radiogroup(int *live_var, int id, GLUI_CB callback)
{
    return new GLUI_RadioGroup(this, live_var, id, callback);
}

GLUI_RadioGroup *GLUI::add_radiogroup_to_panel(GLUI_Panel *parent, int *live_var, int id,
                                               GLUI_CB callback)
{
    return new GLUI_RadioGroup(or_main(parent, this), live_var, id, callback);
}

GLUI_RadioButton *GLUI::add_radiobutton_to_group(GLUI_RadioGroup *group, const char *name)
{
    if (!group)
        return nullptr;
    return new GLUI_RadioButton(group, name);
}

GLUI_Listbox *GLUI::add_listbox(const char *name, int *live_var, int id, GLUI_CB callback)
{
    return new GLUI_Listbox(this, name, live_var, id, callback);
}

GLUI_Listbox *GLUI::add_listbox_to_panel(GLUI_Panel *parent, const char *name, int *live_var,
                                         int id, GLUI_CB callback)
{
    return new GLUI_Listbox(or_main(parent, this), name, live_var, id, callback);
}

GLUI_Translation *GLUI::add_translation(const char *name, int type, float *live_var, int id,
                                        GLUI_CB callback)
{
    return new GLUI_Translation(this, name, type, live_var, id, callback);
}

GLUI_Translation *GLUI::add_translation_to_panel(GLUI_Panel *parent, const char *name, int type,
                                                 float *live_var, int id, GLUI_CB callback)
{
    return new GLUI_Translation(or_main(parent, this), name, type, live_var, id, callback);
}

GLUI_Rotation *GLUI::add_rotation(const char *name, float *live_var, int id, GLUI_CB callback)
{
    return new GLUI_Rotation(this, name, live_var, id, callback);
}

GLUI_Rotation *GLUI::add_rotation_to_panel(GLUI_Panel *parent, const char *name,
                                           float *live_var, int id, GLUI_CB callback)
{
    return new GLUI_Rotation(or_main(parent, this), name, live_var, id, callback);
}

GLUI_Spinner *GLUI::add_spinner(const char *name, int data_type, void *live_var, int id,
                                GLUI_CB callback)
{
    return new GLUI_Spinner(this, name, data_type, live_var, id, callback);
}

GLUI_Spinner *GLUI::add_spinner_to_panel(GLUI_Panel *parent, const char *name, int data_type,
                                         void *live_var, int id, GLUI_CB callback)
{
    return new GLUI_Spinner(or_main(parent, this), name, data_type, live_var, id, callback);
}

GLUI_Button *GLUI::add_button(const char *name, int id, GLUI_CB callback)
{
    return new GLUI_Button(this, name, id, callback);
}

GLUI_Button *GLUI::add_button_to_panel(GLUI_Panel *parent, const char *name, int id,
                                       GLUI_CB callback)
{
    return new GLUI_Button(or_main(parent, this), name, id, callback);
}

GLUI_StaticText *GLUI::add_statictext(const char *name)
{
    return new GLUI_StaticText(this, name);
}

GLUI_StaticText *GLUI::add_statictext_to_panel(GLUI_Panel *parent, const char *name)
{
    return new GLUI_StaticText(or_main(parent, this), name);
}

GLUI_EditText *GLUI::add_edittext(const char *name, int data_type, void *live_var, int id,
                                  GLUI_CB callback)
{
    return new GLUI_EditText(this, name, data_type, live_var, id, callback);
}

GLUI_EditText *GLUI::add_edittext(const char *name, GLUI_String &live_var, int id,
                                  GLUI_CB callback)
{
    return new GLUI_EditText(this, name, live_var, id, callback);
}

GLUI_EditText *GLUI::add_edittext_to_panel(GLUI_Panel *parent, const char *name, int data_type,
                                           void *live_var, int id, GLUI_CB callback)
{
    return new GLUI_EditText(or_main(parent, this), name, data_type, live_var, id, callback);
}

GLUI_EditText *GLUI::add_edittext_to_panel(GLUI_Panel *parent, const char *name,
                                           GLUI_String &live_var, int id, GLUI_CB callback)
{
    return new GLUI_EditText(or_main(parent, this), name, live_var, id, callback);
}

// --- Live variables ---------------------------------------------------------

namespace {
void sync_one(GLUI_Control *c, void *)
{
    c->sync_live();
}
}  // namespace

void GLUI::sync_live()
{
    main_panel_->for_each(sync_one, nullptr);
}

// --- Layout -----------------------------------------------------------------

Size GLUI::content_size()
{
    Size s = main_panel_->layout_size(metrics_, true);
    return Size{s.w + 2 * GLUI_Internal::look::margin, s.h + 2 * GLUI_Internal::look::margin};
}

Size GLUI::shown_content_size()
{
    Size s = main_panel_->layout_size(metrics_, false);
    return Size{s.w + 2 * GLUI_Internal::look::margin, s.h + 2 * GLUI_Internal::look::margin};
}

Size GLUI::size() const
{
    return Size{width_, height_};
}

void GLUI::set_size(int width, int height)
{
    if (width_ == width && height_ == height)
        return;
    width_ = width;
    height_ = height;
    layout_dirty_ = true;
    request_redraw();
}

// A window smaller than its content (a subwindow its parent limits, a
// control window the screen limits) scrolls it:
//
//   the content                              the window shows
//   fits                                     no bar; the controls where they
//                                            always were
//   taller than the window                   a vertical bar along its right
//                                            edge, the view that much narrower
//   wider (than what the vertical bar, if    a horizontal bar along its bottom
//     any, leaves)                           edge, the view that much lower
//   the window resized, controls added,      the same offset, clamped to the
//     removed, hidden, shown                 new range (the end of the content
//                                            never comes above the end of the
//                                            view); none once it fits again
//
// Scrolling lays the controls out again shifted by the offset, so their
// rectangles (get_rect) stay in the window's pixels: what is drawn and what
// is hit are the same rectangles. Only the view shows controls and takes
// clicks; the bars take the rest.
void GLUI::ensure_layout()
{
    if (!layout_dirty_)
        return;
    layout_dirty_ = false;
    const int m = GLUI_Internal::look::margin, bw = GLUI_Internal::look::scroll_bar_width;
    const Size natural = main_panel_->layout_size(metrics_, false);
    const Size content = shown_content_size();
    // A window not yet given a size (0 by 0) is laid out whole.
    const GLUI_Internal::PanelBars bars = GLUI_Internal::panel_bars(content, Size{width_, height_}, bw);
    const bool v = bars.vertical, h = bars.horizontal;
    const Rect view{0, 0, std::max(0, width_ - (v ? bw : 0)), std::max(0, height_ - (h ? bw : 0))};
    const int line = metrics_.line_height() + GLUI_Internal::look::gap;
    vbar_->set_rect(Rect{view.w, 0, bw, view.h});
    vbar_->set_lengths(v ? content.h : 0, view.h, line);
    hbar_->set_rect(Rect{0, view.h, view.w, bw});
    hbar_->set_lengths(h ? content.w : 0, view.w, line);
    vbar_shown_ = v;
    hbar_shown_ = h;
    if ((vbar_->held() && !v) || (hbar_->held() && !h))
        end_bar_hold();
    const int ox = static_cast<int>(hbar_->offset()), oy = static_cast<int>(vbar_->offset());
    // The main panel keeps at least its natural size; a window too small
    // for it clips the controls rather than squeezing them.
    Rect r{m - ox, m - oy, std::max(natural.w, view.w - 2 * m), std::max(natural.h, view.h - 2 * m)};
    main_panel_->place(r, metrics_);
    // A control with nothing on the screen cannot keep the focus (a
    // rollout closing round it has taken it already), so a field being
    // edited keeps its typing without a callback.
    if (focus_ && !focus_->is_visible())
        drop_focus_quietly();
}

GLUI_Rect GLUI::view_rect()
{
    ensure_layout();
    if (!vbar_shown_ && !hbar_shown_)
        return Rect{0, 0, width_, height_};
    return Rect{0, 0, hbar_->rect().w, vbar_->rect().h};
}

const GLUI_Internal::ScrollBar *GLUI::scroll_bar(bool vertical)
{
    ensure_layout();
    if (vertical)
        return vbar_shown_ ? vbar_.get() : nullptr;
    return hbar_shown_ ? hbar_.get() : nullptr;
}

void GLUI::scroll_to(int x, int y)
{
    ensure_layout();
    const bool moved_x = hbar_->set_offset(x);
    const bool moved_y = vbar_->set_offset(y);
    if (moved_x || moved_y)
        scrolled();
}

// The controls move at once, so that their rectangles are where the next
// frame draws them.
void GLUI::scrolled()
{
    layout_dirty_ = true;
    ensure_layout();
    request_redraw();
}

// As little scrolling as shows the control with a margin round it (its
// focus mark); one larger than the view shows its top left.
void GLUI::scroll_into_view(const GLUI_Control *control)
{
    ensure_layout();
    if (!control || (!vbar_shown_ && !hbar_shown_))
        return;
    const Rect r = control->get_rect(), view = view_rect();
    constexpr int m = GLUI_Internal::look::margin;
    auto bring = [](GLUI_Internal::ScrollBar &bar, int lo, int len, int view_len) {
        std::int64_t off = bar.offset();
        if (lo - m < 0 || len + 2 * m > view_len)
            off += lo - m;
        else if (lo + len + m > view_len)
            off += lo + len + m - view_len;
        return bar.set_offset(off);
    };
    bool moved = false;
    if (vbar_shown_)
        moved = bring(*vbar_, r.y, r.h, view.h);
    if (hbar_shown_)
        moved = bring(*hbar_, r.x, r.w, view.w) || moved;
    if (moved)
        scrolled();
}

void GLUI::layout_changed()
{
    layout_dirty_ = true;
    host_.layout_changed(window_id_);
    request_redraw();
}

// --- Events -----------------------------------------------------------------

GLUI_Control *GLUI::hit(int x, int y)
{
    ensure_layout();
    if ((vbar_shown_ || hbar_shown_) && !view_rect().contains(x, y))
        return nullptr;
    return main_panel_->hit(x, y);
}

GLUI_Internal::ScrollBar *GLUI::bar_at(int x, int y)
{
    if (vbar_shown_ && vbar_->rect().contains(x, y))
        return vbar_.get();
    if (hbar_shown_ && hbar_->rect().contains(x, y))
        return hbar_.get();
    return nullptr;
}

GLUI_Internal::ScrollBar *GLUI::held_bar() const
{
    return vbar_->held() ? vbar_.get() : hbar_->held() ? hbar_.get() : nullptr;
}

void GLUI::end_bar_hold()
{
    if (!bar_held_)
        return;
    GLUI_Internal::drop_bar_hold(*held_bar(), &bar_held_, idle_wish(host_));
    request_redraw();
}

// The wheel scrolls the window, three lines a click: up and down (GLUT
// buttons 3 and 4) the vertical bar, or the horizontal one when it is the
// only one; with Shift, and the wheel's tilt (5 and 6), the horizontal bar.
// It is no click (press.h): no focus moves.
bool GLUI::wheel(const GLUI_Internal::Event &e)
{
    constexpr int lines_a_click = 3;
    if (e.button < 3 || e.button > 6)
        return false;
    const bool sideways = e.button >= 5 || e.mods.shift;
    GLUI_Internal::ScrollBar *bar = nullptr;
    if (sideways)
        bar = hbar_shown_ ? hbar_.get() : nullptr;
    else
        bar = vbar_shown_ ? vbar_.get() : hbar_shown_ ? hbar_.get() : nullptr;
    if (!bar)
        return false;
    const int dir = e.button == 3 || e.button == 5 ? -1 : 1;
    if (bar->scroll_by(dir * lines_a_click * bar->line()))
        scrolled();
    return true;
}

bool GLUI::dispatch(const GLUI_Internal::Event &e)
{
    ensure_layout();
    switch (e.type) {
    case GLUI_Internal::EventType::Press: {
        if (capture_)  // another button while one is held goes to the holder
            return capture_->handle(e);
        if (bar_held_)
            return true;
        if (!GLUI_Internal::is_click(e)) {
            // The wheel and the side buttons move no focus and press
            // nothing; a wheel click turns the control under it if that
            // takes the wheel (press.h), and scrolls the window otherwise.
            if (GLUI_Internal::wheel_clicks(e) != 0) {
                GLUI_Control *under = main_panel_->hit(e.x, e.y);
                if (under && under->enabled() && under->wheel(e))
                    return true;
            }
            return wheel(e);
        }
        // A press on a scroll bar scrolls, and leaves the focus (and an
        // edit in progress) where it is.
        if (GLUI_Internal::ScrollBar *bar = bar_at(e.x, e.y)) {
            const bool moved =
                GLUI_Internal::feed_bar(*bar, &bar_held_, e, host_.now(), idle_wish(host_));
            if (bar_held_) {
                capture_button_ = e.button;
                request_redraw();
            }
            if (moved)
                scrolled();
            return true;
        }
        GLUI_Control *target = main_panel_->hit(e.x, e.y);
        // A disabled control takes no press: it is as if nothing were there.
        if (target && !target->enabled())
            target = nullptr;
        GLUI_Control *f = target;
        while (f && !f->focusable())
            f = f->get_parent();
        set_focus(f);
        if (!target || !target->handle(e))
            return false;
        // The press may have called back, and the callback disabled or hid
        // the control: then it holds nothing, as if disabled just after.
        if (!target->enabled() || target->hidden()) {
            target->handle(GLUI_Internal::Event::cancel());
            return true;
        }
        capture_ = target;
        capture_button_ = e.button;
        return true;
    }
    case GLUI_Internal::EventType::Motion:
        if (bar_held_) {
            if (GLUI_Internal::feed_bar(*held_bar(), &bar_held_, e, host_.now(),
                                        idle_wish(host_)))
                scrolled();
            request_redraw();
            return true;
        }
        return capture_ && capture_->handle(e);
    case GLUI_Internal::EventType::Release: {
        if (bar_held_) {
            if (e.button == capture_button_)
                end_bar_hold();
            return true;
        }
        if (!capture_)
            return false;
        GLUI_Control *c = capture_;
        // Only the release of the button that took the capture ends it: a
        // wheel click or another button during a drag goes to the holder.
        if (e.button == capture_button_)
            capture_ = nullptr;
        return c->handle(e);
    }
    case GLUI_Internal::EventType::Cancel: {
        // The window was hidden with a button held: the release will not
        // come, so the holder lets go now.
        if (bar_held_) {
            end_bar_hold();
            return true;
        }
        if (!capture_)
            return false;
        GLUI_Control *c = capture_;
        capture_ = nullptr;
        c->handle(e);
        return true;
    }
    case GLUI_Internal::EventType::Key:
    case GLUI_Internal::EventType::Special:
        if (focus_ && focus_->handle(e))
            return true;
        if (e.type == GLUI_Internal::EventType::Key && e.key == GLUI_Internal::KEY_TAB) {
            move_focus(e.mods.shift);
            return true;
        }
        return false;
    }
    return false;
}

void GLUI::set_focus(GLUI_Control *control, bool by_keyboard)
{
    if (control == focus_)
        return;
    if (control && (!control->enabled() || control->hidden()))
        return;
    GLUI_Control *old = focus_;
    focus_ = control;
    if (old)
        old->focus_changed(false, by_keyboard);
    if (control)
        control->focus_changed(true, by_keyboard);
    request_redraw();
}

namespace {
struct FocusWalk {
    std::vector<GLUI_Control *> order;
};
void collect_focusable(GLUI_Control *c, void *data)
{
    if (c->focusable() && c->is_visible() && c->enabled())
        static_cast<FocusWalk *>(data)->order.push_back(c);
}
}  // namespace

void GLUI::move_focus(bool backward)
{
    ensure_layout();
    FocusWalk walk;
    main_panel_->for_each(collect_focusable, &walk);
    if (walk.order.empty())
        return;
    int n = (int)walk.order.size();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (walk.order[i] == focus_)
            at = i;
    int next;
    if (at < 0)
        next = backward ? n - 1 : 0;
    else
        next = (at + (backward ? n - 1 : 1)) % n;
    set_focus(walk.order[next], true);
    if (focus_ == walk.order[next])
        scroll_into_view(focus_);
}

void GLUI::drop_focus_quietly()
{
    ++quiet_;
    set_focus(nullptr);
    --quiet_;
}

void GLUI::control_state_changed(GLUI_Control *control)
{
    auto inside = [control](const GLUI_Control *c) {
        for (; c; c = c->get_parent())
            if (c == control)
                return true;
        return false;
    };
    auto out_of_reach = [](const GLUI_Control *c) {
        return !c->enabled() || c->hidden() || c->folded();
    };
    // Held by a press or a drag: it ends as when the window is hidden.
    if (capture_ && inside(capture_) && out_of_reach(capture_)) {
        GLUI_Control *c = capture_;
        capture_ = nullptr;
        c->handle(GLUI_Internal::Event::cancel());
    }
    if (focus_ && inside(focus_) && out_of_reach(focus_))
        drop_focus_quietly();
}

void GLUI::moved_by(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    if (bar_held_)
        held_bar()->window_moved(dx, dy);
    if (capture_)
        capture_->window_moved(dx, dy);
}

void GLUI::hide()
{
    // Keys cannot reach a window off the screen: its focus goes, as when
    // the focused control is hidden.
    drop_focus_quietly();
    shown_ = false;
    host_.show_panel(window_id_, false);
}

void GLUI::show()
{
    shown_ = true;
    host_.show_panel(window_id_, true);
}

void GLUI::close()
{
    host_.close_panel(window_id_);
}

void GLUI::enable()
{
    main_panel_->enable();
}

void GLUI::disable()
{
    main_panel_->disable();
}

void GLUI::idle()
{
    if (bar_held_ && held_bar()->idle(host_.now()))
        scrolled();
    if (capture_)
        capture_->idle();
    // A copy: a control may stop asking as it goes.
    const std::vector<GLUI_Control *> idlers = idle_controls_;
    for (GLUI_Control *c : idlers)
        if (c != capture_ &&
            std::find(idle_controls_.begin(), idle_controls_.end(), c) != idle_controls_.end())
            c->idle();
}

void GLUI::want_idle(bool wanted)
{
    host_.want_idle(wanted);
}

void GLUI::idle_for(GLUI_Control *control, bool wanted)
{
    const auto at = std::find(idle_controls_.begin(), idle_controls_.end(), control);
    if (wanted == (at != idle_controls_.end()))
        return;
    if (wanted)
        idle_controls_.push_back(control);
    else
        idle_controls_.erase(at);
    host_.want_idle(wanted);
}

// --- Reporting changes ------------------------------------------------------

void GLUI::request_redraw()
{
    host_.post_redisplay(window_id_);
}

void GLUI::notify_changed(GLUI_Control *control)
{
    // The control has stored its new value in its live variable already.
    request_redraw();
    if (main_gfx_window_ > 0)
        host_.post_redisplay(main_gfx_window_);
    // A change the program's own call caused is the program's to know of.
    if (!control->callback_ || quiet_ > 0)
        return;
    // The callback runs with the graphics window current, and that window
    // is left current: GLUT makes a window current before every callback it
    // calls, so switching back to the panel here would only be one more
    // switch before the next one.
    if (main_gfx_window_ > 0 && host_.current_window() != main_gfx_window_)
        host_.set_current_window(main_gfx_window_);
    control->callback_(control);
}

// --- Drawing ----------------------------------------------------------------

void GLUI::draw(GLUI_Internal::Painter &p)
{
    ensure_layout();
    auto draw_controls = [&] {
        if (main_panel_->enabled_) {
            main_panel_->draw(p);
        } else {
            GLUI_Internal::Painter::Greyed greyed(p);
            main_panel_->draw(p);
        }
    };
    if (!vbar_shown_ && !hbar_shown_) {
        draw_controls();
        return;
    }
    {
        GLUI_Internal::Painter::Clip clip(p, view_rect());
        draw_controls();
    }
    if (vbar_shown_)
        GLUI_Internal::draw_scroll_bar(p, *vbar_);
    if (hbar_shown_)
        GLUI_Internal::draw_scroll_bar(p, *hbar_);
}
