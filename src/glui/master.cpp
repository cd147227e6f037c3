// The master object and the GLUT glue: subwindow creation, edge layout,
// and the callbacks GLUT calls for the library's windows.
#include <GL/glui.h>

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstdlib>

#include "edges.h"
#include "event.h"
#include "host.h"
#include "look.h"
#include "metrics.h"

GLUI_Master_Object GLUI_Master;

namespace {

// The library's windows (panel subwindows and pop-up lists) draw with their
// parent window's GL context rather than each making one of its own. Under
// a software renderer every context compiles its own copy of each shader
// the drawing needs, a megabyte or more apiece, and takes time to make; one
// context serves them all. The Painter leaves the shared context's state as
// the application set it.
//
// freeglut destroys a window's context with the window, so a window made
// this way must never be destroyed while its parent lives: the pop-ups are
// kept, hidden, rather than destroyed. The windows still take the display
// mode in force when they are made, as the parent did.
int create_sharing_subwindow(int parent, int x, int y, int w, int h)
{
    const int option = glutGet(GLUT_RENDERING_CONTEXT);
    glutSetWindow(parent);
    glutSetOption(GLUT_RENDERING_CONTEXT, GLUT_USE_CURRENT_CONTEXT);
    const int window = glutCreateSubWindow(parent, x, y, w, h);
    glutSetOption(GLUT_RENDERING_CONTEXT, option);
    return window;
}

// Mesa's GLX keeps a window's buffers only while some context has the
// window current. The library's windows share the application's context
// (above), so each switch between two windows drops the buffers of the one
// left: making it current again costs two X round trips and a new
// shared-memory image. A control's callback switches twice, from the panel
// to its graphics window and (GLUT, before the panel's next event) back, so
// a drag paid four round trips per motion. This spare context, never drawn
// with, is kept current on the last two windows the library switched
// between, which keeps both sets of buffers alive: those switches then cost
// no round trip. Where it cannot be made it is simply not used.
class WindowKeeper {
public:
    WindowKeeper() = default;
    ~WindowKeeper() { release(); }
    WindowKeeper(const WindowKeeper &) = delete;
    WindowKeeper &operator=(const WindowKeeper &) = delete;

    // The calling thread has just made `to` current in place of `from`
    // (X drawables of the same GLX context).
    void hold(GLXDrawable from, GLXDrawable to)
    {
        if (from == None || to == None || from == to || unavailable_)
            return;
        if ((from == draw_ && to == read_) || (from == read_ && to == draw_))
            return;
        Display *display = glXGetCurrentDisplay();
        GLXContext current = glXGetCurrentContext();
        if (!display || !current || (!context_ && !make(display, current)))
            return;
        // Binding it and putting the caller's context back is all it takes:
        // the keeper stays bound to both windows while not current.
        if (glXMakeContextCurrent(display, from, to, context_)) {
            draw_ = from;
            read_ = to;
        }
        glXMakeContextCurrent(display, to, to, current);
    }

    bool made() const { return context_ != nullptr; }

    // Destroys the context, unless GLUT has closed the display already (it
    // does at exit, from a handler glutInit registers).
    void release()
    {
        if (context_ && glutGet(GLUT_INIT_STATE))
            glXDestroyContext(display_, context_);
        context_ = nullptr;
        draw_ = read_ = None;
        unavailable_ = true;
    }

private:
    bool make(Display *display, GLXContext like)
    {
        unavailable_ = true;
        int config_id = 0, screen = 0;
        if (glXQueryContext(display, like, GLX_FBCONFIG_ID, &config_id) != Success ||
            glXQueryContext(display, like, GLX_SCREEN, &screen) != Success)
            return false;
        const int wanted[] = {GLX_FBCONFIG_ID, config_id, None};
        int count = 0;
        GLXFBConfig *configs = glXChooseFBConfig(display, screen, wanted, &count);
        if (!configs)
            return false;
        if (count > 0)
            context_ = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        display_ = display;
        XFree(configs);
        // An indirect context would hold nothing on the client side.
        if (context_ && !glXIsDirect(display, context_)) {
            glXDestroyContext(display, context_);
            context_ = nullptr;
        }
        unavailable_ = context_ == nullptr;
        return context_ != nullptr;
    }

