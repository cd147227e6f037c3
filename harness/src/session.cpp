/*
 * Runs one program on its own X server and turns what happens into test results. The calls build
 * on each other: start_server makes the server, the window manager if the desktop has one, and the
 * client x; start_program needs that display and sets window; find_subwindows pairs the X windows
 * below it with the entries of layout. Pointer and key calls take points relative to a control's
 * window and pass them to x. Output is cut into pieces by the offset logged, which settle moves
 * forward past an end marker that the program prints on a key press. Steps that wait report an
 * AssertionResult, while lookups that find nothing throw.
 */
#include "vtest/session.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace vtest {

// Unset and empty both mean bare. Any other unknown value throws, so that a misspelt name cannot
// quietly run the tests on the wrong desktop.
Desktop desktop_of_this_run()
{
    const char *value = std::getenv("VELLUMOR_TEST_DESKTOP");
    const std::string name = value ? value : "";
    if (name.empty() || name == name_of(Desktop::bare))
        return Desktop::bare;
    if (name == name_of(Desktop::openbox))
        return Desktop::openbox;
    throw std::runtime_error("VELLUMOR_TEST_DESKTOP is \"" + name +
                             "\"; it can be \"openbox\", \"bare\" or empty");
}

const char *name_of(Desktop d)
{
    return d == Desktop::openbox ? "openbox" : "bare";
}

namespace {

// A command named without a folder, found on PATH as a shell would.
std::string on_path(const std::string &command)
{
    // A name with a slash is already a path and skips the search.
    if (command.find('/') != std::string::npos)
        return command;
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string dir;
    // The first folder that passes the X_OK check wins. Empty entries, as in "/bin::/usr/bin", are
    // passed over.
    while (std::getline(path, dir, ':'))
        if (!dir.empty() && access((dir + "/" + command).c_str(), X_OK) == 0)
            return dir + "/" + command;
    // Not found: the bare name goes back, and the failure is left to the attempt to run it.
    return command;
}

}  // namespace

