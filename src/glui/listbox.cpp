// The listbox and its pop-up list.
#include "glui_internal.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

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

int item_height(const GLUI_Internal::Metrics &m)
{
    return m.line_height() + GLUI_Internal::look::list_row_pad;
}

}  // namespace

// Kept so that a list of many items opens, draws and is added to at a cost
// that does not grow with their number: the ids taken, the widest text
// (measured once after each change of the items, for the metrics it was
// measured in), and the place of the item last looked up.
struct GLUI_Listbox::Cache {
    std::unordered_set<int> ids;
    const GLUI_Internal::Metrics *measured_in = nullptr;
    int widest = 0;
    int hint = 0;
};

// The open list: which item is highlighted, which part is scrolled into
// view, and the input it answers while open.
//
// While open the list holds the pointer, so that a press anywhere else on
// the screen (the drawing area, another program, the desktop) closes it
// unchanged and does nothing more. Every way of closing lets the pointer go;
// a press outside lets it go at that press's release.
class GLUI_Listbox::List : public GLUI_Internal::PopupClient {
public:
    explicit List(GLUI_Listbox &owner) : owner_(owner) {}
    // Closes and lets go without drawing: the owner is going away.
    ~List() override
    {
        if (open_)
            owner_.glui->host().close_popup(this);
        if (holding_)
            owner_.glui->host().release_pointer(this);
    }

    bool open() const { return open_; }

    void show()
    {
        GLUI *g = owner_.glui;
        const GLUI_Internal::Metrics &m = g->metrics();
        int n = (int)owner_.items_.size();
        Size want{owner_.parts_->box.w, n * item_height(m) + 2 * GLUI_Internal::look::list_border};
        highlight_ = std::max(0, owner_.index_of(owner_.value_->get()));
        first_ = 0;
        type_ahead_.reset();
        open_ = true;
        const int window = g->get_glut_window_id();
        size_ = g->host().open_popup(window, owner_.parts_->box, want, this);
        // Cut short, it shows whole rows only, and so asks for their height.
        const int rows_h = visible_rows() * item_height(m) + 2 * GLUI_Internal::look::list_border;
        if (size_.h < want.h && size_.h != rows_h)
            size_ = g->host().open_popup(window, owner_.parts_->box, Size{want.w, rows_h}, this);
        set_up_bar();
        scroll_to(highlight_);
        closing_button_ = -1;
        holding_ = true;
        g->host().hold_pointer(this);
    }

    // Closes the list, if open, and lets the pointer go.
    void hide()
    {
        close_popup();
        let_go();
    }

    int visible_rows() const
    {
        return std::max(1, (size_.h - 2 * GLUI_Internal::look::list_border) /
                               item_height(owner_.glui->metrics()));
    }

    // The view: the first item shown, from 0 to the last that still fills
    // every row. Opening starts it at 0; from then on only set_first moves
    // it (scroll_to, the wheel, and whatever else scrolls a list).
    void set_first(int first)
    {
        const int last_first = std::max(0, (int)owner_.items_.size() - visible_rows());
        first_ = std::clamp(first, 0, last_first);
        bar_.set_lengths((int)owner_.items_.size(), visible_rows(), 1);
        bar_.set_offset(first_);
    }

    // A list with more items than rows shows a scroll bar along its right
    // edge, inside its border, over the rows' right end; its offset is the
    // first item shown.
    bool has_bar() const { return bar_.needed(); }
    void set_up_bar()
    {
        const int border = GLUI_Internal::look::list_border, bw = GLUI_Internal::look::scroll_bar_width;
        let_go_of_bar();
        bar_.set_rect(Rect{size_.w - border - bw, border, bw, size_.h - 2 * border});
        bar_.set_lengths((int)owner_.items_.size(), visible_rows(), 1);
        bar_.set_offset(first_);
    }
    // The rows' width: the list's inside, less the bar.
    int rows_width() const
    {
        const int inside = size_.w - 2 * GLUI_Internal::look::list_border;
        return has_bar() ? inside - bar_.rect().w : inside;
    }
    // A bar held down repeats from the owner's idle calls.
    void idle()
    {
        if (bar_.idle(owner_.glui->host().now()))
            bar_moved();
    }
    // Scrolls as little as brings item `index` into view.
    void scroll_to(int index)
    {
        const int rows = visible_rows();
        if (index < first_)
            set_first(index);
        else if (index >= first_ + rows)
            set_first(index - rows + 1);
        else
            set_first(first_);
    }

