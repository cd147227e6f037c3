// Stand-ins that let a panel run without a display: a host that records
// every window-system request, fixed-width font metrics, and a callback
// that records itself. The host stands in for the window system below the
// master too (GLUI_Internal::WindowSystem), so that the master's registry, edge
// layout and pop-up pool run on it as well.
//
// FakeHost keeps one ordered list of every request (`calls`), for tests of
// what happens in which order, and beside it what each kind of request
// leaves behind (the windows asked to redraw, the balance of idle
// requests, the pop-ups opened and closed, ...), for tests of one kind. Each
// Host operation is one function below that does both; a new operation of
// the Host seam gets one Call kind, one such function and, where a test
// needs it, one member for what it leaves.
#pragma once

#include "glui_internal.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <ostream>
#include <string_view>
#include <vector>

#include "host.h"
#include "metrics.h"
#include "utf8.h"
#include "windows.h"

namespace glui_testing {

// Window ids of the panel under test and of the graphics window it serves.
inline constexpr int kMainWindow = 1;
inline constexpr int kPanelWindow = 2;

struct Call {
    enum Kind {
        Current,
        SetCurrent,
        Redisplay,
        WantIdle,
        LayoutChanged,
        OpenPopup,
        ClosePopup,
        RedrawPopup,
        HoldPointer,
        ReleasePointer,
        Callback,
        ShowPanel,
        // The window system below the master
        SetIdle,
        WindowSize,
        ScreenRect,
        ScreenSize,
        MakeSubwindow,
        MakeToplevel,
        PlaceSubwindows,
        ResizeWindow,
        ShowWindow,
        HideWindow,
        MakePopupWindow,
        ShowPopupWindow,
        TopLevel,
        XWindow,
        GrabPointer,
        UngrabPointer,
        Focus,
        Inside,
        StartWatchTimer,
        ScreenPlace,
        ClosePanel,
        DestroyWindow,
        PointerWindow,
        GiveFocus,
        StartLayoutTimer,
        // The X selections
        OfferSelection,
        RequestSelection,
    };
    Kind kind;
    int arg;        // window id, want_idle or show flag, the callback's control id,
                    // or the selection (0 CLIPBOARD, 1 PRIMARY)
    int value = 0;  // Callback: the watched live variable as read inside it

    bool operator==(const Call &o) const
    {
        return kind == o.kind && arg == o.arg && value == o.value;
    }
    bool operator!=(const Call &o) const { return !(*this == o); }
};

std::ostream &operator<<(std::ostream &os, const Call &c);  // "set_current(2)"

class FakeHost : public GLUI_Internal::Host, public GLUI_Internal::WindowSystem {
public:
    struct PopupRequest {
        int window;
        GLUI_Internal::Rect anchor;
        GLUI_Internal::Size wanted;
        GLUI_Internal::Size given;
        GLUI_Internal::PopupClient *client;
    };

    // --- The Host seam
    int current_window() override;
    void set_current_window(int window_id) override;
    void post_redisplay(int window_id) override;
    void want_idle(bool wanted) override;
    void layout_changed(int window_id) override;
    // Like the real host: a pop-up already open for another client closes
    // first, and a smaller parent window (max_popup_height) cuts the height.
    GLUI_Internal::Size open_popup(int window_id, const GLUI_Internal::Rect &anchor,
                                   GLUI_Internal::Size size,
                                   GLUI_Internal::PopupClient *client) override;
    void close_popup(GLUI_Internal::PopupClient *client) override;
    void redraw_popup() override;
    // Holding the pointer for a client whose pop-up is not open throws
    // std::logic_error.
    void hold_pointer(GLUI_Internal::PopupClient *client) override;
    void release_pointer(GLUI_Internal::PopupClient *client) override;
    double now() override { return clock; }
    void show_panel(int window_id, bool shown) override;
    void close_panel(int window_id) override;
    // The selections: an offer is kept in `selections` (the program owns
    // it from then on); a request of a selection the program owns is
    // answered at once, as the real service does, and any other waits in
    // `pastes` for the test's answer_paste.
    bool offer_selection(GLUI_Internal::Selection which, std::string_view utf8) override;
    void request_selection(GLUI_Internal::Selection which, std::size_t room,
                           GLUI_Internal::PasteDone done) override;

