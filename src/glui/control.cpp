// The control base and the containers: panels, rollouts, columns and
// separators, with the column layout they share.
#include "glui_internal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "event.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "host.h"
#include "scroll_bar.h"
#include "value_rules.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

void GLUI_Internal::live_write(int *var, float v)
{
    // Every float is exactly representable as a double, so widening loses nothing, and the
    // clamping and rounding stay in one place.
    live_write(var, static_cast<double>(v));
}

void GLUI_Internal::live_write(int *var, double v)
{
    // Both int limits are exact in a double, so after the clamp the rounded value fits an int:
    // 1e12 is stored as 2147483647. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    *var = static_cast<int>(std::lround(std::clamp(v, lo, hi)));
}

void GLUI_Internal::live_write(float *var, double v)
{
    *var = nearest_float(v);
}

void GLUI_CB::operator()(GLUI_Control *control) const
{
    // At most one of the two forms runs, the id form being tried first; with neither set the call
    // does nothing. A null control is reported to the id form as -1.
    if (by_id_)
        by_id_(control ? control->get_id() : -1);
    else if (by_control_)
        by_control_(control);
}

namespace {
// Hands the pointer back so that the check can stand inside a member initializer, ahead of the
// first use of the pointer.
template <class T>
T *not_null(T *p, const char *what)
{
    if (!p)
        throw std::invalid_argument(what);
    return p;
}
}  // namespace

GLUI_Parent::GLUI_Parent(GLUI *glui)
    : panel_(not_null(glui, "a control's parent is null")->get_main_panel()), glui_(glui)
{
}

// Members are initialized in the order the class declares them, so panel_ has to be declared
// before glui_ for the null check to run before panel->get_glui().
GLUI_Parent::GLUI_Parent(GLUI_Panel *panel)
    : panel_(not_null(panel, "a control's parent is null")), glui_(panel->get_glui())
{
}

// Only records the parent; being added to its children is left to join(). A null name is kept as
// an empty one.
GLUI_Control::GLUI_Control(GLUI *window, GLUI_Container *parent, const char *name, int id,
                           GLUI_CB callback)
    : glui(window), parent_(parent), name_(name ? name : ""), id_(id), callback_(callback)
{
}

GLUI_Control::~GLUI_Control() = default;

// Passes ownership to the parent, so the control must have been created with new. The constructors
// here that take a GLUI_Parent call it in their body, after the members are built, so an exception
// thrown while building those never leaves the parent holding a half-made control.
void GLUI_Control::join()
{
    parent_->adopt(this);
}

// 2147483520 is the largest float below 2^31, and the strict comparison keeps the rounded result
// inside an int. NaN, the infinities and anything larger leave the value as it was.
void GLUI_Control::set_float_val(float v)
{
    // A whole value takes the nearest int; one out of the int range, none.
    if (std::isfinite(v) && std::fabs(v) < 2147483520.0f)
        set_int_val(static_cast<int>(std::lround(v)));
}

void GLUI_Control::get_float_array_val(float *) const {}

void GLUI_Control::set_float_array_val(const float *) {}

// A value that is none of the three alignments is ignored and the old one stays.
void GLUI_Control::set_alignment(int alignment)
{
    if (alignment != GLUI_ALIGN_LEFT && alignment != GLUI_ALIGN_CENTER &&
        alignment != GLUI_ALIGN_RIGHT)
        return;
    alignment_ = alignment;
    if (glui)
        glui->layout_changed();
}

void GLUI_Control::enable()
{
    if (enabled_)
        return;
    enabled_ = true;
    redraw();
}

void GLUI_Control::disable()
{
    if (!enabled_)
        return;
    // The flag changes before state_changed(), so whatever the window asks of this control during
    // that call already sees it disabled.
    enabled_ = false;
    state_changed();
    redraw();
}

