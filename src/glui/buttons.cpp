// The controls built on the shared press behaviour: check box, radio
// button (and its group) and push button.
#include "glui_internal.h"

#include <algorithm>
#include <stdexcept>

#include "event.h"
#include "look.h"
#include "metrics.h"
#include "press.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

namespace {

// The square mark of a check box or the round one of a radio button.
int mark_size(const GLUI_Internal::Metrics &m)
{
    // Derived from the window font's line height, so the mark grows and shrinks with it.
    return m.line_height() - GLUI_Internal::look::mark_shrink;
}

}  // namespace

// ---------------------------------------------------------------------------

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_MarkedControl::Parts {
    GLUI_Rect mark;
    GLUI_Rect label;
    GLUI_Rect focus;
};

// Does not call join() itself: the derived constructors do so last, once their own members are set
// up.
GLUI_MarkedControl::GLUI_MarkedControl(GLUI *window, GLUI_Container *parent, const char *name,
                                       int id, GLUI_CB callback)
    : GLUI_Control(window, parent, name, id, callback),
      press_(std::make_unique<GLUI_Internal::PressBehavior>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
}

GLUI_MarkedControl::~GLUI_MarkedControl() = default;

GLUI_Rect GLUI_MarkedControl::focus_rect() const
{
    return parts_->focus;
}

// The label may have metrics of its own, so the height takes the taller of the two line heights,
// while the mark is sized from m alone.
Size GLUI_MarkedControl::measure(const GLUI_Internal::Metrics &m, bool) const
{
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    return Size{mark_size(m) + GLUI_Internal::look::pad + lm.text_width(name_) +
                    GLUI_Internal::look::text_room,
                std::max(m.line_height(), lm.line_height()) + GLUI_Internal::look::text_room};
}

// Works out the geometry once and stores it in parts_, which the draw methods and focus_rect()
// then read. A change to the name or font therefore needs a new place() before the parts fit
// again.
void GLUI_MarkedControl::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    // The mark at the left, the label after it.
    int s = mark_size(m);
    // Centred vertically: a mark of 12 in a row 20 high starts 4 pixels below its top.
    Rect mark{r.x + GLUI_Internal::look::mark_left, r.y + (r.h - s) / 2, s, s};
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    Rect label = GLUI_Internal::text_box(mark.x + mark.w + GLUI_Internal::look::pad,
                                         GLUI_Internal::text_top(r, lm), name_, lm);
    // The focus area starts a little left of the label and runs to the control's right edge. With
    // r.x = 10, r.w = 100 and focus_x = 30 it is 80 wide.
    int focus_x = label.x - GLUI_Internal::look::focus_overhang;
    *parts_ = Parts{mark, label, Rect{focus_x, r.y, r.x + r.w - focus_x, r.h}};
}

// ---------------------------------------------------------------------------

GLUI_Checkbox::GLUI_Checkbox(GLUI_Parent parent, const char *name, int *live_var, int id,
                             GLUI_CB callback)
    : GLUI_MarkedControl(parent.glui(), parent.panel(), name, id, callback),
      value_(std::make_unique<GLUI_Internal::LiveValue<int>>(live_var))
{
    // Any number but 0 is ticked.
    value_->take(value_->get() != 0);
    join();
}

GLUI_Checkbox::~GLUI_Checkbox() = default;

int GLUI_Checkbox::get_int_val() const
{
    return value_->get();
}

// Any nonzero number is stored as 1. Unlike toggle(), this skips value_changed(), so a value set
// by the program is not reported back through it.
void GLUI_Checkbox::set_int_val(int v)
{
    value_->set(v != 0);
    redraw();
}

void GLUI_Checkbox::sync_live()
{
    // Reduced to 0 or 1 before the comparison: a variable changed from 1 to 5 still means ticked,
    // so nothing is redrawn.
    const int v = value_->variable() != 0;
    if (v == value_->get())
        return;
    value_->take(v);
    redraw();
}

void GLUI_Checkbox::toggle()
{
    // Stored before value_changed(), so a callback that asks for the value gets the new one.
    value_->set(!value_->get());
    value_changed();
}