    Display *display_ = nullptr;
    GLXContext context_ = nullptr;
    GLXDrawable draw_ = None;
    GLXDrawable read_ = None;
    bool unavailable_ = false;
};

}  // namespace

struct GLUI_Master_Object::Impl {
    struct Sub {
        std::unique_ptr<GLUI> glui;
        int parent;
        int edge;
        glui::Rect rect;  // where it was last put, in the parent's pixels
    };
    struct Parent {
        int window;
        int width = 0;  // the size from the last reshape the library saw
        int height = 0;
        bool size_known = false;
        bool dirty = true;
        void (*reshape)(int, int) = nullptr;
    };

    std::vector<Sub> subs;
    std::vector<Parent> parents;
    struct Popup {
        int window = 0;  // the one in use, or 0
        int parent = 0;
        glui::PopupClient *client = nullptr;
        glui::Size size;
    } popup;
    struct PopupWindow {
        int parent;
        int window;
    };
    std::vector<PopupWindow> popup_windows;  // one per parent, made on first use
    void (*user_idle)() = nullptr;
    int idle_requests = 0;
    WindowKeeper keeper;
    bool idle_installed = false;

    Sub *find_sub(int window)
    {
        for (Sub &s : subs)
            if (s.glui->get_glut_window_id() == window)
                return &s;
        return nullptr;
    }

    Parent &parent(int window)
    {
        for (Parent &p : parents)
            if (p.window == window)
                return p;
        parents.push_back(Parent{window});
        return parents.back();
    }

    // The parent's size as the library knows it: from its reshape events
    // when it hears them, else asked of GLUT.
    void parent_size(Parent &p, int *w, int *h)
    {
        if (p.size_known) {
            *w = p.width;
            *h = p.height;
            return;
        }
        int old = glutGetWindow();
        if (old != p.window)
            glutSetWindow(p.window);
        *w = glutGet(GLUT_WINDOW_WIDTH);
        *h = glutGet(GLUT_WINDOW_HEIGHT);
        if (old != p.window && old != 0)
            glutSetWindow(old);
    }

    glui::EdgeLayout edges(int parent_window, int width, int height)
    {
        std::vector<glui::EdgeClaim> claims;
        for (Sub &s : subs) {
            if (s.parent != parent_window)
                continue;
            glui::Size c = s.glui->content_size();
            bool vertical = s.edge == GLUI_SUBWINDOW_LEFT || s.edge == GLUI_SUBWINDOW_RIGHT;
            claims.push_back(glui::EdgeClaim{s.edge, vertical ? c.w : c.h});
        }
        return glui::layout_edges(width, height, claims);
    }

    // Puts every subwindow of a parent on its edge for the parent's size.
    void relayout(Parent &p)
    {
        p.dirty = false;
        int w, h;
        parent_size(p, &w, &h);
        glui::EdgeLayout layout = edges(p.window, w, h);
        int old = glutGetWindow();
        size_t i = 0;
        for (Sub &s : subs) {
            if (s.parent != p.window)
                continue;
            glui::Rect r = layout.windows[i++];
            if (r != s.rect) {
                s.rect = r;
                glutSetWindow(s.glui->get_glut_window_id());
                glutPositionWindow(r.x, r.y);
                // X windows cannot be empty: a strip squeezed to nothing
                // keeps one pixel, and the parent clips it.
                glutReshapeWindow(std::max(1, r.w), std::max(1, r.h));
            }
            s.glui->set_size(r.w, r.h);
        }
        if (old != 0)
            glutSetWindow(old);
    }

    void update_idle()
    {
        bool wanted = user_idle != nullptr || idle_requests > 0;
        if (wanted != idle_installed) {
            glutIdleFunc(wanted ? idle : nullptr);
            idle_installed = wanted;
        }
    }

