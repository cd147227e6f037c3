// A one-line text-editing model (text, caret, selection) for the editable
// fields of the controls, plus the pure helpers that keep the text inside
// its box. Nothing here draws or knows about events.
//
// The text is UTF-8 and its room is counted in bytes (a field's char buffer
// holds bytes). The caret, the anchor and every position a call takes or
// gives sit on character boundaries: the caret never splits a character,
// and movement, erasing and cutting step over whole characters (utf8.h).
//
// Words, for the word moves, the word erasures and a double click: a word
// is a run of word characters (ASCII letters and digits, '_', and letters
// beyond ASCII: every character from U+00C0 on but × and ÷); every other
// character is a separator. A word move skips separators, then a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text_lines.h"

namespace GLUI_Internal {

// Whether the character starting at byte `i` of `s` belongs to a word.
bool word_character(std::string_view s, std::size_t i);
// The start of the word at or before `i` (skipping separators first), and
// the end of the word at or after `i`: where Ctrl+Left and Ctrl+Right go.
std::size_t word_start_before(std::string_view s, std::size_t i);
std::size_t word_end_after(std::string_view s, std::size_t i);
// The run a double click at boundary `i` selects: the word (or the run of
// separators) that the character after `i` belongs to, or the one before
// `i` at the end of the text or of a line (none on an empty line). A run
// never takes in a line break. Returns the run's [begin, end).
void run_around(std::string_view s, std::size_t i, std::size_t *begin, std::size_t *end);

class TextEdit {
public:
    explicit TextEdit(std::size_t max_length) : max_length_(max_length) {}

    // Replaces the text (cut to the room, on a character's boundary). The
    // caret goes to the end; with select_all the whole text is selected, as
    // when the field gains focus by Tab.
    void set_text(std::string text, bool select_all = false);
    const std::string &text() const { return text_; }
    // The room, in bytes.
    std::size_t max_length() const { return max_length_; }

    std::size_t caret() const { return caret_; }
    // The selection runs between the anchor and the caret, either way round.
    std::size_t anchor() const { return anchor_; }
    bool has_selection() const { return anchor_ != caret_; }
    std::size_t selection_begin() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
    std::string selected_text() const;
    // Each of these returns true if it changed the caret or the selection.
    bool select_all();
    // Selects [anchor, caret) with the caret at `caret` (both clamped to
    // the text and moved back to a character's boundary).
    bool select(std::size_t anchor, std::size_t caret);
    // Puts the caret at `pos` (clamped, on a boundary) and clears the
    // selection, as a click in the field does.
    bool set_caret(std::size_t pos);
    // Moves the caret to `pos` and keeps the anchor: a drag, or Shift with
    // a movement key.
    bool extend_to(std::size_t pos);

    // Editing and movement; each returns true if it changed the text, the
    // caret or the selection, false if it did nothing.
    //
    // insert: a printable ASCII character (32..126) or the UTF-8 of one
    // character; replaces the selection; refused (nothing changes, the
    // selection stays) if the result would pass the room, or for anything
    // else (control characters, malformed or several characters).
    bool insert(char c);
    bool insert(std::string_view character);
    // Pasted text (valid UTF-8, already made one line by the caller)
    // replaces the selection; as much of it as the room takes goes in, cut
    // on a character's boundary. `*cut` says whether some was left out.
    // Returns whether the text changed.
    bool paste(std::string_view utf8, bool *cut);
    // backspace / del: remove the selection if there is one, else the
    // character before / after the caret; the _word forms remove, when
    // nothing is selected, back to the start of the word before the caret
    // / on to the end of the word after it.
    bool backspace();
    bool del();
    bool backspace_word();
    bool del_word();
    // Removes the selection; false if there was none.
    bool erase_selection();
    // Movement. With `extend` the anchor stays (the selection grows or
    // shrinks); without, the selection is cleared, and left and right with
    // a selection put the caret at its start and end instead of moving.
    bool left(bool extend = false);
    bool right(bool extend = false);
    bool word_left(bool extend = false);
    bool word_right(bool extend = false);
    bool home(bool extend = false);
    bool end(bool extend = false);

    // --- Several lines (a text box's) ---
    // The lines, kept up to date by every edit (text_lines.h).
    const LineIndex &lines() const { return lines_; }
    // Counts every change of the text (set_text too).
    std::uint64_t revision() const { return revision_; }
    std::string_view line_text(std::size_t line) const;
    // A line break or a tab typed: as insert() with '\n' or '\t' (which
    // insert() itself refuses, for the one-line fields).
    bool insert_break() { return insert_control('\n'); }
    bool insert_tab() { return insert_control('\t'); }
    // To the start / end of the caret's line.
    bool line_home(bool extend = false);
    bool line_end(bool extend = false);
    // How a line lays out: the x of a byte offset in a line's text, and the
    // offset nearest to an x.
    struct LineGeometry {
        std::function<int(std::string_view line, std::size_t offset)> x_of;
        std::function<std::size_t(std::string_view line, int x)> offset_at;
    };
    // `count` lines down (negative: up), to the character nearest the x the
    // caret had when the run of vertical moves began (a short line on the
    // way does not lose it). Past the first line: the start of the text;
    // past the last: its end.
    bool vertical(long count, bool extend, const LineGeometry &g);

private:
    bool move(std::size_t pos, bool extend);
    std::size_t snap(std::size_t pos) const;
    bool insert_control(char c);
    // The text changed: the lines follow, the vertical moves' x is lost.
    void changed(std::size_t at, std::size_t removed, std::size_t inserted);
    LineIndex lines_;
    int goal_x_ = -1;  // the x vertical moves keep; -1: none yet
    std::uint64_t revision_ = 0;

    std::size_t max_length_;
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

// Pixel width of a run of characters in the field's font.
using TextWidth = std::function<int(std::string_view)>;

// The bytes [first, last) of a field's text that are drawn; both are
// character boundaries.
struct VisibleRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Which part of `text` to draw in a box `box_width` pixels wide (the inner
// width, less whatever the caret needs) so that the caret is visible and no
// drawn text spills out: width(text[first, last)) <= box_width and
// first <= caret <= last. `previous_first` is the last result's first
// character, so the view scrolls only when the caret would leave it; when
// text is deleted the view moves back to fill the box again. The view
// moves by whole characters.
VisibleRange visible_range(std::string_view text, std::size_t caret, std::size_t previous_first,
                           int box_width, const TextWidth &width);

// The caret position (a character boundary) nearest to pixel `x` (measured
// from the left edge of the drawn text) when drawing starts at `first`.
std::size_t caret_at_x(std::string_view text, std::size_t first, int x, const TextWidth &width);

}  // namespace GLUI_Internal
