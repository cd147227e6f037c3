// GLUI_TextBox: text of several lines in a sunken white box, edited with
// the one-line fields' editor (TextField over TextEdit) and the lines the
// editor keeps (text_lines.h); a scroll bar (the scroll bar model, drawn
// as every bar is) along the right edge when asked for.
//
// Only the lines in view are laid out, hit-tested and drawn, and the line
// starts are kept edit by edit: a key in a box of a megabyte costs about
// what it costs in a box of a line (see docs/benchmarks.md).
//
//   input                          what it does
//   keys the fields know           as in a text field (text_field.h): typing,
//                                  Backspace, Delete and their word forms,
//                                  Left, Right (across line breaks), Ctrl+A,
//                                  Ctrl+C, Ctrl+X, Ctrl+V, Shift+Insert ...
//   Enter                          a line break at the caret
//   Tab                            a tab at the caret (Shift+Tab and Ctrl+Tab
//                                  move the focus, as Tab does elsewhere)
//   Up, Down                       a line up / down, keeping the x the caret
//                                  had when the run of Up and Down began; past
//                                  the first / last line the text's start / end
//   Page Up, Page Down             as many lines as the box shows, the view
//                                  with them
//   Home, End                      the line's start / end (Ctrl: the text's)
//   Shift with any move            the selection extended
//   left press, drag               the caret there; a drag selects, past the
//                                  box's edges the view follows it
//   double click                   the word (or run of separators) in its line
//   triple click                   the line, with its line break
//   middle press                   PRIMARY pasted there
//   wheel                          three lines a click (only while there is
//                                  more than shows); no focus moves
//   press on the bar               scrolls (scroll_bar.h)
//
// Each change of the text the user makes (a key, a cut, a paste, even one
// that arrives later from another program) is stored in the live variable
// and calls back at once.
#include "glui_internal.h"

#include <algorithm>

#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "press.h"
#include "scroll_bar.h"
#include "text_field.h"
#include "utf8.h"

using GLUI_Internal::Metrics;
using GLUI_Internal::Rect;
using GLUI_Internal::Size;

namespace {

// The lines one wheel click scrolls.
constexpr long kWheelLines = 3;

}  // namespace

GLUI_TextBox::GLUI_TextBox(GLUI_Parent parent, GLUI_String &live_var, bool scroll, int id,
                           GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), "", id, callback), var_(&live_var),
      scroll_(scroll)
{
    init();
}

GLUI_TextBox::GLUI_TextBox(GLUI_Parent parent, bool scroll, int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), "", id, callback), scroll_(scroll)
{
    init();
}

void GLUI_TextBox::init()
{
    field_ = std::make_unique<GLUI_Internal::TextField>(max_text);
    field_->keep_lines(true);
    // A paste answered later by another program: stored and called back as
    // any other change.
    field_->attach(&glui->host(), [this] {
        follow_caret();
        redraw();
        user_changed();
    });
    bar_ = std::make_unique<GLUI_Internal::ScrollBar>();
    if (var_)
        take_text(*var_, false);
    join();
}

GLUI_TextBox::~GLUI_TextBox() = default;

// --- The text ------------------------------------------------------------------

void GLUI_TextBox::take_text(const std::string &raw, bool store)
{
    field_->show(GLUI_Internal::multi_line(raw));
    stored_rev_ = field_->edit().revision();
    if (store && var_)
        *var_ = field_->text();
    if (var_)
        seen_ = *var_;
    set_start((int)start_);
    redraw();
}

void GLUI_TextBox::set_text(const char *text)
{
    take_text(text ? text : "", true);
}

const char *GLUI_TextBox::get_text() const
{
    return field_->text().c_str();
}

void GLUI_TextBox::sync_live()
{
    if (var_ && *var_ != seen_)
        take_text(*var_, false);
}

void GLUI_TextBox::user_changed()
{
    const std::uint64_t rev = field_->edit().revision();
    if (rev == stored_rev_)
        return;
    stored_rev_ = rev;
    if (var_) {
        *var_ = field_->text();
        seen_ = *var_;
    }
    value_changed();
}

void GLUI_TextBox::set_tab_w(int w)
{
    if (w < 1)
        return;
    tab_w_ = w;
    follow_caret();
    redraw();
}

int GLUI_TextBox::get_num_lines() const
{
    return (int)field_->edit().lines().count();
}

