// Font metrics: every size in the layout comes from these.
#pragma once

#include <string_view>

namespace GLUI_Internal {

// GLUT's bitmap fonts, which a control's label may be drawn in
// (GLUI_Control::set_font); the first is the library's own.
enum class Font : int {
    Helvetica12,
    Helvetica10,
    Helvetica18,
    TimesRoman10,
    TimesRoman24,
    Fixed8By13,
    Fixed9By15,
};
inline constexpr int kFontCount = 7;

class Metrics {
public:
    virtual ~Metrics() = default;
    virtual int text_width(std::string_view text) const = 0;
    // Height of one line of text, ascent plus descent.
    virtual int line_height() const = 0;
    // Distance from the top of a line to its baseline.
    virtual int ascent() const = 0;
    // The metrics of another font, for a label drawn in it; these are the
    // library's own font's. (Metrics with one font give themselves.)
    virtual const Metrics &in_font(Font) const { return *this; }
};

// The metrics of the fonts the library draws with (GLUT's bitmap fonts,
// from the library's own tables of their glyphs): Helvetica 12 unless
// another is named.
const Metrics &font_metrics(Font font = Font::Helvetica12);

// The font of one of GLUT's bitmap font handles (GLUT_BITMAP_...); false
// for anything else. And the handle of a font.
bool font_of(const void *glut_font, Font *font);
void *glut_font_of(Font font);

}  // namespace GLUI_Internal
