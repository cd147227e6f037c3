// The master's own logic, behind GLUI_Master: the registry of panel
// windows, the layout of subwindows on their parent's edges, the fitting
// of top-level panel windows to their content, and the pop-up pool. It is
// the Host of every panel it makes, and reaches the window system only
// through the WindowSystem seam, so all of it runs without a display.
#pragma once

#include "glui_internal.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "event.h"
#include "host.h"
#include "popups.h"
#include "windows.h"

namespace GLUI_Internal {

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
    // Off the screen at once, its edge given back as for a hidden one; the
    // panel itself is destroyed as soon as no report of the window system
    // is being handled (at once when the program closes it from outside
    // the library's callbacks).
    void close_panel(int window_id) override;
    Size open_popup(int window_id, const Rect &anchor, Size size, PopupClient *client) override;
    void close_popup(PopupClient *client) override;
    void redraw_popup() override;
    void hold_pointer(PopupClient *client) override;
    void release_pointer(PopupClient *client) override;
    // The window system's selections. A paste whose answer does not come
    // within the call holds the input that follows until it ends (see
    // Input during a paste, below).
    bool offer_selection(Selection which, std::string_view utf8) override;
    void request_selection(Selection which, std::size_t room, PasteDone done) override;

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
    // The panel of this window, or null (closed ones are none).
    GLUI *panel_of(int window);
    void close_all();
    // GLUI_Master.reshape(): the subwindows of `window` (or of the parent
    // of the panel subwindow `window`) go on their edges for the size the
    // window system gives now.
    void reshape_window(int window);

    // The program's own callbacks of one of its windows, called by the
    // reports below.
    using KeyboardFunc = void (*)(unsigned char, int, int);
    using SpecialFunc = void (*)(int, int, int);
    using MouseFunc = void (*)(int, int, int, int);
    using StateFunc = void (*)(int);
    void set_keyboard(int window, KeyboardFunc f) { parent(window).keyboard = f; }
    void set_special(int window, SpecialFunc f) { parent(window).special = f; }
    void set_mouse(int window, MouseFunc f) { parent(window).mouse = f; }
    void set_visibility(int window, StateFunc f) { parent(window).visibility = f; }
    // A timer of the program's; returns the id its report gives back.
    int add_timer(void (*f)(int), int value);
    // Whether a press in one of the window's subwindows has carried the
    // pointer over the window's drawing area since the last call.
    bool take_pointer_carried_in(int window);

    // --- Input during a paste
    //
    // A field's paste from another program is answered later, through the
    // event loop; the user's input after Ctrl+V (or a middle click) is
    // meant for the text with the paste in it. So while such a paste is on
    // its way the input that follows is held, in order, and handed on when
    // the paste ends (its answer, an empty one, or the selections' time
    // limit, selection::paste_limit at most), as if it had come then; a
    // paste answered within the call (this program's own selection) holds
    // nothing, and with no paste on its way nothing is held.
    //
    //   input                                          while a paste is on its way
    //   presses, releases, motions and keys in any     held
    //   panel window, and the moves of a top-level
    //   window (in order with them)
    //   a key in a program's window that a field has   held; routed when handed on (to the
    //   the keyboard of                                field, or to the program if the held
    //                                                  input took the keyboard from it)
    //   a click in a program's window whose typing a   the program's callback at once; the
    //   field has                                      end of the typing (the commit) held
    //   the program's other keys and clicks            at once: the program's own
    //   pop-up lists' own windows                      at once (a list opens only by a
    //                                                  click, which is held)
    //
    // Every panel window's input waits, not only that of the field's: a
    // control elsewhere may read the field or take its keyboard, and the
    // user's order holds across them. Handed on, the input of a panel
    // window that is closed or hidden by then goes nowhere, as does the
    // pointer's input of a window that the window system took off the
    // screen while it was held (window_hidden).
    // Input handed on may paste again: what follows it waits in turn.