::testing::AssertionResult Session::start_server(int width, int height)
{
    if (server)
        return ::testing::AssertionSuccess();
    try {
        // The server comes first because the other two connect to the display it names.
        server = std::make_unique<Xvfb>(width, height);
        if (desktop == Desktop::openbox)
            window_manager = std::make_unique<Openbox>(server->display());
        x = std::make_unique<XClient>(server->display());
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << e.what();
    }
    // Gives the pointer a known starting place before a test sends input.
    x->move_to_root(0, 0);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Session::start_program(const std::string &executable,
                                                  const std::vector<std::string> &args,
                                                  const std::string &title,
                                                  const std::vector<std::string> &wrapper,
                                                  const Environment &env)
{
    if (wrapper.empty()) {
        program = std::make_unique<Process>(executable, args, server->display(), env);
    } else {
        // The wrapper becomes the program that is run, and the real command line follows its
        // arguments: wrapper {"nice", "-n", "5"} with executable "/b/app" and args {"-x"} runs
        // nice with "-n", "5", "/b/app", "-x".
        std::vector<std::string> all(wrapper.begin() + 1, wrapper.end());
        all.push_back(executable);
        all.insert(all.end(), args.begin(), args.end());
        program = std::make_unique<Process>(on_path(wrapper.front()), all, server->display(), env);
    }
    // Offsets and window ids belong to the previous program; the new one's output counts from byte
    // 0.
    logged = 0;
    subwindows.clear();
    // This wait also stops when the program ends, so a crash at startup fails at once instead of
    // using up the patience.
    const std::optional<Window> found = wait_for_window(*x, *program, title, patience);
    if (!found)
        return ::testing::AssertionFailure() << "no window titled " << title << " appeared\n"
                                             << program->describe();
    window = *found;
    // A window is in the tree, and so can be found by title, before it is mapped.
    if (!x->wait_mapped(window, patience))
        return ::testing::AssertionFailure() << "the window was never mapped\n"
                                             << program->describe();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Session::layout_arrives(std::size_t from, Layout &out)
{
    std::optional<Layout> found;
    try {
        // Two things end the wait: a whole printout at or after byte from, or the end of the
        // program. That is why found is tested again below.
        wait_until(
            [&] {
                program->read_available();
                found = find_layout(program->output(), from);
                return found.has_value() || !program->running();
            },
            patience);
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << e.what() << "\n" << program->describe();
    }
    if (!found)
        return ::testing::AssertionFailure()
               << "no whole layout printout came after byte " << from << "\n"
               << program->describe();
    // Written on success alone; after a failure the caller's layout is as it was.
    out = *found;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Session::find_subwindows()
{
    const std::size_t want = layout.subwindows.size();
    std::string problem = "no subwindows";
    // Polled, since the program may still be mapping or moving subwindows after it has printed the
    // layout.
    const bool placed = wait_until(
        [&] {
            std::vector<Window> shown;
            for (Window w : x->children(window))
                if (x->viewable(w))
                    shown.push_back(w);
            // X lists children from the bottom of the stack to the top, and the i-th shown window
            // is compared with the i-th layout entry. The pairing holds as long as the two orders
            // agree; hidden children are left out and do not count.
            if (shown.size() != want) {
                problem = std::to_string(shown.size()) + " subwindows shown, not " +
                          std::to_string(want);
                return false;
            }
            for (std::size_t i = 0; i < want; ++i) {
                const Geometry g = subwindow_geometry(shown[i]);
                const Rect at{g.x, g.y, g.width, g.height};
                if (at != layout.subwindows[i].rect) {
                    std::ostringstream text;
                    text << "subwindow " << i << " is at " << at << ", the layout says "
                         << layout.subwindows[i].rect;
                    problem = text.str();
                    return false;
                }
            }
            // Stored once the count and all the places agree, so a wait that times out keeps the
            // former list.
            subwindows = shown;
            return true;
        },
        patience, Millis{50});
    if (!placed)
        return ::testing::AssertionFailure() << problem << "\n" << program->describe();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Session::focus()
{
    // Without a window manager there is no title bar to click; this succeeds without looking at
    // the focus.
    if (desktop == Desktop::bare)
        return ::testing::AssertionSuccess();
    // The middle of the title bar, which holds the title: a press there
    // focuses and raises the window and reaches nothing of the program.
    const Window frame = x->top_level(window);
    const Geometry outer = x->geometry(frame), inner = x->geometry(window);
    // Both tops are in root coordinates. With the frame at y 20 and the window at y 44 the bar is
    // 24 high, and the press goes to y 12 in the frame.
    const int title_height = inner.y - outer.y;
    // top_level gives back the window itself when no window manager has put it in a frame.
    if (frame == window || title_height <= 0)
        return ::testing::AssertionFailure()
               << "the window has no frame with a title bar above it under " << name_of(desktop);
    x->move_to(frame, outer.width / 2, title_height / 2);
    x->click(1);
    // The window manager acts on the click in its own time, so the focus is polled.
    if (!wait_until([&] { return x->focus() == window; }, patience))
        return ::testing::AssertionFailure()
               << "a click on the title bar did not give the window the focus\n"
               << program->describe();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Session::activate()
{
    if (desktop == Desktop::bare)
        return ::testing::AssertionSuccess();
    // Unlike focus(), this sends no pointer input: the request goes to the window manager as a
    // message.
    x->ask_window_manager_to_activate(window);
    if (!wait_until([&] { return x->focus() == window; }, patience))
        return ::testing::AssertionFailure()
               << "the window manager did not give the window the focus\n"
               << program->describe();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Session::pointer_let_go()
{
    // Polled, as a grab taken on a press may outlast the release by a moment.
    if (!wait_until([&] { return x->pointer_free(); }, patience))
        return ::testing::AssertionFailure() << "the pointer stays held\n" << program->describe();
    return ::testing::AssertionSuccess();
}

// Without a frame around it, this is the geometry of the window's own outermost ancestor, or of
// the window itself.
Geometry Session::frame_geometry()
{
    return x->geometry(x->top_level(window));
}

// On the bare desktop nobody would answer a request sent to the root window, so the close message
// goes straight to w.
void Session::close_window(Window w)
{
    if (desktop == Desktop::bare)
        x->close(w);
    else
        x->ask_window_manager_to_close(w);
}

// Both sizes bound the search because layout can be filled while subwindows is still empty; the
// lookup then throws instead of reading past the end.
Window Session::subwindow(int glut_id) const
{
    for (std::size_t i = 0; i < layout.subwindows.size() && i < subwindows.size(); ++i)
        if (layout.subwindows[i].id == glut_id)
            return subwindows[i];
    throw std::runtime_error("no subwindow with GLUT id " + std::to_string(glut_id) +
                             " has been found");
}

Point Session::origin_of(const Control &c) const
{
    const Rect r = layout.subwindow(c.window).rect;
    return {r.x, r.y};
}

// Control rectangles count from their subwindow's corner. In a subwindow at (200, 0), a rectangle
// at (10, 20) lands at (210, 20) with its size unchanged.
Rect Session::in_picture(const Control &c, Rect r) const
{
    const Point o = origin_of(c);
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// Turns root coordinates into ones relative to the main window, the form the layout uses: main at
// (101, 124) and sub at (301, 124) give (200, 0).
Geometry Session::subwindow_geometry(Window sub)
{
    const Geometry main = x->geometry(window);
    Geometry g = x->geometry(sub);
    g.x -= main.x;
    g.y -= main.y;
    return g;
}

// The point p counts from the corner of the control's window, not of the control.
void Session::move_to(const Control &c, Point p)
{
    x->move_to(window_of(c), p.x, p.y);
}

void Session::click(const Control &c, Point p)
{
    move_to(c, p);
    x->click(1);
}

// The pointer is placed once, and then each key is pressed and released before the next.
void Session::keys_at(const Control &c, Point p, const std::vector<KeySym> &keys)
{
    move_to(c, p);
    for (KeySym k : keys)
        x->key(k);
}

// Searches from the bottom row up and from left to right in steps of 2, staying 6 pixels off the
// edges. In a subwindow 100 high the rows tried are 94, 92 and so on down to 6. The point is
// relative to the subwindow; if none is free, this throws.
Point Session::empty_spot(int glut_id) const
{
    const Rect sub = layout.subwindow(glut_id).rect;
    for (int y = sub.height - 6; y >= 6; y -= 2)
        for (int px = 6; px < sub.width - 6; px += 2) {
            bool free = true;
            for (const Control &c : layout.controls) {
                // Controls of other windows have coordinates of their own that mean nothing here,
                // and columns do not block a spot.
                if (c.window != glut_id || c.kind == "column")
                    continue;
                // Keeps 4 pixels clear around a control. For a panel just a band along its edge
                // blocks: a panel at (10, 10) sized 100 by 50 blocks from (6, 6) inwards, but is
                // free again from (14, 14).
                const Rect around{c.rect.x - 4, c.rect.y - 4, c.rect.width + 8, c.rect.height + 8};
                const Rect inside{c.rect.x + 4, c.rect.y + 4, c.rect.width - 8, c.rect.height - 8};
                // Panels draw their frames along their edges.
                const bool panel = c.kind == "panel";
                if (around.contains(px, y) && !(panel && inside.contains(px, y)))
                    free = false;
            }
            if (free)
                return {px, y};
        }
    throw std::runtime_error("no free spot in subwindow " + std::to_string(glut_id));
}

::testing::AssertionResult Session::settle(std::size_t *at)
{
    // Takes in what has already come before noting the size, so that an earlier marker cannot be
    // mistaken for the one asked for now.
    program->read_available();
    const std::size_t from = program->output().size();
    // The key queues behind the input sent before it, so its report marks the end of the output
    // which that input caused.
    x->key(end_marker.key);
    ::testing::AssertionResult arrived = output_arrives(*program, end_marker.report, patience, from);
    if (!arrived)
        return arrived;
    const std::size_t start = program->output().find(end_marker.report, from);
    // The next piece starts after the marker: a report of 8 bytes found at 120 gives 120 in at and
    // 128 in logged.
    logged = start + end_marker.report.size();
    if (at)
        *at = start;
    return arrived;
}

std::string Session::output_of(const std::function<void()> &input)
{
    // Starts at the last marker and not at the present size, so output that came between two calls
    // is counted in this piece.
    const std::size_t from = logged;
    input();
    std::size_t end = 0;
    const ::testing::AssertionResult arrived = settle(&end);
    if (!arrived) {
        // The test goes on with a recorded failure; the note at the end of the text keeps it from
        // matching an expected output by chance.
        ADD_FAILURE() << arrived.message();
        return program->output().substr(from) + "<end marker missing>";
    }
    return program->output().substr(from, end - from);
}

}  // namespace vtest
