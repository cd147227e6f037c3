// vellumor-font-table: prints the glyph table the panel library draws its
// text from (src/glui/font_glyphs.inc), read off GLUT's own drawing of its
// Helvetica 12 bitmap font in a private X server.
//
//   vellumor-font-table > src/glui/font_glyphs.inc
//
// Each character from 1 to 255 is drawn alone with glutBitmapCharacter at a
// known raster position and read back; the lit pixels, relative to the
// raster position (the pen on the baseline), become rows of bits. The
// library then draws the same pixels as runs of filled rectangles, which the
// software renderer draws with the state the rest of the panel uses rather
// than with the texture and shader variant a glBitmap needs. The test
// glui_gl_state.TextDrawsTheSamePixelsAsGlut checks the table against GLUT.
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

struct Glyph {
    int advance = 0;
    int left = 0;  // the leftmost lit column, from the pen
    int top = 0;   // the topmost lit row, in pixels above the baseline
    std::vector<std::uint16_t> rows;  // top row first; bit 0 is column `left`
};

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
    int x0 = canvas, x1 = -1, y0 = canvas, y1 = -1;  // the lit box, GL rows (up)
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            if (px[static_cast<std::size_t>(y * canvas + x)] > 127) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return g;  // nothing lit: a space, or no glyph
    if (x1 - x0 >= 16)
        throw std::runtime_error("character " + std::to_string(c) + " is wider than 16 pixels");
    if (x0 == 0 || y0 == 0 || x1 == canvas - 1 || y1 == canvas - 1)
        throw std::runtime_error("character " + std::to_string(c) + " reaches the canvas edge");
    g.left = x0 - pen_x;
    g.top = y1 - pen_y;
    for (int y = y1; y >= y0; --y) {
        std::uint16_t bits = 0;
        for (int x = x0; x <= x1; ++x)
            if (px[static_cast<std::size_t>(y * canvas + x)] > 127)
                bits = static_cast<std::uint16_t>(bits | (1u << (x - x0)));
        g.rows.push_back(bits);
    }
    return g;
}

bool shown = false;
void display()
{
    shown = true;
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

        void *font = GLUT_BITMAP_HELVETICA_12;
        std::vector<Glyph> glyphs(256);
        for (int c = 1; c < 256; ++c)
            glyphs[static_cast<std::size_t>(c)] = read_glyph(font, c);

        std::printf("// GLUT's Helvetica 12 (GLUT_BITMAP_HELVETICA_12) as freeglut draws it: for\n"
                    "// each character its advance, the place of its lit box from the pen (left\n"
                    "// column, top row above the baseline) and the box's rows, top row first,\n"
                    "// bit 0 the leftmost column. Made by tools/font_table.cpp; do not edit.\n"
                    "// clang-format off\n");
        std::printf("constexpr int font_line_height = %d;\n\n", glutBitmapHeight(font));
        std::printf("constexpr std::uint16_t font_rows[] = {\n");
        std::vector<int> first(256, 0);
        int at = 0, column = 0;
        for (int c = 0; c < 256; ++c) {
            first[static_cast<std::size_t>(c)] = at;
            for (std::uint16_t r : glyphs[static_cast<std::size_t>(c)].rows) {
                std::printf("%s0x%04x,", column == 0 ? "    " : " ", r);
                if (++column == 10) {
                    std::printf("\n");
                    column = 0;
                }
                ++at;
            }
        }
        std::printf("%s};\n\n", column ? "\n" : "");
        std::printf("// advance, left, top, rows, first row in font_rows\n");
        std::printf("constexpr Glyph font_glyphs[256] = {\n");
        for (int c = 0; c < 256; ++c) {
            const Glyph &g = glyphs[static_cast<std::size_t>(c)];
            std::printf("    {%d, %d, %d, %d, %d},", g.advance, g.left, g.top,
                        static_cast<int>(g.rows.size()), first[static_cast<std::size_t>(c)]);
            if (c >= 32 && c < 127)
                std::printf(c == '\\' ? "  // backslash\n" : "  // %c\n", c);
            else
                std::printf("  // %d\n", c);
        }
        std::printf("};\n// clang-format on\n");
        std::fflush(stdout);
        glutExit();  // before the server goes
    } catch (const std::exception &e) {
        std::cerr << "vellumor-font-table: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
