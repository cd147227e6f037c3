// Every way out of the program, whatever the user has open at the time, and
// starts with the standard descriptors closed or odd.
//
// Ways out: Escape in the drawing area and the Quit button (by a click, or
// by Tab and Space) end it with exit status 1; the window manager's close
// (WM_DELETE_WINDOW) ends it through GLUT with status 0; SIGTERM kills it
// with the signal; another client destroying its window (XDestroyWindow,
// as `xdotool windowclose` does) ends it through Xlib's error handler, with
// status 1 and the error on standard error. Whichever other way it goes,
// nothing is written on standard error (in a sanitizer build, no report: the viewer runs checking for
// leaks as it exits, see vtest::leak_checked), and the log is a well-formed
// sequence of reports whose last one is the one that ended the program.
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <ostream>

#include "log_grammar.h"
#include "viewer_session.h"

namespace viewer_x {
namespace {

const std::string escape_report = "GLUT: User is hitting the '\x1b' key.\nASCII code is 27.\n";
const std::string quit_report = "GLUI: Quit Button clicked... Exit!\n";

bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The whole log passes the log grammar, and its last report is `last` (if
// given): nothing follows the report of the event that ended the program.
::testing::AssertionResult log_ends_well(const std::string &log, const std::string &last)
{
    const vlog::Result r = vlog::check_log(log);
    if (!r.ok)
        return ::testing::AssertionFailure() << "the log is not well formed: " << r.message()
                                             << "\n" << vtest::visible(log);
    if (!last.empty() && !ends_with(without_crossings(log), last))
        return ::testing::AssertionFailure() << "the log does not end with " << vtest::visible(last)
                                             << ":\n" << vtest::visible(log);
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------- every way out, every state

enum class Way { Escape, QuitClick, QuitKeys, WindowClosed, WindowDestroyed, Terminated };
enum class State { Nothing, ColourListOpen, SpinnerEditing, ArrowHeld };

const char *name(Way w)
{
    switch (w) {
    case Way::Escape: return "Escape";
    case Way::QuitClick: return "QuitClicked";
    case Way::QuitKeys: return "QuitByKeys";
    case Way::WindowClosed: return "WindowClosed";
    case Way::WindowDestroyed: return "WindowDestroyed";
    case Way::Terminated: return "SIGTERM";
    }
    return "?";
}

const char *name(State s)
{
    switch (s) {
    case State::Nothing: return "NothingOpen";
    case State::ColourListOpen: return "ColourListOpen";
    case State::SpinnerEditing: return "SpinnerMidEdit";
    case State::ArrowHeld: return "SpinnerArrowHeld";
    }
    return "?";
}

struct ExitCase {
    Way way;
    State state;
};

void PrintTo(const ExitCase &c, std::ostream *out)
{
    *out << name(c.way) << " with " << name(c.state);
}

// Every pair but one: the Quit button cannot be clicked while the mouse
// button is held on a spinner arrow.
std::vector<ExitCase> exit_cases()
{
    std::vector<ExitCase> cases;
    for (Way w : {Way::Escape, Way::QuitClick, Way::QuitKeys, Way::WindowClosed,
                  Way::WindowDestroyed, Way::Terminated})
        for (State s : {State::Nothing, State::ColourListOpen, State::SpinnerEditing, State::ArrowHeld})
            if (!(w == Way::QuitClick && s == State::ArrowHeld))
                cases.push_back({w, s});
    return cases;
}

class ViewerE2EExit : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override
    {
        viewer.environment = vtest::leak_checked();
        ASSERT_TRUE(viewer.start());
    }

    // Puts the program in the state, and returns once it has taken it in.
    void enter(State s)
    {
        const Control &scale = viewer.layout.control("spinner", "Scale");
        switch (s) {
        case State::Nothing: break;
        case State::ColourListOpen: {
            std::string problem;
            ASSERT_TRUE(viewer.open_colour_list(problem)) << problem;
            break;
        }
        case State::SpinnerEditing: {
            // Typed over the whole text, not committed: no report, and the
            // field shows the new text.
            const Point field = centre(scale.part("field"));
            const Rect text = viewer.in_picture(scale, text_room(scale.part("field"), false));
            const std::vector<Rgb> before = pixels(viewer.x->grab(viewer.window), text);
            EXPECT_EQ(viewer.log_of([&] {
                viewer.click(scale, field);
                viewer.keys_at(scale, field, {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace,
                                              XK_BackSpace, XK_2, XK_period, XK_5});
            }),
                      "");
            ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
                return pixels(p, text) != before ? "" : "the field still shows its old text";
            }));
            break;
        }
        case State::ArrowHeld: {
            // The press steps the value once; the rest repeats while held.
            viewer.move_to(scale, centre(scale.part("up")));
            viewer.x->button_down(1);
            ASSERT_TRUE(vtest::output_arrives(*viewer.program, "GLUI: Scaling Object: ",
                                              vtest::patience, viewer.logged));
            break;
        }
        }
    }

