// The library's windows draw with their parent window's GL context, which the
// application draws with too. So a panel must come out the same whatever
// state the application left in that context, and the application must find
// its state as it left it. Here a panel with every kind of control is drawn
// through a Painter on a real GLUT window in a private Xvfb, once from GL's
// defaults and once after the application has set about everything that
// would spoil 2-D drawing; the pictures must match, and the application's
// state must be back.
#define GL_GLEXT_PROTOTYPES 1

#include <GL/freeglut.h>
#include <GL/glui.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"
#include "utf8.h"
#include "vtest/image.h"
#include "vtest/xvfb.h"

// GL and X libraries keep memory to the end of the process, which a
// sanitizer build would report as leaks of this program.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

constexpr int width = 420;
constexpr int height = 300;

using QuietHost = GLUI_Internal::DetachedHost;

// ---------------------------------------------------------------- the application's state

// Capabilities an application may leave on, each able to spoil 2-D drawing.
const GLenum capabilities[] = {
    GL_BLEND,      GL_ALPHA_TEST,       GL_CULL_FACE,   GL_SCISSOR_TEST,  GL_LIGHTING,
    GL_TEXTURE_2D, GL_LINE_STIPPLE,     GL_POLYGON_STIPPLE, GL_COLOR_LOGIC_OP, GL_FOG,
    GL_CLIP_PLANE0, GL_POLYGON_OFFSET_FILL, GL_COLOR_MATERIAL, GL_NORMALIZE,
};

// Everything of the state a Painter touches, as text, so that a mismatch
// shows what changed.
std::string state_text()
{
    std::ostringstream out;
    auto ints = [&](const char *name, GLenum e, int n) {
        GLint v[4] = {};
        glGetIntegerv(e, v);
        out << name << ":";
        for (int i = 0; i < n; ++i)
            out << " " << v[i];
        out << "\n";
    };
    auto floats = [&](const char *name, GLenum e, int n) {
        GLfloat v[16] = {};
        glGetFloatv(e, v);
        out << name << ":";
        for (int i = 0; i < n; ++i)
            out << " " << v[i];
        out << "\n";
    };
    ints("viewport", GL_VIEWPORT, 4);
    ints("matrix mode", GL_MATRIX_MODE, 1);
    floats("projection", GL_PROJECTION_MATRIX, 16);
    floats("modelview", GL_MODELVIEW_MATRIX, 16);
    floats("clear colour", GL_COLOR_CLEAR_VALUE, 4);
    floats("current colour", GL_CURRENT_COLOR, 4);
    floats("line width", GL_LINE_WIDTH, 1);
    floats("point size", GL_POINT_SIZE, 1);
    ints("line stipple", GL_LINE_STIPPLE_PATTERN, 1);
    ints("line stipple repeat", GL_LINE_STIPPLE_REPEAT, 1);
    ints("polygon mode", GL_POLYGON_MODE, 2);
    ints("shade model", GL_SHADE_MODEL, 1);
    ints("colour mask", GL_COLOR_WRITEMASK, 4);
    ints("scissor box", GL_SCISSOR_BOX, 4);
    ints("draw framebuffer", GL_DRAW_FRAMEBUFFER_BINDING, 1);
    ints("program", GL_CURRENT_PROGRAM, 1);
    out << "enabled:";
    for (GLenum cap : capabilities)
        out << " " << (glIsEnabled(cap) ? 1 : 0);
    out << "\n";
    return out.str();
}

const GLfloat odd_projection[16] = {0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, 0, 0.25f, -0.5f, 0, 1};
const GLfloat odd_modelview[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};

struct Hostile {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    GLuint program = 0;
};

// A trivial shader program that paints everything one flat colour.
GLuint flat_program()
{
    const char *vs = "void main() { gl_Position = ftransform(); }";
    const char *fs = "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }";
    GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    return program;
}

