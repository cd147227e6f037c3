/*
 * Applies key presses, pointer gestures and pasted text to one TextEdit, and draws the part of its
 * text in view. key() and press_at() change the edit directly, while a paste goes out through
 * request_paste() and comes back, at once or later, to take_paste(). edit_id_ ties those two ends
 * together: an accepted text change, and the start or end of an edit, advances it, so that an
 * answer to an older state is dropped. key_refused_ carries a refusal from whichever step raised
 * it to draw(). follow_caret() stores the scroll position, which draw() only reads.
 */
#include "text_field.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "field_keys.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "utf8.h"
#include "value_rules.h"

namespace GLUI_Internal {

namespace {

// freeglut's codes for Ctrl with a letter.
enum : int {
    CTRL_A = 1,
    CTRL_C = 3,
    CTRL_V = 22,
    CTRL_X = 24,
};

bool line_break(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::size_t paste_read_room(std::size_t room)
{
    // A field of 100 bytes asks for 4496; for large fields the selections' cap wins.
    constexpr std::size_t slack = 4096;
    return std::min(selection::max_text, room * 4 + slack);
}

std::string one_line(std::string_view utf8, bool *broken)
{
    // Sanitized first, so that the decoding below steps through well-formed UTF-8. `s` only views
    // this string, which therefore has to live until `out` is filled.
    const std::string text = utf8_sanitized(utf8);
    std::string_view s(text);
    while (!s.empty() && line_break(s.front())) s.remove_prefix(1);
    // The first line ended within the text only if a break follows some of
    // it: breaks before it alone say nothing of where it ends.
    const std::size_t with_end = s.size();
    while (!s.empty() && line_break(s.back())) s.remove_suffix(1);
    // find() gives npos, the largest size, for a missing break, so the minimum is the earlier
    // break there is, or npos, with which substr() keeps everything. "\nab\ncd" gives "ab" with a
    // break reported; "\nab" gives "ab" without one.
    const std::size_t cut = std::min(s.find('\n'), s.find('\r'));
    if (broken)
        *broken = !s.empty() && (cut != std::string_view::npos || s.size() != with_end);
    s = s.substr(0, cut);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 0;
        const char32_t cp = utf8_decode(s, i, &n);
        if (cp == '\t')
            out.push_back(' ');
        else if (cp >= 32 && !(cp >= 0x7F && cp < 0xA0))
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// Paste callbacks hold only a weak_ptr to self_, which expires with the field. Copying is deleted,
// so the address in it stays right as long as the field lives.
TextField::TextField(std::size_t max_length, Kind kind)
    : edit_(max_length), kind_(kind), self_(std::make_shared<TextField *>(this))
{
}

TextField::~TextField() = default;

void TextField::attach(Host *host, std::function<void()> late)
{
    host_ = host;
    late_ = std::move(late);
}

// Gives the edit a new id, so a paste asked for before is dropped even when the new text equals
// the old. The scroll position is left alone; begin() and restart() reset it themselves.
void TextField::show(const std::string &value_text, bool select_all)
{
    edit_.set_text(value_text, select_all);
    edited_ = false;
    new_edit();
}

void TextField::begin(const std::string &value_text, bool select_all)
{
    editing_ = true;
    key_refused_ = false;
    clicks_ = 0;  // a multi-click is within one edit
    show(value_text, select_all);
    first_visible_ = 0;
}

// The text stays as it was; a pending paste no longer matches the edit.
void TextField::end()
{
    editing_ = false;
    key_refused_ = false;
    dragging_ = false;
    clicks_ = 0;
    new_edit();
}

// Unlike begin(), leaves editing_ and the click count as they are.
void TextField::restart(const std::string &value_text)
{
    key_refused_ = false;
    show(value_text, true);
    first_visible_ = 0;
}

// --- The X selections -------------------------------------------------------

void TextField::offer_primary()
{
    if (host_ && edit_.has_selection())
        host_->offer_selection(Selection::primary, edit_.selected_text());
}

// True means there was a selection, even with no host to offer it to.
bool TextField::copy()
{
    if (!edit_.has_selection())
        return false;
    if (host_)
        host_->offer_selection(Selection::clipboard, edit_.selected_text());
    return true;
}

void TextField::request_paste(bool primary)
{
    if (!host_)
        return;
    // The answer is taken only by this edit, with this text. It is read
    // with more than the field's room: line breaks before the text and the
    // characters one_line drops must not use up the room the text needs
    // (beyond this much, the paste is cut short and refused visibly).
    struct Asked {
        std::weak_ptr<TextField *> field;
        std::uint64_t edit_id;
        std::string text;
        bool answered = false;
    };
    // The id catches a text that was changed and changed back; the stored text catches a change
    // that did not advance the id.
    auto asked = std::make_shared<Asked>(Asked{self_, edit_id_, edit_.text(), false});
    // Set once request_selection returns: an answer after that is late.
    const auto returned = std::make_shared<bool>(false);
    host_->request_selection(
        primary ? Selection::primary : Selection::clipboard, paste_read_room(edit_.max_length()),
        [asked, returned](const selection::Pasted &pasted) {
            const std::shared_ptr<TextField *> alive = asked->field.lock();
            if (!alive || asked->answered)
                return;
            // Marked before the checks below, so that a request dropped once stays dropped if a
            // second answer comes.
            asked->answered = true;
            TextField &f = **alive;
            if (!f.editing_ || f.edit_id_ != asked->edit_id || f.edit_.text() != asked->text)
                return;  // too late: the edit it was asked for is over
            // Once a line break is found, the first line is complete, and it does not matter that
            // the reading stopped somewhere after it. With multi_line() this stays false, so there
            // a cut reading shows as a refusal.
            bool broken = false;
            const std::string line =
                f.keep_lines_ ? multi_line(pasted.text) : one_line(pasted.text, &broken);
            f.take_paste(line, pasted.status == selection::Paste::cut && !broken, *returned);
        });
    *returned = true;
}

// A change and a cut can come together: a text field may take part of the paste, and then both the
// new text and the refusal show.
void TextField::take_paste(const std::string &text, bool cut_short, bool late)
{
    if (text.empty() && !cut_short)
        return;
    bool cut = cut_short;
    bool changed = false;
    if (kind_ == Kind::number) {
        // As if typed, but whole: the text must then read as a number.
        TextEdit trial = edit_;
        bool trial_cut = false;
        trial.paste(text, &trial_cut);
        cut = cut || trial_cut;
        // edit_ is replaced only if nothing was cut and the whole text parses: 5 pasted after 12
        // gives 125, while a rejected text leaves the field, its caret and its selection
        // untouched.
        if (!cut && parse_number(trial.text(), edit_.max_length())) {
            edit_ = trial;
            changed = true;
        } else {
            cut = true;
        }
    } else {
        bool model_cut = false;
        changed = edit_.paste(text, &model_cut);
        cut = cut || model_cut;
    }
    if (changed) {
        edited_ = true;
        new_edit();
    }
    // Joined with the old value, not assigned, so that a refusal already showing outlasts a paste
    // that fitted.
    key_refused_ = key_refused_ || cut;
    // An answer within the call that asked needs no callback for a key: key() finds the changed
    // text or the refusal itself.
    if (late && (changed || cut) && late_)
        late_();
}

// --- Keys -------------------------------------------------------------------

// A character key with no Ctrl: inserted, or refused.
bool TextField::typed(const Event &e, bool *edit)
{
    // Key 0xE9 goes into a text field as the two bytes C3 A9, but is refused by a number field;
    // 128 to 159 are refused by both. Codes below 32 return false, which key() reports as Ignored.
    std::string character;
    if (e.key >= 32 && e.key <= 126)
        character.push_back(static_cast<char>(e.key));
    else if (e.key >= 0xA0 && e.key <= 0xFF && kind_ == Kind::text)
        utf8_append(character, static_cast<char32_t>(e.key));  // Latin-1, as freeglut gives it
    else if (e.key > 127) {
        // A character the field cannot hold is refused like a key past
        // the room.
        key_refused_ = true;
        return true;
    } else {
        return false;
    }
    *edit = edit_.insert(character);
    // A printable key is refused only when the field is full; the text, the
    // caret and the selection stay as they are.
    key_refused_ = !*edit;
    return true;
}

TextField::Key TextField::key(const Event &e, bool *look_changed)
{
    // A refusal shows until the next key.
    const bool was_refused = key_refused_;
    // Cleared before the early returns below, with look_changed already telling of it, so that the
    // refusal colour goes whatever the new key does.
    key_refused_ = false;
    *look_changed = was_refused;
    // Kept because a paste answered within request_paste() changes the text without setting
    // `edit`; the comparison at the end finds it.
    const std::string before = edit_.text();
    bool edit = false;      // the text changed
    bool moved = false;     // the caret or the selection changed
    bool selected = false;  // the user selected: PRIMARY
    bool used = true;
    if (field_end(e))
        return Key::Ends;
    if (e.type == EventType::Key) {
        switch (e.key) {
        case KEY_BACKSPACE:
            edit = e.mods.ctrl ? edit_.backspace_word() : edit_.backspace();
            break;
        case KEY_DELETE:
            // Shift+Delete is a cut and does not go on to del(). Copying comes first, since
            // erasing takes the selected text away.
            if (e.mods.shift && !e.mods.ctrl) {
                copy();
                edit = edit_.erase_selection();
            } else {
                edit = e.mods.ctrl ? edit_.del_word() : edit_.del();
            }
            break;
        default:
            if (e.mods.ctrl) {
                switch (e.key) {
                case CTRL_A: moved = selected = edit_.select_all(); break;
                case CTRL_C: copy(); break;
                case CTRL_X:
                    copy();
                    edit = edit_.erase_selection();
                    break;
                case CTRL_V: request_paste(false); break;
                default: used = false; break;  // no other Ctrl+key edits
                }
            } else {
                used = typed(e, &edit);
            }
            break;
        }
    } else if (e.type == EventType::Special) {
        const bool shift = e.mods.shift;
        switch (e.key) {
        case GLUT_KEY_LEFT:
            moved = e.mods.ctrl ? edit_.word_left(shift) : edit_.left(shift);
            break;
        case GLUT_KEY_RIGHT:
            moved = e.mods.ctrl ? edit_.word_right(shift) : edit_.right(shift);
            break;
        case GLUT_KEY_HOME: moved = edit_.home(shift); break;
        case GLUT_KEY_END: moved = edit_.end(shift); break;
        case GLUT_KEY_INSERT:
            if (e.mods.shift)
                request_paste(false);
            else if (e.mods.ctrl)
                copy();
            else
                used = false;
            break;
        default: used = false; break;
        }
        // A Shift move that shrinks the selection to nothing sets this too; offer_primary() then
        // offers nothing.
        selected = moved && shift;
    } else {
        used = false;
    }
    if (!used)
        return Key::Ignored;
    clicks_ = 0;  // a click after a key starts a new multi-click
    if (edit) {
        edited_ = true;
        new_edit();
    }
    if (selected)
        offer_primary();
    *look_changed = *look_changed || edit || moved || key_refused_ || edit_.text() != before;
    return Key::Used;
}

// --- The pointer ------------------------------------------------------------

bool TextField::press(const Event &e, int text_x, const Metrics &m)
{
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    return press_at(e, caret_at_x(edit_.text(), first_visible_, e.x - text_x, width));
}

bool TextField::press_at(const Event &e, std::size_t at)
{
    if (e.button == GLUT_MIDDLE_BUTTON) {
        // Pastes PRIMARY where the pointer is.
        edit_.set_caret(at);
        // The caret has to be moved before this: the answer may come within the call.
        request_paste(true);
        return false;
    }
    if (e.button != GLUT_LEFT_BUTTON)
        return false;
    // Without a host the clock stays at 0, so only distance separates clicks. Each press is
    // measured against the one before: presses at 0.0, 0.3 and 0.6 seconds in one place count 1,
    // 2, 3, and a fourth at 0.9 starts again at 1.
    const double now = host_ ? host_->now() : 0.0;
    const bool again = clicks_ > 0 && clicks_ < 3 && now - last_press_ <= multi_click_interval &&
                       std::abs(e.x - last_x_) <= multi_click_distance &&
                       std::abs(e.y - last_y_) <= multi_click_distance;
    clicks_ = again ? clicks_ + 1 : 1;
    last_press_ = now;
    last_x_ = e.x;
    last_y_ = e.y;
    dragging_ = true;
    if (clicks_ == 2) {
        std::size_t b = 0, end = 0;
        run_around(edit_.text(), at, &b, &end);
        edit_.select(b, end);
        offer_primary();
    } else if (clicks_ == 3) {
        edit_.select_all();
        offer_primary();
    } else if (e.mods.shift) {
        edit_.extend_to(at);
    } else {
        edit_.set_caret(at);
    }
    return true;
}

// Moves only the caret end of the selection; follow_caret() is what turns a caret beyond the view
// into a scroll.
void TextField::drag(int x, int text_x, int box_width, const Metrics &m)
{
    if (!dragging_)
        return;
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    const std::string &t = edit_.text();
    std::size_t at;
    if (x < text_x) {
        at = utf8_prev(t, first_visible_);  // one beyond the view: it scrolls
    } else if (x >= text_x + box_width) {
        // One pixel is kept back for the caret, as in follow_caret() and draw(); another width
        // here could find a different last character than the one drawn.
        const VisibleRange v = visible_range(t, edit_.caret(), first_visible_, box_width - 1, width);
        at = utf8_next(t, v.last);
    } else {
        at = caret_at_x(t, first_visible_, x - text_x, width);
    }
    edit_.extend_to(at);
}

// Does nothing while an edit is on, so that a repeated call keeps the refusal, the multi-click and
// a pending paste.
void TextField::resume()
{
    if (!editing_) {
        editing_ = true;
        key_refused_ = false;
        clicks_ = 0;
        new_edit();
    }
}

void TextField::owner_select(std::size_t anchor, std::size_t caret)
{
    edit_.select(anchor, caret);
    offer_primary();
}

void TextField::drag_to(std::size_t at)
{
    if (dragging_)
        edit_.extend_to(at);
}

void TextField::owner_key(Change kind, const std::function<bool(TextEdit &)> &op,
                          bool *look_changed)
{
    const bool was_refused = key_refused_;
    clicks_ = 0;
    // The result of `op` is the only sign of a change: an edit that alters the text but returns
    // false would show as refused and leave edited_ unset.
    const bool done = op(edit_);
    // A move or a selection that did nothing is no refusal, and it clears an earlier one.
    key_refused_ = kind == Change::edit && !done;
    if (done && kind == Change::edit) {
        edited_ = true;
        new_edit();
    }
    if (done && kind == Change::select)
        offer_primary();
    *look_changed = was_refused || done || key_refused_;
}

void TextField::release()
{
    if (!dragging_)
        return;
    dragging_ = false;
    // Double and triple clicks offered their selection at the press. After a plain click nothing
    // is selected, and nothing is offered.
    if (clicks_ == 1)
        offer_primary();
}

void TextField::follow_caret(const Metrics &m, int text_width)
{
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    first_visible_ =
        visible_range(edit_.text(), edit_.caret(), first_visible_, text_width - 1, width).first;
}

// --- Drawing ----------------------------------------------------------------

void TextField::draw(Painter &p, const Rect &field, const Rect &inner, int text_y,
                     bool focused) const
{
    const Metrics &m = p.metrics();
    p.fill(field, key_refused_ ? look::refused : look::field);
    p.bevel(field, false);
    const std::string &text = edit_.text();
    auto width = [&m](std::string_view s) { return m.text_width(s); };
    // In a box 100 wide the text gets 99, so a caret after the last visible character falls at
    // most in column 99, counted from 0, still inside the clip.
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
            // Limited to the view because x_of() subtracts vis.first from an unsigned position,
            // which would wrap for an earlier one. Selection 2..10 in view 4..8 gives 4..8; one
            // wholly outside gives b >= e, and nothing is highlighted.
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