    // The left panel's keyboard focus moves from the control that has it in
    // state `s` to Quit, which Space then presses. The focus stops are Draw,
    // Wireframe, the colour box, the rollout's header, the radio group and
    // Quit; Tab from the colour box also closes its list. Returns what the
    // keys log before Quit's report.
    //
    // Quit is as many stops after the colour box as before it, so from
    // there the keys stop on the radio group on the way and step it down
    // once: Tab going the other way would have stopped on Draw, where Down
    // does nothing.
    std::string quit_by_keys(State s)
    {
        const Control &draw = viewer.layout.control("checkbox", "Draw");
        const Point spot = viewer.empty_spot(draw.window);
        if (s == State::ColourListOpen) {
            viewer.keys_at(draw, spot, {XK_Tab, XK_Tab, XK_Down, XK_Tab, XK_space});
            return "GLUI: Radio Button 1 selected.\n";
        }
        std::vector<KeySym> keys(6, XK_Tab);
        keys.push_back(XK_space);
        viewer.keys_at(draw, spot, keys);
        return "";
    }

    void quit_by_click(State s)
    {
        const Control &quit = viewer.layout.control("button", "Quit");
        if (s == State::ColourListOpen) {
            // A click anywhere in the panels first closes the list, and does
            // nothing else.
            viewer.click(quit, centre(quit.rect));
            ASSERT_TRUE(vtest::wait_until(
                [&] {
                    for (Window w : viewer.x->children(viewer.window))
                        if (w != viewer.bottom && w != viewer.left && viewer.x->viewable(w))
                            return false;
                    return true;
                },
                vtest::patience))
                << "the colour list stayed open";
            EXPECT_TRUE(viewer.program->running());
        }
        viewer.click(quit, centre(quit.rect));
    }

    Viewer viewer;
};

TEST_P(ViewerE2EExit, EndsCleanly)
{
    const ExitCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(c.state));
    ASSERT_TRUE(viewer.program->running()) << viewer.program->describe();

    std::string last;
    switch (c.way) {
    case Way::Escape:
        viewer.x->move_to(viewer.window, centre(viewer.area()).x, centre(viewer.area()).y);
        viewer.x->key(XK_Escape);
        last = escape_report;
        break;
    case Way::QuitClick:
        ASSERT_NO_FATAL_FAILURE(quit_by_click(c.state));
        last = quit_report;
        break;
    case Way::QuitKeys:
        last = quit_by_keys(c.state) + quit_report;
        break;
    case Way::WindowClosed: viewer.x->close(viewer.window); break;
    case Way::WindowDestroyed:
        XDestroyWindow(viewer.x->display(), viewer.window);
        viewer.x->sync();
        break;
    case Way::Terminated: viewer.program->signal(SIGTERM); break;
    }

    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    if (c.way == Way::Terminated) {
        EXPECT_EQ(status->signal(), SIGTERM) << status->describe();
    } else {
        EXPECT_TRUE(status->exited()) << status->describe();
        EXPECT_EQ(status->code(), c.way == Way::WindowClosed ? 0 : 1) << status->describe();
    }
    if (c.way == Way::WindowDestroyed) {
        // Its windows gone, the program's next request on them fails.
        EXPECT_NE(viewer.program->errors().find("X Error of failed request"), std::string::npos)
            << viewer.program->describe();
    } else {
        EXPECT_EQ(viewer.program->errors(), "") << viewer.program->describe();
    }
    EXPECT_TRUE(log_ends_well(viewer.program->output(), last));
    if (c.state == State::ArrowHeld)
        viewer.x->button_up(1);  // for the next program on this server, if any
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ViewerE2EExit, ::testing::ValuesIn(exit_cases()),
                         [](const ::testing::TestParamInfo<ExitCase> &param) {
                             return std::string(name(param.param.way)) + "_" +
                                    name(param.param.state);
                         });

