// How the tests' failure messages show the library's values.
#pragma once

#include <GL/glui.h>

#include <ostream>

// A rectangle as {x, y, w, h}. GLUI_Rect is of the global namespace, where
// GoogleTest looks for its PrintTo.
inline void PrintTo(const GLUI_Rect &r, std::ostream *os)
{
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
