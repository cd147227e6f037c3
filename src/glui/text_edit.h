// A one-line text-editing model (text, caret, selection) for the editable
// field of the spinner and text controls, plus the pure helpers that keep
// the text inside its box. Nothing here draws or knows about events.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace GLUI_Internal {

class TextEdit {
public:
    explicit TextEdit(std::size_t max_length) : max_length_(max_length) {}

    // Replaces the text (cut to the maximum length). The caret goes to the
    // end; with select_all the whole text is selected, as when the field
    // gains focus by Tab.
    void set_text(std::string text, bool select_all = false);
    const std::string &text() const { return text_; }
    std::size_t max_length() const { return max_length_; }

    std::size_t caret() const { return caret_; }
    // The selection runs between the anchor and the caret, either way round.
    std::size_t anchor() const { return anchor_; }
    bool has_selection() const { return anchor_ != caret_; }
    std::size_t selection_begin() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
    void select_all();
    // Puts the caret at `pos` (clamped to the text) and clears the selection,
    // as a click in the field does.
    void set_caret(std::size_t pos);

    // Editing and movement; each returns true if it changed the text, the
    // caret or the selection, false if it did nothing.
    //
    // insert: printable ASCII (32..126) only; replaces the selection;
    // refused (nothing changes) if the result would pass the maximum length.
    bool insert(char c);
    // backspace / del: remove the selection if there is one, else the
    // character before / after the caret.
    bool backspace();
    bool del();
    // Movement clears the selection. With a selection, left and right put
    // the caret at its start and end instead of moving one character.
    bool left();
    bool right();
    bool home();
    bool end();

private:
    bool erase_selection();
    bool move_to(std::size_t pos);

    std::size_t max_length_;
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

// Pixel width of a run of characters in the field's font.
using TextWidth = std::function<int(std::string_view)>;

// The characters [first, last) of a field's text that are drawn.
struct VisibleRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Which part of `text` to draw in a box `box_width` pixels wide (the inner
// width, less whatever the caret needs) so that the caret is visible and no
// drawn text spills out: width(text[first, last)) <= box_width and
// first <= caret <= last. `previous_first` is the last result's first
// character, so the view scrolls only when the caret would leave it; when
// text is deleted the view moves back to fill the box again.
VisibleRange visible_range(std::string_view text, std::size_t caret, std::size_t previous_first,
                           int box_width, const TextWidth &width);

// The caret position nearest to pixel `x` (measured from the left edge of
// the drawn text) when drawing starts at character `first`.
std::size_t caret_at_x(std::string_view text, std::size_t first, int x, const TextWidth &width);

}  // namespace GLUI_Internal
