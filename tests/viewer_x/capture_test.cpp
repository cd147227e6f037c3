// Pointer captures that lose their release, and the colour list's hold on
// the pointer: the whole viewer in a private X server, driven as a user
// would, once on the bare server and once under a window manager.
// The session header first: it brings in GoogleTest before Xlib's macros.
#include "viewer_session.h"

#include "glui_testing/values.h"

#include <X11/keysym.h>

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace viewer_x {
namespace {

// ---------------------------------------------------------------- the fixture

enum class Desk { Bare, Openbox };

void PrintTo(Desk d, std::ostream *os)
{
    *os << (d == Desk::Bare ? "no window manager" : "openbox");
}

std::string desk_name(const ::testing::TestParamInfo<Desk> &info)
{
    return info.param == Desk::Bare ? "bare_server" : "under_openbox";
}

class DeskTest : public ::testing::TestWithParam<Desk> {
protected:
    // The harness starts openbox, when asked, before the viewer, and gives
    // the viewer's window the focus.
    void SetUp() override
    {
        viewer.desktop = GetParam() == Desk::Openbox ? Desktop::openbox : Desktop::bare;
        ASSERT_TRUE(viewer.start());
    }

    bool wm() const { return viewer.desktop != Desktop::bare; }
    Display *dpy() const { return viewer.x->display(); }

    // Under the window manager keys go to the active window only: makes the
    // viewer's window active as a task bar would, and waits for its focus.
    void activate() { ASSERT_TRUE(viewer.activate()); }

    // The viewer's log of `input`; under a window manager it waits until
    // the pointer is let go before the end marker (Viewer::log_of).
    std::string log_of(const std::function<void()> &input) { return viewer.log_of(input); }
    void wait_pointer_free() { EXPECT_TRUE(viewer.pointer_let_go()); }

    // The window goes away as a user's desktop takes it: minimised under a
    // window manager, unmapped on the bare server.
    void hide_window()
    {
        if (wm())
            XIconifyWindow(dpy(), viewer.window, DefaultScreen(dpy()));
        else
            XUnmapWindow(dpy(), viewer.window);
        viewer.x->sync();
        ASSERT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(viewer.window); },
                                      vtest::patience))
            << "the window is still shown";
    }

    // And comes back: mapped again and drawn, panels included.
    void show_window()
    {
        XMapWindow(dpy(), viewer.window);
        viewer.x->sync();
        ASSERT_TRUE(viewer.x->wait_mapped(viewer.window, vtest::patience))
            << "the window did not come back";
        if (wm()) {
            ASSERT_NO_FATAL_FAILURE(activate());
        }
        ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            for (const Subwindow &s : viewer.layout.subwindows) {
                const Point spot = viewer.empty_spot(s.id);
                if (p.at(s.rect.x + spot.x, s.rect.y + spot.y) != panel_ground)
                    return std::string("a panel is not drawn again");
            }
            return std::string();
        }));
    }

    // Holds the left button at `p` of `c`, hides the window, lets go while
    // it is hidden (the release reaches no window of the viewer's), and
    // shows the window again.
    void release_while_hidden(const Control &c, Point p)
    {
        viewer.move_to(c, p);
        viewer.x->button_down(1);
        hide_window();
        viewer.x->button_up(1);
        show_window();
    }

    Viewer viewer;
};

class Captures : public DeskTest {};

// The lines of `log` that start with `prefix`.
int lines_starting(const std::string &log, const std::string &prefix)
{
    int n = 0;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
}

// The value of the last "Scaling Object" report in `log`, or NaN.
double last_scale(const std::string &log)
{
    const std::string key = "GLUI: Scaling Object: ";
    const std::size_t at = log.rfind(key);
    if (at == std::string::npos)
        return std::nan("");
    return std::atof(log.c_str() + at + key.size());
}

void pause_for(vtest::Millis t)
{
    std::this_thread::sleep_for(t);
}

// ---------------------------------------------------------------- captures

const std::string scaling = "GLUI: Scaling Object: ";