// A control counts as enabled only if it and all its ancestors are. Disabling a panel therefore
// greys its contents without touching their own flags, and enabling it again brings back the state
// each child had.
bool GLUI_Control::enabled() const
{
    for (const GLUI_Control *c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

void GLUI_Control::hide()
{
    if (hidden_)
        return;
    // The old rectangle is not cleared here; the parent's place() folds a hidden child at the next
    // layout.
    hidden_ = true;
    if (glui)
        glui->layout_changed();
    state_changed();
}

void GLUI_Control::show()
{
    if (!hidden_)
        return;
    hidden_ = false;
    if (glui)
        glui->layout_changed();
}

// True if this control or an ancestor is hidden, so a child of a hidden panel is hidden while its
// own flag stays clear.
bool GLUI_Control::hidden() const
{
    for (const GLUI_Control *c = this; c; c = c->parent_)
        if (c->hidden_)
            return true;
    return false;
}

// Starts at the parent, not at this control: a closed rollout is not folded itself, since its
// header still shows. The false asks for the present state, not the one with all rollouts open.
bool GLUI_Control::folded() const
{
    for (const GLUI_Container *c = parent_; c; c = c->get_parent())
        if (!c->children_shown(false))
            return true;
    return false;
}

// Sets a lower bound, not a fixed width, because layout_size() takes the larger of this and the
// measured width. With a measured width of 80, set_w(120) gives 120 and set_w(50) still gives 80.
// Zero or a negative width removes the bound.
void GLUI_Control::set_w(int width)
{
    width = std::max(0, width);
    if (width == min_w_)
        return;
    min_w_ = width;
    if (glui)
        glui->layout_changed();
}

void GLUI_Control::set_h(int height)
{
    height = std::max(0, height);
    if (height == min_h_)
        return;
    min_h_ = height;
    if (glui)
        glui->layout_changed();
}

void GLUI_Control::set_font(void *font)
{
    GLUI_Internal::Font f;
    // f is read only when font_of() has recognized the font; an unknown one leaves the present
    // font in place.
    if (!GLUI_Internal::font_of(font, &f) || static_cast<int>(f) == font_)
        return;
    font_ = static_cast<int>(f);
    if (glui)
        glui->layout_changed();
}

void *GLUI_Control::get_font() const
{
    return GLUI_Internal::glut_font_of(label_font());
}

GLUI_Internal::Font GLUI_Control::label_font() const
{
    return static_cast<GLUI_Internal::Font>(font_);
}

const GLUI_Internal::Metrics &GLUI_Control::label_metrics(const GLUI_Internal::Metrics &m) const
{
    return m.in_font(label_font());
}

void GLUI_Control::set_name(const char *name)
{
    std::string n = name ? name : "";
    if (n == name_)
        return;
    // The measured size can depend on the name, so a new one needs a fresh layout and not just a
    // redraw.
    name_ = std::move(n);
    if (glui)
        glui->layout_changed();
}

// The size the layout works with: zero for a hidden control, otherwise the measured size raised to
// the set_w() and set_h() minimums. all_open is passed down so that closed rollouts can be
// measured as if open.
Size GLUI_Control::layout_size(const GLUI_Internal::Metrics &m, bool all_open) const
{
    if (hidden_)
        return Size{};
    Size s = measure(m, all_open);
    s.w = std::max(s.w, min_w_);
    s.h = std::max(s.h, min_h_);
    return s;
}

void GLUI_Control::state_changed()
{
    if (glui)
        glui->control_state_changed(this);
}

void GLUI_Control::place(const Rect &r, const GLUI_Internal::Metrics &)
{
    rect_ = r;
}

// Keeps the corner but gives up the size. The recorded parts are cleared as well because some hit
// tests, such as the rollout's, look at a part and not at rect_, and an old one would go on taking
// clicks.
void GLUI_Control::fold()
{
    rect_ = Rect{rect_.x, rect_.y, 0, 0};
    if (parts_record_)
        parts_record_->clear();
}

// Position alone decides; whether the control is enabled is not looked at here.
GLUI_Control *GLUI_Control::hit(int x, int y)
{
    return rect_.contains(x, y) ? this : nullptr;
}

bool GLUI_Control::handle(const GLUI_Internal::Event &)
{
    return false;
}

void GLUI_Control::focus_changed(bool, bool)
{
    redraw();
}

void GLUI_Control::for_each(void (*visit)(GLUI_Control *, void *), void *data)
{
    visit(this, data);
}

bool GLUI_Control::has_focus() const
{
    return glui && glui->focus() == this;
}

void GLUI_Control::redraw() const
{
    if (glui)
        glui->request_redraw();
}

void GLUI_Control::value_changed()
{
    if (glui)
        glui->notify_changed(this);
}

// ---------------------------------------------------------------------------
// Containers stack their children top to bottom; a child that starts a
// column (GLUI_Column) starts a new one to the right. A column is as wide as its widest member.
// Hidden children take no room: no size, no gap, no column break.
// Panels and separators stretch to the width of their column, other
// controls keep their own width and sit where their alignment says.

namespace {

// The extent of one column, without the gap that separates it from its neighbour.
struct ColumnPlan {
    int width = 0;
    int height = 0;
};

// Splits the children into columns and measures each.
std::vector<ColumnPlan> plan_columns(const std::vector<std::unique_ptr<GLUI_Control>> &children,
                                     const std::vector<Size> &sizes)
{
    // There is a first column even with no children, which place() relies on when it asks for the
    // width of column 0.
    std::vector<ColumnPlan> columns(1);
    // Counts the visible members so that the gap goes between them and not above the first:
    // heights 20 and 30 add up to 20 + gap + 30.
    int in_column = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        // place() skips hidden children and starts columns by the same tests in the same order. If
        // the two differed, its column index could run past the end of this vector.
        if (children[i]->hidden())
            continue;
        if (children[i]->starts_column()) {
            columns.emplace_back();
            in_column = 0;
            continue;
        }
        ColumnPlan &c = columns.back();
        c.width = std::max(c.width, sizes[i].w);
        c.height += (in_column ? GLUI_Internal::look::gap : 0) + sizes[i].h;
        ++in_column;
    }
    return columns;
}

}  // namespace

GLUI_Container::Insets GLUI_Container::insets(const GLUI_Internal::Metrics &) const
{
    return {0, 0, 0, 0};
}

bool GLUI_Container::children_shown(bool) const
{
    return true;
}

// Columns lie side by side, so their widths add up and the tallest one sets the height: columns of
// 100 by 40 and 60 by 90 need 160 plus one column gap by 90. The insets come on top, even when no
// children are shown.
Size GLUI_Container::measure(const GLUI_Internal::Metrics &m, bool all_open) const
{
    Insets in = insets(m);
    Size content;
    if (children_shown(all_open) && !children_.empty()) {
        std::vector<Size> sizes;
        sizes.reserve(children_.size());
        for (const auto &c : children_)
            sizes.push_back(c->layout_size(m, all_open));
        std::vector<ColumnPlan> columns = plan_columns(children_, sizes);
        for (size_t i = 0; i < columns.size(); ++i) {
            content.w += columns[i].width + (i ? GLUI_Internal::look::column_gap : 0);
            content.h = std::max(content.h, columns[i].height);
        }
    }
    return Size{content.w + in.left + in.right, content.h + in.top + in.bottom};
}

void GLUI_Container::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    rect_ = r;
    // Folding the children takes away the rectangles they had while shown, so that none can be hit
    // at its former place.
    if (!children_shown(false)) {
        for (auto &c : children_)
            c->fold();
        return;
    }
    Insets in = insets(m);
    Rect inner{r.x + in.left, r.y + in.top, r.w - in.left - in.right, r.h - in.top - in.bottom};

    // Two measurements of each child: sizes gives the heights as things stand now, open_sizes
    // serves only for the column widths.
    std::vector<Size> sizes, open_sizes;
    sizes.reserve(children_.size());
    open_sizes.reserve(children_.size());
    for (const auto &c : children_) {
        sizes.push_back(c->layout_size(m, false));
        open_sizes.push_back(c->layout_size(m, true));
    }
    // Column widths count closed rollouts as open, so opening or closing
    // one moves only what is below it, never the columns beside it.
    std::vector<ColumnPlan> columns = plan_columns(children_, open_sizes);

    // Each column is as wide as its widest member, and what is left over
    // stays at the right. Only a lone column in a panel stretched to the
    // column it sits in takes the whole inner width, so that its separators
    // and nested frames stretch with the panel. The subwindow's own panel
    // (the one with no parent) spans the window, but a window wider than
    // its content leaves the extra width outside the frames.
    const bool stretch_lone_column = columns.size() == 1 && parent_ != nullptr;
    size_t col = 0;
    int x = inner.x, y = inner.y;
    // With an inner width of 200 and a widest member of 120, a lone column in a nested panel gets
    // 200, while one in the subwindow's own panel keeps 120.
    auto column_width = [&](size_t i) {
        if (stretch_lone_column)
            return std::max(columns[0].width, inner.w);
        return columns[i].width;
    };
    int width = column_width(0);
    for (size_t i = 0; i < children_.size(); ++i) {
        GLUI_Control *c = children_[i].get();
        if (c->hidden()) {
            c->fold();
            continue;
        }
        if (c->starts_column()) {
            // The child that starts a column gets the gap between the columns as its own
            // rectangle, over the full inner height; GLUI_Column draws its bar there. The next
            // column then begins past the gap, back at the top.
            c->place(Rect{x + width, inner.y, GLUI_Internal::look::column_gap, inner.h}, m);
            x += width + GLUI_Internal::look::column_gap;
            y = inner.y;
            width = column_width(++col);
            continue;
        }
        Size s = sizes[i];
        // A member that does not stretch keeps its measured width, cut to the column's so that it
        // cannot reach into the next one.
        int w = c->fills_column() ? width : std::min(s.w, width);
        int cx = x;
        if (!c->fills_column()) {
            // For a column at x 10 that is 200 wide, a control of width 80 lands at 70 when
            // centred and at 130 when aligned right; left alignment keeps x.
            if (c->get_alignment() == GLUI_ALIGN_CENTER)
                cx = x + (width - w) / 2;
            else if (c->get_alignment() == GLUI_ALIGN_RIGHT)
                cx = x + width - w;
        }
        c->place(Rect{cx, y, w, s.h}, m);
        y += s.h + GLUI_Internal::look::gap;
    }
}

