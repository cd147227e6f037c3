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
#include "x11.h"

// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <GL/glx.h>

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

// --- The X side of the current window -----------------------------------
//
// freeglut keeps its windows' X handles to itself, but the GL context it
// makes current names the window it was made current with.
//
// A resize of a parent (a window manager's, say) is where these are needed.
// freeglut defers its own moves of windows to the end of the event-loop
// pass, after it has drawn the parent. The parent then draws with its
// panels still in their old places, the panels move, and the parent shows
// the strip a panel left behind, stale, until the next pass draws it
// again: a ghost of the old panel beside the new one, for a whole pass.
// So the panels are moved at once, before the parent draws, and the X
// server is told what to show where nothing has been drawn yet: the
// parent's own clear colour where a panel left, the panels' ground in what
// a panel gains, and what a window showed kept in place as it grows or
// moves, until its program draws it again.

// The X pixel value of a colour in the current window's visual; false for
// a visual that is not TrueColor.
bool pixel_of(float r, float g, float b, unsigned long *pixel)
{
    Display *d = glXGetCurrentDisplay();
    const GLXDrawable w = glXGetCurrentDrawable();
    XWindowAttributes a;
    if (!d || !w || !XGetWindowAttributes(d, w, &a) || a.visual->c_class != TrueColor)
        return false;
    auto channel = [](float c, unsigned long mask) {
        if (!mask)
            return 0ul;
        int shift = 0;
        while (!((mask >> shift) & 1ul))
            ++shift;
        const unsigned long max = mask >> shift;
        const float level = std::clamp(c, 0.0f, 1.0f) * static_cast<float>(max);
        return (static_cast<unsigned long>(level + 0.5f) << shift) & mask;
    };
    *pixel = channel(r, a.visual->red_mask) | channel(g, a.visual->green_mask) |
             channel(b, a.visual->blue_mask);
    return true;
}

// What the X server shows in the current window where the program has not
// drawn: `colour`, and on a resize what was drawn is kept at the top left
// instead of being thrown away.
void set_undrawn_look(const glui::Color &colour)
{
    unsigned long pixel = 0;
    if (!pixel_of(colour.r, colour.g, colour.b, &pixel))
        return;
    XSetWindowAttributes set{};
    set.background_pixel = pixel;
    set.bit_gravity = NorthWestGravity;
    XChangeWindowAttributes(glXGetCurrentDisplay(), glXGetCurrentDrawable(),
                            CWBackPixel | CWBitGravity, &set);
}