TEST_P(Captures, HeldArrowStopsWhenTheWindowIsHiddenAndReleasedMeanwhile)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    // From the top of the range, so that the repeat has far to run.
    const Point field = centre(scale.part("field"));
    EXPECT_EQ(log_of([&] {
        viewer.click(scale, field);
        if (wm())
            wait_pointer_free();
        viewer.keys_at(scale, field,
                       {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_4,
                        XK_Return});
    }),
              scaling + "4.000000.\n");

    const std::size_t from = viewer.logged;
    int steps_when_hidden = 0;
    const std::string held = log_of([&] {
        viewer.move_to(scale, centre(scale.part("down")));
        viewer.x->button_down(1);
        // The step of the press and at least one repeat.
        ASSERT_TRUE(vtest::wait_until(
            [&] {
                viewer.program->read_available();
                return lines_starting(viewer.program->output().substr(from), scaling) >= 2;
            },
            vtest::patience));
        hide_window();
        viewer.program->read_available();
        steps_when_hidden = lines_starting(viewer.program->output().substr(from), scaling);
        viewer.x->button_up(1);
        show_window();
    });
    // One step after another down from 4, each reported once; the window
    // hidden, the repeat stops as soon as the program hears of it: in the
    // pass of its event loop that takes the news, or the one under way.
    const int steps = lines_starting(held, scaling);
    EXPECT_LE(steps, steps_when_hidden + 2) << "the repeat ran on with the window hidden\n" << held;
    std::string expected;
    for (int k = 1; k <= steps; ++k)
        expected += scaling + glui_testing::micro_f6(4000000 - 100000LL * k) + ".\n";
    EXPECT_EQ(held, expected);
    const double reached = last_scale(held);

    // Back on screen with no button held: the value stays where it was.
    // (Longer than the repeat's first delay and many of its intervals.)
    EXPECT_EQ(log_of([&] { pause_for(vtest::Millis{1500}); }), "");
    // And a click on the other arrow steps once, from there. (The click
    // may first report the value it commits from the field, which the
    // repeated steps left a float's rounding away from what it shows.)
    const std::string clicked = log_of([&] { viewer.click(scale, centre(scale.part("up"))); });
    EXPECT_NEAR(last_scale(clicked), reached + 0.1, 1e-4) << clicked;
    EXPECT_EQ(log_of([&] { pause_for(vtest::Millis{600}); }), "");
}

TEST_P(Captures, DragHiddenMidwayEndsThereAndTheNextDragIsItsOwnControls)
{
    const Control &xy = viewer.layout.control("translation", "Translation XY");
    const Control &ball = viewer.layout.control("rotation", "Rotation");
    const std::string translating = "GLUI: Translating X and Y coordinates: ";
    const std::string rotating = "GLUI: Rotating archball!";
    struct Case {
        const Control *first;
        const Control *then;
        std::string first_report;
        std::string then_report;
    };
    const Case cases[] = {
        {&xy, &ball, translating, rotating},
        {&ball, &xy, rotating, translating},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first->name + " hidden mid-drag, then " + c.then->name);
        const Point a = centre(c.first->part(c.first == &xy ? "pad" : "ball"));
        const std::string dragged = log_of([&] {
            viewer.move_to(*c.first, a);
            viewer.x->button_down(1);
            viewer.move_to(*c.first, {a.x + 6, a.y - 3});
            hide_window();
            viewer.x->button_up(1);
            show_window();
        });
        EXPECT_EQ(lines_starting(dragged, c.first_report), 1) << dragged;
        // The next drag, on the other control, moves that control only.
        const Point b = centre(c.then->part(c.then == &xy ? "pad" : "ball"));
        const std::string next = log_of(
            [&] { viewer.x->drag(viewer.bottom, 1, b, {b.x + 8, b.y - 4}, 2); });
        EXPECT_EQ(lines_starting(next, c.first_report), 0) << next;
        // (A window manager that holds the pointer at the press may merge
        // the two motions into one.)
        EXPECT_GE(lines_starting(next, c.then_report), 1) << next;
    }
}

TEST_P(Captures, PressHiddenBeforeItsReleaseNeverFires)
{
    const Control &draw = viewer.layout.control("checkbox", "Draw");
    const Control &wireframe = viewer.layout.control("checkbox", "Wireframe");
    const Control &quit = viewer.layout.control("button", "Quit");
    const Rect area = viewer.area();

    // "Draw" pressed, the release lost: "Draw" stays ticked, and the next
    // click is the one on "Wireframe".
    EXPECT_EQ(log_of([&] { release_while_hidden(draw, centre(mark_square(draw))); }), "");
    EXPECT_EQ(log_of([&] { viewer.click(wireframe, centre(mark_square(wireframe))); }), "");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return solid_square_problem(p, area, cube_outline(area), vtest::white);
    }));

    // "Quit" pressed, the window hidden and shown again with the button
    // still down, then released over "Quit": the press was cancelled, so
    // the program goes on.
    EXPECT_EQ(log_of([&] {
        viewer.move_to(quit, centre(quit.rect));
        viewer.x->button_down(1);
        hide_window();
        show_window();
        viewer.move_to(quit, centre(quit.rect));
        viewer.x->button_up(1);
    }),
              "");
    EXPECT_TRUE(viewer.program->running()) << viewer.program->describe();
    // "Quit" pressed again and released while hidden.
    EXPECT_EQ(log_of([&] { release_while_hidden(quit, centre(quit.rect)); }), "");
    EXPECT_TRUE(viewer.program->running()) << viewer.program->describe();
    // A real click on it still works.
    viewer.click(quit, centre(quit.rect));
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
}

