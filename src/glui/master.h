// The master's own logic, behind GLUI_Master: the registry of panel
// windows, the layout of subwindows on their parent's edges, the fitting
// of top-level panel windows to their content, and the pop-up pool. It is
// the Host of every panel it makes, and reaches the window system only
// through the WindowSystem seam, so all of it runs without a display.
#pragma once

#include <GL/glui.h>

#include <memory>
#include <vector>

#include "host.h"
#include "popups.h"
#include "windows.h"

namespace glui {

class Master : public Host {
public:
    Master(WindowSystem &ws, const Metrics &metrics);
    // From then on the master makes no call to the window system, whatever
    // the panels' controls ask of it as they go: at process exit GLUT has
    // shut down already.
    ~Master() override;
    Master(const Master &) = delete;
    Master &operator=(const Master &) = delete;

    // --- Host: what the panels' controls ask
    int current_window() override;
    void set_current_window(int window_id) override;
    void post_redisplay(int window_id) override;
    void want_idle(bool wanted) override;
    void layout_changed(int window_id) override;
    void show_panel(int window_id, bool shown) override;
    Size open_popup(int window_id, const Rect &anchor, Size size, PopupClient *client) override;
    void close_popup(PopupClient *client) override;
    void redraw_popup() override;
    void hold_pointer(PopupClient *client) override;
    void release_pointer(PopupClient *client) override;

    // --- What the program asks (through GLUI_Master)
    GLUI *create_subwindow(int parent, long flags);
    GLUI *create_toplevel(const char *name, int x, int y);
    void set_idle(void (*f)());
    void set_reshape(int parent, void (*f)(int, int));
    // The window's area less its shown subwindows, in OpenGL window
    // coordinates; never a negative size.
    Rect viewport_area(int window);
    std::vector<GLUI *> panels() const;
    Rect panel_rect(const GLUI *g) const;
    void sync_live_all();

    // --- What the window system reports (the GLUT callbacks)
    // The panel of `window`, laid out and up to date, ready to draw; null
    // if it is not one.
    GLUI *prepare_draw(int window);
    // A pointer event of the panel window `window`: to the pop-up holding
    // the pointer, else closing an open pop-up (a press), else to the panel.
    void pointer_event(int window, const Event &e);
    // Motion with no button held: only a pop-up holding the pointer cares.
    void passive_motion(int window, const Event &e);
    // A key or anything else for the panel of `window`.
    void dispatch(int window, const Event &e);
    // The pointer entered or left the panel window `window`: when one of
    // the program's top-level windows has the keyboard focus and the
    // pointer is now over another of them, the focus goes there, so that
    // keys go where the pointer is. The focus of another program is left
    // alone (see master.cpp).
    void pointer_crossed(int window);
    // A parent window took a new size: its subwindows go on their edges for
    // it, then its reshape callback (if the program gave one) runs.
    void parent_reshaped(int window, int w, int h);
    // `window` was unmapped: the captures in it and in its subwindows end,
    // and a pop-up over it or opened from it closes.
    void window_hidden(int window);
    void idle();
    void watch() { popups_.watch(); }
    PopupPool &popups() { return popups_; }
    WindowSystem &windows() { return ws_; }
    bool closing() const { return closing_; }

private:
    struct Panel {
        std::unique_ptr<GLUI> glui;
        int parent;  // 0: a top-level window
        int edge;
        Rect rect;  // subwindows: where it was last put, in the parent's pixels
        bool shown = true;
    };
    struct Parent {
        int window;
        int width = 0;  // the size from the last reshape the master saw
        int height = 0;
        bool size_known = false;
        bool dirty = true;
        void (*reshape)(int, int) = nullptr;
    };

    Panel *find(int window);
    const Panel *find(const GLUI *g) const;
    Parent &parent(int window);
    Size parent_size(Parent &p);
    struct Layout {
        std::vector<Panel *> panels;  // the shown subwindows, in creation order
        std::vector<Rect> rects;
        Rect free;
    };
    Layout edges(int parent_window, Size size);
    void relayout(Parent &p);
    // A top-level window takes the size its content asks for.
    void fit(Panel &t);
    void update_idle();
    void call_reshape(Parent &p);
    // The X windows of the program's top-level windows the master knows:
    // its top-level panel windows, its subwindows' parents and the panels'
    // graphics windows.
    std::vector<x11::Handle> own_top_levels();
    // The one of them `w` is in (0: none).
    x11::Handle own_top_level_of(x11::Handle w);

    WindowSystem &ws_;
    const Metrics &metrics_;
    bool closing_ = false;
    PopupPool popups_;
    std::vector<Parent> parents_;
    // Last, so that the panels go first: their controls may still ask the
    // master for things as they go.
    std::vector<Panel> panels_;
    void (*user_idle_)() = nullptr;
    int idle_requests_ = 0;
    bool idle_installed_ = false;
};

// The master behind GLUI_Master, for the library's GLUT callbacks.
Master &the_master();

}  // namespace glui
