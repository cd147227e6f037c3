// vellumor-font-table: prints the glyph tables the panel library draws its
// text from (src/glui/font_glyphs.inc), read off GLUT's own drawing of its
// bitmap fonts in a private X server.
//
//   vellumor-font-table > src/glui/font_glyphs.inc
//
// Each character from 1 to 255 is drawn alone with glutBitmapCharacter at a
// known raster position and read back; the lit pixels, relative to the
// raster position (the pen on the baseline), become rectangles: the runs of
// each row, each run merged with the same run in the rows below it. The
// library then draws those rectangles filled, which the software renderer
// draws with the state the rest of the panel uses rather than with the
// texture and shader variant a glBitmap needs. The test
// glui_gl_state.TextDrawsTheSamePixelsAsGlut checks the tables against GLUT
// (the library draws printable Latin-1 from them; other characters as a mark).
#define GL_GLEXT_PROTOTYPES 1

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vtest/xvfb.h"

namespace {

constexpr int canvas = 64;  // the window, square
constexpr int pen_x = 16;   // where each character is drawn, in window pixels
constexpr int pen_y = 24;

struct Box {
    int x, y, w, h;  // from the pen: x to the right, y (the top row) up from the baseline
};

struct Glyph {
    int advance = 0;
    std::vector<Box> boxes;
};

// The lit pixels of rows (top row first, `top` pixels above the baseline;
// bit i of a row is column `left` + i) as rectangles.
std::vector<Box> boxes_of(const std::vector<std::uint32_t> &rows, int left, int top)
{
    std::vector<Box> done, open;
    auto runs_of = [](std::uint32_t bits) {
        std::vector<std::pair<int, int>> runs;  // [from, to)
        for (int col = 0; bits != 0;) {
            while (!(bits & 1u)) {
                bits >>= 1;
                ++col;
            }
            const int from = col;
            while (bits & 1u) {
                bits >>= 1;
                ++col;
            }
            runs.emplace_back(from, col);
        }
        return runs;
    };
    for (std::size_t k = 0; k <= rows.size(); ++k) {
        const auto runs = k < rows.size() ? runs_of(rows[k]) : std::vector<std::pair<int, int>>{};
        std::vector<Box> still;
        for (const Box &b : open) {
            const bool goes_on = std::find(runs.begin(), runs.end(),
                                           std::pair<int, int>{b.x, b.x + b.w}) != runs.end();
            (goes_on ? still : done).push_back(goes_on ? Box{b.x, b.y, b.w, b.h + 1} : b);
        }
        for (const std::pair<int, int> &run : runs) {
            const int from = run.first, to = run.second;
            const bool continued = std::any_of(still.begin(), still.end(),
                                               [&](const Box &b) { return b.x == from; });
            if (!continued)
                still.push_back(Box{from, static_cast<int>(k), to - from, 1});
        }
        open = still;
    }
    for (Box &b : done) {
        b.x += left;
        b.y = top - b.y;
    }
    std::sort(done.begin(), done.end(),
              [](const Box &a, const Box &b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return done;
}

Glyph read_glyph(void *font, int c)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glWindowPos2i(pen_x, pen_y);
    glutBitmapCharacter(font, c);
    glFinish();
    std::vector<GLubyte> px(canvas * canvas);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, canvas, canvas, GL_RED, GL_UNSIGNED_BYTE, px.data());

    Glyph g;
    g.advance = glutBitmapWidth(font, c);
    const auto lit = [&](int x, int y) { return px[static_cast<std::size_t>(y * canvas + x)] > 127; };
    int x0 = canvas, x1 = -1, y0 = canvas, y1 = -1;  // the lit box, GL rows (up)
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            if (lit(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return g;  // nothing lit: a space, or no glyph
    if (x1 - x0 >= 32)
        throw std::runtime_error("character " + std::to_string(c) + " is wider than 32 pixels");
    if (x0 == 0 || y0 == 0 || x1 == canvas - 1 || y1 == canvas - 1)
        throw std::runtime_error("character " + std::to_string(c) + " reaches the canvas edge");
    std::vector<std::uint32_t> rows;
    for (int y = y1; y >= y0; --y) {
        std::uint32_t bits = 0;
        for (int x = x0; x <= x1; ++x)
            if (lit(x, y))
                bits |= 1u << (x - x0);
        rows.push_back(bits);
    }
    g.boxes = boxes_of(rows, x0 - pen_x, y1 - pen_y);
    return g;
}

bool shown = false;
void display()
{
    shown = true;
}

// GLUT's bitmap fonts, in the order of the library's GLUI_Internal::Font.
struct FontName {
    void *font;
    const char *glut_name;  // GLUT_BITMAP_...
    const char *prefix;     // of the table's names
};
std::vector<FontName> fonts()
{
    return {{GLUT_BITMAP_HELVETICA_12, "HELVETICA_12", "helvetica_12"},
            {GLUT_BITMAP_HELVETICA_10, "HELVETICA_10", "helvetica_10"},
            {GLUT_BITMAP_HELVETICA_18, "HELVETICA_18", "helvetica_18"},
            {GLUT_BITMAP_TIMES_ROMAN_10, "TIMES_ROMAN_10", "times_roman_10"},
            {GLUT_BITMAP_TIMES_ROMAN_24, "TIMES_ROMAN_24", "times_roman_24"},
            {GLUT_BITMAP_8_BY_13, "8_BY_13", "fixed_8_by_13"},
            {GLUT_BITMAP_9_BY_15, "9_BY_15", "fixed_9_by_15"}};
}

void print_table(const FontName &f)
{
    std::vector<Glyph> glyphs(256);
    for (int c = 1; c < 256; ++c)
        glyphs[static_cast<std::size_t>(c)] = read_glyph(f.font, c);

    std::printf("// GLUT_BITMAP_%s\n", f.glut_name);
    std::printf("constexpr GlyphBox %s_boxes[] = {\n", f.prefix);
    std::vector<int> first(256, 0);
    int at = 0, column = 0;
    for (int c = 0; c < 256; ++c) {
        first[static_cast<std::size_t>(c)] = at;
        for (const Box &b : glyphs[static_cast<std::size_t>(c)].boxes) {
            std::printf("%s{%d, %d, %d, %d},", column == 0 ? "    " : " ", b.x, b.y, b.w, b.h);
            if (++column == 6) {
                std::printf("\n");
                column = 0;
            }
            ++at;
        }
    }
    std::printf("%s};\n\n", column ? "\n" : "");
    std::printf("constexpr Glyph %s_glyphs[256] = {\n", f.prefix);
    for (int c = 0; c < 256; ++c) {
        const Glyph &g = glyphs[static_cast<std::size_t>(c)];
        std::printf("    {%d, %d, %d},", g.advance, static_cast<int>(g.boxes.size()),
                    first[static_cast<std::size_t>(c)]);
        if (c >= 32 && c < 127)
            std::printf(c == '\\' ? "  // backslash\n" : "  // %c\n", c);
        else
            std::printf("  // %d\n", c);
    }
    std::printf("};\n\n");
}

}  // namespace

int main(int argc, char **argv)
{
    try {
        vtest::Xvfb server(256, 256);
        setenv("DISPLAY", server.display().c_str(), 1);
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
        glutInitWindowSize(canvas, canvas);
        glutCreateWindow("font table");
        glutDisplayFunc(display);
        while (!shown)
            glutMainLoopEvent();
        glViewport(0, 0, canvas, canvas);

        std::printf(
            "// GLUT's bitmap fonts as freeglut draws them: for each font and each\n"
            "// character its advance and its lit pixels as rectangles, each placed\n"
            "// from the pen: x to the right, y its top row in pixels above the baseline;\n"
            "// then each font's line height and tables, in the order of GLUI_Internal::Font.\n"
            "// Made by tools/font_table.cpp; do not edit.\n"
            "// clang-format off\n"
            "// Boxes: x, y, width, height; glyphs: advance, boxes, first box.\n\n");
        for (const FontName &f : fonts())
            print_table(f);
        std::printf("constexpr FontTable font_tables[] = {\n");
        for (const FontName &f : fonts())
            std::printf("    {%d, %s_boxes, %s_glyphs},\n", glutBitmapHeight(f.font), f.prefix,
                        f.prefix);
        std::printf("};\n// clang-format on\n");
        std::fflush(stdout);
        glutExit();  // before the server goes
    } catch (const std::exception &e) {
        std::cerr << "vellumor-font-table: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
