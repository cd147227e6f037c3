// The panel library's master object as the viewer's handlers see it: only
// the drawing-area and pointer queries, answered from the fake's settings. Creating
// subwindows and registering callbacks are not here; code that reaches
// them belongs in tests that run the real library.
#include <GL/glui.h>

#include <memory>

#include "fake_glut_gl.h"

struct GLUI_Master_Object::Impl {};

GLUI_Master_Object GLUI_Master;

GLUI_Master_Object::GLUI_Master_Object() : impl_(std::make_unique<Impl>()) {}

GLUI_Master_Object::~GLUI_Master_Object() = default;

void GLUI_Master_Object::get_viewport_area(int *x, int *y, int *w, int *h)
{
    gl_fake::record("GLUI_Master.get_viewport_area", {});
    const gl_fake::Settings &s = gl_fake::settings();
    gl_fake::Area area = gl_fake::drawing_area(s.window_width, s.window_height);
    *x = area.x;
    *y = area.y;
    *w = area.w;
    *h = area.h;
}

bool GLUI_Master_Object::pointer_carried_into_viewport_area()
{
    gl_fake::record("GLUI_Master.pointer_carried_into_viewport_area", {});
    const bool carried = gl_fake::settings().pointer_carried_in;
    gl_fake::settings().pointer_carried_in = false;
    return carried;
}
