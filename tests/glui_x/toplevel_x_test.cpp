// A top-level control window and panel windows hidden and shown, as a user
// of a program built on the panel library sees them: the toplevel demo in a
// private X server, driven with XTest pointer and key events, judged by its
// report lines and by the X server's own view of its windows.
#include <X11/keysym.h>

#include <sstream>
#include <thread>
#include <string>

#include "vtest/session.h"

namespace {

const std::string title = "toplevel demo";
const std::string controls_title = "toplevel demo controls";

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Area &o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

std::ostream &operator<<(std::ostream &s, const Area &a)
{
    return s << a.x << "," << a.y << " " << a.width << "x" << a.height;
}

class ToplevelDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_TOPLEVEL_DEMO_EXE, {}, title));
        ASSERT_TRUE(next_output("at Hide "));
        ASSERT_TRUE(vtest::output_arrives(*program, "\n", vtest::patience, seen));
        const std::string &out = program->output();
        std::istringstream(after(out, "controls size ")) >> content.width >> content.height;
        check = rect_of("Check");
        report = rect_of("Report");
        hide = rect_of("Hide");
        const std::optional<Window> found =
            x->find_window_by_title(controls_title, vtest::patience);
        ASSERT_TRUE(found) << "no window titled " << controls_title << "\n"
                           << program->describe();
        controls = *found;
        ASSERT_TRUE(x->wait_mapped(controls, vtest::patience));
        // It is mapped at the size of an empty panel and takes its
        // content's size a moment later; input goes in once it has that
        // size and shows its panel.
        ASSERT_TRUE(vtest::wait_until(
            [&] {
                const vtest::Geometry g = x->geometry(controls);
                return g.width == content.width && g.height == content.height;
            },
            vtest::patience))
            << "the control window never took its content's size " << content.width << "x"
            << content.height;
        ASSERT_TRUE(vtest::picture_becomes(*x, controls, [](const vtest::Image &img) {
            const vtest::Rgb c = img.at(img.width() - 2, img.height() - 2);
            return c == vtest::Rgb{204, 204, 204} ? std::string() : std::string("no panel ground");
        }));
        // The bottom subwindow is the main window's one X child.
        ASSERT_TRUE(vtest::wait_until([&] { return x->children(window).size() == 1; },
                                      vtest::patience));
        bottom = x->children(window)[0];
        ASSERT_TRUE(x->wait_mapped(bottom, vtest::patience));
    }

    static std::string after(const std::string &out, const std::string &key)
    {
        const std::size_t at = out.find(key);
        return at == std::string::npos ? std::string() : out.substr(at + key.size());
    }

    Area rect_of(const std::string &name) const
    {
        Area a;
        std::istringstream(after(program->output(), "at " + name + " ")) >> a.x >> a.y >>
            a.width >> a.height;
        return a;
    }

    // Waits for the next report line containing `text` and moves past it.
    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }

    // The drawing area of the next reshape report.
    Area next_reshape()
    {
        Area a;
        if (!next_output("reshape ")) {
            ADD_FAILURE() << "no reshape report\n" << program->describe();
            return a;
        }
        EXPECT_TRUE(vtest::output_arrives(*program, "\n", vtest::patience, seen));
        int w = 0, h = 0;
        std::string word;
        std::istringstream(program->output().substr(seen)) >> w >> h >> word >> a.x >> a.y >>
            a.width >> a.height;
        return a;
    }

    // The drawing area of the last reshape report so far.
    Area last_reshape() const
    {
        const std::string &out = program->output();
        const std::size_t at = out.rfind("reshape ");
        Area a;
        if (at == std::string::npos)
            return a;
        int w = 0, h = 0;
        std::string word;
        std::istringstream(out.substr(at + 8)) >> w >> h >> word >> a.x >> a.y >> a.width >>
            a.height;
        return a;
    }

    void click(Window w, const Area &r)
    {
        x->move_to(w, r.x + r.width / 2, r.y + r.height / 2);
        x->click(1);
    }

    // A key typed in the main window's drawing area (its top half, above
    // the bottom subwindow); under a window manager the main window is made
    // the active one first, as the control window may have the focus.
    void key_in_main(KeySym k)
    {
        if (x->focus() != window) {
            EXPECT_TRUE(activate());
        }
        const vtest::Geometry g = x->geometry(window);
        x->move_to(window, g.width / 2, g.height / 4);
        x->key(k);
    }

    // Gives `w` the keyboard focus as a task bar does; bare, the focus
    // follows the pointer and there is nothing to give.
    ::testing::AssertionResult activate_window(Window w)
    {
        if (desktop == vtest::Desktop::bare)
            return ::testing::AssertionSuccess();
        x->ask_window_manager_to_activate(w);
        if (vtest::wait_until([&] { return x->focus() == w; }, vtest::patience))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window manager did not focus " << w;
    }

    // Waits until the focus is on `w`, where the program moves it as the
    // pointer crosses its panels' edges (a key sent before that goes where
    // the focus was); bare, the focus follows the pointer.
    ::testing::AssertionResult focus_comes_to(Window w)
    {
        if (desktop == vtest::Desktop::bare ||
            vtest::wait_until([&] { return x->focus() == w; }, vtest::patience))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the focus did not come to " << w << "\n"
                                             << program->describe();
    }

    std::size_t seen = 0;
    vtest::Geometry content;  // the size the control window's content asks for
    Area check, report, hide;
    Window controls = None;
    Window bottom = None;
};