// Moves and sizes an X window now, rather than at the end of the
// event-loop pass as freeglut does. X windows cannot be empty: a strip
// squeezed to nothing keeps one pixel, and the parent clips it.
void place_now(unsigned long x_window, const glui::Rect &r)
{
    Display *d = glXGetCurrentDisplay();
    if (d && x_window)
        XMoveResizeWindow(d, x_window, r.x, r.y, static_cast<unsigned>(std::max(1, r.w)),
                          static_cast<unsigned>(std::max(1, r.h)));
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
    // Set once the master is being destroyed: at process exit, after GLUT
    // has shut down (freeglut deinitialises from its own exit handler, or
    // before it calls exit when the window manager closes the window). From
    // then on the library makes no GLUT call, whatever its controls ask of
    // the host as they go.
    ~Impl() { closing = true; }
    bool closing = false;

    // The host over GLUT that every subwindow's controls use. Declared
    // before the subwindows, so it outlives them.
    std::unique_ptr<glui::Host> host;

    struct Sub {
        std::unique_ptr<GLUI> glui;
        int parent;
        int edge;
        glui::Rect rect;  // where it was last put, in the parent's pixels
        unsigned long x_window;
    };
    struct Parent {
        int window;
        int width = 0;  // the size from the last reshape the library saw
        int height = 0;
        bool size_known = false;
        bool dirty = true;
        void (*reshape)(int, int) = nullptr;
        float background[4] = {-1, -1, -1, -1};  // the clear colour last given to X
    };

    std::vector<Sub> subs;
    std::vector<Parent> parents;
    struct Popup {
        int window = 0;  // the one in use, or 0
        int parent = 0;
        int sub = 0;  // the subwindow whose control opened it
        glui::PopupClient *client = nullptr;
        glui::Size size;
        glui::Rect rect;                  // where it is, in the parent's pixels
        glui::x11::Handle top = 0;        // the top-level window it is shown over
        glui::x11::Handle focus = 0;      // where the keyboard focus was last seen
    } popup;
    // The pointer held for a pop-up's client. The grab is on the subwindow
    // of the control that opened it, which stays on screen when the pop-up
    // closes (a grab ends with its window): so every pointer event comes to
    // that subwindow's callbacks, in its pixels, and goes on to the client.
    struct Hold {
        glui::PopupClient *client = nullptr;
        int window = 0;  // GLUT id of the subwindow
        glui::x11::Handle xwindow = 0;
        bool granted = false;  // else asked for again by the watch
    } hold;
    glui::x11::Link x;
    bool watching = false;  // the watch's timer is set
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

    // Where a panel moves away, the parent shows its own clear colour until
    // it draws again.
    void follow_clear_colour(Parent &p)
    {
        glutSetWindow(p.window);
        float c[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
        if (std::equal(c, c + 4, p.background))
            return;
        std::copy(c, c + 4, p.background);
        set_undrawn_look(glui::Color{c[0], c[1], c[2]});
    }

    // Puts every subwindow of a parent on its edge for the parent's size.
    // The X windows move at once and together (see place_now), so a parent
    // drawn after this in the same pass sees its panels where they now are.
    void relayout(Parent &p)
    {
        p.dirty = false;
        int w, h;
        parent_size(p, &w, &h);
        glui::EdgeLayout layout = edges(p.window, w, h);
        int old = glutGetWindow();
        follow_clear_colour(p);
        std::vector<Sub *> moved;
        size_t i = 0;
        for (Sub &s : subs) {
            if (s.parent != p.window)
                continue;
            glui::Rect r = layout.windows[i++];
            if (r != s.rect) {
                s.rect = r;
                place_now(s.x_window, r);
                moved.push_back(&s);
            }
            s.glui->set_size(r.w, r.h);
        }
        // freeglut repeats the same moves at the end of the pass; told of
        // them, it keeps its idea of the windows in step.
        for (Sub *s : moved) {
            glutSetWindow(s->glui->get_glut_window_id());
            glutPositionWindow(s->rect.x, s->rect.y);
            glutReshapeWindow(std::max(1, s->rect.w), std::max(1, s->rect.h));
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
        s->glui->sync_live();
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
    // click does nothing else. (Once the pointer is held, clicks come to the
    // client instead, which closes itself.)
    bool close_popup_on_click()
    {
        if (!popup.client)
            return false;
        take_popup_away();
        return true;
    }

    // The library closes the pop-up for its client and lets go of the
    // pointer held for it, and tells it so.
    void take_popup_away()
    {
        glui::PopupClient *c = popup.client ? popup.client : hold.client;
        if (!c)
            return;
        hide_popup();
        if (hold.client && hold.client != c)
            hold.client->popup_closed();
        drop_hold();
        c->popup_closed();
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

    void take_hold(glui::PopupClient *client)
    {
        if (!client || client != popup.client)
            return;
        if (hold.client && hold.client != client) {
            glui::PopupClient *old = hold.client;
            drop_hold();
            old->popup_closed();
        }
        hold.client = client;
        hold.window = popup.sub;
        hold.xwindow = x.window_of(popup.sub);
        hold.granted = false;
        try_grab();
        start_watch();
    }

    // Under a window manager a click makes it hold the pointer for a
    // moment, so the first try may find the pointer taken.
    void try_grab()
    {
        if (hold.client && !hold.granted)
            hold.granted = x.grab_pointer(hold.xwindow) == glui::x11::Link::Grab::Held;
    }

    void drop_hold()
    {
        if (hold.granted)
            x.ungrab_pointer();
        hold = Hold{};
    }

    // A pointer event of a subwindow while the pointer is held for a
    // pop-up's client goes to the client, in the pop-up's pixels.
    bool to_holder(glui::Event e)
    {
        if (!hold.client || !hold.granted || glutGetWindow() != hold.window)
            return false;
        if (Sub *s = find_sub(hold.window)) {
            e.x += s->rect.x - popup.rect.x;
            e.y += s->rect.y - popup.rect.y;
        }
        hold.client->popup_event(e);
        return true;
    }

    // While a pop-up is open, or its hold is not granted yet, a timer looks
    // every few hundredths of a second: it asks for the hold again, and
    // closes the pop-up when the keyboard focus has gone to another
    // program's window (freeglut reports no focus changes).
    void start_watch()
    {
        if (watching || !(popup.client || (hold.client && !hold.granted)))
            return;
        watching = true;
        glutTimerFunc(40, watch, 0);
    }

    static void watch(int)
    {
        Impl &im = self();
        im.watching = false;
        im.try_grab();
        im.watch_focus();
        im.start_watch();
    }

    void watch_focus()
    {
        if (!popup.client || !popup.top)
            return;
        const glui::x11::Handle f = x.focus();
        if (f == popup.focus)
            return;
        popup.focus = f;
        if (f != glui::x11::Link::follows_pointer && !x.inside(f, popup.top))
            take_popup_away();
    }

    static int top_level(int window)
    {
        int old = glutGetWindow();
        for (;;) {
            glutSetWindow(window);
            int up = glutGet(GLUT_WINDOW_PARENT);
            if (up == 0)
                break;
            window = up;
        }
        if (old != 0)
            glutSetWindow(old);
        return window;
    }

    glui::Size show_popup(int window_id, const glui::Rect &anchor, glui::Size size,
                          glui::PopupClient *client)
    {
        Sub *s = find_sub(window_id);
        if (!s)
            return glui::Size{};
        if (popup.client && popup.client != client)
            take_popup_away();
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
        popup.sub = window_id;
        popup.rect = r;
        popup.size = glui::Size{r.w, r.h};
        popup.top = x.window_of(top_level(s->parent));
        popup.focus = x.focus();
        start_watch();
        return popup.size;
    }

    static void popup_display()
    {
        Impl &im = self();
        im.try_grab();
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
        Impl &im = self();
        glui::Event e = state == GLUT_DOWN ? glui::Event::press(x, y, button, modifiers())
                                           : glui::Event::release(x, y, button);
        e.mods = modifiers();
        if (im.to_holder(e))
            return;
        if (state == GLUT_DOWN && im.close_popup_on_click())
            return;
        dispatch(e);
    }

    static void motion(int x, int y)
    {
        if (self().to_holder(glui::Event::motion(x, y)))
            return;
        dispatch(glui::Event::motion(x, y));
    }

    // An event for the current subwindow; what its callbacks wrote in live
    // variables shows in every subwindow before the loop waits again.
    static void dispatch(const glui::Event &e)
    {
        const int window = glutGetWindow();
        if (GLUI *g = current()) {
            g->dispatch(e);
            GLUI_Master.sync_live_all();
            glutSetWindow(window);
        }
    }

    // Motion with no button held matters only to a pop-up holding the
    // pointer: it highlights the item under the pointer.
    static void passive_motion(int x, int y)
    {
        self().to_holder(glui::Event::motion(x, y));
    }

    static void keyboard(unsigned char key, int, int)
    {
        dispatch(glui::Event::key_press(key, modifiers()));
    }

    static void special(int key, int, int)
    {
        dispatch(glui::Event::special(key, modifiers()));
    }

    // A window was unmapped: minimised, moved to another desktop, or hidden
    // by the program. A button held over one of the library's windows is
    // then released where the library never hears of it, so every pointer
    // capture in the window, or in the subwindows of a parent that went,
    // ends now.
    static void window_status(int state)
    {
        if (state != GLUT_HIDDEN)
            return;
        Impl &im = self();
        const int window = glutGetWindow();
        for (size_t i = 0; i < im.subs.size(); ++i) {
            GLUI *g = im.subs[i].glui.get();
            const int id = g->get_glut_window_id();
            if (id != window && im.subs[i].parent != window)
                continue;
            glutSetWindow(id);
            g->dispatch(glui::Event::cancel());
        }
        // The pop-up goes with the window it is shown over (and the window
        // system has ended the grab of a subwindow taken off the screen).
        if ((im.popup.client || im.hold.client) &&
            (im.popup.parent == window || im.popup.sub == window))
            im.take_popup_away();
        glutSetWindow(window);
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
        GLUI_Master.sync_live_all();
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
    explicit GlutHost(GLUI_Master_Object::Impl &im) : im_(im) {}

    int current_window() override { return im_.closing ? 0 : glutGetWindow(); }
    void set_current_window(int window_id) override
    {
        if (window_id <= 0 || im_.closing || window_id == glutGetWindow())
            return;
        const GLXDrawable from = glXGetCurrentDrawable();
        glutSetWindow(window_id);
        WindowKeeper &keeper = im_.keeper;
        const bool had = keeper.made();
        keeper.hold(from, glXGetCurrentDrawable());
        if (!had && keeper.made())
            std::atexit(release_keeper_at_exit);
    }
    void post_redisplay(int window_id) override
    {
        if (window_id > 0 && !im_.closing)
            glutPostWindowRedisplay(window_id);
    }
    void want_idle(bool wanted) override
    {
        if (im_.closing)
            return;
        im_.idle_requests = std::max(0, im_.idle_requests + (wanted ? 1 : -1));
        im_.update_idle();
    }
    void layout_changed(int window_id) override
    {
        if (GLUI_Master_Object::Impl::Sub *s = im_.find_sub(window_id))
            im_.parent(s->parent).dirty = true;
    }
    Size open_popup(int window_id, const Rect &anchor, Size size, PopupClient *client) override
    {
        if (im_.closing)
            return Size{};
        return im_.show_popup(window_id, anchor, size, client);
    }
    void close_popup(PopupClient *client) override
    {
        if (im_.popup.client == client && !im_.closing)
            im_.hide_popup();
    }
    void hold_pointer(PopupClient *client) override
    {
        if (!im_.closing)
            im_.take_hold(client);
    }
    // Once GLUT has shut down its X connection is gone, and with it any
    // grab the library held: the server let go when the connection closed.
    void release_pointer(PopupClient *client) override
    {
        if (im_.hold.client != client)
            return;
        if (im_.closing)
            im_.hold = GLUI_Master_Object::Impl::Hold{};
        else
            im_.drop_hold();
    }
    void redraw_popup() override
    {
        if (im_.popup.window && !im_.closing)
            glutPostWindowRedisplay(im_.popup.window);
    }

private:
    GLUI_Master_Object::Impl &im_;
};

}  // namespace

Host &glut_host()
{
    return *GLUI_Master.impl().host;
}

}  // namespace glui

GLUI_Master_Object::GLUI_Master_Object() : impl_(std::make_unique<Impl>())
{
    impl_->host = std::make_unique<glui::GlutHost>(*impl_);
}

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
    set_undrawn_look(glui::look::ground);
    const unsigned long x_window = glXGetCurrentDrawable();
    glutDisplayFunc(Impl::display);
    glutReshapeFunc(Impl::sub_reshape);
    glutMouseFunc(Impl::mouse);
    glutMotionFunc(Impl::motion);
    glutPassiveMotionFunc(Impl::passive_motion);
    glutKeyboardFunc(Impl::keyboard);
    glutSpecialFunc(Impl::special);
    glutWindowStatusFunc(Impl::window_status);
    // freeglut reports a top-level window's unmapping to that window alone,
    // not to the subwindows it takes off the screen with it.
    glutSetWindow(parent_window);
    glutWindowStatusFunc(Impl::window_status);

    impl_->subs.push_back(Impl::Sub{
        std::make_unique<GLUI>(*impl_->host, glui::font_metrics(), window), parent_window,
        edge, at, x_window});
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

void GLUI_Master_Object::sync_live_all()
{
    for (GLUI *g : subwindows())
        g->sync_live();
}

glui::Rect GLUI_Master_Object::subwindow_rect(const GLUI *glui) const
{
    for (const Impl::Sub &s : impl_->subs)
        if (s.glui.get() == glui)
            return s.rect;
    return glui::Rect{};
}