void GLUI_TextBox::set_start(int line)
{
    const long count = (long)field_->edit().lines().count();
    const long last = std::max(0L, count - rows());
    start_ = (std::size_t)std::clamp((long)line, 0L, last);
    bar_->set_lengths(count, rows(), 1);
    bar_->set_offset((std::int64_t)start_);
    redraw();
}

// --- Layout ----------------------------------------------------------------------

int GLUI_TextBox::line_height() const
{
    return glui->metrics().line_height();
}

Size GLUI_TextBox::measure(const GLUI_Internal::Metrics &m, bool) const
{
    namespace look = GLUI_Internal::look;
    // set_w and set_h give the size itself, smaller than the default too.
    return Size{min_w_ > 0 ? min_w_ : look::textbox_width,
                min_h_ > 0 ? min_h_
                           : look::textbox_rows * m.line_height() + 2 * look::bevel_inset + 2};
}

void GLUI_TextBox::place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m)
{
    namespace look = GLUI_Internal::look;
    GLUI_Control::place(r, m);
    const Rect in = GLUI_Internal::inset(r, look::bevel_inset, look::bevel_inset);
    const int bw = scroll_ ? look::scroll_bar_width : 0;
    bar_->set_rect(Rect{in.x + in.w - bw, in.y, bw, in.h});
    const int pad = look::field_text_inset;
    inside_ = Rect{in.x + pad, in.y + 1, std::max(1, in.w - bw - 2 * pad), std::max(1, in.h - 2)};
    set_start((int)start_);
}

void GLUI_TextBox::fold()
{
    GLUI_Control::fold();
    inside_ = GLUI_Rect{};
    let_go_of_bar(*bar_, &bar_held_);
}

int GLUI_TextBox::rows() const
{
    if (inside_.empty() || !glui)
        return GLUI_Internal::look::textbox_rows;
    return std::max(1, inside_.h / line_height());
}

std::size_t GLUI_TextBox::position_at(int x, int y) const
{
    const GLUI_Internal::TextEdit &edit = field_->edit();
    const long count = (long)edit.lines().count();
    const int h = line_height();
    // Above or below the box: lines beyond the view, so that a drag there
    // scrolls.
    const long row = y >= inside_.y ? (y - inside_.y) / h : -((inside_.y - y + h - 1) / h);
    const long line = std::clamp((long)start_ + row, 0L, count - 1);
    const Metrics &m = glui->metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    const std::string_view text = edit.line_text((std::size_t)line);
    return edit.lines().start((std::size_t)line) +
           GLUI_Internal::line_offset_at(text, x - inside_.x + x_off_, tab_w_, width);
}

void GLUI_TextBox::follow_caret()
{
    const GLUI_Internal::TextEdit &edit = field_->edit();
    const std::size_t caret = edit.caret();
    const std::size_t line = edit.lines().line_of(caret);
    const long n = rows();
    if (line < start_)
        start_ = line;
    else if ((long)line >= (long)start_ + n)
        start_ = line - (std::size_t)n + 1;
    const Metrics &m = glui->metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    const int cx = GLUI_Internal::line_x(edit.line_text(line), caret - edit.lines().start(line),
                                         tab_w_, width);
    // Sideways by a third of the box at a time, not a character.
    const int w = inside_.w;
    if (cx < x_off_)
        x_off_ = std::max(0, cx - w / 3);
    else if (cx > x_off_ + w - 1)
        x_off_ = cx - w + 1 + w / 3;
    set_start((int)start_);
}

// --- Input -------------------------------------------------------------------------

void GLUI_TextBox::focus_changed(bool gained, bool by_keyboard)
{
    if (gained)
        field_->resume();
    else
        field_->end();
    redraw();
    GLUI_Control::focus_changed(gained, by_keyboard);
}

void GLUI_TextBox::bar_moved()
{
    start_ = (std::size_t)bar_->offset();
    redraw();
}