// Goes all the way down, so controls nested several panels deep lose their rectangles too.
void GLUI_Container::fold()
{
    GLUI_Control::fold();
    for (auto &c : children_)
        c->fold();
}

// Children are asked in order and the first that answers wins. The container itself answers only
// for points no child claims, such as its frame and gaps.
GLUI_Control *GLUI_Container::hit(int x, int y)
{
    if (!rect_.contains(x, y))
        return nullptr;
    for (auto &c : children_)
        if (GLUI_Control *h = c->hit(x, y))
            return h;
    return this;
}

void GLUI_Container::draw(GLUI_Internal::Painter &p) const
{
    draw_children(p);
}

void GLUI_Container::draw_children(GLUI_Internal::Painter &p) const
{
    for (const auto &c : children_) {
        if (!c->is_visible())
            continue;
        if (c->enabled()) {
            c->draw(p);
        } else {
            // Greyed has to be a named object: it then lasts until the end of this block, whereas
            // an unnamed temporary would be gone before draw() ran. enabled() looks at the
            // ancestors too, so children of a disabled panel are greyed one by one.
            GLUI_Internal::Painter::Greyed greyed(p);
            c->draw(p);
        }
    }
}

// Visits the container before its children, depth first. The visitor must not add or remove
// children of a container being walked, as that would invalidate the loop's iterators.
void GLUI_Container::for_each(void (*visit)(GLUI_Control *, void *), void *data)
{
    visit(this, data);
    for (auto &c : children_)
        c->for_each(visit, data);
}

