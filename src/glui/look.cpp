// The shader program and framebuffer bindings the Painter sets aside are
// OpenGL 2.0 and 3.0 entry points.
#define GL_GLEXT_PROTOTYPES 1

#include "look.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "metrics.h"
#include "utf8.h"
#include "scroll_bar.h"

namespace GLUI_Internal {

namespace {

// GLUT's bitmap fonts, glyph by glyph, as freeglut's glutBitmapCharacter
// draws them (the tables are read off that drawing by tools/font_table.cpp).
// Text is drawn from it as filled rectangles: a glBitmap would make the
// software renderer build a texture-sampling shader variant for text alone,
// which costs as much as the rest of a panel's first drawing together.
struct GlyphBox {
    std::int8_t x;  // from the pen, to the right
    std::int8_t y;  // the top row, in pixels above the baseline
    std::uint8_t w;
    std::uint8_t h;
};

// The glyph's boxes are the `boxes` entries of its font's box array that start at `first`. A glyph
// with no boxes draws nothing but still moves the pen by `advance`.
struct Glyph {
    std::uint8_t advance;
    std::uint8_t boxes;
    std::uint16_t first;  // in the font's boxes
};

struct FontTable {
    int line_height;
    const GlyphBox *boxes;
    const Glyph *glyphs;  // 256
};

#include "font_glyphs.inc"

// The check covers the count only. The tables must also stand in the order of the Font
// enumerators, because table() uses the enumerator's value as the index.
static_assert(sizeof font_tables / sizeof font_tables[0] == kFontCount, "a table for each Font");

const FontTable &table(Font f)
{
    // There is no range check here, so `f` must be one of the enumerators; font_metrics() is the
    // lookup that tolerates other values.
    return font_tables[static_cast<int>(f)];
}

// The replacement mark, in the glyph tables' terms: four boxes round the
// ink of the font's digit zero, so that it stands as high as a digit and
// takes a digit's room, and a row of them stays readable as so many
// characters.
struct Mark {
    int advance;
    PenBox ink;
    GlyphBox boxes[4];
};

// Finds the smallest box holding all the ink of the digit zero, then lays a one-pixel frame along
// its inside edge. The advance is copied from the digit.
Mark mark_of(Font f)
{
    const FontTable &t = table(f);
    const Glyph &zero = t.glyphs[static_cast<unsigned char>('0')];
    // The extremes start reversed and far out, so the first box replaces all four.
    int x0 = 1 << 20, x1 = -(1 << 20), top = -(1 << 20), bottom = 1 << 20;
    for (int i = zero.first; i < zero.first + zero.boxes; ++i) {
        const GlyphBox &b = t.boxes[i];
        x0 = std::min(x0, int{b.x});
        // `x1` is one past the last ink column, while `bottom` below is the last ink row itself.
        // That is why the width is a plain difference and the height adds one: top 8 and bottom 0
        // make 9 rows.
        x1 = std::max(x1, b.x + b.w);
        top = std::max(top, int{b.y});
        bottom = std::min(bottom, b.y - b.h + 1);
    }
    const int w = x1 - x0, h = top - bottom + 1;
    // The casts are needed because brace initialisation refuses to narrow an int to the 8-bit
    // fields.
    auto box = [](int x, int y, int bw, int bh) {
        return GlyphBox{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y),
                        static_cast<std::uint8_t>(bw), static_cast<std::uint8_t>(bh)};
    };
    // The side boxes start one row under the top and are two rows shorter than the ink, so they
    // meet the top and bottom boxes without overlapping. With x0 = 1, w = 5, top = 8 and h = 9,
    // the frame has rows 8 and 0 in full, and columns 1 and 5 for rows 7 to 1.
    return Mark{zero.advance,
                PenBox{x0, top, w, h},
                {box(x0, top, w, 1), box(x0, bottom, w, 1), box(x0, top - 1, 1, std::max(0, h - 2)),
                 box(x1 - 1, top - 1, 1, std::max(0, h - 2))}};
}

const Mark &mark(Font f)
{
    // Built once, on the first call, and then shared. The entries must follow the order of the
    // Font enumerators, since the cast below is the index.
    static const Mark marks[kFontCount] = {
        mark_of(Font::Helvetica12),  mark_of(Font::Helvetica10), mark_of(Font::Helvetica18),
        mark_of(Font::TimesRoman10), mark_of(Font::TimesRoman24), mark_of(Font::Fixed8By13),
        mark_of(Font::Fixed9By15)};
    return marks[static_cast<int>(f)];
}

// Measures with text_glyph(), the same step Painter::text takes for its pen, so a width is the
// exact sum of the pen's moves, replacement marks included.
class FontMetrics : public Metrics {
public:
    FontMetrics() = default;
    explicit FontMetrics(Font f) : font_(f) {}
    int text_width(std::string_view text) const override
    {
        int w = 0;
        // The index moves by whole characters, not bytes, as one character can take several bytes.
        // Empty text measures 0.
        for (std::size_t i = 0; i < text.size();) {
            const TextGlyph g = text_glyph(text, i, font_);
            w += g.advance;
            i = g.end;
        }
        return w;
    }
    // The font's line height; the baseline sits a quarter of it above the
    // bottom, which leaves room for descenders.
    int line_height() const override { return table(font_).line_height; }
    // The integer division rounds the quarter down, so the part above the baseline gets the
    // remainder: a line height of 15 gives 15 - 3 = 12.
    int ascent() const override { return line_height() - line_height() / 4; }
    const Metrics &in_font(Font f) const override { return font_metrics(f); }

private:
    Font font_ = Font::Helvetica12;
};

void set_color(Color c)
{
    glColor3f(c.r, c.g, c.b);
}

}  // namespace

