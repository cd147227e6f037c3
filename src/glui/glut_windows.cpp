// The window system under the master: GLUT, and Xlib where GLUT has no call
// for what is needed or does it too late; the GLUT callbacks of the
// library's windows, which hand what GLUT reports to the master; and the
// master object itself.
#include "glui_internal.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "event.h"
#include "look.h"
#include "master.h"
#include "metrics.h"
#include "selections.h"
#include "windows.h"
#include "x11.h"

// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <GL/glx.h>

GLUI_Master_Object GLUI_Master;

namespace {

// At exit freeglut destroys every window with its context, so a context
// the library's windows share (below) is destroyed once per window. Mesa
// forgets a destroyed context at once unless it is current, and only then
// lets a second destroy pass unseen: once freeglut has made another
// window's context current (a program with two main windows, each with
// panels, or a top-level panel window sharing the first one's), the next
// destroy of the forgotten context is a GLXBadContext error, whose default
// handler ends the program with status 1 instead of the status it asked
// for. So from the start of the exit on, that one error is dropped; every
// other error goes to the handler the program had.
namespace teardown {

int (*earlier)(Display *, XErrorEvent *) = nullptr;
int glx_opcode = 0;
int glx_errors = 0;
constexpr int destroy_context = 4;  // X_GLXDestroyContext
constexpr int bad_context = 0;      // GLXBadContext, from the extension's first error

int handler(Display *d, XErrorEvent *e)
{
    if (e->request_code == glx_opcode && e->minor_code == destroy_context &&
        e->error_code == glx_errors + bad_context)
        return 0;
    return earlier ? earlier(d, e) : 0;
}

void at_exit()
{
    if (GLUI_Internal::x11::in_error_handler())
        return;  // ending from an X error: see WindowKeeper::release
    Display *d = glXGetCurrentDisplay();
    if (!d || !glutGet(GLUT_INIT_STATE))
        return;  // GLUT has closed the display: nothing more is destroyed
    int first_event = 0;
    if (!XQueryExtension(d, "GLX", &glx_opcode, &first_event, &glx_errors))
        return;
    earlier = XSetErrorHandler(handler);
}

// Once, with the first window the library makes: after glutInit, whose own
// exit handler (which destroys the windows) must run after this one.
void arm()
{
    static bool armed = false;
    if (!armed) {
        armed = true;
        std::atexit(at_exit);
        GLUI_Internal::x11::watch_fatal_errors();
    }
}

}  // namespace teardown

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
    teardown::arm();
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
void set_undrawn_look(const GLUI_Internal::Color &colour)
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
void place_now(unsigned long x_window, const GLUI_Internal::Rect &r)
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
//
// It is wanted from the first drag over one of the library's windows on:
// a drag's every motion may call back, while a click or a key switches a
// few times in all. A program whose controls are only clicked and typed
// into never pays for the context (about 2 MiB of Mesa's) nor for the
// second window's buffers it would keep.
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
        if (!wanted_ || from == None || to == None || from == to || unavailable_)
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

    // The windows `resized` have just changed size. Mesa reads a window's
    // size when a context is first made current on it after its last swap
    // (or when it makes the window's buffers), and keeps it until the next
    // swap; a window kept here keeps its buffers, so a panel made current
    // before the resize (by its own click, say) would draw its next frame
    // into buffers of its old size, its picture shifted and cut. So the
    // keeper lets go of them and rests on the current window, which the
    // caller does not resize: once no context has a resized window current,
    // Mesa drops its buffers and makes them again, at the new size, when the
    // window is next made current.
    void let_go(const std::vector<GLXDrawable> &resized)
    {
        auto in = [&resized](GLXDrawable w) {
            return std::find(resized.begin(), resized.end(), w) != resized.end();
        };
        if (!context_ || (!in(draw_) && !in(read_)))
            return;
        Display *display = glXGetCurrentDisplay();
        GLXContext current = glXGetCurrentContext();
        const GLXDrawable here = glXGetCurrentDrawable();
        draw_ = read_ = None;
        if (!display || !current || here == None || in(here))
            return;
        if (glXMakeContextCurrent(display, here, here, context_))
            draw_ = read_ = here;
        glXMakeContextCurrent(display, here, here, current);
    }

