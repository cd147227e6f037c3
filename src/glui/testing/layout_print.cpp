/*
 * Builds a text snapshot of the panel tree in one string and prints it when it changes.
 * layout_text writes a header and a line for each subwindow in GLUI_Master, then appends
 * controls_text for each, which walks the panel tree with add_control as the callback. Rectangles
 * are read after ensure_layout, since they are results of layout. LayoutPrinter keeps the last
 * text to compare with the next.
 */
#include "glui_testing/layout_print.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <utility>

namespace glui_testing {

const char *kind_of(const GLUI_Control *c)
{
    return c->kind();
}

namespace {

// `format` must take exactly four ints, in the order x, y, w, h; text beyond 95 characters would
// be cut.
void add_rect(std::string &out, const char *format, GLUI_Internal::Rect r)
{
    char text[96];
    std::snprintf(text, sizeof text, format, r.x, r.y, r.w, r.h);
    out += text;
}

// A part named "up" at {10, 20, 16, 9} becomes " up=10,20,16,9"; the leading space separates it
// from what precedes it.
void add_part(std::string &out, const char *name, GLUI_Internal::Rect r)
{
    out += ' ';
    out += name;
    add_rect(out, "=%d,%d,%d,%d", r);
}

// What add_control needs, passed through for_each's void pointer. It owns nothing, so both targets
// must outlive the walk.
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
    // Appended directly rather than through `head`, so that a long name is not cut at the buffer's
    // size.
    out += c->get_name();
    out += c->is_visible() ? "\" shown=1" : "\" shown=0";
    add_rect(out, " x=%d y=%d w=%d h=%d", c->get_rect());
    if (auto *l = dynamic_cast<GLUI_Listbox *>(c))
        add_part(out, "box", l->box_rect());
    if (auto *s = dynamic_cast<GLUI_Spinner *>(c)) {
        add_part(out, "field", s->field_rect());
        add_part(out, "up", s->up_rect());
        add_part(out, "down", s->down_rect());
    }
    if (auto *e = dynamic_cast<GLUI_EditText *>(c))
        add_part(out, "field", e->field_rect());
    if (auto *t = dynamic_cast<GLUI_Translation *>(c))
        add_part(out, "pad", t->pad_rect());
    if (auto *o = dynamic_cast<GLUI_Rotation *>(c))
        add_part(out, "ball", o->ball_rect());
    if (auto *o = dynamic_cast<GLUI_Rollout *>(c))
        add_part(out, "header", o->header_rect());
    if (auto *t = dynamic_cast<GLUI_TextBox *>(c))
        add_part(out, "text", t->text_rect());
    if (auto *e = dynamic_cast<GLUI_EditText *>(c))
        add_part(out, "field", e->field_rect());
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

int open_demo_window(int *argc, char **argv, const char *title, GLUI_Internal::Rect place)
{
    // Must come before any output on the stream; line buffering lets a reader on a pipe see each
    // line as it ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    glutInit(argc, argv);
    glutInitWindowSize(place.w, place.h);
    glutInitWindowPosition(place.x, place.y);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    return glutCreateWindow(title);
}

void LayoutPrinter::print_if_changed(int main_window, GLUI_Internal::Size main_size)
{
    std::string now = layout_text(main_window, main_size);
    // The first call gets past this: last_ starts empty, while the layout text has at least its
    // header and "end".
    if (now == last_)
        return;
    last_ = std::move(now);
    std::fputs(last_.c_str(), stdout);
}

}  // namespace glui_testing
