// Font metrics: every size in the layout comes from these.
#pragma once

#include <string_view>

namespace glui {

class Metrics {
public:
    virtual ~Metrics() = default;
    virtual int text_width(std::string_view text) const = 0;
    // Height of one line of text, ascent plus descent.
    virtual int line_height() const = 0;
    // Distance from the top of a line to its baseline.
    virtual int ascent() const = 0;
};

// The metrics of the font the library draws with (GLUT's Helvetica 12,
// from the library's own table of its glyphs).
const Metrics &font_metrics();

}  // namespace glui