INSTANTIATE_TEST_SUITE_P(Desks, Captures, ::testing::Values(Desk::Bare, Desk::Openbox), desk_name);

// ---------------------------------------------------------------- the colour list

// The viewer with another program's window beside it, away from the
// viewer's, that keeps what pointer events it gets.
class ColourList : public DeskTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeskTest::SetUp());
        other = XCreateSimpleWindow(dpy(), viewer.x->root(), 20, 20, 200, 150, 0, 0, 0x808080);
        XStoreName(dpy(), other, "Another program");
        XSelectInput(dpy(), other, ButtonPressMask | ButtonReleaseMask);
        XMapWindow(dpy(), other);
        viewer.x->sync();
        ASSERT_TRUE(viewer.x->wait_mapped(other, vtest::patience));
        // A window manager gives a new window the focus.
        if (wm()) {
            ASSERT_NO_FATAL_FAILURE(activate());
        }
        ASSERT_FALSE(other_got_buttons());
    }

    // Opens the list with a click on its box and waits until it is shown
    // and holds the pointer (another client cannot take it).
    void open_list()
    {
        std::string problem;
        const std::optional<Window> shown = viewer.open_colour_list(problem);
        ASSERT_TRUE(shown) << problem;
        popup = *shown;
        EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->pointer_free(); },
                                      vtest::patience))
            << "the open list does not hold the pointer";
    }
    void expect_closed()
    {
        EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(popup); }, vtest::patience))
            << "the list stays open";
        wait_pointer_free();
    }
    bool other_got_buttons()
    {
        viewer.x->sync();
        XEvent e;
        return XCheckWindowEvent(dpy(), other, ButtonPressMask | ButtonReleaseMask, &e);
    }
    // The list's rows, in the main window's picture.
    Rect row(int index)
    {
        const vtest::Geometry g = viewer.subwindow_geometry(popup);
        const int h = (g.height - 2) / 13;
        return {g.x + 1, g.y + 1 + index * h, g.width - 2, h};
    }
    void move_over_row(int index)
    {
        const vtest::Geometry g = viewer.subwindow_geometry(popup);
        const int h = (g.height - 2) / 13;
        viewer.x->move_to(popup, g.width / 2, 1 + index * h + h / 2);
    }
    // Gives the keyboard focus to the other program's window, as a click on
    // it or a task bar would.
    void focus_other()
    {
        if (wm()) {
            viewer.x->ask_window_manager_to_activate(other);
        } else {
            XSetInputFocus(dpy(), other, RevertToPointerRoot, CurrentTime);
        }
        viewer.x->sync();
    }
    void focus_back()
    {
        if (wm())
            activate();
        else
            XSetInputFocus(dpy(), PointerRoot, RevertToPointerRoot, CurrentTime);
        viewer.x->sync();
    }

    Window other = None;
    Window popup = None;
};

const std::string colour_report = "GLUI: Color List box item changed: Item ";

// The number of pixels of `r` in the list's highlight colour.
int highlighted(const Image &picture, Rect r)
{
    int n = 0;
    for (Rgb p : pixels(picture, r))
        if (std::abs(p.r - 51) <= 4 && std::abs(p.g - 89) <= 4 && std::abs(p.b - 178) <= 4)
            ++n;
    return n;
}

TEST_P(ColourList, PressOutsideClosesItUnchangedAndReachesNothingElse)
{
    const Control &sphere = viewer.layout.control("radiobutton", "Sphere");
    const Control &ball = viewer.layout.control("rotation", "Rotation");
    const Rect area = viewer.area();
    struct Place {
        const char *name;
        std::function<void()> press;
    };
    const Place places[] = {
        {"the drawing area",
         [&] {
             viewer.x->move_to(viewer.window, centre(area).x, centre(area).y);
             viewer.x->click(1);
         }},
        {"the drawing area, right button",
         [&] {
             viewer.x->move_to(viewer.window, centre(area).x + 20, centre(area).y);
             viewer.x->click(3);
         }},
        {"another program's window",
         [&] {
             viewer.x->move_to(other, 100, 75);
             viewer.x->click(1);
         }},
        {"the desktop",
         [&] {
             viewer.x->move_to_root(viewer.server->width() - 20, viewer.server->height() - 20);
             viewer.x->click(1);
         }},
        {"a radio button", [&] { viewer.click(sphere, centre(mark_square(sphere))); }},
        {"a drag on the arcball",
         [&] {
             const Point c = centre(ball.part("ball"));
             viewer.x->drag(viewer.bottom, 1, c, {c.x + 12, c.y - 6}, 3);
         }},
    };
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NO_FATAL_FAILURE(open_list());
        // Highlight another colour first, so that closing cannot pass for
        // choosing the one shown.
        move_over_row(3);
        EXPECT_EQ(log_of([&] {
            place.press();
            expect_closed();
        }),
                  "");
        EXPECT_FALSE(other_got_buttons()) << "the press reached the other program";
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            return wire_square_problem(p, area, cube_outline(area), vtest::white);
        }));
    }
}