    // --- GLUT callbacks ------------------------------------------------
    static Impl &self() { return GLUI_Master.impl(); }

    static GLUI *current()
    {
        Sub *s = self().find_sub(glutGetWindow());
        return s ? s->glui.get() : nullptr;
    }

    static glui::Modifiers modifiers()
    {
        int m = glutGetModifiers();
        return glui::Modifiers{(m & GLUT_ACTIVE_SHIFT) != 0, (m & GLUT_ACTIVE_CTRL) != 0,
                               (m & GLUT_ACTIVE_ALT) != 0};
    }

    static void display()
    {
        Impl &im = self();
        Sub *s = im.find_sub(glutGetWindow());
        if (!s)
            return;
        Parent &p = im.parent(s->parent);
        if (p.dirty)
            im.relayout(p);
        glutSetWindow(s->glui->get_glut_window_id());
        glui::Size size = s->glui->size();
        glui::Painter painter(glui::font_metrics(), size.w, size.h);
        s->glui->draw(painter);
        glutSwapBuffers();
    }

    // Draws again at the new size; the Painter sets the viewport. (A window
    // with no reshape handler gets freeglut's, which sets the viewport of
    // the context it shares with the application.)
    static void sub_reshape(int, int)
    {
        glutPostRedisplay();
    }

    // A click anywhere in the library's windows closes an open pop-up; the
    // click does nothing else.
    bool close_popup_on_click()
    {
        if (!popup.client)
            return false;
        glui::PopupClient *c = popup.client;
        hide_popup();
        c->popup_closed();
        return true;
    }

    void hide_popup()
    {
        popup.client = nullptr;
        if (!popup.window)
            return;
        int old = glutGetWindow();
        glutSetWindow(popup.window);
        glutHideWindow();
        if (old != 0)
            glutSetWindow(old);
    }

    glui::Size show_popup(int window_id, const glui::Rect &anchor, glui::Size size,
                          glui::PopupClient *client)
    {
        Sub *s = find_sub(window_id);
        if (!s)
            return glui::Size{};
        if (popup.client && popup.client != client) {
            glui::PopupClient *c = popup.client;
            hide_popup();
            c->popup_closed();
        }
        int w, h;
        parent_size(parent(s->parent), &w, &h);
        glui::Rect a{s->rect.x + anchor.x, s->rect.y + anchor.y, anchor.w, anchor.h};
        glui::Rect r = glui::place_popup(a, size, glui::Size{w, h});
        r.w = std::max(1, r.w);
        r.h = std::max(1, r.h);
        int old = glutGetWindow();
        if (popup.window && popup.parent != s->parent) {
            glutSetWindow(popup.window);
            glutHideWindow();
            popup.window = 0;
        }
        if (!popup.window) {
            for (const PopupWindow &kept : popup_windows)
                if (kept.parent == s->parent)
                    popup.window = kept.window;
            popup.parent = s->parent;
        }
        if (!popup.window) {
            // Made on first use and kept, hidden, for the next.
            popup.window = create_sharing_subwindow(s->parent, r.x, r.y, r.w, r.h);
            popup_windows.push_back(PopupWindow{s->parent, popup.window});
            glutDisplayFunc(popup_display);
            // Without a reshape handler of its own freeglut would set the
            // shared context's viewport to the pop-up's size.
            glutReshapeFunc(sub_reshape);
            // Without a reshape callback of its own, GLUT's default one sets
            // the viewport to the pop-up's size in the shared context, and
            // the parent then draws its scene into that corner.
            glutReshapeFunc(sub_reshape);
            glutMouseFunc(popup_mouse);
            glutMotionFunc(popup_motion);
            glutPassiveMotionFunc(popup_motion);
            glutKeyboardFunc(popup_keyboard);
            glutSpecialFunc(popup_special);
        } else {
            glutSetWindow(popup.window);
            glutPositionWindow(r.x, r.y);
            glutReshapeWindow(r.w, r.h);
            glutShowWindow();
        }
        glutPopWindow();
        glutPostRedisplay();
        if (old != 0)
            glutSetWindow(old);
        popup.client = client;
        popup.size = glui::Size{r.w, r.h};
        return popup.size;
    }