    // A key of the open list (list_keys.h): a special key that moves the
    // highlight, or a character typed to find an item by the start of its
    // text. Says whether the key was the list's.
    bool key(const GLUI_Internal::Event &e)
    {
        const int n = (int)owner_.items_.size();
        if (e.type == GLUI_Internal::EventType::Special) {
            const std::optional<int> to =
                GLUI_Internal::list_key_target(e.key, highlight_, n, visible_rows());
            if (!to)
                return false;
            type_ahead_.reset();
            light(*to);
            return true;
        }
        if (e.type != GLUI_Internal::EventType::Key || e.mods.ctrl || e.mods.alt)
            return false;
        const double now = owner_.glui->host().now();
        // Printable ASCII and Latin-1 (the keys above 127 arrive as their
        // Latin-1 byte); a Space only goes on with a text being typed.
        const int c = e.key;
        const bool printable = (c > GLUI_Internal::KEY_SPACE && c < GLUI_Internal::KEY_DELETE) ||
                               (c >= 0xA0 && c <= 0xFF);
        if (!printable && !(c == GLUI_Internal::KEY_SPACE && type_ahead_.typing(now)))
            return false;
        std::vector<std::string_view> texts;
        texts.reserve((size_t)n);
        for (const Item &item : owner_.items_)
            texts.push_back(item.text);
        const int found = type_ahead_.typed((char32_t)c, now, texts, highlight_);
        if (found >= 0)
            light(found);
        return true;
    }

    int highlight() const { return highlight_; }

    // The item under a point of the pop-up, or -1: the rows are hit exactly
    // where popup_draw draws them (the border and the bar are no row's).
    int item_at(int x, int y) const
    {
        const int top = GLUI_Internal::look::list_border;
        if (y < top || x < top || x >= top + rows_width())
            return -1;
        int row = (y - top) / item_height(owner_.glui->metrics());
        int index = first_ + row;
        if (row >= visible_rows() || index >= (int)owner_.items_.size())
            return -1;
        return index;
    }

    void popup_event(const GLUI_Internal::Event &e) override
    {
        if (!open_) {
            // Closed by a press outside: its release is the last thing the
            // list takes.
            if (e.type == GLUI_Internal::EventType::Release && e.button == closing_button_)
                let_go();
            return;
        }
        if (bar_event(e))
            return;
        switch (e.type) {
        case GLUI_Internal::EventType::Motion: {
            int i = item_at(e.x, e.y);
            if (i >= 0 && i != highlight_) {
                highlight_ = i;
                owner_.glui->host().redraw_popup();
            }
            break;
        }
        case GLUI_Internal::EventType::Press:
            if (!Rect{0, 0, size_.w, size_.h}.contains(e.x, e.y)) {
                closing_button_ = e.button;
                close_popup();
                break;
            }
            if (const int clicks = GLUI_Internal::wheel_clicks(e)) {  // a row a click
                set_first(first_ - clicks);
                // The rows moved under the pointer: the one now under it is
                // lit, as a motion would light it (over the bar, none is).
                if (const int i = item_at(e.x, e.y); i >= 0)
                    highlight_ = i;
                owner_.glui->host().redraw_popup();
            }
            break;
        case GLUI_Internal::EventType::Release: {
            if (e.button != GLUT_LEFT_BUTTON)
                break;
            int i = item_at(e.x, e.y);
            if (i >= 0)
                owner_.choose_index(i);
            break;
        }
        case GLUI_Internal::EventType::Key:
        case GLUI_Internal::EventType::Special:
            owner_.handle(e);
            break;
        case GLUI_Internal::EventType::Cancel:
            break;
        }
    }

