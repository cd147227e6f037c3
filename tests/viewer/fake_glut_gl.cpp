// The real headers come first so that every definition below must match
// their declarations exactly, C linkage included.
#include <GL/glut.h>

#include "fake_glut_gl.h"

#include <stdio.h>
#include <unistd.h>

#include <sstream>

namespace gl_fake {

namespace {

// The one list behind `record`, `calls` and `clear_calls`. As a local static it is built on first
// use, so calls made during static initialisation can be recorded too.
std::vector<Call> &recorded_calls()
{
    static std::vector<Call> recorded;
    return recorded;
}

}  // namespace

// Appends first, then echoes the list's last entry, so the echo has the same order and text as the
// list. The echo uses write rather than stdio, which leaves nothing in a buffer if the process
// ends abruptly.
void record(const char *name, std::initializer_list<double> args)
{
    recorded_calls().push_back(Call{name, args});
    int fd = settings().echo_fd;
    if (fd < 0)
        return;
    std::string line = "[" + to_string(recorded_calls().back()) + "]";
    const char *p = line.data();
    size_t left = line.size();
    // write may take only part of the line, so go on from where it stopped. An error drops the
    // rest of the echo, but the call stays in the list.
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::string to_string(const Call &c)
{
    std::ostringstream out;
    // Nine significant digits tell any two floats apart: 0.1f prints as 0.100000001, the double
    // 0.1 as 0.1. Doubles that differ further on print alike, though `==` still sees the
    // difference.
    out.precision(9);
    out << c.name << '(';
    for (size_t i = 0; i < c.args.size(); ++i)
        out << (i ? ", " : "") << c.args[i];
    out << ')';
    return out.str();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Call`.
void PrintTo(const Call &c, std::ostream *os)
{
    *os << to_string(c);
}

// The reference is writable and shared by the whole process: a value set by one test lasts until
// it is changed or `reset` runs.
Settings &settings()
{
    static Settings current;
    return current;
}

// This is a live view, not a snapshot: later calls grow it and `clear_calls` empties it. Copy it
// to compare two moments.
const std::vector<Call> &calls()
{
    return recorded_calls();
}

void clear_calls()
{
    recorded_calls().clear();
}

void reset()
{
    clear_calls();
    // Assigning a fresh object takes every default from the struct, echo_fd = -1 included, so a
    // new setting needs no line here.
    settings() = Settings{};
}

Area drawing_area(int width, int height)
{
    // An area that was set is returned as it is, ignoring both parameters. Otherwise the origin is
    // 0, 0, so 512 by 512 gives {0, 0, 512, 512}.
    if (settings().drawing_area_set)
        return settings().drawing_area;
    Area whole;
    whole.w = width;
    whole.h = height;
    return whole;
}

}  // namespace gl_fake

using gl_fake::record;

extern "C" {

// GLUT: window and frame.

int glutGet(GLenum query)
{
    // Queries are recorded too, even those answered with the default 0, so an expected list must
    // include them. The cast is required because int to double is a narrowing conversion inside
    // braces; float to double is not.
    record("glutGet", {static_cast<double>(query)});
    const gl_fake::Settings &s = gl_fake::settings();
    switch (query) {
    case GLUT_SCREEN_WIDTH: return s.screen_width;
    case GLUT_SCREEN_HEIGHT: return s.screen_height;
    case GLUT_WINDOW_WIDTH: return s.window_width;
    case GLUT_WINDOW_HEIGHT: return s.window_height;
    default: return 0;
    }
}

void glutPostRedisplay(void) { record("glutPostRedisplay", {}); }

void glutSetWindow(int window)
{
    record("glutSetWindow", {static_cast<double>(window)});
    // The list keeps the history of windows, this setting only the latest.
    gl_fake::settings().current_window = window;
}

void glutSwapBuffers(void) { record("glutSwapBuffers", {}); }

// OpenGL.

void glClear(GLbitfield mask) { record("glClear", {static_cast<double>(mask)}); }

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    record("glClearColor", {red, green, blue, alpha});
}

// Reads exactly three floats, copied now, so the caller may reuse its array afterwards.
void glColor3fv(const GLfloat *v) { record("glColor3fv", {v[0], v[1], v[2]}); }

void glPushMatrix(void) { record("glPushMatrix", {}); }

void glPopMatrix(void) { record("glPopMatrix", {}); }

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record("glTranslatef", {x, y, z}); }

void glMultMatrixf(const GLfloat *m)
{
    // All sixteen values in memory order, which OpenGL reads column by column: a translation
    // stands in m[12] to m[14].
    record("glMultMatrixf", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9],
                             m[10], m[11], m[12], m[13], m[14], m[15]});
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) { record("glScalef", {x, y, z}); }

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glViewport", {static_cast<double>(x), static_cast<double>(y),
                          static_cast<double>(width), static_cast<double>(height)});
}

// GLUT primitives.

void glutWireCube(double size) { record("glutWireCube", {size}); }
// Wire and solid variants record different names, so a test can tell which drawing mode was used.
void glutSolidCube(double size) { record("glutSolidCube", {size}); }

void glutWireSphere(double radius, GLint slices, GLint stacks)
{
    record("glutWireSphere", {radius, static_cast<double>(slices), static_cast<double>(stacks)});
}

void glutSolidSphere(double radius, GLint slices, GLint stacks)
{
    record("glutSolidSphere", {radius, static_cast<double>(slices), static_cast<double>(stacks)});
}

void glutWireCone(double base, double height, GLint slices, GLint stacks)
{
    record("glutWireCone",
           {base, height, static_cast<double>(slices), static_cast<double>(stacks)});
}

void glutSolidCone(double base, double height, GLint slices, GLint stacks)
{
    record("glutSolidCone",
           {base, height, static_cast<double>(slices), static_cast<double>(stacks)});
}

void glutWireTorus(double inner_radius, double outer_radius, GLint sides, GLint rings)
{
    // Arguments keep GLUT's order: the inner radius is that of the tube, and sides go round the
    // tube while rings go round the torus.
    record("glutWireTorus", {inner_radius, outer_radius, static_cast<double>(sides),
                             static_cast<double>(rings)});
}

void glutSolidTorus(double inner_radius, double outer_radius, GLint sides, GLint rings)
{
    record("glutSolidTorus", {inner_radius, outer_radius, static_cast<double>(sides),
                              static_cast<double>(rings)});
}

// These shapes take no size, so their entries have no arguments; any scaling shows only as an
// earlier glScalef or glMultMatrixf entry.
void glutWireDodecahedron(void) { record("glutWireDodecahedron", {}); }
void glutSolidDodecahedron(void) { record("glutSolidDodecahedron", {}); }
void glutWireOctahedron(void) { record("glutWireOctahedron", {}); }
void glutSolidOctahedron(void) { record("glutSolidOctahedron", {}); }
void glutWireTetrahedron(void) { record("glutWireTetrahedron", {}); }
void glutSolidTetrahedron(void) { record("glutSolidTetrahedron", {}); }
void glutWireIcosahedron(void) { record("glutWireIcosahedron", {}); }
void glutSolidIcosahedron(void) { record("glutSolidIcosahedron", {}); }

void glutWireTeapot(double size) { record("glutWireTeapot", {size}); }
void glutSolidTeapot(double size) { record("glutSolidTeapot", {size}); }

}  // extern "C"
