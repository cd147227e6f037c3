// The layout printout of a program built on the panel library (its probes
// and demos print it through glui_testing::layout_text): where each
// subwindow sits and each control in it, read back so that tests and
// benchmarks aim at controls from the library's own layout instead of from
// positions in a picture.
//
//   layout main=<GLUT id> w=<width> h=<height>            the main window
//   subwindow id=<GLUT id> x= y= w= h=                    in the main window's pixels
//   control window=<GLUT id> kind=<kind> name="<label>" shown=<0|1> x= y= w= h= [part=x,y,w,h ...]
//   end
//
// Control rectangles are in their subwindow's pixels; the parts are the
// listbox's box, the spinner's and the text field's field, the spinner's up
// and down, a translation's pad, the arcball's ball and a rollout's header. Lines outside a printout (the
// program's own log) are left alone.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vtest/image.h"

namespace vtest {

struct Control {
    int window = 0;  // GLUT id of its subwindow
    std::string kind;
    std::string name;
    bool shown = true;  // false: hidden (in a closed rollout, say)
    Rect rect;
    std::map<std::string, Rect> parts;

    Rect part(const std::string &which) const;  // throws if the printout has no such part
};

struct Subwindow {
    int id = 0;  // GLUT id
    Rect rect;   // in the main window's pixels
};

struct Layout {
    int main = 0;  // GLUT id of the main window
    int width = 0;
    int height = 0;
    std::vector<Subwindow> subwindows;  // in creation order
    std::vector<Control> controls;      // subwindow by subwindow, each in tree order
    std::size_t end = 0;                // the byte of the text just past the printout

    // The control of this kind and label; throws if there is none.
    const Control &control(const std::string &kind, const std::string &name) const;
    // The first control of this label, of whatever kind; throws if none.
    const Control &named(const std::string &name) const;
    std::vector<const Control *> all(const std::string &kind) const;
    // The subwindow with GLUT id `id`; throws if there is none.
    const Subwindow &subwindow(int id) const;
    // The size of what subwindow `id` shows: from its top-left corner to
    // the right and bottom ends of its shown controls, and the panel's
    // margin (4 pixels) beyond them. A subwindow whose strip of its edge is
    // shorter than this scrolls, and is thicker by its scroll bar.
    Rect shown_size(int id) const;  // at 0, 0
};

// The first whole printout that starts at or after byte `from` of `text`;
// none while no printout there has reached its "end". Throws
// std::runtime_error naming a printout's line it cannot read.
std::optional<Layout> find_layout(const std::string &text, std::size_t from = 0);

// Every whole printout in `text`, in order.
std::vector<Layout> all_layouts(const std::string &text);

// The first printout in `text`; throws std::runtime_error if there is none.
Layout parse_layout(const std::string &text);

Point centre(Rect r);

}  // namespace vtest