bool font_has_glyph(char32_t cp)
{
    // The gap from 0x7F to 0x9F holds only control characters. A true result also means the code
    // point is below 256, which callers rely on to index a font's glyph array.
    return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF);
}

TextGlyph text_glyph(std::string_view s, std::size_t i, Font f)
{
    std::size_t length = 1;
    const char32_t cp = utf8_decode(s, i, &length);
    TextGlyph g;
    g.begin = i;
    g.end = i + length;
    g.code_point = cp;
    g.mark = !font_has_glyph(cp);
    // The mark is tested first because only a code point that has a glyph may index the 256-entry
    // array: U+00E9 reads entry 233, while U+20AC takes the mark's advance and never reaches the
    // array.
    g.advance = g.mark ? mark(f).advance : table(f).glyphs[cp].advance;
    return g;
}

std::vector<TextGlyph> glyph_run(std::string_view s, Font f)
{
    std::vector<TextGlyph> run;
    // The step expression runs after the push, so back() has an element to refer to. An empty
    // string skips the loop and gives an empty run.
    for (std::size_t i = 0; i < s.size(); i = run.back().end)
        run.push_back(text_glyph(s, i, f));
    return run;
}

PenBox replacement_mark(Font f)
{
    return mark(f).ink;
}

Rect text_box(int x, int y, std::string_view text, const Metrics &m)
{
    return Rect{x, y, m.text_width(text), m.line_height()};
}

Rect flat_arrow(const Rect &r, int width)
{
    // The height is half the width plus one, which gives the sides a slope of about 45 degrees. A
    // width of 7 in a 15 by 15 box at the origin gives a 7 by 4 box at (4, 6).
    return Rect{r.x + (r.w - width) / 2, r.y + (r.h - width / 2) / 2, width, width / 2 + 1};
}

int label_room(const Metrics &m, std::string_view label)
{
    return label.empty() ? 0 : m.text_width(label) + look::pad;
}

int field_height(const Metrics &m)
{
    return m.line_height() + 2 * look::field_pad;
}

// The side comes from the control's font and the label's line from its own, so the two may differ.
// With both line heights 15, the side is 4 * 15 = 60 and the total height 60 + 3 + 15 = 78. This
// sum must stay in step with the positions labelled_square() computes.
Size labelled_square_size(const Metrics &m, std::string_view label, const Metrics &label_m)
{
    int side = look::square_lines * m.line_height();
    return Size{std::max(side, label_m.text_width(label) + look::text_room),
                side + look::gap + label_m.line_height()};
}

LabelledSquare labelled_square(const Rect &r, const Metrics &m, std::string_view label,
                               const Metrics &label_m)
{
    int side = look::square_lines * m.line_height();
    // The square keeps its full side whatever the size of `r`; only its horizontal position
    // depends on the width of `r`.
    Rect square{r.x + (r.w - side) / 2, r.y, side, side};
    int w = label_m.text_width(label);
    return {square,
            text_box(r.x + (r.w - w) / 2, square.y + square.h + look::gap, label, label_m)};
}