bool GLUI_TextBox::handle_key(const GLUI_Internal::Event &e)
{
    using GLUI_Internal::TextEdit;
    using Change = GLUI_Internal::TextField::Change;
    field_->resume();
    const Metrics &m = glui->metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    const int tab = tab_w_;
    const TextEdit::LineGeometry geometry{
        [&](std::string_view line, std::size_t offset) {
            return GLUI_Internal::line_x(line, offset, tab, width);
        },
        [&](std::string_view line, int x) {
            return GLUI_Internal::line_offset_at(line, x, tab, width);
        }};
    const bool shift = e.mods.shift;
    const Change move = shift ? Change::select : Change::move;
    bool look_changed = false;
    bool used = true;
    if (e.type == GLUI_Internal::EventType::Key && e.key == GLUI_Internal::KEY_ENTER &&
        !e.mods.ctrl && !e.mods.alt) {
        field_->owner_key(Change::edit, [](TextEdit &t) { return t.insert_break(); }, &look_changed);
    } else if (e.type == GLUI_Internal::EventType::Key && e.key == GLUI_Internal::KEY_TAB) {
        if (shift || e.mods.ctrl || e.mods.alt)
            return false;  // the window moves the focus
        field_->owner_key(Change::edit, [](TextEdit &t) { return t.insert_tab(); }, &look_changed);
    } else if (e.type == GLUI_Internal::EventType::Special) {
        const long page = rows();
        switch (e.key) {
        case GLUT_KEY_UP:
        case GLUT_KEY_DOWN: {
            const long d = e.key == GLUT_KEY_UP ? -1 : 1;
            field_->owner_key(move, [&](TextEdit &t) { return t.vertical(d, shift, geometry); },
                              &look_changed);
            break;
        }
        case GLUT_KEY_PAGE_UP:
        case GLUT_KEY_PAGE_DOWN: {
            const long d = e.key == GLUT_KEY_PAGE_UP ? -page : page;
            field_->owner_key(move, [&](TextEdit &t) { return t.vertical(d, shift, geometry); },
                              &look_changed);
            // The view goes with the caret, a page.
            set_start((int)std::max(0L, (long)start_ + d));
            break;
        }
        case GLUT_KEY_HOME:
            field_->owner_key(move, [&](TextEdit &t) {
                return e.mods.ctrl ? t.home(shift) : t.line_home(shift);
            }, &look_changed);
            break;
        case GLUT_KEY_END:
            field_->owner_key(move, [&](TextEdit &t) {
                return e.mods.ctrl ? t.end(shift) : t.line_end(shift);
            }, &look_changed);
            break;
        default: used = false; break;
        }
    } else {
        used = false;
    }
    if (!used) {
        using K = GLUI_Internal::TextField::Key;
        const K k = field_->key(e, &look_changed);
        used = k == K::Used;
    }
    if (look_changed) {
        follow_caret();
        redraw();
    }
    user_changed();
    return used;
}

bool GLUI_TextBox::handle(const GLUI_Internal::Event &e)
{
    using GLUI_Internal::EventType;
    switch (e.type) {
    case EventType::Key:
    case EventType::Special: return handle_key(e);
    case EventType::Press:
        if (bar_held_ || (scroll_ && bar_->rect().contains(e.x, e.y))) {
            if (feed_own_bar(*bar_, &bar_held_, e))
                bar_moved();
            redraw();
            return true;
        }
        if (e.button != GLUT_LEFT_BUTTON && e.button != GLUT_MIDDLE_BUTTON)
            return false;
        {
            field_->resume();
            const std::size_t at = position_at(e.x, e.y);
            const bool held = field_->press_at(e, at);
            const GLUI_Internal::TextEdit &edit = field_->edit();
            const GLUI_Internal::LineIndex &lines = edit.lines();
            const std::size_t line = lines.line_of(at);
            const std::size_t b = lines.start(line), end = lines.end(line, edit.text());
            if (e.button == GLUT_LEFT_BUTTON && field_->clicks() == 3) {
                // The line, with its line break.
                field_->owner_select(b, std::min(end + 1, edit.text().size()));
            }
            follow_caret();
            redraw();
            user_changed();  // a middle click's paste of this program's own PRIMARY
            return held;
        }
    case EventType::Motion:
        if (bar_held_) {
            if (feed_own_bar(*bar_, &bar_held_, e))
                bar_moved();
            redraw();
            return true;
        }
        field_->drag_to(position_at(e.x, e.y));
        follow_caret();
        redraw();
        return true;
    case EventType::Release:
    case EventType::Cancel:
        if (bar_held_) {
            if (feed_own_bar(*bar_, &bar_held_, e))
                bar_moved();
            redraw();
            return true;
        }
        field_->release();
        return e.type != EventType::Cancel;
    }
    return false;
}

