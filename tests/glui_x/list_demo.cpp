// A small program built from the panel library alone, for the X tests of
// the scroll bar, the list and the file browser: a main window "list demo"
// (700 x 460) whose left subwindow holds, in one column, a horizontal
// scroll bar (0 .. 100), a list of 200 items chosen by a click and a list
// of fruits chosen by a double click, and in a second a file browser of
// the folder given as the first argument.
//
// Callbacks print "bar = V", "item = V line L", "fruit = V" and
// "file = PATH", each from its live variable or the browser; whenever the
// browser's folder changes it prints "dir = PATH". Once everything has
// drawn it prints "ready", then the parts' rectangles in the subwindow's
// pixels:
//   "bar X Y W H", "back ...", "forward ...", "thumb ..." (the scroll bar)
//   "items X Y W H", "fruits ...", "files ..." (each list's first row)
//   "row H" (a row's height)
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "glui_testing/layout_print.h"
#include "scroll_bar.h"

namespace {

int main_window = 0;
GLUI *sub = nullptr;
GLUI_Scrollbar *bar = nullptr;
GLUI_List *items = nullptr, *fruits = nullptr;
GLUI_FileBrowser *browser = nullptr;
int bar_value = 0, item = 0, fruit = 0;

void bar_changed(int)
{
    printf("bar = %d\n", bar_value);
}
void item_changed(GLUI_Control *c)
{
    printf("item = %d line %d\n", item, static_cast<GLUI_List *>(c)->get_current_item());
}
void fruit_changed(int)
{
    printf("fruit = %d\n", fruit);
}
void file_chosen(GLUI_Control *c)
{
    printf("file = %s\n", static_cast<GLUI_FileBrowser *>(c)->get_file());
}

void display()
{
    glClearColor(0.1f, 0.2f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void reshape(int, int)
{
    int x, y, w, h;
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
}

void print_rect(const char *what, const GLUI_Rect &r)
{
    printf("%s %d %d %d %d\n", what, r.x, r.y, r.w, r.h);
}

void idle()
{
    static int passes = 0;
    static std::string dir;
    if (++passes == 20) {
        printf("ready\n");
        print_rect("bar", bar->get_rect());
        print_rect("back", bar->bar().back_arrow());
        print_rect("forward", bar->bar().forward_arrow());
        print_rect("thumb", bar->bar().thumb());
        print_rect("items", items->row_rect(items->get_start()));
        print_rect("fruits", fruits->row_rect(fruits->get_start()));
        print_rect("files", browser->list->row_rect(browser->list->get_start()));
        printf("row %d\n", items->row_rect(0).h);
    }
    if (passes >= 20 && browser->current_dir != dir)
        printf("dir = %s\n", (dir = browser->current_dir).c_str());
    fflush(stdout);
    usleep(2000);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "list demo", {50, 50, 700, 460});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    sub = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    bar = new GLUI_Scrollbar(sub, "Amount", GLUI_SCROLL_HORIZONTAL, &bar_value, 1, bar_changed);
    bar->set_int_limits(0, 100);
    bar->set_w(200);
    items = new GLUI_List(sub, &item, true, 2, item_changed);
    for (int i = 0; i < 200; ++i)
        items->add_item(i, ("Item " + std::to_string(i)).c_str());
    GLUI_Panel *panel = sub->add_panel("Fruits");
    fruits = new GLUI_List(panel, &fruit, true, 3, fruit_changed);
    fruits->set_click_type(GLUI_DOUBLE_CLICK);
    const char *const names[] = {"apple", "apricot", "banana", "blueberry", "cherry",
                                 "cranberry", "date", "fig", "grape", "kiwi", "lemon", "lime"};
    int id = 10;
    for (const char *n : names)
        fruits->add_item(id++, n);
    sub->add_column(true);
    browser = new GLUI_FileBrowser(sub, "Files", GLUI_PANEL_EMBOSSED, 4, file_chosen);
    if (argc > 1)
        browser->fbreaddir(argv[1]);
    sub->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