    static void popup_display()
    {
        Impl &im = self();
        glui::Painter painter(glui::font_metrics(), im.popup.size.w, im.popup.size.h);
        if (im.popup.client)
            im.popup.client->popup_draw(painter);
        glutSwapBuffers();
    }

    static void popup_mouse(int button, int state, int x, int y)
    {
        if (glui::PopupClient *c = self().popup.client)
            c->popup_event(state == GLUT_DOWN ? glui::Event::press(x, y, button, modifiers())
                                              : glui::Event::release(x, y, button));
    }

    static void popup_motion(int x, int y)
    {
        if (glui::PopupClient *c = self().popup.client)
            c->popup_event(glui::Event::motion(x, y));
    }

    static void popup_keyboard(unsigned char key, int, int)
    {
        if (glui::PopupClient *c = self().popup.client)
            c->popup_event(glui::Event::key_press(key, modifiers()));
    }

    static void popup_special(int key, int, int)
    {
        if (glui::PopupClient *c = self().popup.client)
            c->popup_event(glui::Event::special(key, modifiers()));
    }

    static void mouse(int button, int state, int x, int y)
    {
        if (state == GLUT_DOWN && self().close_popup_on_click())
            return;
        if (GLUI *g = current()) {
            glui::Event e = state == GLUT_DOWN ? glui::Event::press(x, y, button, modifiers())
                                               : glui::Event::release(x, y, button);
            e.mods = modifiers();
            g->dispatch(e);
        }
    }

    static void motion(int x, int y)
    {
        if (GLUI *g = current())
            g->dispatch(glui::Event::motion(x, y));
    }

    static void keyboard(unsigned char key, int, int)
    {
        if (GLUI *g = current())
            g->dispatch(glui::Event::key_press(key, modifiers()));
    }

    static void special(int key, int, int)
    {
        if (GLUI *g = current())
            g->dispatch(glui::Event::special(key, modifiers()));
    }

    static void parent_reshape(int w, int h)
    {
        Impl &im = self();
        int window = glutGetWindow();
        Parent &p = im.parent(window);
        p.width = w;
        p.height = h;
        p.size_known = true;
        im.relayout(p);
        glutSetWindow(window);
        if (p.reshape)
            p.reshape(w, h);
    }

    static void idle()
    {
        Impl &im = self();
        for (size_t i = 0; i < im.subs.size(); ++i)
            im.subs[i].glui->idle();
        if (im.user_idle)
            im.user_idle();
    }
};

namespace glui {
namespace {

// Registered when the keeper makes its context, after glutInit, so that at
// exit it runs before GLUT's own handler closes the display.
void release_keeper_at_exit()
{
    GLUI_Master.impl().keeper.release();
}

class GlutHost : public Host {
public:
    int current_window() override { return glutGetWindow(); }
    void set_current_window(int window_id) override
    {
        if (window_id <= 0 || window_id == glutGetWindow())
            return;
        const GLXDrawable from = glXGetCurrentDrawable();
        glutSetWindow(window_id);
        WindowKeeper &keeper = GLUI_Master.impl().keeper;
        const bool had = keeper.made();
        keeper.hold(from, glXGetCurrentDrawable());
        if (!had && keeper.made())
            std::atexit(release_keeper_at_exit);
    }
    void post_redisplay(int window_id) override
    {
        if (window_id > 0)
            glutPostWindowRedisplay(window_id);
    }
    void want_idle(bool wanted) override
    {
        GLUI_Master_Object::Impl &im = GLUI_Master.impl();
        im.idle_requests = std::max(0, im.idle_requests + (wanted ? 1 : -1));
        im.update_idle();
    }
    void layout_changed(int window_id) override
    {
        GLUI_Master_Object::Impl &im = GLUI_Master.impl();
        if (GLUI_Master_Object::Impl::Sub *s = im.find_sub(window_id))
            im.parent(s->parent).dirty = true;
    }
    Size open_popup(int window_id, const Rect &anchor, Size size, PopupClient *client) override
    {
        return GLUI_Master.impl().show_popup(window_id, anchor, size, client);
    }
    void close_popup(PopupClient *client) override
    {
        GLUI_Master_Object::Impl &im = GLUI_Master.impl();
        if (im.popup.client == client)
            im.hide_popup();
    }
    void redraw_popup() override
    {
        GLUI_Master_Object::Impl &im = GLUI_Master.impl();
        if (im.popup.window)
            glutPostWindowRedisplay(im.popup.window);
    }
};

}  // namespace

Host &glut_host()
{
    static GlutHost host;
    return host;
}

}  // namespace glui

