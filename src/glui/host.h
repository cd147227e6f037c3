// The window-system operations controls need, behind a seam so that the
// controls' behaviour can be tested without a display.
#pragma once

namespace glui {

class Host {
public:
    virtual ~Host() = default;
    virtual int current_window() = 0;
    virtual void set_current_window(int window_id) = 0;
    // Ask for the window to be drawn again (GLUT's post-redisplay).
    virtual void post_redisplay(int window_id) = 0;
    // A control needs idle calls (auto-repeat) until it says otherwise.
    virtual void want_idle(bool wanted) = 0;
    // A subwindow's content asks for a different size.
    virtual void layout_changed(int window_id) = 0;
};

// The host over GLUT that the real subwindows use.
Host &glut_host();

}  // namespace glui