    bool made() const { return context_ != nullptr; }

    // From now on, keep the windows switched between (a drag has begun).
    void want() { wanted_ = true; }

    // Destroys the context, unless GLUT has closed the display already (it
    // does at exit, from a handler glutInit registers) or the process is
    // ending from inside an X error handler: the failed request may be a
    // GLX one, holding the driver's lock that the destroy would wait on for
    // ever.
    void release()
    {
        if (context_ && glutGet(GLUT_INIT_STATE) && !GLUI_Internal::x11::in_error_handler())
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
    bool wanted_ = false;
    bool unavailable_ = false;
};

}  // namespace

namespace GLUI_Internal {
namespace {

GLUI_Internal::Modifiers modifiers()
{
    const int m = glutGetModifiers();
    return GLUI_Internal::Modifiers{(m & GLUT_ACTIVE_SHIFT) != 0, (m & GLUT_ACTIVE_CTRL) != 0,
                           (m & GLUT_ACTIVE_ALT) != 0};
}

// --- The GLUT callbacks of the library's windows --------------------------

void keeper_wanted();

struct Callbacks {
    static Master &master() { return the_master(); }

    static void display()
    {
        const int window = glutGetWindow();
        GLUI *g = master().prepare_draw(window);
        if (!g)
            return;
        glutSetWindow(window);
        const GLUI_Internal::Size size = g->size();
        GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), size.w, size.h);
        g->draw(painter);
        glutSwapBuffers();
    }

    // Draws again at the new size; the Painter sets the viewport. (A window
    // with no reshape handler gets freeglut's, which sets the viewport of
    // the context it shares with the application.)
    static void window_reshape(int w, int h)
    {
        master().panel_reshaped(glutGetWindow(), w, h);
        glutPostRedisplay();
    }

    static void mouse(int button, int state, int x, int y)
    {
        const int window = glutGetWindow();
        GLUI_Internal::Event e = state == GLUT_DOWN
                                     ? GLUI_Internal::Event::press(x, y, button, modifiers())
                                     : GLUI_Internal::Event::release(x, y, button);
        e.mods = modifiers();
        master().pointer_event(window, e);
        glutSetWindow(window);
    }

    static void motion(int x, int y)
    {
        keeper_wanted();
        const int window = glutGetWindow();
        master().pointer_event(window, GLUI_Internal::Event::motion(x, y));
        glutSetWindow(window);
    }

    static void passive_motion(int x, int y)
    {
        master().passive_motion(glutGetWindow(), GLUI_Internal::Event::motion(x, y));
    }

    static void key(const GLUI_Internal::Event &e)
    {
        const int window = glutGetWindow();
        master().dispatch(window, e);
        glutSetWindow(window);
    }
    static void keyboard(unsigned char k, int, int)
    {
        key(GLUI_Internal::Event::key_press(k, modifiers()));
    }
    static void special(int k, int, int) { key(GLUI_Internal::Event::special(k, modifiers())); }

    // A window was unmapped (minimised, moved to another desktop, or hidden
    // by the program), or its visibility changed.
    static void window_status(int state) { master().window_status(glutGetWindow(), state); }

    // The program's windows whose input callbacks it gave the master.
    static void program_key(GLUI_Internal::Event e, int x, int y)
    {
        e.x = x;
        e.y = y;
        master().window_key(glutGetWindow(), e);
    }
    static void program_keyboard(unsigned char k, int x, int y)
    {
        program_key(GLUI_Internal::Event::key_press(k, modifiers()), x, y);
    }
    static void program_special(int k, int x, int y)
    {
        program_key(GLUI_Internal::Event::special(k, modifiers()), x, y);
    }
    static void program_mouse(int button, int state, int x, int y)
    {
        master().window_mouse(glutGetWindow(), button, state, x, y);
    }
    static void program_timer(int id) { master().timer_fired(id); }

