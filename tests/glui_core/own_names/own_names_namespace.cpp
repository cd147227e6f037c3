// The program's own names that cannot share a file with `GLUI *glui;`: a
// namespace glui of its own. And names a program declares before it
// includes GL/glui.h, which the header must not declare again. (The
// glui here is the program's: a tree-wide rename of the library's
// namespace leaves this folder out.)
struct Rect {
    int x, y;
};
class Host {};
namespace internal {
int depth = 1;
}

#include <GL/glui.h>

namespace glui {
int x = 1;
struct Rect {
    int w;
};
}  // namespace glui

namespace look {
int tint = 0;
}
namespace x11 {
int screen = 0;
}
class Event {};
struct Size {};

int own_names_in_namespace()
{
    const Rect rect = {1, 0};
    const glui::Rect inner = {0};
    GLUI *const none = GLUI_Master.find_glui_by_window_id(2);
    return glui::x + rect.x + inner.w + look::tint + x11::screen + (none ? 1 : 0);
}