    void popup_closed() override
    {
        let_go_of_bar();
        open_ = false;
        holding_ = false;
        closing_button_ = -1;
        owner_.redraw();
    }

    void popup_draw(GLUI_Internal::Painter &p) const override
    {
        const GLUI_Internal::Metrics &m = p.metrics();
        Rect all{0, 0, size_.w, size_.h};
        p.fill(all, GLUI_Internal::look::field);
        p.outline(all, GLUI_Internal::look::dark);
        int h = item_height(m);
        int rows = visible_rows();
        const int border = GLUI_Internal::look::list_border;
        // With a bar, the rows' text ends where the bar starts.
        std::optional<GLUI_Internal::Painter::Clip> clip;
        if (has_bar())
            clip.emplace(p, Rect{border, border, rows_width(), size_.h - 2 * border});
        for (int row = 0; row < rows; ++row) {
            int i = first_ + row;
            if (i >= (int)owner_.items_.size())
                break;
            Rect r{border, border + row * h, rows_width(), h};
            bool lit = i == highlight_;
            if (lit)
                p.fill(r, GLUI_Internal::look::selection);
            GLUI_Internal::Color c =
                lit ? GLUI_Internal::look::selected_text : GLUI_Internal::look::text;
            // The current item carries a dot in the row's first square.
            if (owner_.items_[(size_t)i].id == owner_.value_->get())
                p.disc(r.x + h / 2, r.y + h / 2, GLUI_Internal::look::list_dot_radius, c);
            p.text(r.x + h, r.y + GLUI_Internal::look::list_row_pad / 2,
                   GLUI_Internal::visible_part(owner_.items_[(size_t)i].text, r.w), c);
        }
        clip.reset();
        if (has_bar())
            GLUI_Internal::draw_scroll_bar(p, bar_);
    }

private:
    // Item `index` lit and brought into view.
    void light(int index)
    {
        if (owner_.items_.empty())
            return;
        highlight_ = index;
        scroll_to(highlight_);
        owner_.glui->host().redraw_popup();
    }
    // Pointer events on the bar, or while it is held; says whether they
    // were the bar's. A press on it chooses nothing and keeps the list open.
    bool bar_event(const GLUI_Internal::Event &e)
    {
        if (!bar_.held())
            bar_.set_lengths((int)owner_.items_.size(), visible_rows(), 1);
        if (!has_bar())
            return false;
        const bool mine = bar_.held() || (e.type == GLUI_Internal::EventType::Press &&
                                          bar_.rect().contains(e.x, e.y));
        if (!mine)
            return false;
        if (e.type == GLUI_Internal::EventType::Press && (e.button == 3 || e.button == 4))
            return false;  // the wheel scrolls as anywhere in the list
        const bool was_held = bar_held_;
        GLUI_Internal::feed_bar(bar_, &bar_held_, e, owner_.glui->host().now(), idle_wish());
        if (bar_.offset() != first_ || bar_held_ != was_held)
            bar_moved();
        return true;
    }
    void bar_moved()
    {
        first_ = static_cast<int>(bar_.offset());
        owner_.glui->host().redraw_popup();
    }
    // The list is not the window's capture: a held bar's idle calls come
    // to the listbox as one of the window's idlers.
    std::function<void(bool)> idle_wish()
    {
        return [this](bool wanted) { owner_.glui->idle_for(&owner_, wanted); };
    }
    void let_go_of_bar() { GLUI_Internal::drop_bar_hold(bar_, &bar_held_, idle_wish()); }

    void close_popup()
    {
        let_go_of_bar();
        if (!open_)
            return;
        open_ = false;
        owner_.glui->host().close_popup(this);
        owner_.redraw();
    }
    void let_go()
    {
        closing_button_ = -1;
        if (!holding_)
            return;
        holding_ = false;
        owner_.glui->host().release_pointer(this);
    }

