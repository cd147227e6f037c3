/*
 * Keeps a UTF-8 string with a caret and an anchor, and edits it by whole characters. Insertions
 * check the room before they touch anything. An edit alters text_ and then passes the byte range
 * to changed(), which brings the line index into step; set_text() rebuilds the index instead. Line
 * movement relies on that index matching the text. The functions at the end hold no state: they
 * use a caller's width function to find which part of a text fits a box and which boundary lies
 * nearest a pixel.
 */
#include "text_edit.h"

#include <algorithm>
#include <utility>

#include "utf8.h"

namespace GLUI_Internal {

// --- Characters and words -------------------------------------------------

bool word_character(std::string_view s, std::size_t i)
{
    std::size_t n;
    const char32_t cp = utf8_decode(s, i, &n);
    if (cp < 0x80)
        return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
               cp == '_';
    return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7;
}

// Looks at the character before i, so a caret at the start of a word goes to the previous one. In
// "foo, bar", 5 skips the space and the comma, then "foo", and gives 0.
std::size_t word_start_before(std::string_view s, std::size_t i)
{
    i = std::min(i, s.size());
    while (i > 0 && !word_character(s, utf8_prev(s, i))) i = utf8_prev(s, i);
    while (i > 0 && word_character(s, utf8_prev(s, i))) i = utf8_prev(s, i);
    return i;
}

// The mirror case: in "foo, bar", 3 skips the comma and the space, then "bar", and gives 8.
std::size_t word_end_after(std::string_view s, std::size_t i)
{
    while (i < s.size() && !word_character(s, i)) i = utf8_next(s, i);
    while (i < s.size() && word_character(s, i)) i = utf8_next(s, i);
    return std::min(i, s.size());
}

void run_around(std::string_view s, std::size_t i, std::size_t *begin, std::size_t *end)
{
    const std::size_t n = s.size();
    i = std::min(i, n);
    // At the end of the text or of a line, the run before; none on an
    // empty line. A run never takes in a line break.
    const bool at_end = i == n || s[i] == '\n';
    if (at_end && (i == 0 || s[i - 1] == '\n')) {
        *begin = *end = i;
        return;
    }
    // k is the character that decides the run's kind. In "ab  cd", i = 2 picks the first space and
    // gives [2, 4); i = 6 is the end, so k is 5 and the run is [4, 6).
    const std::size_t k = at_end ? utf8_prev(s, i) : i;
    const bool word = word_character(s, k);
    auto same = [&](std::size_t j) { return s[j] != '\n' && word_character(s, j) == word; };
    std::size_t b = k;
    while (b > 0 && same(utf8_prev(s, b))) b = utf8_prev(s, b);
    std::size_t e = utf8_next(s, k);
    while (e < n && same(e)) e = utf8_next(s, e);
    *begin = b;
    *end = e;
}

namespace {

// The longest start of `s` of at most `room` bytes that ends on a
// character's boundary: its length.
std::size_t boundary_at_most(std::string_view s, std::size_t room)
{
    return utf8_prefix(s, room).size();
}

}  // namespace

// --- The model --------------------------------------------------------------

std::size_t TextEdit::snap(std::size_t pos) const
{
    // Cutting a prefix of at most pos bytes moves a position inside a character back to its start:
    // in a text of one two-byte character, 1 becomes 0.
    return pos >= text_.size() ? text_.size() : boundary_at_most(text_, pos);
}

void TextEdit::set_text(std::string text, bool select_all)
{
    text_ = std::move(text);
    // The cut comes before the caret and the line index are set, since both depend on the final
    // length.
    text_.resize(boundary_at_most(text_, max_length_));
    caret_ = text_.size();
    anchor_ = select_all ? 0 : caret_;
    lines_.rebuild(text_);
    goal_x_ = -1;
    ++revision_;
}

std::string TextEdit::selected_text() const
{
    return text_.substr(selection_begin(), selection_end() - selection_begin());
}

bool TextEdit::select_all()
{
    return select(0, text_.size());
}

bool TextEdit::select(std::size_t anchor, std::size_t caret)
{
    anchor = snap(anchor);
    caret = snap(caret);
    // Compared after snapping, so a request that lands on the present selection counts as no
    // change.
    const bool changed = anchor != anchor_ || caret != caret_;
    anchor_ = anchor;
    caret_ = caret;
    return changed;
}

bool TextEdit::set_caret(std::size_t pos)
{
    return move(snap(pos), false);
}

bool TextEdit::extend_to(std::size_t pos)
{
    return move(snap(pos), true);
}

bool TextEdit::erase_selection()
{
    if (!has_selection()) return false;
    const std::size_t b = selection_begin();
    const std::size_t removed = selection_end() - b;
    text_.erase(b, removed);
    // Both ends go to the start of the gap; either one could otherwise point past the shortened
    // text.
    caret_ = anchor_ = b;
    changed(b, removed, 0);
    return true;
}

bool TextEdit::move(std::size_t pos, bool extend)
{
    // Worked out before the caret moves. Clearing a selection counts as a change even if the caret
    // stays where it is.
    const bool changed = pos != caret_ || (!extend && has_selection());
    caret_ = pos;
    if (!extend) anchor_ = pos;
    goal_x_ = -1;
    return changed;
}

bool TextEdit::insert(char c)
{
    if (c < 32 || c > 126) return false;
    return insert(std::string_view(&c, 1));
}

bool TextEdit::insert(std::string_view character)
{
    std::size_t length = 0;
    if (character.empty()) return false;
    const char32_t cp = utf8_decode(character, 0, &length);
    // A length short of the whole view means more than one character came in. The ranges refuse
    // the control characters below 32 and from 0x7F to 0x9F.
    if (length != character.size() || cp < 32 || (cp >= 0x7F && cp < 0xA0)) return false;
    // The decoder's replacement character also stands for malformed input, so it is accepted only
    // when its own three bytes were really given.
    if (cp == kReplacementCharacter && character != "\xEF\xBF\xBD") return false;
    const std::size_t selected = selection_end() - selection_begin();
    // The selection's bytes count as free because they are about to go. With a limit of 10, a full
    // text and 2 bytes selected, a 2-byte character fits and a 3-byte one does not.
    if (text_.size() - selected + character.size() > max_length_) return false;
    erase_selection();
    text_.insert(caret_, character);
    // caret_ still marks where the new bytes begin, so it moves only after this call.
    changed(caret_, 0, character.size());
    caret_ = anchor_ = caret_ + character.size();
    return true;
}

bool TextEdit::paste(std::string_view utf8, bool *cut)
{
    const std::size_t selected = selection_end() - selection_begin();
    // The inner min keeps the unsigned subtraction from wrapping below zero.
    const std::size_t room = max_length_ - std::min(max_length_, text_.size() - selected);
    const std::size_t take = boundary_at_most(utf8, room);
    *cut = take < utf8.size();
    // Returns before the selection is erased, so a paste of which nothing fits leaves the text as
    // it was.
    if (take == 0) return false;
    erase_selection();
    text_.insert(caret_, utf8.substr(0, take));
    changed(caret_, 0, take);
    caret_ = anchor_ = caret_ + take;
    return true;
}

bool TextEdit::backspace()
{
    if (erase_selection()) return true;
    if (caret_ == 0) return false;
    const std::size_t b = utf8_prev(text_, caret_);
    text_.erase(b, caret_ - b);
    // The removed length needs the old caret, so caret_ is set afterwards.
    changed(b, caret_ - b, 0);
    caret_ = anchor_ = b;
    return true;
}

bool TextEdit::del()
{
    if (erase_selection()) return true;
    if (caret_ >= text_.size()) return false;
    const std::size_t n = utf8_next(text_, caret_) - caret_;
    text_.erase(caret_, n);
    changed(caret_, n, 0);
    return true;
}

bool TextEdit::backspace_word()
{
    if (erase_selection()) return true;
    const std::size_t b = word_start_before(text_, caret_);
    if (b == caret_) return false;
    text_.erase(b, caret_ - b);
    changed(b, caret_ - b, 0);
    caret_ = anchor_ = b;
    return true;
}

bool TextEdit::del_word()
{
    if (erase_selection()) return true;
    const std::size_t e = word_end_after(text_, caret_);
    if (e == caret_) return false;
    text_.erase(caret_, e - caret_);
    changed(caret_, e - caret_, 0);
    return true;
}

bool TextEdit::left(bool extend)
{
    // The selection collapses to its start and the caret goes no further; right() does the same at
    // the end.
    if (!extend && has_selection()) return move(selection_begin(), false);
    return move(utf8_prev(text_, caret_), extend);
}

bool TextEdit::right(bool extend)
{
    if (!extend && has_selection()) return move(selection_end(), false);
    return move(utf8_next(text_, caret_), extend);
}

bool TextEdit::word_left(bool extend)
{
    return move(word_start_before(text_, caret_), extend);
}

bool TextEdit::word_right(bool extend)
{
    return move(word_end_after(text_, caret_), extend);
}

bool TextEdit::home(bool extend) { return move(0, extend); }

bool TextEdit::end(bool extend) { return move(text_.size(), extend); }

// --- Several lines ------------------------------------------------------------

void TextEdit::changed(std::size_t at, std::size_t removed, std::size_t inserted)
{
    // The index is given the text as it is after the edit, together with what was replaced and
    // where.
    lines_.update(text_, TextChange{at, removed, inserted});
    goal_x_ = -1;
    ++revision_;
}

// The view points into text_, so the next edit can invalidate it.
std::string_view TextEdit::line_text(std::size_t line) const
{
    const std::size_t b = lines_.start(line);
    return std::string_view(text_).substr(b, lines_.end(line, text_) - b);
}

// Does not check the character, so callers must pass only a break or a tab. The room and the
// selection are treated as in insert().
bool TextEdit::insert_control(char c)
{
    const std::size_t selected = selection_end() - selection_begin();
    if (text_.size() - selected + 1 > max_length_) return false;
    erase_selection();
    text_.insert(caret_, 1, c);
    changed(caret_, 0, 1);
    caret_ = anchor_ = caret_ + 1;
    return true;
}

bool TextEdit::line_home(bool extend)
{
    return move(lines_.start(lines_.line_of(caret_)), extend);
}

bool TextEdit::line_end(bool extend)
{
    return move(lines_.end(lines_.line_of(caret_), text_), extend);
}

bool TextEdit::vertical(long count, bool extend, const LineGeometry &g)
{
    const std::size_t line = lines_.line_of(caret_);
    const long target = (long)line + count;
    if (count == 0) return false;
    if (target < 0) return move(0, extend);
    if (target >= (long)lines_.count()) return move(text_.size(), extend);
    const int goal = goal_x_ >= 0 ? goal_x_ : g.x_of(line_text(line), caret_ - lines_.start(line));
    const std::size_t to = (std::size_t)target;
    const bool moved = move(lines_.start(to) + g.offset_at(line_text(to), goal), extend);
    // move() has just reset it, so it has to be restored after the call. The jumps to the start or
    // end of the text return earlier and lose it.
    goal_x_ = goal;  // kept for the next vertical move
    return moved;
}

// --- The view ---------------------------------------------------------------

namespace {

int run_width(std::string_view text, std::size_t b, std::size_t e, const TextWidth &width) {
    return width(text.substr(b, e - b));
}

// The boundary at or before `i`.
std::size_t boundary_before(std::string_view text, std::size_t i)
{
    return i >= text.size() ? text.size() : boundary_at_most(text, i);
}

}  // namespace

// With characters 10 wide, a box of 50, ten characters and the caret at 8, first goes from 0 to 3
// and the result is [3, 8). If the text then shrinks to six with the caret at 6, first comes back
// to 1, giving [1, 6).
VisibleRange visible_range(std::string_view text, std::size_t caret, std::size_t previous_first,
                           int box_width, const TextWidth &width) {
    const std::size_t n = text.size();
    caret = boundary_before(text, caret);
    std::size_t first = boundary_before(text, std::min(previous_first, caret));

    // The caret left the view on the right: drop characters on the left
    // until the run up to the caret fits.
    while (first < caret && run_width(text, first, caret, width) > box_width)
        first = utf8_next(text, first);

    // Room to spare at the right end (after a deletion): bring characters
    // back on the left while the whole tail still fits.
    while (first > 0 && run_width(text, utf8_prev(text, first), n, width) <= box_width)
        first = utf8_prev(text, first);

    // Starting at the caret keeps it within the range even if the next character does not fit.
    std::size_t last = caret;
    while (last < n && run_width(text, first, utf8_next(text, last), width) <= box_width)
        last = utf8_next(text, last);
    return VisibleRange{first, last};
}

// With characters 10 wide, x = 14 gives the boundary at 10. At 15 both neighbours are equally far
// and the left one stays, because only a smaller distance replaces the best.
std::size_t caret_at_x(std::string_view text, std::size_t first, int x, const TextWidth &width) {
    const std::size_t n = text.size();
    first = boundary_before(text, first);
    std::size_t best = first;
    int best_distance = x < 0 ? -x : x;
    for (std::size_t i = utf8_next(text, first); i <= n && first < n; i = utf8_next(text, i)) {
        const int w = run_width(text, first, i, width);
        const int distance = w > x ? w - x : x - w;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
        // Once a width passes x, later boundaries are only further away. The test for n ends the
        // loop without relying on utf8_next() to step beyond the text.
        if (w > x || i == n) break;
    }
    return best;
}

}  // namespace GLUI_Internal