const Metrics &font_metrics(Font font)
{
    // These objects live until the program ends, so the references handed out stay valid; a
    // Painter keeps such a reference rather than a copy.
    static const FontMetrics metrics[kFontCount] = {
        FontMetrics(Font::Helvetica12), FontMetrics(Font::Helvetica10),
        FontMetrics(Font::Helvetica18), FontMetrics(Font::TimesRoman10),
        FontMetrics(Font::TimesRoman24), FontMetrics(Font::Fixed8By13),
        FontMetrics(Font::Fixed9By15)};
    const int i = static_cast<int>(font);
    // A value outside the enumerators falls back to entry 0, Helvetica 12, instead of reading past
    // the array.
    return metrics[i >= 0 && i < kFontCount ? i : 0];
}

void *glut_font_of(Font font)
{
    switch (font) {
    case Font::Helvetica12: return GLUT_BITMAP_HELVETICA_12;
    case Font::Helvetica10: return GLUT_BITMAP_HELVETICA_10;
    case Font::Helvetica18: return GLUT_BITMAP_HELVETICA_18;
    case Font::TimesRoman10: return GLUT_BITMAP_TIMES_ROMAN_10;
    case Font::TimesRoman24: return GLUT_BITMAP_TIMES_ROMAN_24;
    case Font::Fixed8By13: return GLUT_BITMAP_8_BY_13;
    case Font::Fixed9By15: return GLUT_BITMAP_9_BY_15;
    }
    // Reached only with a value that is no enumerator; the fallback is the same font as in
    // font_metrics().
    return GLUT_BITMAP_HELVETICA_12;
}

// Inverts glut_font_of() by trying each font in turn, so the pairs are written down in one place
// only. `*font` is left untouched when nothing matches.
bool font_of(const void *glut_font, Font *font)
{
    for (int i = 0; i < kFontCount; ++i)
        if (glut_font_of(static_cast<Font>(i)) == glut_font) {
            *font = static_cast<Font>(i);
            return true;
        }
    return false;
}

// The capabilities a Painter switches off while it draws and switches on
// again afterwards if the application had them on.
const GLenum switched_off[] = {
    GL_DEPTH_TEST,      GL_STENCIL_TEST,     GL_SCISSOR_TEST,       GL_ALPHA_TEST,
    GL_BLEND,           GL_COLOR_LOGIC_OP,   GL_FOG,                GL_LIGHTING,
    GL_COLOR_MATERIAL,  GL_CULL_FACE,        GL_NORMALIZE,          GL_TEXTURE_1D,
    GL_TEXTURE_2D,      GL_TEXTURE_3D,       GL_TEXTURE_CUBE_MAP,   GL_TEXTURE_GEN_S,
    GL_TEXTURE_GEN_T,   GL_TEXTURE_GEN_R,    GL_TEXTURE_GEN_Q,      GL_LINE_SMOOTH,
    GL_LINE_STIPPLE,    GL_POLYGON_SMOOTH,   GL_POLYGON_STIPPLE,    GL_POLYGON_OFFSET_FILL,
    GL_POLYGON_OFFSET_LINE, GL_POINT_SMOOTH, GL_CLIP_PLANE0,        GL_CLIP_PLANE1,
    GL_CLIP_PLANE2,     GL_CLIP_PLANE3,      GL_CLIP_PLANE4,        GL_CLIP_PLANE5,
};
// Saved::enabled is a 64-bit mask in which bit i stands for entry i. The 32 entries now use bits 0
// to 31.
static_assert(sizeof switched_off / sizeof switched_off[0] <= 64, "one bit each");