bool GLUI_TextBox::wheel(const GLUI_Internal::Event &e)
{
    const int clicks = GLUI_Internal::wheel_clicks(e);
    if (clicks == 0 || (long)field_->edit().lines().count() <= rows())
        return false;
    set_start((int)((long)start_ - clicks * kWheelLines));
    return true;
}

void GLUI_TextBox::idle()
{
    if (bar_held_ && bar_->idle(glui->host().now()))
        bar_moved();
}

void GLUI_TextBox::window_moved(int dx, int dy)
{
    bar_->window_moved(dx, dy);
}

// --- Drawing -----------------------------------------------------------------------

namespace {

// The text [from, to) of a line, its tabs to their stops, from `x0` (the
// line's left edge, scrolled) at `y`; runs wholly right of `right` are not
// drawn.
void draw_runs(GLUI_Internal::Painter &p, std::string_view line, std::size_t from, std::size_t to,
               int x0, int y, int right, int tab, GLUI_Internal::Color c)
{
    const GLUI_Internal::Metrics &m = p.metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    int x = x0 + GLUI_Internal::line_x(line, from, tab, width);
    for (std::size_t i = from; i < to && x < right;) {
        if (line[i] == '\t') {
            x = x0 + GLUI_Internal::line_x(line, i + 1, tab, width);
            ++i;
            continue;
        }
        const std::size_t t = line.find('\t', i);
        const std::size_t j = t == std::string_view::npos ? to : std::min(t, to);
        // The part of a long run that can show (at least a pixel a glyph).
        const std::string_view run =
            GLUI_Internal::visible_part(line.substr(i, j - i), std::max(0, right - x));
        p.text(x, y, run, c);
        x += m.text_width(line.substr(i, j - i));
        i = j;
    }
}

}  // namespace

void GLUI_TextBox::draw(GLUI_Internal::Painter &p) const
{
    namespace look = GLUI_Internal::look;
    p.fill(rect_, field_->key_refused() ? look::refused : look::field);
    p.bevel(rect_, false);
    const GLUI_Internal::TextEdit &edit = field_->edit();
    const GLUI_Internal::LineIndex &lines = edit.lines();
    const Metrics &m = p.metrics();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    const bool active = has_focus() && field_->editing();
    const bool selection = active && edit.has_selection();
    const int h = line_height();
    const int x0 = inside_.x - x_off_;
    const int right = inside_.x + inside_.w;
    {
        GLUI_Internal::Painter::Clip clip(p, inside_);
        const int n = rows();
        for (int row = 0; row < n; ++row) {
            const std::size_t line = start_ + (std::size_t)row;
            if (line >= lines.count())
                break;
            const int y = inside_.y + row * h;
            const std::size_t ls = lines.start(line);
            const std::string_view text = edit.line_text(line);
            const std::size_t le = ls + text.size();
            std::size_t b = 0, e = 0;
            const bool lit = selection && edit.selection_begin() <= le && edit.selection_end() > ls;
            if (lit) {
                b = std::max(edit.selection_begin(), ls) - ls;
                e = std::min(edit.selection_end(), le) - ls;
                const int xb = x0 + GLUI_Internal::line_x(text, b, tab_w_, width);
                int xe = x0 + GLUI_Internal::line_x(text, e, tab_w_, width);
                if (edit.selection_end() > le)
                    xe += look::textbox_break_mark;  // the line break is selected too
                p.fill(Rect{xb, y, xe - xb, h}, look::selection);
            }
            draw_runs(p, text, 0, text.size(), x0, y, right, tab_w_, look::text);
            if (lit && b < e)
                draw_runs(p, text, b, e, x0, y, right, tab_w_, look::selected_text);
        }
        if (active && !edit.has_selection()) {
            const std::size_t line = lines.line_of(edit.caret());
            if (line >= start_ && line < start_ + (std::size_t)n) {
                const int cx =
                    x0 + GLUI_Internal::line_x(edit.line_text(line), edit.caret() - lines.start(line),
                                               tab_w_, width);
                const int y = inside_.y + (int)(line - start_) * h;
                p.line(cx, y, cx, y + h - 1, look::text);
            }
        }
    }
    if (has_focus())
        p.focus_mark(GLUI_Internal::inset(rect_, -1, -1));
    if (scroll_)
        GLUI_Internal::draw_scroll_bar(p, *bar_);
}