    static void entry(int) { master().pointer_crossed(glutGetWindow()); }

    static void parent_reshape(int w, int h) { master().parent_reshaped(glutGetWindow(), w, h); }
    // A top-level window's configure event said where it is (freeglut calls
    // this only for top-level windows, in order with the pointer's events).
    static void position(int x, int y) { master().top_level_moved(glutGetWindow(), x, y); }

    static void idle() { master().idle(); }

    static void popup_display()
    {
        PopupPool &pool = master().popups();
        pool.try_grab();
        GLUI_Internal::Painter painter(GLUI_Internal::font_metrics(), pool.size().w, pool.size().h);
        if (pool.client())
            pool.client()->popup_draw(painter);
        glutSwapBuffers();
    }

    static void popup_event(const GLUI_Internal::Event &e)
    {
        if (GLUI_Internal::PopupClient *c = master().popups().client())
            c->popup_event(e);
    }
    static void popup_mouse(int button, int state, int x, int y)
    {
        popup_event(state == GLUT_DOWN ? GLUI_Internal::Event::press(x, y, button, modifiers())
                                       : GLUI_Internal::Event::release(x, y, button));
    }
    static void popup_motion(int x, int y) { popup_event(GLUI_Internal::Event::motion(x, y)); }
    static void popup_keyboard(unsigned char k, int, int)
    {
        popup_event(GLUI_Internal::Event::key_press(k, modifiers()));
    }
    static void popup_special(int k, int, int)
    {
        popup_event(GLUI_Internal::Event::special(k, modifiers()));
    }

    static void watch(int) { master().watch(); }
    static void place_new_subwindows(int) { master().place_new_subwindows(); }

    // The window manager asked to close a control window (see
    // x11::Link::keep_close_requests): called from inside Xlib, it only
    // sets a timer; the window is hidden from the event loop.
    static void close_arrived() { glutTimerFunc(0, closes, 0); }
    static void closes(int);

    // The callbacks of a panel window, subwindow or top-level, in the
    // current window.
    static void install_panel()
    {
        glutDisplayFunc(display);
        glutReshapeFunc(window_reshape);
        glutMouseFunc(mouse);
        glutMotionFunc(motion);
        glutPassiveMotionFunc(passive_motion);
        glutKeyboardFunc(keyboard);
        glutSpecialFunc(special);
        glutWindowStatusFunc(window_status);
        glutEntryFunc(entry);
    }
};

// Registered when the keeper makes its context, after glutInit, so that at
// exit it runs before GLUT's own handler closes the display.
void release_keeper_at_exit();

class GlutWindows : public WindowSystem {
public:
    int current_window() override { return glutGetWindow(); }
    void set_current_window(int window_id) override
    {
        if (window_id <= 0 || window_id == glutGetWindow())
            return;
        const GLXDrawable from = glXGetCurrentDrawable();
        glutSetWindow(window_id);
        const bool had = keeper.made();
        keeper.hold(from, glXGetCurrentDrawable());
        if (!had && keeper.made())
            std::atexit(release_keeper_at_exit);
    }
    void post_redisplay(int window_id) override { glutPostWindowRedisplay(window_id); }
    void set_idle(bool installed) override { glutIdleFunc(installed ? Callbacks::idle : nullptr); }
    bool offer_selection(Selection which, std::string_view utf8) override
    {
        return selections.offer(which, utf8);
    }
    void request_selection(Selection which, std::size_t room, PasteDone done) override
    {
        selections.request(which, room, std::move(done));
    }