GLUI_Master_Object::GLUI_Master_Object() : impl_(std::make_unique<Impl>()) {}

GLUI_Master_Object::~GLUI_Master_Object() = default;

GLUI *GLUI_Master_Object::create_glui_subwindow(int parent_window, long flags)
{
    int edge = (int)(flags & 0xf);
    if (edge < GLUI_SUBWINDOW_TOP || edge > GLUI_SUBWINDOW_RIGHT)
        edge = GLUI_SUBWINDOW_TOP;
    int old = glutGetWindow();
    // Made straight on its strip of the edge as the layout stands now
    // (the later strips never overlap the earlier ones), so that no
    // subwindow starts under another: freeglut does not draw a window whose
    // last visibility report said it was covered, and a corrected one only
    // comes after the event loop's next pass, a whole idle call later.
    impl_->parent(parent_window).dirty = true;
    int width, height;
    impl_->parent_size(impl_->parent(parent_window), &width, &height);
    std::vector<glui::EdgeClaim> claims;
    for (const Impl::Sub &s : impl_->subs)
        if (s.parent == parent_window)
            claims.push_back(glui::EdgeClaim{s.edge, 1});
    claims.push_back(glui::EdgeClaim{edge, 1});
    glui::Rect at = glui::layout_edges(width, height, claims).windows.back();
    at.w = std::max(1, at.w);
    at.h = std::max(1, at.h);
    int window = create_sharing_subwindow(parent_window, at.x, at.y, at.w, at.h);
    glutDisplayFunc(Impl::display);
    glutReshapeFunc(Impl::sub_reshape);
    glutMouseFunc(Impl::mouse);
    glutMotionFunc(Impl::motion);
    glutKeyboardFunc(Impl::keyboard);
    glutSpecialFunc(Impl::special);

    impl_->subs.push_back(Impl::Sub{
        std::make_unique<GLUI>(glui::glut_host(), glui::font_metrics(), window), parent_window,
        edge, at});
    if (old != 0)
        glutSetWindow(old);
    return impl_->subs.back().glui.get();
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)())
{
    impl_->user_idle = f;
    impl_->update_idle();
}

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int, int))
{
    impl_->parent(glutGetWindow()).reshape = f;
    glutReshapeFunc(Impl::parent_reshape);
}

void GLUI_Master_Object::get_viewport_area(int *x, int *y, int *w, int *h)
{
    int window = glutGetWindow();
    Impl::Parent &p = impl_->parent(window);
    int width, height;
    impl_->parent_size(p, &width, &height);
    glui::Rect free = glui::to_gl(impl_->edges(window, width, height).free, height);
    *x = free.x;
    *y = free.y;
    *w = free.w;
    *h = free.h;
}

std::vector<GLUI *> GLUI_Master_Object::subwindows() const
{
    std::vector<GLUI *> out;
    for (const Impl::Sub &s : impl_->subs)
        out.push_back(s.glui.get());
    return out;
}

glui::Rect GLUI_Master_Object::subwindow_rect(const GLUI *glui) const
{
    for (const Impl::Sub &s : impl_->subs)
        if (s.glui.get() == glui)
            return s.rect;
    return glui::Rect{};
}
