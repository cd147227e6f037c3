#include "glui_testing/layout_print.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace glui_testing {

const char *kind_of(const GLUI_Control *c)
{
    return c->kind();
}

namespace {

void add_rect(std::string &out, const char *format, GLUI_Internal::Rect r)
{
    char text[96];
    std::snprintf(text, sizeof text, format, r.x, r.y, r.w, r.h);
    out += text;
}

void add_part(const char *name, const GLUI_Rect &r, void *data)
{
    std::string &out = *static_cast<std::string *>(data);
    out += ' ';
    out += name;
    add_rect(out, "=%d,%d,%d,%d", r);
}

struct Printing {
    const GLUI *glui;
    std::string *out;
};

void add_control(GLUI_Control *c, void *data)
{
    if (c->get_parent() == nullptr)
        return;  // the subwindow's own main panel
    const Printing &p = *static_cast<const Printing *>(data);
    std::string &out = *p.out;
    char head[64];
    std::snprintf(head, sizeof head, "control window=%d kind=%s name=\"",
                  p.glui->get_glut_window_id(), kind_of(c));
    out += head;
    out += c->get_name();
    out += c->is_visible() ? "\" shown=1" : "\" shown=0";
    add_rect(out, " x=%d y=%d w=%d h=%d", c->get_rect());
    c->each_part(add_part, &out);
    out += '\n';
}

}  // namespace

std::string controls_text(GLUI *glui)
{
    glui->ensure_layout();
    std::string out;
    Printing p{glui, &out};
    glui->get_main_panel()->for_each(add_control, &p);
    return out;
}

std::string layout_text(int main_window, GLUI_Internal::Size main_size)
{
    char line[96];
    std::snprintf(line, sizeof line, "layout main=%d w=%d h=%d\n", main_window, main_size.w,
                  main_size.h);
    std::string out = line;
    for (GLUI *g : GLUI_Master.subwindows()) {
        g->ensure_layout();
        std::snprintf(line, sizeof line, "subwindow id=%d", g->get_glut_window_id());
        out += line;
        add_rect(out, " x=%d y=%d w=%d h=%d\n", GLUI_Master.subwindow_rect(g));
    }
    for (GLUI *g : GLUI_Master.subwindows())
        out += controls_text(g);
    return out + "end\n";
}

namespace {

// The demo's main window, for its callbacks.
struct DemoMain {
    int window = 0;
    GLUI_Internal::Size size{0, 0};
    bool printed = false;
};

DemoMain &demo_main()
{
    static DemoMain main;
    return main;
}

}  // namespace

int open_demo_window(int *argc, char **argv, const char *title, GLUI_Internal::Rect place)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    glutInit(argc, argv);
    glutInitWindowSize(place.w, place.h);
    glutInitWindowPosition(place.x, place.y);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    demo_main().window = glutCreateWindow(title);
    return demo_main().window;
}

void demo_display()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void demo_reshape(int w, int h)
{
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    glViewport(x, y, vw, vh);
    demo_main().size = GLUI_Internal::Size{w, h};
}

void demo_idle()
{
    DemoMain &m = demo_main();
    if (!m.printed && m.size.w > 0) {
        m.printed = true;
        std::fputs(layout_text(m.window, m.size).c_str(), stdout);
    }
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

GLUI_Internal::Size demo_main_size()
{
    return demo_main().size;
}

void LayoutPrinter::print_if_changed(int main_window, GLUI_Internal::Size main_size)
{
    std::string now = layout_text(main_window, main_size);
    if (now == last_)
        return;
    last_ = std::move(now);
    std::fputs(last_.c_str(), stdout);
}

}  // namespace glui_testing