    Size window_size(int window) override
    {
        const int old = glutGetWindow();
        if (old != window)
            glutSetWindow(window);
        const Size s{glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
        if (old != window && old != 0)
            glutSetWindow(old);
        return s;
    }

    Rect screen_rect(int window) override
    {
        const Size s = window_size(window);
        Rect r{0, 0, s.w, s.h};
        x_.root_origin(x_.window_of(window), &r.x, &r.y);
        return r;
    }
    Size screen_size() override
    {
        return Size{glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)};
    }

    int make_subwindow(int parent, const Rect &r) override
    {
        if (const int spare = take_spare(parent)) {
            place_now(x_window_of(spare), r);
            in_window(spare, [r] {
                glutPositionWindow(r.x, r.y);
                glutReshapeWindow(std::max(1, r.w), std::max(1, r.h));
                glutShowWindow();
                glutPostRedisplay();
            });
            return spare;
        }
        const int old = glutGetWindow();
        const int window = create_sharing_subwindow(parent, r.x, r.y, r.w, r.h);
        set_undrawn_look(GLUI_Internal::look::ground);
        x_windows_.push_back(XWindow{window, glXGetCurrentDrawable()});
        Callbacks::install_panel();
        // freeglut reports a top-level window's unmapping to that window
        // alone, not to the subwindows it takes off the screen with it;
        // nor does it tell a subwindow that its top-level window moved.
        glutSetWindow(parent);
        glutWindowStatusFunc(Callbacks::window_status);
        glutPositionFunc(Callbacks::position);
        if (old != 0)
            glutSetWindow(old);
        return window;
    }

    // Shares the current window's GL context, as the subwindows do (see
    // create_sharing_subwindow), so that a control's callback switching to
    // the graphics window costs no new context and the window keeper serves
    // it too. With no window current it makes a context of its own.
    int make_toplevel(const char *title, int x, int y, Size size) override
    {
        if (const int spare = take_spare(0)) {
            in_window(spare, [&] {
                glutSetWindowTitle(title);
                if (x >= 0 && y >= 0)
                    glutPositionWindow(x, y);
                glutReshapeWindow(std::max(1, size.w), std::max(1, size.h));
                glutShowWindow();
                glutPostRedisplay();
            });
            return spare;
        }
        teardown::arm();
        const int old = glutGetWindow();
        const int init_x = glutGet(GLUT_INIT_WINDOW_X), init_y = glutGet(GLUT_INIT_WINDOW_Y);
        const int init_w = glutGet(GLUT_INIT_WINDOW_WIDTH), init_h = glutGet(GLUT_INIT_WINDOW_HEIGHT);
        const int option = glutGet(GLUT_RENDERING_CONTEXT);
        glutSetOption(GLUT_RENDERING_CONTEXT, GLUT_USE_CURRENT_CONTEXT);
        glutInitWindowPosition(x, y);
        glutInitWindowSize(std::max(1, size.w), std::max(1, size.h));
        const int window = glutCreateWindow(title);
        glutSetOption(GLUT_RENDERING_CONTEXT, option);
        glutInitWindowPosition(init_x, init_y);
        glutInitWindowSize(init_w, init_h);
        set_undrawn_look(GLUI_Internal::look::ground);
        x_windows_.push_back(XWindow{window, glXGetCurrentDrawable()});
        Callbacks::install_panel();
        // Closing a control window hides it: only the program's own windows
        // end the program when closed (freeglut's way with them is kept).
        x_.keep_close_requests(x_.window_of(window), Callbacks::close_arrived);
        glutPositionFunc(Callbacks::position);
        if (old != 0)
            glutSetWindow(old);
        return window;
    }

    // The GLUT windows whose close the window manager asked for since the
    // last call.
    std::vector<int> close_requests()
    {
        std::vector<int> out;
        for (x11::Handle h : x_.take_close_requests())
            for (const XWindow &w : x_windows_)
                if (w.x_window == h)
                    out.push_back(w.window);
        return out;
    }
    x11::Link &link() { return x_; }