void GLUI_Container::adopt(GLUI_Control *child)
{
    // Room first: once the vector has it, taking the child cannot throw.
    children_.reserve(children_.size() + 1);
    // The vector element is a unique_ptr built from the raw pointer, so from here on the container
    // owns the child and deletes it.
    children_.emplace_back(child);
    child_added();
}

// Gives ownership back to the caller, who destroys the control by dropping the result. Only direct
// children are searched; for any other control the result is null and nothing changes.
std::unique_ptr<GLUI_Control> GLUI_Container::release(GLUI_Control *child)
{
    for (auto at = children_.begin(); at != children_.end(); ++at)
        if (at->get() == child) {
            // Taken out before the erase, which would otherwise destroy the control along with its
            // slot.
            std::unique_ptr<GLUI_Control> c = std::move(*at);
            children_.erase(at);
            child_added();  // the layout changes as when one is added
            return c;
        }
    return nullptr;
}

void GLUI_Container::child_added() const
{
    if (glui)
        glui->layout_changed();
}

// ---------------------------------------------------------------------------

namespace {
// Any type other than none and raised is treated as embossed, so the rest of the panel code has
// just three cases to deal with.
int panel_type(int type)
{
    return type == GLUI_PANEL_NONE || type == GLUI_PANEL_RAISED ? type : GLUI_PANEL_EMBOSSED;
}
}  // namespace

