// Linked into the classic programs for their X tests only, beside their
// own unchanged source: the link wraps glutCreateWindow and glutMainLoop
// (-Wl,--wrap), so that the program's windows are known and, from inside
// its main loop, a timer prints every few tenths of a second, when it has
// changed, which X window each GLUT window is and the panel library's
// layout printout (harness/include/vtest/layout.h), from which the tests
// aim at the controls. The program's own lines are left as they are.
//
//   classic window glut=<GLUT id> xid=<X window> main=<0|1>
//   layout main=... (the printout, for the first main window)
#include <GL/glui.h>
#include <GL/glx.h>

#include <cstdio>
#include <string>
#include <vector>

#include "glui_testing/layout_print.h"

extern "C" int __real_glutCreateWindow(const char *title);
extern "C" void __real_glutMainLoop(void);

namespace {

std::vector<int> main_windows;  // those the program made, in order
std::string last_report;
constexpr unsigned period_ms = 200;

unsigned long x_window_of(int glut_id)
{
    glutSetWindow(glut_id);
    return (unsigned long)glXGetCurrentDrawable();
}

void report(int)
{
    const int current = glutGetWindow();
    std::string text;
    char line[128];
    for (int id : main_windows) {
        std::snprintf(line, sizeof line, "classic window glut=%d xid=%lu main=1\n", id,
                      x_window_of(id));
        text += line;
    }
    for (GLUI *g : GLUI_Master.subwindows()) {
        const int id = g->get_glut_window_id();
        std::snprintf(line, sizeof line, "classic window glut=%d xid=%lu main=0\n", id,
                      x_window_of(id));
        text += line;
    }
    if (!main_windows.empty()) {
        glutSetWindow(main_windows[0]);
        const GLUI_Internal::Size size{glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        text += glui_testing::layout_text(main_windows[0], size);
    }
    if (current > 0)
        glutSetWindow(current);
    if (text != last_report) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        last_report = text;
    }
    glutTimerFunc(period_ms, report, 0);
}

}  // namespace

extern "C" int __wrap_glutCreateWindow(const char *title)
{
    const int id = __real_glutCreateWindow(title);
    main_windows.push_back(id);
    return id;
}

extern "C" void __wrap_glutMainLoop(void)
{
    glutTimerFunc(period_ms, report, 0);
    __real_glutMainLoop();
}