    // Where a panel moves away, the parent shows its own clear colour until
    // it draws again; the panels move at once (see place_now), and freeglut,
    // which repeats the same moves at the end of the pass, is told of them
    // so that it keeps its idea of the windows in step.
    void place_subwindows(int parent, const std::vector<Placement> &moved) override
    {
        const int old = glutGetWindow();
        follow_clear_colour(parent);
        std::vector<GLXDrawable> resized;
        for (const Placement &m : moved) {
            place_now(x_window_of(m.window), m.rect);
            resized.push_back(x_window_of(m.window));
        }
        // Each moved panel draws its next frame at its new size (see
        // WindowKeeper::let_go); the parent is current here.
        keeper.let_go(resized);
        for (const Placement &m : moved) {
            glutSetWindow(m.window);
            glutPositionWindow(m.rect.x, m.rect.y);
            glutReshapeWindow(std::max(1, m.rect.w), std::max(1, m.rect.h));
        }
        if (old != 0)
            glutSetWindow(old);
    }

    void resize_window(int window, Size size) override
    {
        in_window(window, [size] { glutReshapeWindow(std::max(1, size.w), std::max(1, size.h)); });
    }
    void show_window(int window) override { in_window(window, [] { glutShowWindow(); }); }
    void hide_window(int window) override { in_window(window, [] { glutHideWindow(); }); }

    // A closed panel's window is hidden and kept, for the next panel made in
    // the same parent (or the next top-level one), rather than destroyed:
    // it draws with the parent's GL context (see create_sharing_subwindow),
    // and the window keeper may hold it.
    void destroy_window(int window) override
    {
        const int old = glutGetWindow();
        glutSetWindow(window);
        const int parent = glutGet(GLUT_WINDOW_PARENT);
        glutHideWindow();
        if (old != 0 && old != window)
            glutSetWindow(old);
        spares_.push_back(Spare{window, parent});
    }

    int make_popup_window(int parent, const Rect &r) override
    {
        const int old = glutGetWindow();
        const int window = create_sharing_subwindow(parent, r.x, r.y, r.w, r.h);
        glutDisplayFunc(Callbacks::popup_display);
        // Without a reshape callback of its own, GLUT's default one sets the
        // viewport to the pop-up's size in the shared context, and the
        // parent then draws its scene into that corner.
        glutReshapeFunc(Callbacks::window_reshape);
        glutMouseFunc(Callbacks::popup_mouse);
        glutMotionFunc(Callbacks::popup_motion);
        glutPassiveMotionFunc(Callbacks::popup_motion);
        glutKeyboardFunc(Callbacks::popup_keyboard);
        glutSpecialFunc(Callbacks::popup_special);
        glutPopWindow();
        glutPostRedisplay();
        if (old != 0)
            glutSetWindow(old);
        return window;
    }

    // A pop-up opens again elsewhere and mostly at another size; the window
    // keeper may still hold it from its last opening, and it would draw its
    // first frame into buffers of its old size (see WindowKeeper::let_go):
    // a list opening shorter than last time showed its rows off the window,
    // a blank box until its next frame. So X resizes it at once,
    // and the keeper lets go of it; the current window is the subwindow
    // whose control opens it.
    void show_popup_window(int window, const Rect &r) override
    {
        const x11::Handle x = x_.window_of(window);
        place_now(x, r);
        keeper.let_go({static_cast<GLXDrawable>(x)});
        in_window(window, [r] {
            glutPositionWindow(r.x, r.y);
            glutReshapeWindow(r.w, r.h);
            glutShowWindow();
            glutPopWindow();
            glutPostRedisplay();
        });
    }