// Does not join the parent. The public constructor delegates here and joins afterwards, and the
// rollout builds on this one so that it is added once, by its own public constructor.
GLUI_Panel::GLUI_Panel(GLUI *window, GLUI_Panel *parent, const char *name, int type)
    : GLUI_Container(window, parent, name, -1, nullptr), type_(panel_type(type))
{
}

GLUI_Panel::GLUI_Panel(GLUI_Parent parent, const char *name, int type)
    : GLUI_Panel(parent.glui(), parent.panel(), name, type)
{
    join();
}

Size GLUI_Panel::measure(const GLUI_Internal::Metrics &m, bool all_open) const
{
    Size s = GLUI_Container::measure(m, all_open);
    // A titled frame is wide enough for its title in the top edge, with a
    // piece of the edge left on both sides of it.
    if (type_ == GLUI_PANEL_EMBOSSED && !name_.empty())
        s.w = std::max(s.w, label_metrics(m).text_width(name_) + 2 * GLUI_Internal::look::pad +
                                GLUI_Internal::look::title_gap);
    return s;
}

GLUI_Container::Insets GLUI_Panel::insets(const GLUI_Internal::Metrics &m) const
{
    if (type_ == GLUI_PANEL_NONE)
        return {0, 0, 0, 0};
    // A raised frame shows no name.
    int top = name_.empty() || type_ == GLUI_PANEL_RAISED
                  ? GLUI_Internal::look::pad
                  : label_metrics(m).line_height() + GLUI_Internal::look::gap;
    return {GLUI_Internal::look::pad, top, GLUI_Internal::look::pad, GLUI_Internal::look::pad};
}

void GLUI_Panel::draw(GLUI_Internal::Painter &p) const
{
    // The frame goes down first, so that the children are painted over it.
    if (type_ == GLUI_PANEL_EMBOSSED)
        p.etched_frame(rect_, name_, label_font());
    else if (type_ == GLUI_PANEL_RAISED)
        p.raised_frame(rect_);
    draw_children(p);
}

// ---------------------------------------------------------------------------

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_Rollout::Parts {
    // place() fills in this record, and hit testing, event handling and drawing all read it, so
    // what is drawn and what can be clicked stay in step.
    GLUI_Rect header;
    GLUI_Rect marker;  // the open or closed arrow
    GLUI_Rect title;
    GLUI_Rect focus;
    GLUI_Rect frame;  // below the header's middle, while open
};

// Any nonzero open means open. Like the panel's matching constructor, this one leaves join() to
// the public one.
GLUI_Rollout::GLUI_Rollout(GLUI *window, GLUI_Panel *parent, const char *name, int open, int type)
    : GLUI_Panel(window, parent, name, type),
      open_(open != 0),
      press_(std::make_unique<GLUI_Internal::PressBehavior>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
}

GLUI_Rollout::GLUI_Rollout(GLUI_Parent parent, const char *name, int open, int type)
    : GLUI_Rollout(parent.glui(), parent.panel(), name, open, type)
{
    join();
}