// Needs a current GL context. The order matters: each value is read before it is changed, and the
// state that affects clearing is neutral before glClear runs. `saved_{}` zeroes the capability
// mask that the loop below adds bits to.
Painter::Painter(const Metrics &metrics, int width, int height)
    : metrics_(metrics), width_(width), height_(height), saved_{}
{
    Saved &s = saved_;
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrix_mode);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clear_color);
    glGetFloatv(GL_CURRENT_COLOR, s.color);
    glGetFloatv(GL_LINE_WIDTH, &s.line_width);
    glGetFloatv(GL_POINT_SIZE, &s.point_size);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &s.line_stipple_pattern);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &s.line_stipple_repeat);
    glGetIntegerv(GL_POLYGON_MODE, s.polygon_mode);
    glGetIntegerv(GL_SHADE_MODEL, &s.shade_model);
    glGetBooleanv(GL_COLOR_WRITEMASK, s.color_mask);
    // Only capabilities found on are recorded and switched off. The scissor test is among them;
    // left on, it would limit the glClear below to the application's box.
    for (std::size_t i = 0; i < sizeof switched_off / sizeof switched_off[0]; ++i) {
        if (glIsEnabled(switched_off[i])) {
            s.enabled |= 1ULL << i;
            glDisable(switched_off[i]);
        }
    }
    // A bound shader program would replace the fixed-function pipeline that the glColor, glVertex
    // and matrix calls here depend on.
    glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    if (s.program != 0)
        glUseProgram(0);
    // Framebuffer 0 is the window itself. With another one bound, the clear and all the drawing
    // would go into the application's off-screen target.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.framebuffer);
    if (s.framebuffer != 0)
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);

    // Both faces are set because the top-down projection reverses winding, which makes a glRecti
    // rectangle back-facing under GL's default.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // ball() gives each vertex its own colour and needs them blended across a triangle.
    glShadeModel(GL_SMOOTH);
    glLineWidth(1.0f);
    glPointSize(1.0f);
    // glClear obeys the colour mask, so all channels must be writable before the clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    set_window_transform();
    glClearColor(look::ground.r, look::ground.g, look::ground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Undoes the constructor from `saved_`. The window's GL context must still be current, since the
// calls act on whichever context is.
Painter::~Painter()
{
    const Saved &s = saved_;
    if (s.framebuffer != 0)
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)s.framebuffer);
    if (s.program != 0)
        glUseProgram((GLuint)s.program);
    // The constructor turned off only what it recorded, so switching those back on is enough;
    // nothing needs to be disabled.
    for (std::size_t i = 0; i < sizeof switched_off / sizeof switched_off[0]; ++i)
        if (s.enabled & (1ULL << i))
            glEnable(switched_off[i]);
    glColorMask(s.color_mask[0], s.color_mask[1], s.color_mask[2], s.color_mask[3]);
    glShadeModel((GLenum)s.shade_model);
    // GL reports the polygon mode as two values, front then back, and each goes back to its own
    // face.
    glPolygonMode(GL_FRONT, (GLenum)s.polygon_mode[0]);
    glPolygonMode(GL_BACK, (GLenum)s.polygon_mode[1]);
    glLineStipple(s.line_stipple_repeat, (GLushort)s.line_stipple_pattern);
    glLineWidth(s.line_width);
    glPointSize(s.point_size);
    glColor4fv(s.color);
    glClearColor(s.clear_color[0], s.clear_color[1], s.clear_color[2], s.clear_color[3]);
    // glLoadMatrixf writes to the stack the current mode selects, so the application's own matrix
    // mode can be put back only after both matrices are loaded.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(s.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(s.modelview);
    glMatrixMode((GLenum)s.matrix_mode);
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
}

