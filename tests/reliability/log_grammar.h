// The grammar of the viewer's log on standard output: a checker that
// accepts a captured log only if it is, byte for byte, a sequence of the
// reports the viewer writes, and says where it stops matching.
//
// Reports:
//   "GLUT: " + a main-window message (key, special key, mouse button, drag,
//           entry), or the reshape pair (window line, then the drawing-area
//           line without a prefix)
//   "GLUI: " + a control message (colour, radio button, XY or Z translation,
//           rotation line and its four matrix lines, scale, quit)
//   a bare prefix: "GLUT: " or "GLUI: " with nothing after it, continued on
//           the same line by the next report
// Escape in the main window and the Quit button end the program, so their
// reports can only be the last thing in a log. Each crossing of the drawing
// area's edge is reported once, so entry reports alternate: entered, left,
// entered... (the first may be either).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vlog {

enum class Kind {
    Reshape,      // ints: width, height, viewport x, y, width, height
    Key,          // ints: key code (0..255); escape ends the log
    Special,      // ints: GLUT_KEY_* code of the message
    Mouse,        // ints: button (0 left, 1 middle, 2 right), state (0 down, 1 up)
    Drag,         // ints: x, y
    Entry,        // ints: 1 entered, 0 left
    GlutBare,     // "GLUT: " alone
    Color,        // ints: item id
    Radio,        // ints: button number
    TranslateXY,  // reals: x, y
    TranslateZ,   // reals: z
    Rotation,     // reals: the sixteen matrix values in printed order
    Scale,        // reals: scale
    Quit,         // ends the log
    GluiBare,     // "GLUI: " alone
};

const char *kind_name(Kind k);

struct Report {
    Kind kind = Kind::GlutBare;
    std::size_t offset = 0;  // first byte in the log
    std::size_t length = 0;
    int ints[6] = {};
    int int_count = 0;
    double reals[16] = {};
    int real_count = 0;
};

struct Options {
    // A bare prefix at the very end of the log cannot be told from a report
    // cut off after its prefix; it is refused unless this is set (a log of a
    // program that was closed right after such a report ends like that).
    bool allow_bare_prefix_at_end = false;
};

struct Result {
    bool ok = false;
    std::size_t offset = 0;  // where matching stopped; the log's size when ok
    std::size_t line = 1;    // of that byte, counted from 1
    std::size_t column = 1;  // byte within the line, counted from 1
    std::vector<std::string> expected;  // what would have matched there
    std::string found;                  // the log from there, quoted and cut short
    std::size_t reports = 0;            // complete reports before that point

    // "line L, column C (byte B): expected X; found Y", or "N reports".
    std::string message() const;
};

using Visitor = std::function<void(const Report &)>;

// Checks the whole log; calls `visit` for each report matched, in order.
Result check_log(std::string_view log, const Options &options = {}, const Visitor &visit = {});

}  // namespace vlog