GLUI_Rollout::~GLUI_Rollout() = default;

GLUI_Rect GLUI_Rollout::header_rect() const
{
    return parts_->header;
}

namespace {

// The header: a line with a gap above and below it.
int header_height(const GLUI_Internal::Metrics &m)
{
    return m.line_height() + 2 * GLUI_Internal::look::gap;
}

// The open or closed marker is half a line.
int marker_size(const GLUI_Internal::Metrics &m)
{
    return m.line_height() / 2;
}

}  // namespace

GLUI_Container::Insets GLUI_Rollout::insets(const GLUI_Internal::Metrics &m) const
{
    // The header takes its room whatever the panel type, even with no frame, because draw() paints
    // it in each case.
    return {GLUI_Internal::look::pad, header_height(label_metrics(m)) + GLUI_Internal::look::gap,
            GLUI_Internal::look::pad, GLUI_Internal::look::pad};
}

Size GLUI_Rollout::measure(const GLUI_Internal::Metrics &m, bool all_open) const
{
    // Skips the panel's own measure(), which makes room for a title in the frame's edge; here the
    // title sits in the header.
    Size s = GLUI_Container::measure(m, all_open);
    // The header holds the open or closed marker and the title.
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    // place() uses half a line for the marker and two pads before the title. The full line and
    // three pads counted here leave half a line and a pad free to the right of it.
    s.w = std::max(s.w, lm.line_height() + title_indent(m) + lm.text_width(name_) +
                            3 * GLUI_Internal::look::pad);
    // A closed rollout is just its header, so the insets the container's measure() added to the
    // height are dropped.
    if (!children_shown(all_open))
        s.h = header_height(lm);
    return s;
}

void GLUI_Rollout::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    // The header is the top strip of the rollout: the marker, then the title.
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    // The header shrinks with a rectangle that is too low for it, so it never reaches below the
    // rollout. The frame starts at half the header's height: for a header 30 high at y 100 it
    // begins at 115 and is 15 shorter than the rollout.
    Rect h{r.x, r.y, r.w, std::min(r.h, header_height(lm))};
    int mark = marker_size(lm);
    Rect marker{h.x + GLUI_Internal::look::pad, h.y + (h.h - mark) / 2, mark, mark};
    *parts_ = Parts{
        h, marker,
        GLUI_Internal::text_box(marker.x + mark + GLUI_Internal::look::pad + title_indent(m),
                                GLUI_Internal::text_top(h, lm), name_, lm),
        GLUI_Internal::inset(h, GLUI_Internal::look::bevel_inset, GLUI_Internal::look::bevel_inset),
        Rect{r.x, r.y + h.h / 2, r.w, r.h - h.h / 2}};
    // Sets rect_, then places the children if the rollout is open and folds them if it is closed.
    GLUI_Container::place(r, m);
}

GLUI_Control *GLUI_Rollout::hit(int x, int y)
{
    if (header_rect().contains(x, y))
        return this;
    return GLUI_Container::hit(x, y);
}

bool GLUI_Rollout::handle(const GLUI_Internal::Event &e)
{
    // press_ carries the state of a press from one event to the next, and draw_header() reads it
    // to show the header pushed in.
    return GLUI_Internal::activate(*press_, e, parts_->header, glui, [this] { toggle(); });
}

// Together with close(), goes through toggle() only on a real change, so asking for the present
// state again causes no new layout.
void GLUI_Rollout::open()
{
    if (!open_)
        toggle();
}

void GLUI_Rollout::close()
{
    if (open_)
        toggle();
}

void GLUI_Rollout::toggle()
{
    // Flipped before the calls below, so that the window sees the new state if it asks during
    // them.
    open_ = !open_;
    if (glui)
        glui->layout_changed();
    // What it holds is out of reach now: a field being edited in it stores
    // its typing, and a press held in it ends, within this call.
    if (!open_)
        state_changed();
}