TEST_F(ToplevelDemo, ControlWindowIsMappedTitledAndSizedToItsContent)
{
    // (The set-up found it by its title, mapped, at its content's size.)
    // Its own top-level window, not a child of the main window, where the
    // program asked for it (no window manager moves it here).
    EXPECT_EQ(x->top_level(controls), controls);
    EXPECT_NE(x->top_level(controls), x->top_level(window));
    const vtest::Geometry g = x->geometry(controls);
    EXPECT_EQ(g.x, 500);
    EXPECT_EQ(g.y, 50);
    // Every control is inside it and drawn: something other than the
    // panel's ground in each one's place.
    const vtest::Image shown = x->grab(controls);
    for (const Area &r : {check, report}) {
        SCOPED_TRACE(::testing::Message() << r);
        EXPECT_GT(r.width, 0);
        ASSERT_LE(r.x + r.width, g.width);
        ASSERT_LE(r.y + r.height, g.height);
        int drawn = 0;
        for (int py = r.y; py < r.y + r.height; ++py)
            for (int px = r.x; px < r.x + r.width; ++px)
                drawn += shown.at(px, py) != vtest::Rgb{204, 204, 204};
        EXPECT_GT(drawn, 0) << "nothing drawn where the control is";
    }
    // The scene window keeps all of its width; the bottom subwindow takes
    // the bottom edge only.
    const Area area = last_reshape();
    EXPECT_EQ(area.width, x->geometry(window).width) << area;
    EXPECT_EQ(area.height + x->geometry(bottom).height, x->geometry(window).height) << area;
}

TEST_F(ToplevelDemo, ControlsCallBackWithTheMainWindowCurrentAndTheLiveVariableStored)
{
    click(controls, check);
    EXPECT_TRUE(next_output("callback id=1 current=main checked=1\n"));
    click(controls, report);
    EXPECT_TRUE(next_output("callback id=2 current=main checked=1\n"));
    click(controls, check);
    EXPECT_TRUE(next_output("callback id=1 current=main checked=0\n"));
}

TEST_F(ToplevelDemo, HidingTheBottomSubwindowGivesItsEdgeToTheDrawingAreaAndShowingTakesItBack)
{
    const Area before = last_reshape();
    const int main_height = x->geometry(window).height;
    ASSERT_LT(before.height, main_height) << before;

    click(bottom, hide);
    // hide() runs the reshape callback before it returns.
    const Area hidden = next_reshape();
    ASSERT_TRUE(next_output("bottom hidden\n"));
    EXPECT_EQ(hidden, (Area{0, 0, before.width, main_height}));
    EXPECT_TRUE(vtest::wait_until([&] { return !x->viewable(bottom); }, vtest::patience));

    key_in_main('b');
    EXPECT_EQ(next_reshape(), before);
    ASSERT_TRUE(next_output("bottom shown\n"));
    EXPECT_TRUE(x->wait_mapped(bottom, vtest::patience));
}

TEST_F(ToplevelDemo, HidingTheControlWindowUnmapsItAndShowingMapsItAgain)
{
    key_in_main('t');
    ASSERT_TRUE(next_output("controls hidden\n"));
    EXPECT_TRUE(vtest::wait_until([&] { return !x->viewable(controls); }, vtest::patience));
    EXPECT_TRUE(x->exists(controls));

    key_in_main(XK_T);
    ASSERT_TRUE(next_output("controls shown\n"));
    EXPECT_TRUE(x->wait_mapped(controls, vtest::patience));
    // Shown, it works as before.
    click(controls, check);
    EXPECT_TRUE(next_output("callback id=1 current=main checked=1\n"));
}

// The window manager's close of the control window (its close button)
// hides it as hide() does, and the program goes on: its main window still
// draws and takes keys, and the control window shown again works as before,
// following its live variable and calling back. Closing the main window
// still ends the program with status 0. Nothing goes to standard error.
TEST_F(ToplevelDemo, ClosingTheControlWindowHidesItAndOnlyTheMainWindowEndsTheProgram)
{
    click(controls, check);
    ASSERT_TRUE(next_output("callback id=1 current=main checked=1\n"));

    close_window(controls);
    EXPECT_TRUE(vtest::wait_until([&] { return !x->viewable(controls); }, vtest::patience))
        << "the control window is still shown\n" << program->describe();
    key_in_main('d');
    ASSERT_TRUE(next_output("main drawn\n")) << program->describe();
    EXPECT_TRUE(x->exists(controls));
    EXPECT_TRUE(program->running());

    // The program changes the live variable while the window is closed.
    key_in_main('c');
    ASSERT_TRUE(next_output("checked cleared\n"));
    key_in_main(XK_T);
    ASSERT_TRUE(next_output("controls shown\n"));
    ASSERT_TRUE(x->wait_mapped(controls, vtest::patience));
    ASSERT_TRUE(vtest::picture_becomes(*x, controls, [](const vtest::Image &img) {
        const vtest::Rgb c = img.at(img.width() - 2, img.height() - 2);
        return c == vtest::Rgb{204, 204, 204} ? std::string() : std::string("no panel ground");
    }));
    // Unchecked by the program, the box checks again on a click.
    click(controls, check);
    EXPECT_TRUE(next_output("callback id=1 current=main checked=1\n"));
    click(controls, report);
    EXPECT_TRUE(next_output("callback id=2 current=main checked=1\n"));

    close_window();
    const std::optional<vtest::ExitStatus> status = program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 0) << status->describe();
    EXPECT_EQ(program->errors(), "");
}

