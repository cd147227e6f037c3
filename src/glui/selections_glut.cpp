// The selections service's host in a GLUT program: ticks from GLUT timers,
// and the X display of GLUT's windows.
#include <GL/freeglut.h>
#include <GL/glx.h>

#include "selections.h"

namespace GLUI_Internal {

bool GlutSelectionHost::display_name(std::string *name)
{
    if (!glutGet(GLUT_INIT_STATE))
        return false;  // no timers either before glutInit
    // GLUT keeps its connection to itself; a current context names it
    // (a window's, which the program has by the time it copies anything).
    Display *d = glXGetCurrentDisplay();
    *name = d ? DisplayString(d) : "";
    return true;
}

void GlutSelectionHost::wake_in(int ms)
{
    glutTimerFunc(static_cast<unsigned>(ms), [](int) { the_selections().tick(); }, 0);
}

}  // namespace GLUI_Internal