void GLUI_Rollout::draw(GLUI_Internal::Painter &p) const
{
    const Parts &at = *parts_;
    if (open_ && rect_.h > at.header.h) {
        if (type_ == GLUI_PANEL_EMBOSSED)
            p.etched_frame(at.frame, "");
        else if (type_ == GLUI_PANEL_RAISED)
            p.raised_frame(at.frame);
    }
    // Painted after the frame, whose top edge runs behind the middle of the header and is covered
    // by this fill.
    draw_header(p, GLUI_Internal::look::ground);
    draw_children(p);
}

GLUI_Rect GLUI_Rollout::title_rect() const
{
    return parts_->title;
}

// The caller picks the ground colour. The rest depends on state: the bevel turns inward during a
// press, the arrow points down when open and right when closed, and the focus mark shows only with
// the focus.
void GLUI_Rollout::draw_header(GLUI_Internal::Painter &p, const GLUI_Internal::Color &ground) const
{
    const Parts &at = *parts_;
    p.fill(at.header, ground);
    p.bevel(at.header, !press_->shows_pressed());
    p.arrow(at.marker,
            open_ ? GLUI_Internal::Painter::Dir::Down : GLUI_Internal::Painter::Dir::Right);
    p.text(at.title.x, at.title.y, name_, GLUI_Internal::look::text, label_font());
    if (has_focus())
        p.focus_mark(at.focus);
}

// ---------------------------------------------------------------------------

GLUI_Column::GLUI_Column(GLUI_Parent parent, int draw_bar)
    : GLUI_Control(parent.glui(), parent.panel(), "", -1, nullptr), draw_bar_(draw_bar)
{
    join();
}

Size GLUI_Column::measure(const GLUI_Internal::Metrics &, bool) const
{
    // The column planning passes over a child that starts a column before reading its size; the
    // gap is added there and its rectangle set in place().
    return Size{GLUI_Internal::look::column_gap, 0};
}

void GLUI_Column::draw(GLUI_Internal::Painter &p) const
{
    if (!draw_bar_ || rect_.h <= 0)
        return;
    // Two lines, dark then light, on either side of the middle: a strip at x 100 that is 12 wide
    // gets them at 105 and 106.
    int x = rect_.x + rect_.w / 2 - 1;
    p.line(x, rect_.y, x, rect_.y + rect_.h - 1, GLUI_Internal::look::shadow);
    p.line(x + 1, rect_.y, x + 1, rect_.y + rect_.h - 1, GLUI_Internal::look::light);
}

// ---------------------------------------------------------------------------

GLUI_Separator::GLUI_Separator(GLUI_Parent parent)
    : GLUI_Control(parent.glui(), parent.panel(), "", -1, nullptr)
{
    join();
}

Size GLUI_Separator::measure(const GLUI_Internal::Metrics &m, bool) const
{
    // With a width of zero a separator never widens its column; it takes whatever width the other
    // members lead to.
    return Size{0, m.line_height() / 2};
}

void GLUI_Separator::draw(GLUI_Internal::Painter &p) const
{
    // The dark line lies just above the middle and the light one just below: for y 40 and height 8
    // they are at 43 and 44.
    int y = rect_.y + rect_.h / 2 - 1;
    p.line(rect_.x, y, rect_.x + rect_.w - 1, y, GLUI_Internal::look::shadow);
    p.line(rect_.x, y + 1, rect_.x + rect_.w - 1, y + 1, GLUI_Internal::look::light);
}

// Needs a control that is in a window, as glui is used without a test. The clock comes from the
// window's host, and the callback lets the bar ask for idle calls or give them up.
bool GLUI_Control::feed_own_bar(GLUI_Internal::ScrollBar &bar, bool *held,
                                const GLUI_Internal::Event &e)
{
    return GLUI_Internal::feed_bar(bar, held, e, glui->host().now(),
                                   [this](bool wanted) { glui->want_idle(wanted); });
}

// The counterpart of feed_own_bar() for a hold that must end without a further event; it gets the
// same idle callback, so idle calls can be given up here too.
void GLUI_Control::let_go_of_bar(GLUI_Internal::ScrollBar &bar, bool *held)
{
    GLUI_Internal::drop_bar_hold(bar, held, [this](bool wanted) { glui->want_idle(wanted); });
}
