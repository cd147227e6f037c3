// Text of several lines, apart from any window: where its lines start (an
// index kept up to date edit by edit, never rebuilt from the start of the
// text on a key), how a line lays out with tabs, and what pasted or set
// text becomes in a text box. Nothing here draws.
//
// Lines are split at '\n', which belongs to the line it ends; the text's
// last line runs to its end (an empty text, or one ending in '\n', ends
// with an empty line). A tab advances to the next tab stop: stops lie every
// `tab` pixels from the line's left edge (a tab just short of a stop goes
// on to the one after, so that every tab is at least a pixel wide).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace GLUI_Internal {

// One edit of a text: `removed` bytes at `at` replaced by `inserted` bytes.
struct TextChange {
    std::size_t at = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

class LineIndex {
public:
    LineIndex() = default;
    // From scratch: a scan of the whole text (set_text).
    void rebuild(std::string_view text);
    // After `change`, given the text as it now is: only the lines the edit
    // touched are scanned; the starts after it move by the difference.
    void update(std::string_view text, const TextChange &change);

    std::size_t count() const { return starts_.size(); }
    std::size_t start(std::size_t line) const { return starts_[line]; }
    // The end of the line's text (before its '\n', or the text's end).
    std::size_t end(std::size_t line, std::string_view text) const;
    // The line holding byte `pos` (a position at a line's '\n' is in it).
    std::size_t line_of(std::size_t pos) const;

private:
    std::vector<std::size_t> starts_{0};
};

// Pixel width of a run of characters without tabs (as TextWidth is).
using RunWidth = std::function<int(std::string_view)>;

// Where positions in a line stop, whatever the tab width and the line's
// length: what lies beyond is never shown, and sums with it never wrap.
constexpr int kFarthest = 1 << 30;

// The x, from the line's left edge, of byte `to` of `line` (a line's text,
// no '\n'), tabs to stops every `tab` pixels (at least 1).
int line_x(std::string_view line, std::size_t to, int tab, const RunWidth &width);
// The boundary of `line` nearest to `x`, as line_x measures it.
std::size_t line_offset_at(std::string_view line, int x, int tab, const RunWidth &width);

// Text as a text box takes it, pasted or set: malformed UTF-8 as U+FFFD,
// "\r\n" and a lone '\r' as '\n', tabs kept, every other control character
// dropped.
std::string multi_line(std::string_view utf8);

}  // namespace GLUI_Internal