bool GLUI_Checkbox::handle(const GLUI_Internal::Event &e)
{
    // The press logic is shared: activate() gets the press state, the event and the area, and the
    // lambda supplies what this control does when activated.
    return GLUI_Internal::activate(*press_, e, rect_, glui, [this] { toggle(); });
}

void GLUI_Checkbox::draw(GLUI_Internal::Painter &p) const
{
    const Rect &box = parts_->mark;
    p.fill(box, press_->shows_pressed() ? GLUI_Internal::look::ground : GLUI_Internal::look::field);
    p.bevel(box, false);
    if (value_->get())
        p.tick(box);
    p.text(parts_->label.x, parts_->label.y, name_, GLUI_Internal::look::text, label_font());
    if (has_focus())
        p.focus_mark(parts_->focus);
}

// ---------------------------------------------------------------------------

GLUI_RadioGroup::GLUI_RadioGroup(GLUI_Parent parent, int *live_var, int id, GLUI_CB callback)
    : GLUI_Container(parent.glui(), parent.panel(), "", id, callback),
      value_(std::make_unique<GLUI_Internal::LiveValue<int>>(live_var))
{
    // The starting value is not checked against count(), as the group has no buttons yet. It may
    // match none of them later, which draw() and handle() allow for.
    join();
}

GLUI_RadioGroup::~GLUI_RadioGroup() = default;

int GLUI_RadioGroup::get_int_val() const
{
    return value_->get();
}

GLUI_Container::Insets GLUI_RadioGroup::insets(const GLUI_Internal::Metrics &) const
{
    return {0, 0, 0, 0};
}

void GLUI_RadioGroup::set_int_val(int v)
{
    // With three buttons only 0 to 2 are accepted; with none, every value is ignored. Buttons must
    // therefore be added before one can be selected here.
    if (v < 0 || v >= count())
        return;
    value_->set(v);
    redraw();
}

void GLUI_RadioGroup::sync_live()
{
    const int v = value_->variable();
    // An out-of-range variable leaves the current selection as it is.
    if (v == value_->get() || v < 0 || v >= count())
        return;
    value_->take(v);
    redraw();
}

void GLUI_RadioGroup::choose(int index)
{
    // Choosing the selected button again does nothing, so value_changed() runs only for a real
    // change.
    if (index < 0 || index >= count() || index == value_->get())
        return;
    value_->set(index);
    value_changed();
}

bool GLUI_RadioGroup::handle(const GLUI_Internal::Event &e)
{
    // The check for an empty group also protects the clamps below, whose upper bound would be -1,
    // under the lower bound of 0.
    if (e.type != GLUI_Internal::EventType::Special || count() == 0)
        return false;
    if (e.key == GLUT_KEY_UP) {
        // The selection does not wrap round. At 0, Up gives -1, clamped to 0, and choose() returns
        // without a report, yet the key still counts as handled.
        choose(std::clamp(value_->get() - 1, 0, count() - 1));
        return true;
    }
    if (e.key == GLUT_KEY_DOWN) {
        // From -1, where no button is selected, Down gives 0 and so picks the first button.
        choose(std::clamp(value_->get() + 1, 0, count() - 1));
        return true;
    }
    return false;
}

void GLUI_RadioGroup::draw(GLUI_Internal::Painter &p) const
{
    // Children come first so that the focus mark is drawn over them.
    draw_children(p);
    if (has_focus()) {
        // Mark the selected button, or the whole group if none is.
        for (const auto &c : children_) {
            // The cast is unchecked: it relies on every child of a group being a GLUI_RadioButton.
            const auto *button = static_cast<const GLUI_RadioButton *>(c.get());
            if (button->selected()) {
                p.focus_mark(button->focus_rect());
                return;
            }
        }
        p.focus_mark(rect_);
    }
}

// ---------------------------------------------------------------------------

namespace {
// Lets the null check run inside the initialiser list, before the base class arguments call
// get_glui() on the group.
GLUI_RadioGroup *group_of(GLUI_RadioGroup *group)
{
    if (!group)
        throw std::invalid_argument("a radio button's group is null");
    return group;
}
}  // namespace