// ---------------------------------------------------------------- odd standard descriptors

// What a descriptor of the program refers to, as /proc shows it.
std::string descriptor_target(pid_t pid, int fd)
{
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    char target[4096];
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    return n < 0 ? "(closed)" : std::string(target, static_cast<std::size_t>(n));
}

struct StartCase {
    const char *name;
    vtest::Descriptors descriptors;
};

void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << c.name;
}

class ViewerE2EDescriptors : public ::testing::TestWithParam<StartCase> {};

// Started as a launcher or a service may start it. A standard descriptor
// that is closed is opened on /dev/null before anything else, so that
// nothing else the process opens (above all the X connection) takes its
// number and gets the log written into it. Standard output on /dev/full
// (every write fails with ENOSPC) is left as it is: the program runs on,
// what it prints is lost, and Escape still ends it with status 1.
TEST_P(ViewerE2EDescriptors, WindowComesUpDrawsAndEscapeEndsIt)
{
    const StartCase &c = GetParam();
    vtest::Xvfb server(1280, 1024);
    const Layout layout = probe_layout(server.display());
    ASSERT_EQ(layout.subwindows.size(), 2u);
    const Rect bottom = layout.subwindows[0].rect, left = layout.subwindows[1].rect;
    const Rect area{left.width, 0, layout.width - left.width, layout.height - bottom.height};

    vtest::Process program(VELLUMOR_EXE, {}, server.display(), vtest::leak_checked(), c.descriptors);
    vtest::XClient x(server.display());
    const std::optional<Window> window = vtest::wait_for_window(x, program, "Vellumor", vtest::patience);
    ASSERT_TRUE(window) << program.describe();
    ASSERT_TRUE(x.wait_mapped(*window, vtest::patience)) << program.describe();
    ASSERT_TRUE(vtest::picture_becomes(x, *window, [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area), vtest::white);
    })) << program.describe();

    bool out_read = true, err_read = true;
    for (const auto &[fd, file] : c.descriptors) {
        out_read = out_read && fd != 1;
        err_read = err_read && fd != 2;
        EXPECT_EQ(descriptor_target(program.pid(), fd), file.empty() ? "/dev/null" : file)
            << "descriptor " << fd;
    }

    // A key it logs (or fails to), then Escape.
    x.move_to(*window, centre(area).x, centre(area).y);
    x.key(XK_a);
    x.key(XK_Escape);
    const std::optional<vtest::ExitStatus> status = program.wait_exit(vtest::patience);
    ASSERT_TRUE(status) << program.describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
    if (err_read) {
        EXPECT_EQ(program.errors(), "") << program.describe();
    }
    if (out_read) {
        EXPECT_TRUE(log_ends_well(program.output(), escape_report));
        EXPECT_NE(program.output().find("GLUT: User is hitting the 'a' key.\nASCII code is 97.\n"),
                  std::string::npos)
            << program.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ViewerE2EDescriptors,
    ::testing::Values(StartCase{"StdinClosed", {{0, ""}}}, StartCase{"StdoutClosed", {{1, ""}}},
                      StartCase{"StderrClosed", {{2, ""}}},
                      StartCase{"AllClosed", {{0, ""}, {1, ""}, {2, ""}}},
                      StartCase{"StdoutOnDevFull", {{1, "/dev/full"}}}),
    [](const ::testing::TestParamInfo<StartCase> &param) { return std::string(param.param.name); });

}  // namespace
}  // namespace viewer_x