    // --- The WindowSystem seam (current_window, set_current_window,
    // post_redisplay and the selections are the Host's above)
    void set_idle(bool installed) override;
    GLUI_Internal::Size window_size(int window) override;  // from `sizes`
    GLUI_Internal::Rect screen_rect(int window) override;  // from `screen_rects`, else at 0, 0
    GLUI_Internal::Size screen_size() override;            // `screen`
    int make_subwindow(int parent, const GLUI_Internal::Rect &r) override;
    int make_toplevel(const char *title, int x, int y, GLUI_Internal::Size size) override;
    void place_subwindows(int parent, const std::vector<GLUI_Internal::Placement> &moved) override;
    void resize_window(int window, GLUI_Internal::Size size) override;
    void show_window(int window) override;
    void hide_window(int window) override;
    void destroy_window(int window) override;  // hidden, and marked destroyed
    int make_popup_window(int parent, const GLUI_Internal::Rect &r) override;
    void show_popup_window(int window, const GLUI_Internal::Rect &r) override;
    int top_level(int window) override;  // the parent's parent ..., from `windows`
    GLUI_Internal::x11::Handle x_window(int window) override;  // 1000 + the window
    bool grab_pointer(GLUI_Internal::x11::Handle window) override;  // `grab_granted`
    void ungrab_pointer() override;
    GLUI_Internal::x11::Handle focus() override;  // `focus_window`
    bool inside(GLUI_Internal::x11::Handle w, GLUI_Internal::x11::Handle top) override;  // w == top
    GLUI_Internal::x11::Handle pointer_window() override;  // `pointer_over`
    bool buttons_down() override { return buttons_held; }
    void give_focus(GLUI_Internal::x11::Handle top) override;  // becomes `focus_window`
    void start_watch_timer() override;
    void start_layout_timer() override;
    // The place reported is the place on the screen (as for a window with
    // no window manager's frame).
    bool screen_place(int window, int x, int y, GLUI_Internal::ScreenPoint *at) override;

    // What the real host does with pointer events while it holds the
    // pointer: they go to the holder, in the pop-up's pixels, and reach no
    // window. Says whether `e` went there.
    bool route_held(const GLUI_Internal::Event &e);
    // A click that lands outside the library's windows (the drawing area,
    // another program, the desktop), in the panel's pixels; throws
    // std::logic_error if the pointer is not held.
    void click_outside_popup(int x = -200, int y = -200);
    // The window system takes the pop-up away: its window was hidden, or
    // the keyboard focus left it. The host lets go of the pointer too;
    // throws std::logic_error if no pop-up is open.
    void take_popup_away();

    // Another program takes `which` and owns it with `text`: what the
    // program offered is no longer its own.
    void other_owner(GLUI_Internal::Selection which, std::string text);
    // Answers the oldest paste still waiting, as the other program's answer
    // arriving from the event loop: its text cut to the room the paste
    // asked for (Paste::cut then). Throws std::logic_error if none waits.
    void answer_paste(GLUI_Internal::selection::Paste status = GLUI_Internal::selection::Paste::whole);

    // --- What was asked
    std::vector<Call> calls;  // every request, in order

    // The calls with the given kinds (and arguments) left out, and the
    // queries of the current window, which change nothing.
    std::vector<Call> without(std::initializer_list<Call> dropped) const;
    int count(Call::Kind kind) const;
    // The control ids of the Callback calls, in order.
    std::vector<int> callback_ids() const;