// Used by the constructor and again by ball(), which sets its own viewport and projection for a
// while.
void Painter::set_window_transform()
{
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing the height as the bottom and 0 as the top turns y downwards, and one unit is one
    // pixel.
    glOrtho(0.0, width_, height_, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Painter::fill(const Rect &r, Color c)
{
    if (r.empty())
        return;
    set_color(c);
    // Covers columns r.x to r.x + r.w - 1 and the rows likewise. The colour does not pass through
    // ink(), so the disabled look leaves fills as they are.
    glRecti(r.x, r.y, r.x + r.w, r.y + r.h);
}

void Painter::outline(const Rect &r, Color c)
{
    if (r.empty())
        return;
    set_color(c);
    // Pixel centres, so each edge covers exactly one row or column.
    float x0 = (float)r.x + 0.5f, y0 = (float)r.y + 0.5f;
    // For x = 10 and w = 5 the corners lie at 10.5 and 14.5, the centres of the first and last
    // columns inside `r`.
    float x1 = (float)(r.x + r.w) - 0.5f, y1 = (float)(r.y + r.h) - 0.5f;
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// GL leaves out the last pixel of a line segment, so a line from x = 10 to x = 14 colours columns
// 10 to 13. Callers that need the end pixel pass a coordinate one further.
void Painter::line(int x0, int y0, int x1, int y1, Color c)
{
    set_color(c);
    glBegin(GL_LINES);
    glVertex2f((float)x0 + 0.5f, (float)y0 + 0.5f);
    glVertex2f((float)x1 + 0.5f, (float)y1 + 0.5f);
    glEnd();
}

void Painter::bevel(const Rect &r, bool raised)
{
    if (r.w < 2 || r.h < 2)
        return;
    int x0 = r.x, y0 = r.y, x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
    Color top_left = raised ? look::light : look::shadow;
    Color bottom_right = raised ? look::dark : look::light;
    line(x0, y0, x1, y0, top_left);
    line(x0, y0, x0, y1, top_left);
    line(x0, y1, x1, y1, bottom_right);
    // The extra pixel fills the bottom right corner, which neither this line nor the bottom one
    // would otherwise reach. In a 10 by 10 box the bottom line covers columns 0 to 8 and this one
    // rows 0 to 9.
    line(x1, y0, x1, y1 + 1, bottom_right);
    // The second, inner shadow belongs to the raised look alone and is left out of boxes too small
    // to hold it.
    if (raised && r.w > 4 && r.h > 4) {
        line(x0 + 1, y1 - 1, x1 - 1, y1 - 1, look::shadow);
        line(x1 - 1, y0 + 1, x1 - 1, y1, look::shadow);
    }
}

void Painter::etched_frame(const Rect &r, std::string_view title, Font f)
{
    if (r.w < 4 || r.h < 4)
        return;
    const Metrics &tm = metrics_.in_font(f);
    // The right and bottom edges stop one pixel short of the box, because each shadow line has a
    // light line one pixel further right or down that must still fall inside `r`.
    int x0 = r.x, x1 = r.x + r.w - 2, y1 = r.y + r.h - 2;
    // A titled frame's top edge runs through the middle of the title line.
    int y0 = title.empty() ? r.y : r.y + tm.line_height() / 2;
    int title_x = x0 + look::pad, title_w = 0;
    if (!title.empty())
        title_w = tm.text_width(title) + look::title_gap;
    // Draws the top edge in two pieces round the title. With x0 = 0 and a title 30 wide, the text
    // starts at 6, the left piece covers columns 0 to 3 and the right piece resumes at column 40.
    auto top_edge = [&](int y, Color c) {
        if (title_w == 0) {
            line(x0, y, x1, y, c);
        } else {
            line(x0, y, title_x - look::title_gap / 2, y, c);
            line(title_x + title_w, y, x1, y, c);
        }
    };
    top_edge(y0, look::shadow);
    line(x0, y0, x0, y1, look::shadow);
    line(x0, y1, x1, y1, look::shadow);
    line(x1, y0, x1, y1, look::shadow);
    // The light lines come after the shadow ones and win where the two share a pixel.
    top_edge(y0 + 1, look::light);
    line(x0 + 1, y0 + 1, x0 + 1, y1, look::light);
    line(x0, y1 + 1, x1 + 1, y1 + 1, look::light);
    line(x1 + 1, y0, x1 + 1, y1 + 1, look::light);
    if (title_w)
        text(title_x, r.y, title, look::text, f);
}

void Painter::raised_frame(const Rect &r)
{
    bevel(r, true);
}

Color Painter::ink(Color c) const
{
    // The match is by value, so any colour equal to the black of text and marks turns grey, while
    // others, such as the white of selected text, pass through unchanged.
    if (greyed_ && (c == look::text || c == look::mark))
        return look::greyed;
    return c;
}

void Painter::text(int x, int y, std::string_view s, Color c, Font f)
{
    set_color(ink(c));
    // A box's top row is `y` pixels above the baseline; a pixel row spans
    // [row, row + 1) in the window's top-down pixels.
    const int baseline = y + metrics_.in_font(f).ascent();
    const FontTable &t = table(f);
    // Takes `x` by reference, so each call places its boxes at the pen's current position as the
    // loop below moves it.
    auto draw = [&](const GlyphBox *first, const GlyphBox *last) {
        for (const GlyphBox *b = first; b != last; ++b) {
            // A box with y = 0 has its top in the row just above the baseline. With text at y = 0
            // and an ascent of 12, a box of y = 8 and h = 9 starts at row 12 - 1 - 8 = 3 and ends
            // with row 11.
            const int x0 = x + b->x, y0 = baseline - 1 - b->y;
            glVertex2i(x0, y0);
            glVertex2i(x0 + b->w, y0);
            glVertex2i(x0 + b->w, y0 + b->h);
            glVertex2i(x0, y0 + b->h);
        }
    };
    // The whole string goes out as one batch of quads, so the loop must not make GL calls that are
    // forbidden between glBegin and glEnd.
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < s.size();) {
        const TextGlyph g = text_glyph(s, i, f);
        // Marks are taken out first, as their code point may lie beyond the glyph array.
        if (g.mark) {
            const Mark &m = mark(f);
            draw(std::begin(m.boxes), std::end(m.boxes));
        } else {
            const Glyph &glyph = t.glyphs[g.code_point];
            draw(t.boxes + glyph.first, t.boxes + glyph.first + glyph.boxes);
        }
        x += g.advance;
        i = g.end;
    }
    glEnd();
}

void Painter::focus_mark(const Rect &r)
{
    if (r.empty())
        return;
    // Every other pixel of the outline, the same pattern on all four edges.
    set_color(look::focus);
    int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
    glBegin(GL_POINTS);
    // Both loops count from the top left corner in steps of two, so opposite edges have their dots
    // at the same offsets. For a width of 10 the dots stand at columns 0, 2, 4, 6 and 8.
    for (int x = r.x; x <= x1; x += 2) {
        glVertex2f((float)x + 0.5f, (float)r.y + 0.5f);
        glVertex2f((float)x + 0.5f, (float)y1 + 0.5f);
    }
    for (int y = r.y; y <= y1; y += 2) {
        glVertex2f((float)r.x + 0.5f, (float)y + 0.5f);
        glVertex2f((float)x1 + 0.5f, (float)y + 0.5f);
    }
    glEnd();
}

void Painter::tick(const Rect &box)
{
    set_color(ink(look::mark));
    glLineWidth(2.0f);
    glBegin(GL_LINE_STRIP);
    // The points are fractions of the box, with y growing downwards: in a 10 by 10 box the stroke
    // runs from (2, 5) down to (4.2, 7.5) and up to (8, 2.2).
    glVertex2f((float)box.x + (float)box.w * 0.2f, (float)box.y + (float)box.h * 0.5f);
    glVertex2f((float)box.x + (float)box.w * 0.42f, (float)box.y + (float)box.h * 0.75f);
    glVertex2f((float)box.x + (float)box.w * 0.8f, (float)box.y + (float)box.h * 0.22f);
    glEnd();
    // The other line drawing counts on the width of 1 set by the constructor, so a method that
    // changes it must put it back.
    glLineWidth(1.0f);
}

void Painter::disc(int cx, int cy, int radius, Color c)
{
    set_color(ink(c));
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f((float)cx + 0.5f, (float)cy + 0.5f);
    // The 25th point repeats the first, because a triangle fan does not close itself.
    for (int i = 0; i <= 24; ++i) {
        double a = 2.0 * M_PI * i / 24.0;
        glVertex2f((float)(cx + 0.5 + radius * std::cos(a)), (float)(cy + 0.5 + radius * std::sin(a)));
    }
    glEnd();
}

void Painter::circle(int cx, int cy, int radius, Color c)
{
    set_color(c);
    glBegin(GL_LINE_LOOP);
    // Stops at 24 points, since GL_LINE_LOOP joins the last to the first. Unlike disc(), the
    // colour skips ink(), so the ring keeps it in the disabled look.
    for (int i = 0; i < 24; ++i) {
        double a = 2.0 * M_PI * i / 24.0;
        glVertex2f((float)(cx + 0.5 + radius * std::cos(a)), (float)(cy + 0.5 + radius * std::sin(a)));
    }
    glEnd();
}

void Painter::arrow(const Rect &r, Dir d, Color c)
{
    set_color(ink(c));
    float x0 = (float)r.x, y0 = (float)r.y, x1 = (float)(r.x + r.w), y1 = (float)(r.y + r.h);
    float mx = (x0 + x1) / 2.0f, my = (y0 + y1) / 2.0f;
    glBegin(GL_TRIANGLES);
    // The triangle fills `r`, with its tip in the middle of the side it points to; y0 is the upper
    // edge. The winding differs between directions, which is harmless only while face culling is
    // off.
    switch (d) {
    case Dir::Up: glVertex2f(x0, y1); glVertex2f(x1, y1); glVertex2f(mx, y0); break;
    case Dir::Down: glVertex2f(x0, y0); glVertex2f(x1, y0); glVertex2f(mx, y1); break;
    case Dir::Left: glVertex2f(x1, y0); glVertex2f(x1, y1); glVertex2f(x0, my); break;
    case Dir::Right: glVertex2f(x0, y0); glVertex2f(x0, y1); glVertex2f(x1, my); break;
    }
    glEnd();
}

void Painter::ball(const Rect &r, const float rotation[16], bool active)
{
    if (r.empty())
        return;
    // The bevel is given in window pixels, so it has to be drawn before the viewport and
    // projection change.
    bevel(r, false);
    // Unit-ball coordinates inside the bevel.
    glViewport(r.x + 1, height_ - (r.y + r.h) + 1, r.w - 2, r.h - 2);
    // From here until set_window_transform(), y points up. The range of 1.1 leaves a margin round
    // the unit ball and the circles of radius 1.01. The ball looks round only if the viewport is
    // square.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.1, 1.1, -1.1, 1.1, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Drawn here, not as a GLU quadric (the library calls nothing of GLU):
    // a diffuse ball under a light from the upper left that is fixed to the
    // viewer, with some ambient light. Its shading depends only on the
    // normal as the viewer sees it, which a turn does not change, so the
    // half that faces the viewer is drawn as rings around the line of
    // sight, lit per vertex here rather than by GL lighting (which would
    // touch the application's lights).
    const Color body = active ? look::active : look::ball;
    // A unit vector: the squares 0.36, 0.64 and 1 add up to 2, whose root is about 1.4142. It
    // points left, up and towards the viewer.
    const float light[3] = {-0.6f / 1.4142f, 0.8f / 1.4142f, 1.0f / 1.4142f};
    const float ambient = 0.45f, diffuse = 0.9f;
    // `polar` is the angle from the line of sight, 0 at the centre and a right angle at the rim.
    // On a unit ball the position is also the normal, so `n` serves as both.
    auto vertex = [&](double polar, double around) {
        const float n[3] = {(float)(std::sin(polar) * std::cos(around)),
                            (float)(std::sin(polar) * std::sin(around)), (float)std::cos(polar)};
        const float lit = std::max(0.0f, n[0] * light[0] + n[1] * light[1] + n[2] * light[2]);
        // Runs from 0.45 in full shade to 1.35 facing the light, hence the cap at 1 below: a
        // channel of 0.80 would otherwise reach 1.08.
        const float k = ambient + diffuse * lit;
        glColor3f(std::min(1.0f, body.r * k), std::min(1.0f, body.g * k), std::min(1.0f, body.b * k));
        glVertex3fv(n);
    };
    const int rings = 12, segments = 32;
    for (int i = 0; i < rings; ++i) {
        const double inner = M_PI / 2 * i / rings, outer = M_PI / 2 * (i + 1) / rings;
        glBegin(GL_TRIANGLE_STRIP);
        // The last step repeats the first pair of vertices to close the ring.
        for (int j = 0; j <= segments; ++j) {
            const double around = 2.0 * M_PI * j / segments;
            vertex(inner, around);
            vertex(outer, around);
        }
        glEnd();
    }

    // Three great circles of the turned ball, drawn only on the half that
    // faces the viewer, so that its turning shows.
    glMultMatrixf(rotation);
    const Color ring_colors[3] = {{0.7f, 0.1f, 0.1f}, {0.1f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.7f}};
    glLineWidth(1.5f);
    for (int axis = 0; axis < 3; ++axis) {
        set_color(ring_colors[axis]);
        glBegin(GL_LINES);
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            float p[2][3];
            for (int k = 0; k < 2; ++k) {
                // `k` selects the two ends of segment i, which spans one 48th of the circle.
                double a = 2.0 * M_PI * (i + k) / n;
                float c = 1.01f * (float)std::cos(a), s = 1.01f * (float)std::sin(a);
                float *v = p[k];
                // The circle lies in the plane across `axis`: for axis 0 the point is (0, c, s).
                v[axis] = 0.0f;
                v[(axis + 1) % 3] = c;
                v[(axis + 2) % 3] = s;
            }
            auto facing = [&](const float *v) {
                // Elements 2, 6 and 10 form the third row of a column-major matrix, so the sum is
                // the point's depth after the turn, positive towards the viewer.
                return rotation[2] * v[0] + rotation[6] * v[1] + rotation[10] * v[2] >= 0.0f;
            };
            // Both ends must face the viewer, so a segment that crosses the rim is left out whole.
            if (facing(p[0]) && facing(p[1])) {
                glVertex3fv(p[0]);
                glVertex3fv(p[1]);
            }
        }
        glEnd();
    }
    glLineWidth(1.0f);
    // Later drawing expects window pixels again.
    set_window_transform();
}

// Reads the clip in force from GL itself, so clips nest without the Painter keeping a list. Guards
// must end in the reverse order of their making, and before their Painter does.
Painter::Clip::Clip(Painter &p, const Rect &r)
{
    was_enabled_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, saved_);
    glEnable(GL_SCISSOR_TEST);
    // Scissor boxes count from the bottom left. Inside another clip, only
    // what both let through is drawn.
    int x0 = r.x, y0 = p.height() - (r.y + r.h);
    // In a window 100 high, a box with y = 10 and h = 20 gets y0 = 70 and y1 = 90.
    int x1 = x0 + std::max(0, r.w), y1 = y0 + std::max(0, r.h);
    // With the test off, the saved box limits nothing and must not narrow the new one.
    if (was_enabled_) {
        x0 = std::max(x0, saved_[0]);
        y0 = std::max(y0, saved_[1]);
        x1 = std::min(x1, saved_[0] + saved_[2]);
        y1 = std::min(y1, saved_[1] + saved_[3]);
    }
    // Clips that do not meet would give a negative size, which glScissor rejects as an error and
    // leaves the old box in place. A size of 0 lets nothing through.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

Painter::Clip::~Clip()
{
    // The box goes back even when the test was off, so the state is exactly as it was found.
    glScissor(saved_[0], saved_[1], saved_[2], saved_[3]);
    if (!was_enabled_)
        glDisable(GL_SCISSOR_TEST);
}

void draw_scroll_bar(Painter &p, const ScrollBar &bar)
{
    using Part = ScrollBar::Part;
    const bool vertical = bar.axis() == ScrollBar::Axis::Vertical;
    // The trough fills the whole bar first; arrows and thumb are then painted over it.
    p.fill(bar.rect(), look::scroll_trough);
    auto arrow = [&](Part part, Painter::Dir d) {
        const Rect r = bar.part_rect(part);
        if (r.empty())
            return;
        p.fill(r, look::ground);
        p.bevel(r, !bar.shows_pressed(part));
        const int side = std::min(r.w, r.h);
        // For a part 15 pixels square, w = 7 and h = 4. A horizontal bar swaps the two, so the
        // triangle keeps its shape when it points sideways.
        const int w = std::max(look::min_glyph, side / 2), h = w / 2 + 1;
        const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        p.arrow(vertical ? Rect{cx - w / 2, cy - h / 2, w, h} : Rect{cx - h / 2, cy - w / 2, h, w},
                d);
    };
    arrow(Part::BackArrow, vertical ? Painter::Dir::Up : Painter::Dir::Left);
    arrow(Part::ForwardArrow, vertical ? Painter::Dir::Down : Painter::Dir::Right);
    const Rect t = bar.thumb();
    if (bar.needed() && !t.empty()) {
        p.fill(t, bar.shows_pressed(Part::Thumb) ? look::active : look::ground);
        // The thumb stays raised while held; only its fill changes, whereas a held arrow sinks.
        p.bevel(t, true);
    }
}

void draw_list_frame(Painter &p, const Rect &r)
{
    p.fill(r, look::field);
    p.bevel(r, false);
}

void draw_list_row(Painter &p, const Rect &row, std::string_view text, bool lit)
{
    // An unlit row paints no ground, so whatever the caller drew beneath remains.
    if (lit)
        p.fill(row, look::selection);
    const Metrics &m = p.metrics();
    // The guard lasts to the end of the function and cuts off the text that visible_part() lets
    // run past the row.
    Painter::Clip clip(p, row);
    p.text(row.x + m.line_height() / 2, row.y + look::list_row_pad / 2, visible_part(text, row.w),
           lit ? look::selected_text : look::text);
}

std::string_view visible_part(std::string_view text, int width)
{
    std::size_t end = 0;
    // Goes on for up to width + 1 characters, so a width of 3 keeps at most 4, and a negative
    // width none. Stepping with utf8_next() puts the cut between characters. The result is a view
    // into the caller's text, not a copy.
    for (int n = 0; end < text.size() && n <= width; ++n)
        end = utf8_next(text, end);
    return text.substr(0, end);
}

}  // namespace GLUI_Internal