// Another client destroying the main window (XDestroyWindow, as `xdotool
// windowclose` does) takes the program's windows from under it: its next
// request on them fails, and Xlib's error handler ends it with status 1,
// even though the failed request is a GL one, still holding the driver's
// lock as the process ends.
TEST_F(ToplevelDemo, MainWindowDestroyedByAnotherClientEndsTheProgram)
{
    click(controls, check);
    ASSERT_TRUE(next_output("callback id=1 current=main checked=1\n"));
    XDestroyWindow(x->display(), window);
    x->sync();
    const std::optional<vtest::ExitStatus> status = program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << "still running\n" << program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
    EXPECT_NE(program->errors().find("X Error of failed request"), std::string::npos)
        << program->describe();
}

// Keys typed with the pointer over one of the program's top-level windows
// go to that window, whichever of them the window manager focused last,
// once the pointer has crossed the edge of one of the program's panels on
// its way there.
TEST_F(ToplevelDemo, KeysGoToTheProgramsWindowUnderThePointerWhicheverHasTheFocus)
{
    // The control window has the focus; the pointer goes from it straight
    // to the drawing area, and the keys typed there reach the main window.
    ASSERT_TRUE(activate_window(controls));
    x->move_to(controls, content.width / 2, content.height - 3);
    x->move_to(window, 200, 60);
    ASSERT_TRUE(focus_comes_to(window));
    key_in_main('x');
    EXPECT_TRUE(next_output("main key 120\n")) << program->describe();

    // The pointer comes from the desktop into the drawing area through the
    // bottom subwindow.
    ASSERT_TRUE(activate_window(controls));
    x->move_to_root(1200, 1000);
    x->move_to(bottom, 2, 2);
    ASSERT_TRUE(focus_comes_to(window));
    key_in_main('y');
    EXPECT_TRUE(next_output("main key 121\n")) << program->describe();

    // The main window has the focus; keys over the control window reach
    // its controls: Tab focuses the check box, Space ticks it.
    ASSERT_TRUE(activate_window(window));
    x->move_to(controls, content.width / 2, content.height - 3);
    ASSERT_TRUE(focus_comes_to(controls));
    x->key(XK_Tab);
    x->key(XK_space);
    EXPECT_TRUE(next_output("callback id=1 current=main checked=1\n")) << program->describe();
    x->move_to(window, 200, 60);
    ASSERT_TRUE(focus_comes_to(window));
    key_in_main('z');
    ASSERT_TRUE(next_output("main key 122\n"));
    const std::string out = program->output();
    EXPECT_EQ(out.find("main key 9\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("main key 32\n"), std::string::npos) << out;
}

}  // namespace

// The program moves the focus to the window the pointer came into, but a
// focus given after the pointer came in (the window manager's, on a click
// or from a task bar) stands: the crossings the program reads later (the
// window manager's grab on a click makes some, with the pointer still)
// leave it where it was put. Keys typed then go to the window given it.
TEST_F(ToplevelDemo, AFocusGivenAfterThePointerCameInIsNotTakenBackByLaterCrossings)
{
    x->move_to(window, 200, 60);
    x->move_to(controls, content.width / 2, content.height - 3);
    ASSERT_TRUE(focus_comes_to(controls));
    // The focus to the main window with the pointer resting over the
    // control window, as a window manager gives it, later than the pointer
    // came in by the server's clock (which counts milliseconds).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Display *d = x->display();
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    x->sync();
    ASSERT_EQ(x->focus(), window);
    // Another client holds the pointer a moment and lets it go: the
    // control window sees the pointer leave and come back, where it was.
    ASSERT_EQ(XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                           None, None, CurrentTime),
              GrabSuccess);
    x->sync();
    XUngrabPointer(d, CurrentTime);
    x->sync();
    // A key to the focused main window, read after those crossings: once
    // the main window has it, the program has been through them.
    x->key('d');
    ASSERT_TRUE(next_output("main drawn\n")) << program->describe();
    EXPECT_EQ(x->focus(), window) << "the focus went to " << x->focus() << " (the control window is "
                                  << controls << ")";
}
