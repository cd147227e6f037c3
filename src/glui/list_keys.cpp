/*
 * Turns keys into item indexes for an open list and leaves moving the highlight to the caller.
 * Special keys are computed from the highlight; typed characters are gathered and searched for in
 * the item texts, wrapping round. Between calls only the typed text and the time of its last
 * character are kept.
 */
#include "list_keys.h"

#include <GL/glut.h>

#include <algorithm>

#include "utf8.h"

namespace GLUI_Internal {

std::optional<int> list_key_target(int key, int highlight, int count, int rows)
{
    const int page = std::max(1, rows - 1);
    int to;
    switch (key) {
    case GLUT_KEY_UP: to = highlight - 1; break;
    case GLUT_KEY_DOWN: to = highlight + 1; break;
    case GLUT_KEY_HOME: to = 0; break;
    case GLUT_KEY_END: to = count - 1; break;
    case GLUT_KEY_PAGE_UP: to = highlight - page; break;
    case GLUT_KEY_PAGE_DOWN: to = highlight + page; break;
    default: return std::nullopt;
    }
    // Tested after the switch, so that a foreign key still gives no value on an empty list; clamp
    // also needs count - 1 not below 0.
    if (count <= 0)
        return highlight;
    return std::clamp(to, 0, count - 1);
}

namespace {

char32_t folded(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// The first item from `from` on, wrapping round, that starts with `prefix`.
int find_from(int from, const std::vector<std::string_view> &texts, std::u32string_view prefix)
{
    const int n = (int)texts.size();
    for (int k = 0; k < n; ++k) {
        // The second modulo keeps a negative start in range: with 3 items, -1 gives 2, and 3 gives
        // 0.
        const int i = ((from + k) % n + n) % n;
        if (starts_with_folded(texts[(std::size_t)i], prefix))
            return i;
    }
    return -1;
}

}  // namespace

bool starts_with_folded(std::string_view text, std::u32string_view prefix)
{
    std::size_t at = 0;
    for (char32_t want : prefix) {
        if (at >= text.size())
            return false;
        std::size_t length = 1;
        if (folded(utf8_decode(text, at, &length)) != folded(want))
            return false;
        at += length;
    }
    return true;
}

int TypeAhead::typed(char32_t c, double now, const std::vector<std::string_view> &texts,
                     int highlight)
{
    // Must come before last_ is updated, or the pause would never be seen.
    if (!typing(now))
        typed_.clear();
    typed_ += c;
    last_ = now;
    if (texts.empty())
        return -1;
    if (typed_.size() > 1) {
        const int i = find_from(highlight, texts, typed_);
        if (i >= 0)
            return i;
        // "gg" goes on to the one-letter search below; "gr" ends here.
        if (typed_.find_first_not_of(typed_[0]) != std::u32string::npos)
            return -1;
    }
    return find_from(highlight + 1, texts, std::u32string_view(typed_).substr(0, 1));
}

bool TypeAhead::typing(double now) const
{
    return !typed_.empty() && now - last_ <= pause;
}

void TypeAhead::reset()
{
    // last_ may stay: typing() is false while the text is empty.
    typed_.clear();
}

}  // namespace GLUI_Internal
