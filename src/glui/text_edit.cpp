#include "text_edit.h"

#include <algorithm>
#include <utility>

namespace GLUI_Internal {

void TextEdit::set_text(std::string text, bool select_all) {
    text_ = std::move(text);
    if (text_.size() > max_length_) text_.resize(max_length_);
    caret_ = text_.size();
    anchor_ = select_all ? 0 : caret_;
}

void TextEdit::select_all() {
    anchor_ = 0;
    caret_ = text_.size();
}

void TextEdit::set_caret(std::size_t pos) {
    caret_ = std::min(pos, text_.size());
    anchor_ = caret_;
}

bool TextEdit::erase_selection() {
    if (!has_selection()) return false;
    const std::size_t b = selection_begin();
    text_.erase(b, selection_end() - b);
    caret_ = anchor_ = b;
    return true;
}

bool TextEdit::move_to(std::size_t pos) {
    const bool changed = pos != caret_ || has_selection();
    caret_ = anchor_ = pos;
    return changed;
}

bool TextEdit::insert(char c) {
    if (c < 32 || c > 126) return false;
    const std::size_t selected = selection_end() - selection_begin();
    if (text_.size() - selected + 1 > max_length_) return false;
    erase_selection();
    text_.insert(caret_, 1, c);
    caret_ = anchor_ = caret_ + 1;
    return true;
}

bool TextEdit::backspace() {
    if (erase_selection()) return true;
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool TextEdit::del() {
    if (erase_selection()) return true;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

bool TextEdit::left() {
    if (has_selection()) return move_to(selection_begin());
    return move_to(caret_ > 0 ? caret_ - 1 : 0);
}

bool TextEdit::right() {
    if (has_selection()) return move_to(selection_end());
    return move_to(std::min(caret_ + 1, text_.size()));
}

bool TextEdit::home() { return move_to(0); }

bool TextEdit::end() { return move_to(text_.size()); }

namespace {

int run_width(std::string_view text, std::size_t b, std::size_t e, const TextWidth &width) {
    return width(text.substr(b, e - b));
}

}  // namespace

VisibleRange visible_range(std::string_view text, std::size_t caret, std::size_t previous_first,
                           int box_width, const TextWidth &width) {
    const std::size_t n = text.size();
    caret = std::min(caret, n);
    std::size_t first = std::min(previous_first, caret);

    // The caret left the view on the right: drop characters on the left
    // until the run up to the caret fits.
    while (first < caret && run_width(text, first, caret, width) > box_width) ++first;

    // Room to spare at the right end (after a deletion): bring characters
    // back on the left while the whole tail still fits.
    while (first > 0 && run_width(text, first - 1, n, width) <= box_width) --first;

    std::size_t last = caret;
    while (last < n && run_width(text, first, last + 1, width) <= box_width) ++last;
    return VisibleRange{first, last};
}

std::size_t caret_at_x(std::string_view text, std::size_t first, int x, const TextWidth &width) {
    const std::size_t n = text.size();
    first = std::min(first, n);
    std::size_t best = first;
    int best_distance = x < 0 ? -x : x;
    for (std::size_t i = first + 1; i <= n; ++i) {
        const int w = run_width(text, first, i, width);
        const int distance = w > x ? w - x : x - w;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
        if (w > x) break;
    }
    return best;
}

}  // namespace GLUI_Internal
