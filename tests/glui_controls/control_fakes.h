// Stand-ins for driving the listbox, spinner, translation and rotation
// controls without a display: a host that records what the controls ask of
// the window system (pop-ups included) and keeps a clock the test sets,
// fixed-width font metrics, and a callback that logs every call together
// with whatever the test wants to read at that moment.
#pragma once

#include <GL/glui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "event.h"
#include "host.h"
#include "metrics.h"

namespace controls_test {

inline constexpr int kMainWindow = 1;
inline constexpr int kPanelWindow = 5;

class FakeHost : public glui::Host {
public:
    struct PopupRequest {
        int window;
        glui::Rect anchor;
        glui::Size wanted;
        glui::Size given;
        glui::PopupClient *client;
    };

    int current_window() override { return current; }
    void set_current_window(int window_id) override { current = window_id; }
    void post_redisplay(int window_id) override { redisplays.push_back(window_id); }
    void want_idle(bool wanted) override { idle_balance += wanted ? 1 : -1; }
    void layout_changed(int) override { ++layout_changes; }

    glui::Size open_popup(int window_id, const glui::Rect &anchor, glui::Size size,
                          glui::PopupClient *client) override
    {
        // Like the real host: a pop-up already open for another client
        // closes first, and a smaller parent window cuts the height.
        if (popup && popup != client) {
            glui::PopupClient *old = popup;
            popup = nullptr;
            if (holder == old)
                holder = nullptr;
            old->popup_closed();
        }
        glui::Size given{size.w, max_popup_height > 0 ? std::min(size.h, max_popup_height) : size.h};
        opened.push_back(PopupRequest{window_id, anchor, size, given, client});
        popup = client;
        // Right below the box, where the real host puts it when it fits.
        popup_at = glui::Rect{anchor.x, anchor.y + anchor.h, given.w, given.h};
        return given;
    }
    void close_popup(glui::PopupClient *client) override
    {
        closed.push_back(client);
        if (popup == client)
            popup = nullptr;
    }
    void redraw_popup() override { ++popup_redraws; }
    void hold_pointer(glui::PopupClient *client) override
    {
        if (client != popup)
            ADD_FAILURE() << "the pointer held for a client whose pop-up is not open";
        holder = client;
    }
    void release_pointer(glui::PopupClient *client) override
    {
        if (holder == client)
            holder = nullptr;
    }
    double now() override { return clock; }

    // What the real host does with pointer events while it holds the
    // pointer: they go to the holder, in the pop-up's pixels, and reach no
    // window. Says whether `e` went there.
    bool route_held(const glui::Event &e)
    {
        if (!holder || (e.type != glui::EventType::Press && e.type != glui::EventType::Release &&
                        e.type != glui::EventType::Motion))
            return false;
        glui::Event moved = e;
        moved.x -= popup_at.x;
        moved.y -= popup_at.y;
        holder->popup_event(moved);
        return true;
    }

    // A click that lands outside the library's windows (the drawing area,
    // another program, the desktop), in the panel's pixels.
    void click_outside_popup(int x = -200, int y = -200)
    {
        ASSERT_NE(holder, nullptr) << "the pointer is not held";
        route_held(glui::Event::press(x, y));
        route_held(glui::Event::release(x, y));
    }
    // The window system takes the pop-up away: its window was hidden, or
    // the keyboard focus left it. The host lets go of the pointer too.
    void take_popup_away()
    {
        ASSERT_NE(popup, nullptr) << "no pop-up is open";
        glui::PopupClient *c = popup;
        popup = nullptr;
        holder = nullptr;
        c->popup_closed();
    }

    int current = kPanelWindow;
    std::vector<int> redisplays;
    int idle_balance = 0;
    int layout_changes = 0;
    std::vector<PopupRequest> opened;
    std::vector<glui::PopupClient *> closed;
    glui::PopupClient *popup = nullptr;  // the one open now
    glui::Rect popup_at;                 // where it is, in the panel's pixels
    glui::PopupClient *holder = nullptr;  // the one the pointer is held for
    int popup_redraws = 0;
    int max_popup_height = 0;  // 0: every pop-up gets the size it asks for
    double clock = 100.0;
};

// Every character is `char_w` pixels wide; lines are `line_h` high.
class FixedMetrics : public glui::Metrics {
public:
    explicit FixedMetrics(int char_w = 7, int line_h = 16) : char_w_(char_w), line_h_(line_h) {}
    int text_width(std::string_view text) const override
    {
        return char_w_ * static_cast<int>(text.size());
    }
    int line_height() const override { return line_h_; }
    int ascent() const override { return line_h_ - line_h_ / 4; }
    int char_w() const { return char_w_; }

private:
    int char_w_;
    int line_h_;
};

// The callback given to the controls under test. `probe`, when set, runs
// inside each call so a test can read the live variables at that moment.
struct Callbacks {
    static inline std::vector<int> ids;
    static inline std::function<void(int)> probe;
    static void record(int id)
    {
        ids.push_back(id);
        if (probe)
            probe(id);
    }
    static void reset()
    {
        ids.clear();
        probe = nullptr;
    }
};

inline int mid_x(const glui::Rect &r)
{
    return r.x + r.w / 2;
}
inline int mid_y(const glui::Rect &r)
{
    return r.y + r.h / 2;
}

// One panel subwindow on the fake host, sized to its content.
class PanelTest : public ::testing::Test {
public:
    PanelTest() : ui(host, metrics, kPanelWindow)
    {
        ui.set_main_gfx_window(kMainWindow);
        Callbacks::reset();
    }
    ~PanelTest() override { Callbacks::reset(); }

    // Sizes the window to its content plus some empty room at the right
    // and bottom, where a click reaches no control.
    void fit()
    {
        glui::Size s = ui.content_size();
        ui.set_size(s.w + kSlack, s.h + kSlack);
        ui.ensure_layout();
    }
    void click_empty_spot()
    {
        glui::Size s = ui.size();
        ASSERT_EQ(ui.hit(s.w - 6, s.h - 6), ui.get_main_panel());
        click_at(s.w - 6, s.h - 6);
    }
    static constexpr int kSlack = 40;

    // Pointer events go where the host would send them: to the pop-up
    // while it holds the pointer, else to the panel.
    bool send(const glui::Event &e) { return host.route_held(e) || ui.dispatch(e); }
    void press(int x, int y, glui::Modifiers m = {}) { send(glui::Event::press(x, y, GLUT_LEFT_BUTTON, m)); }
    void release(int x, int y) { send(glui::Event::release(x, y, GLUT_LEFT_BUTTON)); }
    void click_at(int x, int y, glui::Modifiers m = {})
    {
        press(x, y, m);
        release(x, y);
    }
    void click_in(const glui::Rect &r, glui::Modifiers m = {}) { click_at(mid_x(r), mid_y(r), m); }
    void key(int k, glui::Modifiers m = {}) { send(glui::Event::key_press(k, m)); }
    void special(int k) { send(glui::Event::special(k)); }
    void type(const std::string &text)
    {
        for (char c : text)
            key(static_cast<unsigned char>(c));
    }
    int callbacks() const { return static_cast<int>(Callbacks::ids.size()); }

    FakeHost host;
    FixedMetrics metrics;
    GLUI ui;
};

}  // namespace controls_test