// Leaves about everything on that would keep a 2-D drawing from showing as
// meant: a black texture, no light, fog, a clip plane and a scissor box that
// let nothing through, front and back faces culled, blending that keeps the
// old pixels, an alpha test that fails, an inverting logic op, a stipple of
// nothing, outlined polygons, wide lines and points, a colour mask without
// green, a shader program of its own and a framebuffer object bound instead
// of the window.
void set_hostile_state(Hostile &h)
{
    glViewport(5, 7, 31, 29);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(odd_projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(odd_modelview);
    glMatrixMode(GL_TEXTURE);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glColor4f(0.9f, 0.8f, 0.7f, 0.6f);
    glLineWidth(3.0f);
    glPointSize(5.0f);
    glLineStipple(3, 0x0f0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glShadeModel(GL_FLAT);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glScissor(1, 1, 1, 1);

    if (!h.texture) {
        glGenTextures(1, &h.texture);
        glBindTexture(GL_TEXTURE_2D, h.texture);
        const GLubyte black[4] = {0, 0, 0, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenRenderbuffers(1, &h.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, h.renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &h.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  h.renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        h.program = flat_program();
    }
    glBindTexture(GL_TEXTURE_2D, h.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GLfloat red[4] = {1, 0, 0, 1};
    glFogfv(GL_FOG_COLOR, red);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, 100.0f);
    const GLdouble nothing[4] = {0, 0, 0, -1};
    glClipPlane(GL_CLIP_PLANE0, nothing);
    glCullFace(GL_FRONT_AND_BACK);
    glBlendFunc(GL_ZERO, GL_ONE);
    glAlphaFunc(GL_NEVER, 0.0f);
    glLogicOp(GL_INVERT);
    const GLubyte no_stipple[128] = {};
    glPolygonStipple(no_stipple);
    glPolygonOffset(1.0f, 1.0f);
    for (GLenum cap : capabilities)
        glEnable(cap);
    glUseProgram(h.program);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, h.framebuffer);
}

// Fills the window's back buffer with a colour no panel uses, so that a
// drawing that did not happen cannot pass for one that did.
void wipe()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void set_default_state()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glUseProgram(0);
    for (GLenum cap : capabilities)
        glDisable(cap);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
    glLineWidth(1.0f);
    glPointSize(1.0f);
    glLineStipple(1, 0xffff);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glScissor(0, 0, width, height);
}

// ---------------------------------------------------------------- the fixture

class PainterState : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = new vtest::Xvfb(1280, 1024);
        setenv("DISPLAY", server_->display().c_str(), 1);
        int argc = 1;
        char name[] = "glui_gl_state_x_test";
        char *argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
        glutInitWindowSize(width, height);
        glutCreateWindow("painter state");
        glutDisplayFunc(shown);
        while (!shown_)
            glutMainLoopEvent();
    }

    static void TearDownTestSuite()
    {
        glutExit();
        delete server_;
        server_ = nullptr;
    }

    // A panel with every kind of control; `focus` picks the control that
    // holds the keyboard focus (focus marks are stippled outlines, an
    // edited spinner shows its selection).
    struct Panel {
        explicit Panel(int focus) : ui(host, GLUI_Internal::font_metrics(), 0)
        {
            GLUI_Panel *top = ui.add_panel("Frame");
            check = ui.add_checkbox_to_panel(top, "Check", &ints[0]);
            ui.add_separator_to_panel(top);
            list = ui.add_listbox_to_panel(top, "List", &ints[1]);
            list->add_item(1, "One");
            list->add_item(2, "Two");
            GLUI_Rollout *roll = ui.add_rollout("Rollout");
            GLUI_RadioGroup *group = ui.add_radiogroup_to_panel(roll, &ints[2]);
            ui.add_radiobutton_to_group(group, "First");
            ui.add_radiobutton_to_group(group, "Second");
            ui.add_button("Button");
            ui.add_column(1);
            ui.add_translation("XY", GLUI_TRANSLATION_XY, pair);
            ui.add_translation("Z", GLUI_TRANSLATION_Z, &floats[0]);
            ui.add_column(0);
            ui.add_rotation("Ball", matrix);
            spinner = ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &floats[1]);
            ui.set_size(width, height);
            GLUI_Control *focused[] = {check, list, spinner};
            ui.set_focus(focused[focus], true);
        }
        QuietHost host;
        GLUI ui;
        int ints[3] = {1, 2, 0};
        float floats[2] = {0.0f, 1.5f};
        float pair[2] = {0.0f, 0.0f};
        float matrix[16] = {};
        GLUI_Checkbox *check = nullptr;
        GLUI_Listbox *list = nullptr;
        GLUI_Spinner *spinner = nullptr;
    };

    // Draws the panel on the window's back buffer and reads it back.
    static std::vector<GLubyte> draw(Panel &panel)
    {
        {
            GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), width, height);
            panel.ui.draw(painter);
        }
        return read_back();
    }

    // The window's back buffer, whatever the application's read state.
    static std::vector<GLubyte> read_back()
    {
        glFinish();
        std::vector<GLubyte> pixels(static_cast<std::size_t>(width) * height * 3);
        // Read with the state a reader needs, then put the application's back.
        GLint framebuffer = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        return pixels;
    }

    static std::size_t pixels_differing(const std::vector<GLubyte> &a, const std::vector<GLubyte> &b)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i + 2 < a.size(); i += 3)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }

    static void shown() { shown_ = true; }
    static inline bool shown_ = false;
    static inline vtest::Xvfb *server_ = nullptr;
};

