// Stand-ins that let a panel run without a display: a host that records
// every window-system request in one ordered list, fixed-width font metrics,
// and a callback that records itself in the same list.
#pragma once

#include <GL/glui.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string_view>
#include <vector>

#include "event.h"
#include "host.h"
#include "metrics.h"

namespace glui_test {

struct Call {
    enum Kind { Current, SetCurrent, Redisplay, WantIdle, LayoutChanged, Callback };
    Kind kind;
    int arg;        // window id, want_idle flag, or the callback's control id
    int value = 0;  // Callback: the watched live variable as read inside it

    bool operator==(const Call &o) const
    {
        return kind == o.kind && arg == o.arg && value == o.value;
    }
    bool operator!=(const Call &o) const { return !(*this == o); }
};

inline std::ostream &operator<<(std::ostream &os, const Call &c)
{
    static const char *const names[] = {"current",        "set_current", "post_redisplay",
                                        "want_idle",      "layout_changed", "callback"};
    os << names[c.kind] << "(" << c.arg;
    if (c.kind == Call::Callback)
        os << ", value=" << c.value;
    return os << ")";
}

class RecordingHost : public glui::Host {
public:
    int current_window() override
    {
        calls.push_back({Call::Current, current});
        return current;
    }
    void set_current_window(int window_id) override
    {
        calls.push_back({Call::SetCurrent, window_id});
        current = window_id;
    }
    void post_redisplay(int window_id) override { calls.push_back({Call::Redisplay, window_id}); }
    void want_idle(bool wanted) override { calls.push_back({Call::WantIdle, wanted ? 1 : 0}); }
    void layout_changed(int window_id) override
    {
        calls.push_back({Call::LayoutChanged, window_id});
    }
    glui::Size open_popup(int, const glui::Rect &, glui::Size size, glui::PopupClient *) override
    {
        return size;
    }
    void close_popup(glui::PopupClient *) override {}
    void redraw_popup() override {}

    // The calls with the given kinds left out, and the queries of the
    // current window, which change nothing.
    std::vector<Call> without(std::initializer_list<Call> dropped) const
    {
        std::vector<Call> out;
        for (const Call &c : calls) {
            bool drop = c.kind == Call::Current;
            for (const Call &d : dropped)
                drop = drop || (c.kind == d.kind && c.arg == d.arg);
            if (!drop)
                out.push_back(c);
        }
        return out;
    }
    int count(Call::Kind kind) const
    {
        int n = 0;
        for (const Call &c : calls)
            n += c.kind == kind;
        return n;
    }

    std::vector<Call> calls;
    int current = 0;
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

private:
    int char_w_;
    int line_h_;
};

// A callback for the controls under test. It logs itself into the host's
// list with the value the watched live variable holds at that moment.
struct CallbackProbe {
    static inline RecordingHost *host = nullptr;
    static inline const int *watched = nullptr;
    static void record(int id)
    {
        if (host)
            host->calls.push_back({Call::Callback, id, watched ? *watched : 0});
    }
};

// Window ids of the panel under test and of the graphics window it serves.
inline constexpr int kPanelWindow = 2;
inline constexpr int kMainWindow = 1;

inline int center_x(const glui::Rect &r)
{
    return r.x + r.w / 2;
}
inline int center_y(const glui::Rect &r)
{
    return r.y + r.h / 2;
}

// A panel subwindow on the recording host, laid out for its content size.
class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() : ui(host, metrics, kPanelWindow)
    {
        ui.set_main_gfx_window(kMainWindow);
        host.current = kPanelWindow;
        CallbackProbe::host = &host;
        CallbackProbe::watched = nullptr;
    }
    ~PanelFixture() override
    {
        CallbackProbe::host = nullptr;
        CallbackProbe::watched = nullptr;
    }

    // Sizes the window to what its content asks for, lays it out and forgets
    // the calls made while building.
    void fit()
    {
        glui::Size s = ui.content_size();
        ui.set_size(s.w, s.h);
        ui.ensure_layout();
        host.calls.clear();
    }

    // As GLUT does, the panel's window is made current before each event.
    bool send(const glui::Event &e)
    {
        host.current = kPanelWindow;
        return ui.dispatch(e);
    }
    void click_at(int x, int y, int button = GLUT_LEFT_BUTTON)
    {
        send(glui::Event::press(x, y, button));
        send(glui::Event::release(x, y, button));
    }
    void click(const GLUI_Control *c) { click_at(center_x(c->get_rect()), center_y(c->get_rect())); }
    void key(int k, glui::Modifiers m = {}) { send(glui::Event::key_press(k, m)); }
    void special(int k) { send(glui::Event::special(k)); }

    int callbacks() const { return host.count(Call::Callback); }

    RecordingHost host;
    FixedMetrics metrics;
    GLUI ui;
};

}  // namespace glui_test
