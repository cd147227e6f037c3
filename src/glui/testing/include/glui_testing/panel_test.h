// A GoogleTest fixture for the panel library's display-free tests: one
// panel subwindow on the recording host, with fixed font metrics, driven
// by events made as GLUT would deliver them.
#pragma once

#include "glui_internal.h"

#include <gtest/gtest.h>

#include <string>

#include "event.h"
#include "glui_testing/fake_host.h"

namespace glui_testing {

inline int center_x(const GLUI_Internal::Rect &r)
{
    return r.x + r.w / 2;
}
inline int center_y(const GLUI_Internal::Rect &r)
{
    return r.y + r.h / 2;
}

class PanelTest : public ::testing::Test {
public:
    PanelTest() : ui(host, metrics, kPanelWindow)
    {
        ui.set_main_gfx_window(kMainWindow);
        host.current = kPanelWindow;
        Callbacks::reset();
        Callbacks::host = &host;
    }
    ~PanelTest() override { Callbacks::reset(); }

    // Empty room a test may leave at the right and bottom of the window,
    // where a click reaches no control (see fit and click_empty_spot).
    static constexpr int kRoom = 40;

    // Sizes the window to what its content asks for plus `room` pixels at
    // the right and the bottom, lays it out and forgets the calls made
    // while building.
    void fit(int room = 0)
    {
        const GLUI_Internal::Size s = ui.content_size();
        ui.set_size(s.w + room, s.h + room);
        ui.ensure_layout();
        host.calls.clear();
    }
    // A click in the bottom-right corner, which fit(kRoom) left empty.
    void click_empty_spot()
    {
        const GLUI_Internal::Size s = ui.size();
        ASSERT_EQ(ui.hit(s.w - 6, s.h - 6), ui.get_main_panel());
        click_at(s.w - 6, s.h - 6);
    }

    // Pointer events go where the host would send them: to the pop-up
    // while it holds the pointer, else to the panel, whose window GLUT
    // makes current before each event.
    bool send(const GLUI_Internal::Event &e)
    {
        if (host.route_held(e))
            return true;
        host.current = kPanelWindow;
        return ui.dispatch(e);
    }
    void press(int x, int y, GLUI_Internal::Modifiers m = {})
    {
        send(GLUI_Internal::Event::press(x, y, GLUT_LEFT_BUTTON, m));
    }
    void release(int x, int y) { send(GLUI_Internal::Event::release(x, y, GLUT_LEFT_BUTTON)); }
    void click_at(int x, int y, GLUI_Internal::Modifiers m = {})
    {
        press(x, y, m);
        release(x, y);
    }
    void click_in(const GLUI_Internal::Rect &r, GLUI_Internal::Modifiers m = {})
    {
        click_at(center_x(r), center_y(r), m);
    }
    void click(const GLUI_Control *c) { click_in(c->get_rect()); }
    void key(int k, GLUI_Internal::Modifiers m = {})
    {
        send(GLUI_Internal::Event::key_press(k, m));
    }
    void special(int k) { send(GLUI_Internal::Event::special(k)); }
    void type(const std::string &text)
    {
        for (char c : text)
            key(static_cast<unsigned char>(c));
    }

    // Callbacks since the calls were last forgotten.
    int callbacks() const { return host.count(Call::Callback); }

    FakeHost host;
    FixedMetrics metrics;
    GLUI ui;
};

}  // namespace glui_testing