    int top_level(int window) override
    {
        const int old = glutGetWindow();
        for (;;) {
            glutSetWindow(window);
            const int up = glutGet(GLUT_WINDOW_PARENT);
            if (up == 0)
                break;
            window = up;
        }
        if (old != 0)
            glutSetWindow(old);
        return window;
    }
    x11::Handle x_window(int window) override { return x_.window_of(window); }
    bool grab_pointer(x11::Handle window) override
    {
        return x_.grab_pointer(window) == x11::Link::Grab::Held;
    }
    void ungrab_pointer() override { x_.ungrab_pointer(); }
    x11::Handle focus() override { return x_.focus(); }
    bool inside(x11::Handle w, x11::Handle top) override { return x_.inside(w, top); }
    x11::Handle pointer_window() override { return x_.pointer_window(); }
    bool buttons_down() override { return x_.buttons_down(); }
    void give_focus(x11::Handle top) override { x_.give_focus(top); }
    void start_watch_timer() override { glutTimerFunc(40, Callbacks::watch, 0); }
    // freeglut runs the timers that are due after it reads the pass's
    // events and before it reshapes and draws any window.
    void start_layout_timer() override { glutTimerFunc(0, Callbacks::place_new_subwindows, 0); }
    bool screen_place(int window, int x, int y, ScreenPoint *at) override
    {
        return x_.screen_place(x_.window_of(window), x, y, &at->x, &at->y);
    }

    WindowKeeper keeper;
    // The X selections: a connection of their own, opened on first use.
    GlutSelectionHost selection_host;
    Selections selections{selection_host};

private:
    template <class F>
    void in_window(int window, F f)
    {
        const int old = glutGetWindow();
        glutSetWindow(window);
        f();
        if (old != 0)
            glutSetWindow(old);
    }

    void follow_clear_colour(int parent)
    {
        glutSetWindow(parent);
        float c[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, c);
        Background &b = background(parent);
        if (std::equal(c, c + 4, b.colour))
            return;
        std::copy(c, c + 4, b.colour);
        set_undrawn_look(GLUI_Internal::Color{c[0], c[1], c[2]});
    }

    struct XWindow {
        int window;
        unsigned long x_window;
    };
    unsigned long x_window_of(int window) const
    {
        for (const XWindow &w : x_windows_)
            if (w.window == window)
                return w.x_window;
        return 0;
    }
    struct Background {
        int window;
        float colour[4] = {-1, -1, -1, -1};  // the clear colour last given to X
    };
    Background &background(int window)
    {
        for (Background &b : backgrounds_)
            if (b.window == window)
                return b;
        backgrounds_.push_back(Background{window});
        return backgrounds_.back();
    }

    struct Spare {
        int window;
        int parent;  // 0: a top-level window
    };
    int take_spare(int parent)
    {
        for (auto it = spares_.begin(); it != spares_.end(); ++it)
            if (it->parent == parent) {
                const int window = it->window;
                spares_.erase(it);
                return window;
            }
        return 0;
    }

    std::vector<XWindow> x_windows_;  // the panel windows' own, kept from their making
    std::vector<Background> backgrounds_;
    std::vector<Spare> spares_;  // closed panels' windows, hidden
    x11::Link x_;
};

}  // namespace
}  // namespace GLUI_Internal

// The window system first, so that it outlives the master and its panels.
struct GLUI_Master_Object::Impl {
    GLUI_Internal::GlutWindows windows;
    GLUI_Internal::Master master{windows, GLUI_Internal::font_metrics()};
};

namespace GLUI_Internal {

Master &the_master()
{
    return GLUI_Master.impl_->master;
}

Selections &the_selections()
{
    return static_cast<GlutWindows &>(the_master().windows()).selections;
}

namespace {
GlutWindows &glut_windows()
{
    return static_cast<GlutWindows &>(the_master().windows());
}

void keeper_wanted()
{
    glut_windows().keeper.want();
}

void release_keeper_at_exit()
{
    glut_windows().keeper.release();
}

void Callbacks::closes(int)
{
    for (int window : glut_windows().close_requests())
        master().window_closed(window);
}
}  // namespace

x11::Link &x11::the_link()
{
    return glut_windows().link();
}

}  // namespace GLUI_Internal