// The id of -1 and null callback leave reporting to the group, through choose(). index_ is read
// before join(), so the first button of a group gets 0.
GLUI_RadioButton::GLUI_RadioButton(GLUI_RadioGroup *group, const char *name)
    : GLUI_MarkedControl(group_of(group)->get_glui(), group, name, -1, nullptr),
      group_(group),
      index_(group->count())
{
    join();
}

GLUI_RadioButton::~GLUI_RadioButton() = default;

bool GLUI_RadioButton::selected() const
{
    // The button stores no state of its own; comparing with the group's value means at most one
    // index can match.
    return group_ && group_->get_int_val() == index_;
}

bool GLUI_RadioButton::handle(const GLUI_Internal::Event &e)
{
    // Keys go to the group, which has the focus.
    return GLUI_Internal::activate(*press_, e, rect_, glui, [this] {
        if (group_)
            group_->choose(index_);
    });
}

// Draws no focus mark, because the group holds the focus and draws the mark around the selected
// button.
void GLUI_RadioButton::draw(GLUI_Internal::Painter &p) const
{
    const Rect &box = parts_->mark;
    int radius = box.w / 2;
    int cx = box.x + radius, cy = box.y + radius;
    p.disc(cx, cy, radius,
           press_->shows_pressed() ? GLUI_Internal::look::ground : GLUI_Internal::look::field);
    p.circle(cx, cy, radius, GLUI_Internal::look::shadow);
    // The dot has half the radius of the ring, but at least 1: a ring of radius 1 would otherwise
    // halve to 0.
    if (selected())
        p.disc(cx, cy, std::max(1, radius / 2), GLUI_Internal::look::mark);
    p.text(parts_->label.x, parts_->label.y, name_, GLUI_Internal::look::text, label_font());
}

// ---------------------------------------------------------------------------

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_Button::Parts {
    GLUI_Rect label;  // where the label sits while the button is up
    GLUI_Rect focus;
};

GLUI_Button::GLUI_Button(GLUI_Parent parent, const char *name, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      press_(std::make_unique<GLUI_Internal::PressBehavior>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
    join();
}

GLUI_Button::~GLUI_Button() = default;

bool GLUI_Button::pressed() const
{
    return press_->shows_pressed();
}

Size GLUI_Button::measure(const GLUI_Internal::Metrics &m, bool) const
{
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    int h = lm.line_height() + 2 * (GLUI_Internal::look::gap + GLUI_Internal::look::button_pad);
    // At least four times as wide as high, so short names still give a button of usual shape. If
    // the padding adds 10 to a 16-pixel line, h is 26 and the width at least 104.
    return Size{std::max(lm.text_width(name_) + 4 * GLUI_Internal::look::pad, 4 * h), h};
}

void GLUI_Button::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    // The label centred; it moves a pixel down and right while pressed.
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    // A label 60 wide in a button 100 wide starts 20 pixels in.
    int w = lm.text_width(name_);
    *parts_ = Parts{
        GLUI_Internal::text_box(r.x + (r.w - w) / 2, GLUI_Internal::text_top(r, lm), name_, lm),
        GLUI_Internal::inset(r, GLUI_Internal::look::button_focus_inset,
                             GLUI_Internal::look::button_focus_inset)};
}

void GLUI_Button::fire()
{
    // A button holds no value: it only reports, with the same order as a
    // change (main window redisplay, then the callback there).
    value_changed();
}

bool GLUI_Button::handle(const GLUI_Internal::Event &e)
{
    return GLUI_Internal::activate(*press_, e, rect_, glui, [this] { fire(); });
}

void GLUI_Button::draw(GLUI_Internal::Painter &p) const
{
    bool down = press_->shows_pressed();
    p.fill(rect_, GLUI_Internal::look::ground);
    p.bevel(rect_, !down);
    // The shift is applied only while drawing, so a press needs no new place() and parts_ keeps
    // the raised position.
    int shift = down ? 1 : 0;
    p.text(parts_->label.x + shift, parts_->label.y + shift, name_, GLUI_Internal::look::text,
           label_font());
    if (has_focus())
        p.focus_mark(parts_->focus);
}