    // --- What the window system reports (the GLUT callbacks)
    // The panel of `window`, laid out and up to date, ready to draw; null
    // if it is not one.
    GLUI *prepare_draw(int window);
    // A pointer event of the panel window `window`: to the pop-up holding
    // the pointer, else closing an open pop-up (a press), else to the panel.
    void pointer_event(int window, const Event &e);
    // Motion with no button held: only a pop-up holding the pointer cares.
    void passive_motion(int window, const Event &e);
    // A key typed over the panel window `window`, for its panel.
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
    // A panel window took a new size: a top-level one cut short by the
    // screen lays its controls out for it (see fit).
    void panel_reshaped(int window, int w, int h);
    // A top-level window (a parent of subwindows, or a top-level panel
    // window) was reported at (x, y) on the screen (see
    // WindowSystem::screen_place). A move under the still pointer is no
    // travel: a panel in it whose control holds the pointer hears of it as
    // of a move within its parent (GLUI::moved_by).
    void top_level_moved(int window, int x, int y);
    // `window` was unmapped: the captures in it and in its subwindows end,
    // and a pop-up over it or opened from it closes.
    void window_hidden(int window);
    // The window manager asked to close `window` (its close button): a
    // top-level panel window is hidden as by its GLUI's hide(), and the
    // program can show() it again; the program goes on.
    void window_closed(int window);
    // A key (Key or Special, at e.x, e.y) in one of the program's windows
    // whose keyboard callbacks the master holds: to the field of a panel
    // serving the window that has the keyboard (see typing_panel), else to
    // the program's callback.
    //
    //   the field last clicked or tabbed into in a panel    key goes to
    //   serving this window, still with the focus           the field
    //   a panel's other control, or none, has the focus     the program
    //   the field's panel hidden or closed                  the program
    //   a click since in the drawing area or another panel  the program
    void window_key(int window, const Event &e);
    // A mouse button in one of the program's windows: a press first ends
    // the typing in a field that has the keyboard (it commits, and may call
    // back), then the program's callback runs.
    void window_mouse(int window, int button, int state, int x, int y);
    // The window-status report of a window: unmapped (GLUT_HIDDEN), the
    // captures in it end (window_hidden); then the program's visibility
    // callback, if it gave one, hears GLUT_VISIBLE or GLUT_NOT_VISIBLE.
    void window_status(int window, int state);
    // A timer the program set through the master: its callback, then every
    // control follows its live variable.
    void timer_fired(int id);
    void idle();
    void watch() { popups_.watch(); }
    // Before anything draws after a subwindow was made (see
    // create_subwindow): the subwindows of its parent go on their edges
    // for their content and the parent's size now.
    void place_new_subwindows();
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
        bool closed = false;  // waiting to be destroyed; seen by nothing
        // A top-level window: cut short by the screen (see fit), the size
        // the window system last reported for it, and the content's size
        // it was last fitted to.
        bool cut_short = false;
        Size reported{};
        Size fitted{};
    };
    // One of the program's windows: the parent of subwindows, or one whose
    // callbacks the program gave the master.
    struct Parent {
        int window;
        int width = 0;  // the size from the last reshape the master saw
        int height = 0;
        bool size_known = false;
        bool dirty = true;
        // The drawing area the last layout left, in the window's pixels: a
        // layout that changes it calls the program's reshape callback.
        Rect area{};
        bool pointer_carried_in = false;  // see take_pointer_carried_in
        void (*reshape)(int, int) = nullptr;
        KeyboardFunc keyboard = nullptr;
        SpecialFunc special = nullptr;
        MouseFunc mouse = nullptr;
        StateFunc visibility = nullptr;
    };
    struct Timer {
        int id;
        void (*f)(int);
        int value;
    };
    // Held while the master handles a report of the window system or a
    // call of the program: closed panels are destroyed when the outermost
    // one ends, so that no control is destroyed while its own code runs.
    class Entry {
    public:
        explicit Entry(Master &m) : m_(m) { ++m_.depth_; }
        ~Entry()
        {
            if (--m_.depth_ == 0)
                m_.reap();
        }
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

    private:
        Master &m_;
    };

    Panel *find(int window);
    const Panel *find(const GLUI *g) const;
    Parent *find_parent(int window);
    Parent &parent(int window);
    // The panel whose focused field takes the keys typed in `window`.
    Panel *typing_panel(int window);
    // After input to the panel of `window`: it has the keyboard if its
    // focus is now a field.
    void note_typing(int window);
    void reap();
    // Input during a paste (above).
    struct Held {
        enum class To { pointer, passive, key, moved, program_key, program_click };
        To to;
        int window;
        Event e;
    };
    // Whether `e` waits for a paste on its way (then it is kept).
    bool hold(Held::To to, int window, const Event &e);
    void paste_ended(std::uint64_t paste);
    void hand_on_held();
    void hand_on(const Held &h);
    // The key or pointer event of a panel window, passed to its panel.
    void to_panel(int window, const Event &e);
    // A click in a program's window ends the typing of the field that has
    // its keyboard (it commits).
    void end_typing(int window);
    Size parent_size(Parent &p);
    struct Layout {
        std::vector<Panel *> panels;  // the shown subwindows, in creation order
        std::vector<Rect> rects;
        Rect free;
    };
    Layout edges(int parent_window, Size size);
    // True if the drawing area changed.
    bool relayout(Parent &p);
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
    // Where each top-level window with panels was last reported on the screen.
    struct Place {
        int window;
        ScreenPoint at;
    };
    std::vector<Place> places_;
    // Last, so that the panels go first: their controls may still ask the
    // master for things as they go.
    std::vector<Panel> panels_;
    void (*user_idle_)() = nullptr;
    int idle_requests_ = 0;
    bool idle_installed_ = false;
    int depth_ = 0;           // Entry
    int typing_window_ = 0;   // the panel window whose field has the keyboard
    std::vector<Timer> timers_;
    int next_timer_ = 1;
    // The parents with subwindows made since the last place_new_subwindows().
    std::vector<int> unplaced_;
    // The pastes on their way (see Input during a paste), and what waits
    // for them, oldest first.
    std::vector<std::uint64_t> pastes_;
    std::uint64_t next_paste_ = 1;
    std::deque<Held> held_;
    bool handing_on_ = false;
    // Tells a paste's answer whether the master is still there.
    std::shared_ptr<Master *> self_;
};

// The master behind GLUI_Master, for the library's GLUT callbacks.
Master &the_master();

}  // namespace GLUI_Internal