TEST_P(ColourList, EveryWayOfClosingItLetsThePointerGo)
{
    const Control &list = viewer.layout.control("listbox", "Color");
    struct Way {
        const char *name;
        std::function<void()> close;
        std::string log;
    };
    const Way ways[] = {
        {"an item clicked", [&] {
             move_over_row(8);
             viewer.x->click(1);
         },
         colour_report + "9 selected.\n"},
        {"Down and Enter over the list", [&] {
             move_over_row(8);
             viewer.x->key(XK_Down);
             viewer.x->key(XK_Return);
         },
         colour_report + "10 selected.\n"},
        {"Escape over the list", [&] {
             move_over_row(2);
             viewer.x->key(XK_Escape);
         },
         ""},
        {"Escape over the panel", [&] {
             viewer.keys_at(list, viewer.empty_spot(list.window), {XK_Escape});
         },
         ""},
        {"a click on its box", [&] { viewer.click(list, centre(list.part("box"))); },
         ""},
        {"the focus taken by another program", [&] { focus_other(); }, ""},
        {"the window hidden", [&] {
             hide_window();
             wait_pointer_free();
             show_window();
         },
         ""},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(open_list());
        const std::string log = log_of([&] {
            way.close();
            expect_closed();
            focus_back();
        });
        EXPECT_EQ(log, way.log);
    }
}

TEST_P(ColourList, PointerOverTheHeldListHighlightsAndAClickChooses)
{
    ASSERT_NO_FATAL_FAILURE(open_list());
    for (int index : {2, 5}) {
        SCOPED_TRACE(index);
        move_over_row(index);
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            for (int i = 0; i < 13; ++i) {
                const int lit = highlighted(p, row(i));
                if (i == index && lit < row(i).width * row(i).height / 2)
                    return "row " + std::to_string(i) + " is not highlighted";
                if (i != index && lit > 0)
                    return "row " + std::to_string(i) + " is highlighted too";
            }
            return std::string();
        }));
    }
    EXPECT_EQ(log_of([&] {
        viewer.x->click(1);
        expect_closed();
    }),
              colour_report + "6 selected.\n");
    const Rect area = viewer.area();
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area), {0, 255, 0});
    }));
}

TEST_P(ColourList, ProgramEndedWithTheListOpenLeavesThePointerFree)
{
    ASSERT_NO_FATAL_FAILURE(open_list());
    viewer.x->move_to(viewer.window, centre(viewer.area()).x, centre(viewer.area()).y);
    viewer.x->key(XK_Escape);
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
    wait_pointer_free();
}

// The press that closes the list lets the pointer go at its release; a
// viewer busy (here stopped) until after the next press has been made
// handles that release late. The next press, on the Torus radio button of
// the same panel, came while the list still held the pointer: its release,
// outside the window after a long hold, still reaches the viewer, and a
// click on the box then opens the list.
TEST_P(ColourList, APressMadeBeforeTheClosingReleaseIsHandledKeepsItsRelease)
{
    const Control &torus = viewer.layout.control("radiobutton", "Torus");
    const Rect area = viewer.area();
    ASSERT_NO_FATAL_FAILURE(open_list());
    const pid_t pid = viewer.program->pid();
    const std::string log = log_of([&] {
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        viewer.x->move_to(viewer.window, centre(area).x, centre(area).y);
        viewer.x->click(1);
        viewer.move_to(torus, centre(mark_square(torus)));
        viewer.x->button_down(1);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(popup); }, vtest::patience))
            << "the list stays open";
        // The button held down a while: the viewer handles the closing
        // release meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(viewer.x->pointer_free()) << "the press on Torus lost its hold on the pointer";
        // Below the window, as the storm found it.
        viewer.x->move_to(viewer.window, centre(area).x, viewer.frame_geometry().height + 60);
        viewer.x->button_up(1);
        wait_pointer_free();
    });
    EXPECT_EQ(log, "");
    std::string problem;
    EXPECT_TRUE(viewer.open_colour_list(problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Desks, ColourList, ::testing::Values(Desk::Bare, Desk::Openbox),
                         desk_name);

}  // namespace
}  // namespace viewer_x
