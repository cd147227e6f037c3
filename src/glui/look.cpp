#include "look.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>

#include "metrics.h"

namespace glui {

namespace {

void *const font = GLUT_BITMAP_HELVETICA_12;

class GlutFontMetrics : public Metrics {
public:
    int text_width(std::string_view text) const override
    {
        int w = 0;
        for (char c : text)
            w += glutBitmapWidth(font, (unsigned char)c);
        return w;
    }
    // GLUT gives the font's line height; the baseline sits a quarter of it
    // above the bottom, which leaves room for descenders.
    int line_height() const override { return glutBitmapHeight(font); }
    int ascent() const override { return line_height() - line_height() / 4; }
};

void set_color(Color c)
{
    glColor3f(c.r, c.g, c.b);
}

}  // namespace

const Metrics &font_metrics()
{
    static const GlutFontMetrics metrics;
    return metrics;
}

Painter::Painter(const Metrics &metrics, int width, int height)
    : metrics_(metrics), width_(width), height_(height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(look::ground.r, look::ground.g, look::ground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Painter::fill(const Rect &r, Color c)
{
    if (r.empty())
        return;
    set_color(c);
    glRecti(r.x, r.y, r.x + r.w, r.y + r.h);
}

void Painter::outline(const Rect &r, Color c)
{
    if (r.empty())
        return;
    set_color(c);
    // Pixel centres, so each edge covers exactly one row or column.
    float x0 = (float)r.x + 0.5f, y0 = (float)r.y + 0.5f;
    float x1 = (float)(r.x + r.w) - 0.5f, y1 = (float)(r.y + r.h) - 0.5f;
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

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
    line(x1, y0, x1, y1 + 1, bottom_right);
    if (raised && r.w > 4 && r.h > 4) {
        line(x0 + 1, y1 - 1, x1 - 1, y1 - 1, look::shadow);
        line(x1 - 1, y0 + 1, x1 - 1, y1, look::shadow);
    }
}

void Painter::etched_frame(const Rect &r, std::string_view title)
{
    if (r.w < 4 || r.h < 4)
        return;
    int x0 = r.x, x1 = r.x + r.w - 2, y1 = r.y + r.h - 2;
    // A titled frame's top edge runs through the middle of the title line.
    int y0 = title.empty() ? r.y : r.y + metrics_.line_height() / 2;
    int title_x = x0 + look::pad, title_w = 0;
    if (!title.empty())
        title_w = metrics_.text_width(title) + 4;
    auto top_edge = [&](int y, Color c) {
        if (title_w == 0) {
            line(x0, y, x1, y, c);
        } else {
            line(x0, y, title_x - 2, y, c);
            line(title_x + title_w, y, x1, y, c);
        }
    };
    top_edge(y0, look::shadow);
    line(x0, y0, x0, y1, look::shadow);
    line(x0, y1, x1, y1, look::shadow);
    line(x1, y0, x1, y1, look::shadow);
    top_edge(y0 + 1, look::light);
    line(x0 + 1, y0 + 1, x0 + 1, y1, look::light);
    line(x0, y1 + 1, x1 + 1, y1 + 1, look::light);
    line(x1 + 1, y0, x1 + 1, y1 + 1, look::light);
    if (title_w)
        text(title_x, r.y, title);
}

void Painter::text(int x, int y, std::string_view s, Color c)
{
    set_color(c);
    glRasterPos2i(x, y + metrics_.ascent());
    for (char ch : s)
        glutBitmapCharacter(font, (unsigned char)ch);
}

void Painter::focus_mark(const Rect &r)
{
    if (r.empty())
        return;
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x5555);
    outline(r, look::focus);
    glDisable(GL_LINE_STIPPLE);
}

void Painter::tick(const Rect &box)
{
    set_color(look::mark);
    glLineWidth(2.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2f((float)box.x + (float)box.w * 0.2f, (float)box.y + (float)box.h * 0.5f);
    glVertex2f((float)box.x + (float)box.w * 0.42f, (float)box.y + (float)box.h * 0.75f);
    glVertex2f((float)box.x + (float)box.w * 0.8f, (float)box.y + (float)box.h * 0.22f);
    glEnd();
    glLineWidth(1.0f);
}

void Painter::disc(int cx, int cy, int radius, Color c)
{
    set_color(c);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f((float)cx + 0.5f, (float)cy + 0.5f);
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
    for (int i = 0; i < 24; ++i) {
        double a = 2.0 * M_PI * i / 24.0;
        glVertex2f((float)(cx + 0.5 + radius * std::cos(a)), (float)(cy + 0.5 + radius * std::sin(a)));
    }
    glEnd();
}

void Painter::arrow(const Rect &r, Dir d, Color c)
{
    set_color(c);
    float x0 = (float)r.x, y0 = (float)r.y, x1 = (float)(r.x + r.w), y1 = (float)(r.y + r.h);
    float mx = (x0 + x1) / 2.0f, my = (y0 + y1) / 2.0f;
    glBegin(GL_TRIANGLES);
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
    bevel(r, false);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(r.x + 1, height_ - (r.y + r.h) + 1, r.w - 2, r.h - 2);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.1, 1.1, -1.1, 1.1, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // A light from the upper left, fixed to the viewer.
    const GLfloat light_pos[] = {-0.6f, 0.8f, 1.0f, 0.0f};
    const GLfloat ambient[] = {0.25f, 0.25f, 0.25f, 1.0f};
    const GLfloat diffuse[] = {0.9f, 0.9f, 0.9f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light_pos);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    // The panels have no depth buffer: culling the back faces is enough
    // for one convex ball.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glMultMatrixf(rotation);
    Color body = active ? look::active : look::ball;
    glColor3f(body.r, body.g, body.b);
    std::unique_ptr<GLUquadric, void (*)(GLUquadric *)> quadric(gluNewQuadric(), gluDeleteQuadric);
    if (quadric) {
        gluQuadricNormals(quadric.get(), GLU_SMOOTH);
        gluSphere(quadric.get(), 1.0, 32, 24);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);

    // Three great circles, drawn only on the half that faces the viewer.
    const Color rings[3] = {{0.7f, 0.1f, 0.1f}, {0.1f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.7f}};
    glLineWidth(1.5f);
    for (int axis = 0; axis < 3; ++axis) {
        set_color(rings[axis]);
        glBegin(GL_LINES);
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            float p[2][3];
            for (int k = 0; k < 2; ++k) {
                double a = 2.0 * M_PI * (i + k) / n;
                float c = 1.01f * (float)std::cos(a), s = 1.01f * (float)std::sin(a);
                float *v = p[k];
                v[axis] = 0.0f;
                v[(axis + 1) % 3] = c;
                v[(axis + 2) % 3] = s;
            }
            auto facing = [&](const float *v) {
                return rotation[2] * v[0] + rotation[6] * v[1] + rotation[10] * v[2] >= 0.0f;
            };
            if (facing(p[0]) && facing(p[1])) {
                glVertex3fv(p[0]);
                glVertex3fv(p[1]);
            }
        }
        glEnd();
    }
    glLineWidth(1.0f);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

Painter::Clip::Clip(Painter &p, const Rect &r)
{
    was_enabled_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, saved_);
    glEnable(GL_SCISSOR_TEST);
    // Scissor boxes count from the bottom left.
    glScissor(r.x, p.height() - (r.y + r.h), r.w < 0 ? 0 : r.w, r.h < 0 ? 0 : r.h);
}

Painter::Clip::~Clip()
{
    glScissor(saved_[0], saved_[1], saved_[2], saved_[3]);
    if (!was_enabled_)
        glDisable(GL_SCISSOR_TEST);
}

}  // namespace glui