    std::vector<int> redisplays;  // the windows, in order
    int idle_balance = 0;         // idle wanted minus idle no longer wanted
    int layout_changes = 0;
    std::vector<PopupRequest> opened;
    std::vector<GLUI_Internal::PopupClient *> closed;
    GLUI_Internal::PopupClient *popup = nullptr;   // the one open now
    GLUI_Internal::Rect popup_at;                  // where it is, in the panel's pixels
    GLUI_Internal::PopupClient *holder = nullptr;  // the one the pointer is held for
    int popup_redraws = 0;
    std::vector<std::pair<int, bool>> panels_shown;  // show_panel's (window, shown)
    std::vector<int> panels_closed;                  // close_panel's windows
    // The selections' texts, CLIPBOARD then PRIMARY, and whether this
    // program owns each.
    std::string selections[2];
    bool owned[2] = {false, false};
    struct PasteRequest {
        GLUI_Internal::Selection which;
        std::size_t room;
        GLUI_Internal::PasteDone done;
    };
    std::vector<PasteRequest> pastes;  // waiting, oldest first

    // What the window system below the master was asked
    struct Window {
        int parent = 0;  // 0: top level
        GLUI_Internal::Rect rect;  // in the parent's pixels, or on the screen
        bool shown = true;
        std::string title;
        bool popup = false;
        bool destroyed = false;
    };
    std::map<int, Window> windows;  // every window made, by id
    int next_window = 10;           // the id the next window made gets
    bool idle_installed = false;
    std::vector<GLUI_Internal::Placement> placed;  // every subwindow moved, in order
    int grabs = 0;                        // the pointer held, less let go

    // --- What the test sets
    std::map<int, GLUI_Internal::Size> sizes;  // the windows' sizes as the window system has them
    std::map<int, GLUI_Internal::Rect>
        screen_rects;  // where windows are on the screen, if not at 0, 0
    GLUI_Internal::Size screen{4096, 4096};
    bool grab_granted = true;         // the window system lets the pointer be held
    GLUI_Internal::x11::Handle focus_window = 1;  // x11::Link::follows_pointer
    GLUI_Internal::x11::Handle pointer_over = 0;  // the window under the pointer (0: none)
    bool buttons_held = false;           // a pointer button is down on the server

    // --- What the test sets
    int current = 0;           // the current window
    int max_popup_height = 0;  // 0: every pop-up gets the size it asks for
    double clock = 100.0;      // now(), in seconds
};

// Every character (a UTF-8 sequence, or a malformed byte) is `char_w`
// pixels wide; lines are `line_h` high. Font
// number k of GLUI_Internal::Font (0 is the library's own) is the same with
// characters 2k pixels wider and lines 4k pixels higher.
class FixedMetrics : public GLUI_Internal::Metrics {
public:
    explicit FixedMetrics(int char_w = 7, int line_h = 16) : char_w_(char_w), line_h_(line_h) {}
    int text_width(std::string_view text) const override
    {
        int n = 0;
        for (std::size_t i = 0; i < text.size(); i = GLUI_Internal::utf8_next(text, i)) ++n;
        return char_w_ * n;
    }
    int line_height() const override { return line_h_; }
    int ascent() const override { return line_h_ - line_h_ / 4; }
    int char_w() const { return char_w_; }
    const GLUI_Internal::Metrics &in_font(GLUI_Internal::Font f) const override
    {
        const int k = static_cast<int>(f);
        if (k <= 0 || k >= GLUI_Internal::kFontCount)
            return *this;
        if (fonts_.empty())
            for (int i = 1; i < GLUI_Internal::kFontCount; ++i)
                fonts_.push_back(std::make_unique<FixedMetrics>(char_w_ + 2 * i, line_h_ + 4 * i));
        return *fonts_[static_cast<std::size_t>(k - 1)];
    }

private:
    int char_w_;
    int line_h_;
    mutable std::vector<std::unique_ptr<FixedMetrics>> fonts_;
};

// The callback given to the controls under test. Each call is recorded in
// `host`'s list (when set) with the value the `watched` live variable holds
// at that moment, and `probe`, when set, runs inside it so that a test can
// read anything else then.
struct Callbacks {
    static inline FakeHost *host = nullptr;
    static inline const int *watched = nullptr;
    static inline std::function<void(int)> probe;

    static void record(int id);
    static void reset();  // no host, nothing watched, no probe
};

}  // namespace glui_testing