    GLUI_Listbox &owner_;
    bool open_ = false;
    bool holding_ = false;    // the host holds the pointer for the list
    int closing_button_ = -1;  // the button whose press outside closed it
    int highlight_ = 0;
    int first_ = 0;
    Size size_;
    GLUI_Internal::TypeAhead type_ahead_;
    GLUI_Internal::ScrollBar bar_;
    bool bar_held_ = false;  // and the listbox has the window's idle calls
};

GLUI_Listbox::GLUI_Listbox(GLUI_Parent parent, const char *name, int *live_var, int id,
                           GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      value_(std::make_unique<GLUI_Internal::LiveValue<int>>(live_var)),
      press_(std::make_unique<GLUI_Internal::PressBehavior>()),
      list_(std::make_unique<List>(*this)),
      parts_(GLUI_Internal::parts_of<Parts>(this)),
      cache_(std::make_unique<Cache>())
{
    join();
}

GLUI_Listbox::~GLUI_Listbox() = default;

int GLUI_Listbox::get_int_val() const
{
    return value_->get();
}

GLUI_Rect GLUI_Listbox::box_rect() const
{
    return parts_->box;
}

bool GLUI_Listbox::add_item(int id, const char *text)
{
    if (!cache_->ids.insert(id).second)
        return false;
    items_.push_back(Item{id, text ? text : ""});
    cache_->measured_in = nullptr;
    if (glui)
        glui->layout_changed();
    return true;
}

bool GLUI_Listbox::delete_item(int id)
{
    const int index = index_of(id);
    if (index < 0)
        return false;
    list_->hide();
    const bool shown = id == value_->get();
    items_.erase(items_.begin() + index);
    cache_->ids.erase(id);
    cache_->measured_in = nullptr;
    // The item that took the place of the one shown, or the one before it.
    if (shown && !items_.empty())
        value_->set(items_[(size_t)std::min(index, (int)items_.size() - 1)].id);
    if (glui)
        glui->layout_changed();
    redraw();
    return true;
}

bool GLUI_Listbox::delete_item(const char *text)
{
    const std::string t = text ? text : "";
    for (const Item &item : items_)
        if (item.text == t)
            return delete_item(item.id);
    return false;
}

void GLUI_Listbox::sort_items()
{
    list_->hide();
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item &a, const Item &b) { return a.text < b.text; });
    redraw();
}

int GLUI_Listbox::index_of(int id) const
{
    const int hint = cache_->hint;
    if (hint < (int)items_.size() && items_[(size_t)hint].id == id)
        return hint;
    if (!cache_->ids.count(id))
        return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) {
            cache_->hint = (int)i;
            return (int)i;
        }
    return -1;
}

void GLUI_Listbox::set_int_val(int id)
{
    if (index_of(id) < 0)
        return;
    value_->set(id);
    redraw();
}

void GLUI_Listbox::sync_live()
{
    const int id = value_->variable();
    if (id == value_->get() || index_of(id) < 0)
        return;
    value_->take(id);
    redraw();
    if (list_->open())
        glui->host().redraw_popup();
}

const char *GLUI_Listbox::current_text() const
{
    int i = index_of(value_->get());
    return i < 0 ? "" : items_[(size_t)i].text.c_str();
}

bool GLUI_Listbox::is_open() const
{
    return list_->open();
}

void GLUI_Listbox::choose_index(int index)
{
    list_->hide();
    if (index < 0 || index >= (int)items_.size() || items_[(size_t)index].id == value_->get())
        return;
    value_->set(items_[(size_t)index].id);
    value_changed();
}

Size GLUI_Listbox::measure(const GLUI_Internal::Metrics &m, bool) const
{
    if (cache_->measured_in != &m) {
        int w = 0;
        for (const Item &item : items_)
            w = std::max(w, m.text_width(item.text));
        cache_->widest = w;
        cache_->measured_in = &m;
    }
    const int widest = cache_->widest;
    // The box holds the mark column, the text and the drop marker.
    int box = m.line_height() + widest + GLUI_Internal::look::pad + m.line_height();
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    return Size{GLUI_Internal::label_room(lm, name_) + box,
                std::max(GLUI_Internal::field_height(m), lm.line_height())};
}