const char *const focus_names[] = {"check box", "listbox", "edited spinner"};

TEST_F(PainterState, APanelLooksTheSameWhateverStateTheApplicationLeft)
{
    Hostile hostile;
    for (int focus = 0; focus < 3; ++focus) {
        SCOPED_TRACE(std::string("focus on the ") + focus_names[focus]);
        Panel panel(focus);

        wipe();
        set_default_state();
        const std::vector<GLubyte> plain = draw(panel);
        // The picture is a panel, not one flat colour: ground and ink at least.
        std::size_t ground = 0;
        for (std::size_t i = 0; i + 2 < plain.size(); i += 3)
            ground += plain[i] == 204 && plain[i + 1] == 204 && plain[i + 2] == 204;
        ASSERT_GT(ground, plain.size() / 3 / 4) << "the panel's ground is missing";
        ASSERT_LT(ground, plain.size() / 3) << "nothing but ground was drawn";

        wipe();
        set_hostile_state(hostile);
        const std::vector<GLubyte> spoiled = draw(panel);
        EXPECT_EQ(pixels_differing(plain, spoiled), 0u)
            << "pixels that the application's state changed";
    }
    set_default_state();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PainterState, TheApplicationFindsItsStateAsItLeftIt)
{
    Hostile hostile;
    for (bool spoiled : {false, true}) {
        for (int focus = 0; focus < 3; ++focus) {
            SCOPED_TRACE(std::string(spoiled ? "odd" : "default") + " state, focus on the " +
                         focus_names[focus]);
            Panel panel(focus);
            if (spoiled)
                set_hostile_state(hostile);
            else
                set_default_state();
            const std::string before = state_text();
            draw(panel);
            EXPECT_EQ(state_text(), before);
        }
    }
    set_default_state();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The library draws its text from tables of GLUT's bitmap fonts' glyphs
// rather than with glBitmap (tools/font_table.cpp made the tables): in
// every font, every character the font has (printable Latin-1, given as
// UTF-8) must come out exactly as GLUT draws that character, and measure
// as GLUT measures it.
TEST_F(PainterState, TextDrawsTheSamePixelsAsGlut)
{
    for (int k = 0; k < GLUI_Internal::kFontCount; ++k) {
        const GLUI_Internal::Font f = static_cast<GLUI_Internal::Font>(k);
        void *font = GLUI_Internal::glut_font_of(f);
        SCOPED_TRACE(::testing::Message() << "font " << k);
        GLUI_Internal::Font back{};
        ASSERT_TRUE(GLUI_Internal::font_of(font, &back));
        EXPECT_EQ(back, f);
        const GLUI_Internal::Metrics &m = GLUI_Internal::font_metrics(f);
        EXPECT_EQ(&GLUI_Internal::font_metrics().in_font(f), &m);
        EXPECT_EQ(m.line_height(), glutBitmapHeight(font));
        // Every character, in lines that fit the width, in pages that fit
        // the height.
        // Each line holds its characters as UTF-8 for the library and as
        // code points for GLUT.
        std::vector<std::string> lines(1);
        std::vector<std::vector<int>> code_points(1);
        int count = 0;
        for (int c = 1; c < 256; ++c) {
            if (!GLUI_Internal::font_has_glyph(static_cast<char32_t>(c)))
                continue;
            ++count;
            std::string one;
            GLUI_Internal::utf8_append(one, static_cast<char32_t>(c));
            EXPECT_EQ(m.text_width(one), glutBitmapWidth(font, c)) << "character " << c;
            if (m.text_width(lines.back() + one) > width - 20) {
                lines.emplace_back();
                code_points.emplace_back();
            }
            lines.back() += one;
            code_points.back().push_back(c);
        }
        EXPECT_EQ(count, 95 + 96) << "printable ASCII and Latin-1's upper half";
        const int spacing = m.line_height() + 6;
        const std::size_t per_page = static_cast<std::size_t>((height - 20) / spacing);
        auto at_y = [spacing](std::size_t line) { return 10 + spacing * static_cast<int>(line); };
        std::size_t ink = 0;
        for (std::size_t first = 0; first < lines.size(); first += per_page) {
            const std::size_t last = std::min(lines.size(), first + per_page);
            set_default_state();
            wipe();
            {
                GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), width, height);
                glColor3f(0, 0, 0);
                for (std::size_t i = first; i < last; ++i) {
                    glRasterPos2i(7, at_y(i - first) + m.ascent());
                    for (int c : code_points[i])
                        glutBitmapCharacter(font, c);
                }
            }
            const std::vector<GLubyte> glut = read_back();
            wipe();
            {
                GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), width, height);
                for (std::size_t i = first; i < last; ++i)
                    painter.text(7, at_y(i - first), lines[i], GLUI_Internal::look::text, f);
            }
            const std::vector<GLubyte> ours = read_back();
            for (std::size_t i = 0; i < glut.size(); i += 3)
                ink += glut[i] == 0 && glut[i + 1] == 0 && glut[i + 2] == 0;
            EXPECT_EQ(pixels_differing(glut, ours), 0u)
                << "pixels where the text differs from GLUT's, lines " << first << " to " << last;
        }
        ASSERT_GT(ink, 1500u) << "GLUT drew no text to compare with";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Every character a font lacks (control characters, U+20AC, an emoji, the
// replacement character, each malformed byte) draws as one mark: the
// outline of the box round the ink of GLUT's own digit zero in that font,
// a digit's advance apart, in the colour the text is drawn in.
TEST_F(PainterState, CharactersTheFontLacksDrawAsABoxRoundADigitsInk)
{
    std::vector<std::string> lacking;
    for (int c = 1; c < 0xA0; ++c)
        if (!GLUI_Internal::font_has_glyph(static_cast<char32_t>(c))) {
            std::string one;
            GLUI_Internal::utf8_append(one, static_cast<char32_t>(c));
            lacking.push_back(one);
        }
    for (const char *more : {"\u20ac", "\U0001F600", "\uFFFD", "\xff", "\x80", "\xc3"})
        lacking.emplace_back(more);
    ASSERT_EQ(lacking.size(), 31u + 33u + 6u);
    std::string text;
    for (const std::string &one : lacking)
        text += one;

    const GLUI_Internal::Color ink = GLUI_Internal::look::selected_text;
    const vtest::Rgb ink_rgb{255, 255, 255}, ground_rgb{204, 204, 204};
    for (int k = 0; k < GLUI_Internal::kFontCount; ++k) {
        const GLUI_Internal::Font f = static_cast<GLUI_Internal::Font>(k);
        void *font = GLUI_Internal::glut_font_of(f);
        SCOPED_TRACE(::testing::Message() << "font " << k);
        const GLUI_Internal::Metrics &m = GLUI_Internal::font_metrics(f);
        const int advance = glutBitmapWidth(font, '0');
        const int per_line = (width - 20) / advance;
        const int spacing = m.line_height() + 6;
        auto line_y = [&](int line) { return 10 + spacing * line; };  // its top, from the window's top
        ASSERT_LE(line_y(static_cast<int>(lacking.size()) / per_line + 1), height);

        // GLUT's digit zero, alone: the box round its ink, from the pen, in
        // the window's rows from the top.
        set_default_state();
        wipe();
        {
            GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), width, height);
            glColor3f(0, 0, 0);
            glRasterPos2i(7, line_y(0) + m.ascent());
            glutBitmapCharacter(font, '0');
        }
        const std::vector<GLubyte> zero = read_back();
        int x0 = width, x1 = -1, y0 = height, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
                if (zero[i] == 0 && zero[i + 1] == 0 && zero[i + 2] == 0) {
                    x0 = std::min(x0, x - 7);
                    x1 = std::max(x1, x - 7);
                    y0 = std::min(y0, y - line_y(0));
                    y1 = std::max(y1, y - line_y(0));
                }
            }
        ASSERT_GE(x1, x0) << "GLUT drew no digit";

        // What the marks must be: those outlines, one a digit's advance
        // after another, line by line.
        std::vector<vtest::Rgb> want(static_cast<std::size_t>(width) * height, ground_rgb);
        for (std::size_t n = 0; n < lacking.size(); ++n) {
            const int left = 7 + advance * static_cast<int>(n % per_line);
            const int top = line_y(static_cast<int>(n / per_line));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (x == x0 || x == x1 || y == y0 || y == y1)
                        want[static_cast<std::size_t>(top + y) * width + left + x] = ink_rgb;
        }
        EXPECT_EQ(m.text_width(text), advance * static_cast<int>(lacking.size()));

        set_default_state();
        wipe();
        {
            GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), width, height);
            for (std::size_t first = 0; first < lacking.size(); first += per_line) {
                std::string line;
                for (std::size_t n = first; n < std::min(lacking.size(), first + per_line); ++n)
                    line += lacking[n];
                painter.text(7, line_y(static_cast<int>(first / per_line)), line, ink, f);
            }
        }
        const std::vector<GLubyte> ours = read_back();
        std::size_t differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
                const vtest::Rgb got{ours[i], ours[i + 1], ours[i + 2]};
                differing += got != want[static_cast<std::size_t>(y) * width + x];
            }
        EXPECT_EQ(differing, 0u) << "pixels where the marks differ from boxes round GLUT's zero";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
