// A small program built from the panel library alone, for the X tests of
// scrolling: a main window "scroll demo" (400 x 300) whose left subwindow
// holds a listbox of 150 items and 500 check boxes, far taller than the
// window, and a control window "scroll demo controls" with 500 more check
// boxes, far taller than the screen.
//
// Callbacks print "box N = V" (the subwindow's check box N, from 1),
// "top N = V" (the control window's) and "item = V" (the listbox), each
// with its live variable. Once everything has drawn it prints
//   "ready"
//   "box X Y W H"  (the listbox's box, in the subwindow's pixels)
//   "row H"        (the height of a row of the open list)
// and, for each panel window, at first and whenever its scrolling changes,
//   "WHO offset N max M size W H last X Y W H"
// with WHO "sub" or "top", N and M the vertical bar's offset and its
// largest, the window's size and the last check box's rectangle in it.
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "glui_testing/layout_print.h"
#include "look.h"
#include "metrics.h"
#include "scroll_bar.h"

namespace {

constexpr int kBoxes = 500, kItems = 150;
int main_window = 0;
GLUI *sub = nullptr;
GLUI *top = nullptr;
GLUI_Listbox *list = nullptr;
std::vector<int> sub_boxes(kBoxes), top_boxes(kBoxes);
std::vector<GLUI_Checkbox *> sub_controls, top_controls;
int item = 1;

void sub_changed(int id)
{
    printf("box %d = %d\n", id, sub_boxes[(size_t)id - 1]);
}
void top_changed(int id)
{
    printf("top %d = %d\n", id, top_boxes[(size_t)id - 1]);
}
void item_changed(int)
{
    printf("item = %d\n", item);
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

std::string scrolling(const char *who, GLUI *g, const GLUI_Control *last)
{
    const GLUI_Internal::ScrollBar *bar = g->scroll_bar(true);
    const GLUI_Internal::Size s = g->size();
    const GLUI_Rect r = last->get_rect();
    char line[200];
    snprintf(line, sizeof line, "%s offset %lld max %lld size %d %d last %d %d %d %d\n", who,
             bar ? static_cast<long long>(bar->offset()) : 0LL,
             bar ? static_cast<long long>(bar->max_offset()) : 0LL, s.w, s.h, r.x, r.y, r.w, r.h);
    return line;
}

void idle()
{
    static int passes = 0;
    static std::string said_sub, said_top;
    // A few passes of the loop: every window has drawn at its size.
    if (++passes == 20) {
        printf("ready\n");
        const GLUI_Rect b = list->box_rect();
        printf("box %d %d %d %d\n", b.x, b.y, b.w, b.h);
        printf("row %d\n", GLUI_Internal::font_metrics().line_height() +
                               GLUI_Internal::look::list_row_pad);
    }
    if (passes >= 20) {
        const std::string s = scrolling("sub", sub, sub_controls.back());
        const std::string t = scrolling("top", top, top_controls.back());
        if (s != said_sub)
            fputs((said_sub = s).c_str(), stdout);
        if (t != said_top)
            fputs((said_top = t).c_str(), stdout);
    }
    usleep(2000);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "scroll demo", {50, 50, 400, 300});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    sub = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    list = sub->add_listbox("Long", &item, 0, item_changed);
    for (int i = 1; i <= kItems; ++i)
        list->add_item(i, ("Item " + std::to_string(i)).c_str());
    for (int i = 1; i <= kBoxes; ++i)
        sub_controls.push_back(sub->add_checkbox(("Box " + std::to_string(i)).c_str(),
                                                 &sub_boxes[(size_t)i - 1], i, sub_changed));
    sub->set_main_gfx_window(main_window);

    top = GLUI_Master.create_glui("scroll demo controls", 0, 600, 40);
    for (int i = 1; i <= kBoxes; ++i)
        top_controls.push_back(top->add_checkbox(("Top " + std::to_string(i)).c_str(),
                                                 &top_boxes[(size_t)i - 1], i, top_changed));
    top->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