void GLUI_Listbox::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    const int line = m.line_height(), in = GLUI_Internal::look::bevel_inset;
    const int ty = GLUI_Internal::text_top(r, m);
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    const int label = GLUI_Internal::label_room(lm, name_);
    // The label, then the box: the item's text after half a line, the drop
    // marker inside the bevel at the right end.
    Rect box{r.x + label, r.y, r.w - label, r.h};
    Rect clip{box.x + in, box.y, box.w - line - in, box.h};
    int drop_w = line - GLUI_Internal::look::drop_shrink;
    Rect drop{box.x + box.w - in - drop_w, box.y + in, drop_w, box.h - 2 * in};
    int text_x = box.x + line / 2;
    *parts_ = Parts{GLUI_Internal::text_box(r.x, GLUI_Internal::text_top(r, lm), name_, lm),
                   box,
                   clip,
                   Rect{text_x, ty, clip.x + clip.w - text_x, line},
                   drop,
                   GLUI_Internal::flat_arrow(drop, line / 3),
                   Rect{box.x + in, box.y + in, box.w - line - 2 * in, box.h - 2 * in}};
}

void GLUI_Listbox::fold()
{
    GLUI_Control::fold();
    list_->hide();
}

bool GLUI_Listbox::handle(const GLUI_Internal::Event &e)
{
    // While the list is open, Escape closes it, Enter chooses the
    // highlighted item, and the list's keys move the highlight.
    if (list_->open()) {
        if (e.type == GLUI_Internal::EventType::Key && e.key == GLUI_Internal::KEY_ESCAPE) {
            list_->hide();
            return true;
        }
        if (e.type == GLUI_Internal::EventType::Key && e.key == GLUI_Internal::KEY_ENTER) {
            choose_index(list_->highlight());
            return true;
        }
        if (list_->key(e))
            return true;
    } else if (e.type == GLUI_Internal::EventType::Special &&
               (e.key == GLUT_KEY_UP || e.key == GLUT_KEY_DOWN)) {
        // Closed, Up and Down choose the item before or after.
        if (!items_.empty()) {
            int at = index_of(value_->get());
            int next = at < 0 ? 0
                              : std::clamp(at + (e.key == GLUT_KEY_UP ? -1 : 1), 0,
                                           (int)items_.size() - 1);
            choose_index(next);
        }
        return true;
    }
    // A click on the box or an activation key opens or closes the list.
    return GLUI_Internal::activate(*press_, e, parts_->box, glui, [this] {
        if (list_->open())
            list_->hide();
        else if (!items_.empty())
            list_->show();
        redraw();
    });
}

void GLUI_Listbox::idle()
{
    list_->idle();
}

void GLUI_Listbox::focus_changed(bool gained, bool by_keyboard)
{
    if (!gained)
        list_->hide();
    GLUI_Control::focus_changed(gained, by_keyboard);
}

void GLUI_Listbox::draw(GLUI_Internal::Painter &p) const
{
    const Parts &at = *parts_;
    if (!name_.empty())
        p.text(at.label.x, at.label.y, name_, GLUI_Internal::look::text, label_font());
    p.fill(at.box, GLUI_Internal::look::field);
    p.bevel(at.box, false);
    {
        GLUI_Internal::Painter::Clip clip(p, at.text_clip);
        p.text(at.text.x, at.text.y, GLUI_Internal::visible_part(current_text(), at.text_clip.w));
    }
    p.fill(at.drop, GLUI_Internal::look::ground);
    p.bevel(at.drop, !(press_->shows_pressed() || list_->open()));
    p.arrow(at.drop_arrow, GLUI_Internal::Painter::Dir::Down);
    if (has_focus())
        p.focus_mark(at.focus);
}
