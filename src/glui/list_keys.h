// The keys of an open list: the ones that move its highlight, and typing
// the start of an item's text to find it. Plain logic: the listbox keeps
// the highlight, the view and the clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GLUI_Internal {

// Where a special key moves the highlight of an open list of `count`
// items (0 .. count - 1), `rows` of them in view; the list then scrolls as
// little as brings it into view.
//
//   key (GLUT_KEY_*)   the highlight
//   Up, Down           one before / after, stopping at the ends
//   Home, End          the first / the last item
//   Page Up, Down      a page before / after, stopping at the ends: a page
//                      is the rows in view less one (at least one), so the
//                      row last in view comes first, as desktop lists do
//   anything else      nothing (no value): the key is not the list's
//
// With no item, a list key moves nothing and still is the list's (the
// highlight stays where it is).
std::optional<int> list_key_target(int key, int highlight, int count, int rows);

// Whether the first characters of `text` (UTF-8) are those of `prefix`,
// code point by code point, with ASCII letters folded (A-Z as a-z; other
// letters, é and É among them, must match exactly).
bool starts_with_folded(std::string_view text, std::u32string_view prefix);

// Type-ahead: characters typed while a list is open find an item by the
// start of its text. Times are seconds on the host's clock (Host::now()).
//
//   typed                                       the item found
//   a character, more than `pause` after the    the next item after the
//   last (or the first since reset)             highlighted one whose text
//                                               starts with it, wrapping round
//   a character within `pause` of the last      the first item from the
//                                               highlighted one on (itself
//                                               included, wrapping) that starts
//                                               with all typed so far
//   ... when none does and all typed so far is  the next after the highlighted
//   one character again ("ggg")                 one that starts with it: the
//                                               same letter steps through them
//   nothing starts so                           none: the highlight stays
//
// Typed characters are code points (a key with a code above 127 arrives as
// its Latin-1 byte, that is the code point of the same number), compared
// as starts_with_folded compares them.
class TypeAhead {
public:
    static constexpr double pause = 1.0;

    // `c` typed at `now` over the items' texts, `highlight` lit: the index
    // of the item to light, or -1 for none.
    int typed(char32_t c, double now, const std::vector<std::string_view> &texts, int highlight);
    // Something was typed within `pause` of `now`: a Space typed then is
    // part of the text sought, not the list's key.
    bool typing(double now) const;
    // Forget what was typed (the list opened, or moved by other keys).
    void reset();

private:
    std::u32string typed_;
    double last_ = 0.0;
};

}  // namespace GLUI_Internal
