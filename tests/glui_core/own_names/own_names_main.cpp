// A program's own names beside the library's, in the form most programs
// have: `GLUI *glui;` at global scope, and the short names a program picks
// for its own rectangles, events, painters and hosts. GL/glui.h declares
// at global scope only the interface's names (GLUI, GLUI_*, glui_* and the
// macros GLUI_* and VELLUMOR_*), so each of these is the program's alone.
// The other source file holds the names that cannot go with these in one
// file (`namespace glui`), and names a program declares before it
// includes the header.
//
// Run with no arguments it needs no display: it asks GLUI_Master for what
// a program asks before it makes any window. With --window it makes a
// main window and a panel, as a program does.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

GLUI *glui;
int glui_count;
GLUI_Checkbox *check;
int wireframe;
int shape;
float size = 1.0f;
float rotation[16];
float offset[2];
char title[64] = "own names";
GLUI_String label = "label";

struct Rect {
    int left, top, right, bottom;
};
struct Size {
    int w, h;
};
struct Event {
    int kind;
};
class Painter {};
class Metrics {};
class Host {};
class Master {};
class Arcball {};
struct Limits {
    float low, high;
};
struct Stepping {};
class Spin {};
class TextField {};
struct TextBuffer {};
struct PressBehavior {};
struct DragBehavior {};
struct RepeatBehavior {};
struct Modifiers {};
enum Font { FONT_SMALL, FONT_LARGE };
class Popup {};
class Selections {};
struct Parts {};
struct Insets {};
struct Item {};
class PartsBase {};
template <class T>
class PartsRecord {};
int LiveValue;
int live_write;
int live_read;
int the_master;
int font_metrics;
namespace look {
int shade;
}
namespace x11 {
int display;
}
namespace detail {
int depth;
}
namespace internal {
int count;
}
namespace selection {
int start;
}

// In the other source file.
int own_names_in_namespace();

static void control(int id)
{
    glui_count += id;
    if (glui)
        glui->sync_live();
}

static void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    const Rect rect = {1, 2, 3, 4};
    const Limits limits = {0.0f, 1.0f};
    look::shade = x11::display = detail::depth = internal::count = selection::start = 1;
    glui = GLUI_Master.find_glui_by_window_id(1);
    glui_count = static_cast<int>(GLUI_Master.subwindows().size());
    if (glui != nullptr || glui_count != 0 || GLUI_Master.get_version() < 2.0f ||
        own_names_in_namespace() != 2 || rect.bottom != 4 || limits.high != 1.0f) {
        std::printf("own names: unexpected answers\n");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
        const int main_window = glutCreateWindow("own_names");
        glutDisplayFunc(display);
        glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
        glui->set_main_gfx_window(main_window);
        // Every kind of control, made from this file: through the GLUI's
        // add_ calls and with `new`, the header's templates among them.
        check = glui->add_checkbox("Wireframe", &wireframe, 1, control);
        GLUI_Rollout *more = glui->add_rollout("More", false);
        GLUI_RadioGroup *group = new GLUI_RadioGroup(more, &shape, 2, control);
        new GLUI_RadioButton(group, "Torus");
        glui->add_radiobutton_to_group(group, "Cube");
        new GLUI_Column(more);
        GLUI_Listbox *list = new GLUI_Listbox(more, "Shape", &shape, 3, control);
        list->add_item(0, "Torus");
        new GLUI_Spinner(more, "Size", &size, 4, control);
        glui->add_edittext_to_panel(more, "Title", GLUI_EDITTEXT_TEXT, title, 5, control);
        new GLUI_EditText(more, "Label", label, 6, control);
        new GLUI_Rotation(glui, "Turn", rotation, 7, control);
        new GLUI_Translation(glui, "Move", GLUI_TRANSLATION_XY, offset, 8, control);
        new GLUI_Separator(glui);
        new GLUI_StaticText(glui, "Static");
        const GLUI_Rect at = check->get_rect();
        glui_count = at.w + GLUI_Master.subwindow_rect(glui).w;
        glui->add_button("Quit", 0, (GLUI_Update_CB)exit);
        glutMainLoop();
    }
    std::printf("own names: GLUI *glui, Rect, Size, Event, Painter, namespace look ... "
                "all the program's own\n");
    return 0;
}
