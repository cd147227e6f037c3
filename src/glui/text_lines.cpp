/*
 * Keeps the byte offsets at which lines start, converts between offsets and pixels within a line,
 * and normalizes incoming text. After rebuild(), LineIndex needs update() for each edit, in order,
 * with the text as it stands right after that edit. Its list is sorted and begins with 0, which
 * the binary searches rely on. line_x() and line_offset_at() share next_stop() and farthest(), so
 * that tabs and very long lines are treated alike both ways.
 */
#include "text_lines.h"

#include <algorithm>
#include <cstdlib>

#include "utf8.h"

namespace GLUI_Internal {

void LineIndex::rebuild(std::string_view text)
{
    starts_.assign(1, 0);
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        starts_.push_back(i + 1);
}

void LineIndex::update(std::string_view text, const TextChange &c)
{
    // Starts that lay inside the removed bytes go (a start is the byte
    // after a '\n': those in (at, at + removed]); the ones after move.
    auto first_after = std::upper_bound(starts_.begin(), starts_.end(), c.at);
    // For "ab\ncd\nef" with starts 0, 3, 6, replacing the 3 bytes at 1 by one '\n' drops 3, moves
    // 6 to 4 and adds 2. Start 0 is never above c.at, so it survives.
    auto past_removed = std::upper_bound(first_after, starts_.end(), c.at + c.removed);
    auto at = starts_.erase(first_after, past_removed);
    const std::ptrdiff_t shift = (std::ptrdiff_t)c.inserted - (std::ptrdiff_t)c.removed;
    for (auto it = at; it != starts_.end(); ++it)
        *it = (std::size_t)((std::ptrdiff_t)*it + shift);
    // New starts from the inserted bytes' line breaks, in order, where the
    // removed ones were.
    std::vector<std::size_t> added;
    const std::string_view inserted = text.substr(c.at, c.inserted);
    for (std::size_t i = inserted.find('\n'); i != std::string_view::npos;
         i = inserted.find('\n', i + 1))
        added.push_back(c.at + i + 1);
    starts_.insert(at, added.begin(), added.end());
}

std::size_t LineIndex::end(std::size_t line, std::string_view text) const
{
    return line + 1 < starts_.size() ? starts_[line + 1] - 1 : text.size();
}

std::size_t LineIndex::line_of(std::size_t pos) const
{
    return (std::size_t)(std::upper_bound(starts_.begin(), starts_.end(), pos) - starts_.begin()) -
           1;
}

namespace {

// Positions are summed wide and stop at kFarthest, so that no tab width or
// line length makes them wrap.
int farthest(long long x)
{
    return static_cast<int>(std::min<long long>(x, kFarthest));
}

int next_stop(int x, int tab)
{
    // With stops every 40, 39 goes to 40 and 40 to 80. A width of 0 or less counts as 1, which
    // avoids a division by zero.
    const long long t = std::max(1, tab);
    return farthest((x / t + 1) * t);
}

}  // namespace

int line_x(std::string_view line, std::size_t to, int tab, const RunWidth &width)
{
    to = std::min(to, line.size());
    int x = 0;
    std::size_t i = 0;
    while (i < to) {
        const std::size_t t = line.find('\t', i);
        const std::size_t j = t == std::string_view::npos ? to : std::min(t, to);
        x = farthest((long long)x + width(line.substr(i, j - i)));
        // A tab at `to` itself is not crossed: with stops every 40 and characters 10 wide, "ab\tc"
        // gives 20 for byte 2 and 40 for byte 3.
        if (j >= to)
            break;
        x = next_stop(x, tab);
        i = j + 1;
    }
    return x;
}

std::size_t line_offset_at(std::string_view line, int x, int tab, const RunWidth &width)
{
    std::size_t best = 0;
    long long best_distance = std::llabs((long long)x);
    int at = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = utf8_next(line, i);
        const int next = line[i] == '\t' ? next_stop(at, tab)
                                          : farthest((long long)at + width(line.substr(i, n - i)));
        const long long distance = std::llabs((long long)next - x);
        // A tie keeps the earlier boundary: with characters 10 wide, x = 15 gives offset 1.
        if (distance < best_distance) {
            best = n;
            best_distance = distance;
        }
        if (next > x)
            break;
        at = next;
        i = n;
    }
    return best;
}

std::string multi_line(std::string_view utf8)
{
    const std::string text = utf8_sanitized(utf8);
    std::string out;
    out.reserve(text.size());
    const std::string_view s(text);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 0;
        const char32_t cp = utf8_decode(s, i, &n);
        if (cp == '\r') {
            out.push_back('\n');
            // The '\n' of a pair is skipped with its '\r', or "a\r\nb" would gain an empty line.
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++n;
        } else if (cp == '\n' || cp == '\t' || (cp >= 32 && !(cp >= 0x7F && cp < 0xA0))) {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace GLUI_Internal