GLUI_Master_Object::GLUI_Master_Object() : impl_(std::make_unique<Impl>()) {}

GLUI_Master_Object::~GLUI_Master_Object() = default;

GLUI *GLUI_Master_Object::create_glui_subwindow(int parent_window, long flags)
{
    return impl_->master.create_subwindow(parent_window, flags);
}

GLUI *GLUI_Master_Object::create_glui(const char *name, long, int x, int y)
{
    return impl_->master.create_toplevel(name, x, y);
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)())
{
    impl_->master.set_idle(f);
}

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int, int))
{
    impl_->master.set_reshape(glutGetWindow(), f);
    glutReshapeFunc(GLUI_Internal::Callbacks::parent_reshape);
}

void GLUI_Master_Object::get_viewport_area(int *x, int *y, int *w, int *h)
{
    const GLUI_Internal::Rect free = impl_->master.viewport_area(glutGetWindow());
    *x = free.x;
    *y = free.y;
    *w = free.w;
    *h = free.h;
}

void GLUI_Master_Object::auto_set_viewport()
{
    int x = 0, y = 0, w = 0, h = 0;
    get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
}

void GLUI_Master_Object::reshape()
{
    impl_->master.reshape_window(glutGetWindow());
}

void GLUI_Master_Object::set_glutDisplayFunc(void (*f)())
{
    glutDisplayFunc(f);
}

void GLUI_Master_Object::set_glutKeyboardFunc(void (*f)(unsigned char, int, int))
{
    impl_->master.set_keyboard(glutGetWindow(), f);
    glutKeyboardFunc(GLUI_Internal::Callbacks::program_keyboard);
}

void GLUI_Master_Object::set_glutSpecialFunc(void (*f)(int, int, int))
{
    impl_->master.set_special(glutGetWindow(), f);
    glutSpecialFunc(GLUI_Internal::Callbacks::program_special);
}

void GLUI_Master_Object::set_glutMouseFunc(void (*f)(int, int, int, int))
{
    impl_->master.set_mouse(glutGetWindow(), f);
    glutMouseFunc(GLUI_Internal::Callbacks::program_mouse);
}

void GLUI_Master_Object::set_glutMotionFunc(void (*f)(int, int))
{
    glutMotionFunc(f);
}

void GLUI_Master_Object::set_glutPassiveMotionFunc(void (*f)(int, int))
{
    glutPassiveMotionFunc(f);
}

void GLUI_Master_Object::set_glutEntryFunc(void (*f)(int))
{
    glutEntryFunc(f);
}

// freeglut makes a visibility callback out of the window-status one, which
// the library keeps for itself: it calls the program's from its own.
void GLUI_Master_Object::set_glutVisibilityFunc(void (*f)(int))
{
    impl_->master.set_visibility(glutGetWindow(), f);
    glutWindowStatusFunc(GLUI_Internal::Callbacks::window_status);
}

void GLUI_Master_Object::set_glutTimerFunc(unsigned int millis, void (*f)(int), int value)
{
    glutTimerFunc(millis, GLUI_Internal::Callbacks::program_timer,
                  impl_->master.add_timer(f, value));
}

void GLUI_Master_Object::close_all()
{
    impl_->master.close_all();
}

GLUI *GLUI_Master_Object::find_glui_by_window_id(int window_id)
{
    return impl_->master.panel_of(window_id);
}

bool GLUI_Master_Object::pointer_carried_into_viewport_area()
{
    return impl_->master.take_pointer_carried_in(glutGetWindow());
}

std::vector<GLUI *> GLUI_Master_Object::subwindows() const
{
    return impl_->master.panels();
}

void GLUI_Master_Object::sync_live_all()
{
    impl_->master.sync_live_all();
}

GLUI_Internal::Rect GLUI_Master_Object::subwindow_rect(const GLUI *glui) const
{
    return impl_->master.panel_rect(glui);
}
