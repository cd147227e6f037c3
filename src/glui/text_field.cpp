#include "text_field.h"

#include <algorithm>
#include <string_view>

#include "look.h"
#include "metrics.h"

namespace GLUI_Internal {

void TextField::show(const std::string &value_text, bool select_all)
{
    edit_.set_text(value_text, select_all);
    edited_ = false;
}

void TextField::begin(const std::string &value_text, bool select_all)
{
    editing_ = true;
    key_refused_ = false;
    show(value_text, select_all);
    first_visible_ = 0;
}

void TextField::end()
{
    editing_ = false;
    key_refused_ = false;
}

void TextField::restart(const std::string &value_text)
{
    key_refused_ = false;
    show(value_text, true);
    first_visible_ = 0;
}

TextField::Key TextField::key(const Event &e, bool *look_changed)
{
    // A refusal shows until the next key.
    bool changed = key_refused_;
    key_refused_ = false;
    *look_changed = changed;
    if (e.type == EventType::Key) {
        bool edit = false;
        switch (e.key) {
        case KEY_ENTER: return Key::Enter;
        case KEY_TAB: return Key::Tab;
        case KEY_ESCAPE: return Key::Escape;
        case KEY_BACKSPACE: edit = edit_.backspace(); break;
        case KEY_DELETE: edit = edit_.del(); break;
        default:
            if (e.key > 127) {
                // A character the field cannot hold (é arrives as its
                // Latin-1 byte) is refused like a key past the room.
                key_refused_ = true;
                *look_changed = true;
                return Key::Used;
            }
            if (e.key < 32 || e.key > 126)
                return Key::Ignored;
            edit = edit_.insert((char)e.key);
            // A printable key is refused only when the field is full; the
            // text and the caret stay as they are.
            key_refused_ = !edit;
            break;
        }
        edited_ = edited_ || edit;
        *look_changed = changed || edit || key_refused_;
        return Key::Used;
    }
    if (e.type != EventType::Special)
        return Key::Ignored;
    bool moved = false;
    switch (e.key) {
    case GLUT_KEY_LEFT: moved = edit_.left(); break;
    case GLUT_KEY_RIGHT: moved = edit_.right(); break;
    case GLUT_KEY_HOME: moved = edit_.home(); break;
    case GLUT_KEY_END: moved = edit_.end(); break;
    default: return Key::Ignored;
    }
    *look_changed = changed || moved;
    return Key::Used;
}

void TextField::click(int x, int text_x, const Metrics &m)
{
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    edit_.set_caret(caret_at_x(edit_.text(), first_visible_, x - text_x, width));
}

void TextField::follow_caret(const Metrics &m, int text_width)
{
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    first_visible_ =
        visible_range(edit_.text(), edit_.caret(), first_visible_, text_width - 1, width).first;
}

void TextField::draw(Painter &p, const Rect &field, const Rect &inner, int text_y,
                     bool focused) const
{
    const Metrics &m = p.metrics();
    p.fill(field, key_refused_ ? look::refused : look::field);
    p.bevel(field, false);
    const std::string &text = edit_.text();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    VisibleRange vis = visible_range(text, edit_.caret(), first_visible_, inner.w - 1, width);
    const std::string_view all(text);
    auto x_of = [&](std::size_t i) {
        return inner.x + m.text_width(all.substr(vis.first, i - vis.first));
    };
    {
        Painter::Clip clip(p, inner);
        const bool active = focused && editing_;
        const bool selection = active && edit_.has_selection();
        std::size_t b = 0, e = 0;
        if (selection) {
            b = std::max(edit_.selection_begin(), vis.first);
            e = std::min(edit_.selection_end(), vis.last);
            if (b < e)
                p.fill(Rect{x_of(b), inner.y, x_of(e) - x_of(b), inner.h}, look::selection);
        }
        p.text(inner.x, text_y, all.substr(vis.first, vis.last - vis.first));
        // Selected characters again in the selection's text colour.
        if (selection && b < e)
            p.text(x_of(b), text_y, all.substr(b, e - b), look::selected_text);
        if (active && !edit_.has_selection()) {
            const int cx = x_of(edit_.caret());
            p.line(cx, inner.y, cx, inner.y + inner.h - 1, look::text);
        }
    }
    if (focused && !editing_)
        p.focus_mark(inner);
}

}  // namespace GLUI_Internal
