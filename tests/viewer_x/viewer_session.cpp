#include "viewer_session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace viewer_x {

// ---------------------------------------------------------------- the probe's printout

Rect Control::part(const std::string &which) const
{
    const auto found = parts.find(which);
    if (found == parts.end())
        throw std::runtime_error("the probe printed no " + which + " for " + kind + " \"" + name +
                                 "\"");
    return found->second;
}

const Control &Layout::control(const std::string &kind, const std::string &name) const
{
    for (const Control &c : controls)
        if (c.kind == kind && c.name == name)
            return c;
    throw std::runtime_error("the probe printed no " + kind + " \"" + name + "\"");
}

std::vector<const Control *> Layout::all(const std::string &kind) const
{
    std::vector<const Control *> found;
    for (const Control &c : controls)
        if (c.kind == kind)
            found.push_back(&c);
    return found;
}

namespace {

// The "key=value" fields of one line; a value in double quotes may hold
// blanks.
std::map<std::string, std::string> fields(const std::string &line)
{
    std::map<std::string, std::string> out;
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        const std::size_t eq = line.find('=', at);
        if (eq == std::string::npos)
            break;
        const std::string key = line.substr(at, eq - at);
        std::size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string::npos)
                throw std::runtime_error("unclosed quote");
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        at = end;
    }
    return out;
}

int number(const std::map<std::string, std::string> &f, const std::string &key)
{
    const auto found = f.find(key);
    if (found == f.end())
        throw std::runtime_error("no " + key + "=");
    std::size_t used = 0;
    const int v = std::stoi(found->second, &used);
    if (used != found->second.size())
        throw std::runtime_error(key + "=" + found->second + " is not a number");
    return v;
}

Rect four_numbers(const std::string &text)
{
    Rect r;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &r.x, &r.y, &r.width, &r.height, &tail) != 4)
        throw std::runtime_error("\"" + text + "\" is not x,y,w,h");
    return r;
}

bool starts_with(const std::string &s, const std::string &prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

Layout parse_layout(const std::string &text)
{
    Layout layout;
    bool ended = false, got_main = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        try {
            if (line == "end") {
                ended = true;
            } else if (starts_with(line, "main ")) {
                const auto f = fields(line);
                layout.width = number(f, "w");
                layout.height = number(f, "h");
                got_main = true;
            } else if (starts_with(line, "subwindow ")) {
                const auto f = fields(line);
                layout.subwindows.push_back(
                    {number(f, "id"), {number(f, "x"), number(f, "y"), number(f, "w"), number(f, "h")}});
            } else if (starts_with(line, "control ")) {
                const auto f = fields(line);
                Control c;
                c.window = number(f, "window");
                c.kind = f.at("kind");
                c.name = f.at("name");
                c.rect = {number(f, "x"), number(f, "y"), number(f, "w"), number(f, "h")};
                for (const auto &[key, value] : f)
                    if (key != "window" && key != "kind" && key != "name" && key != "x" &&
                        key != "y" && key != "w" && key != "h")
                        c.parts[key] = four_numbers(value);
                layout.controls.push_back(c);
            }
            // Anything else is the viewer's own log.
        } catch (const std::exception &e) {
            throw std::runtime_error("cannot read the probe's line \"" + line + "\": " + e.what());
        }
    }
    if (!ended || !got_main)
        throw std::runtime_error("the probe's printout is incomplete:\n" + text);
    return layout;
}

Layout probe_layout(const std::string &display)
{
    vtest::Process probe(VELLUMOR_LAYOUT_EXE, {}, display);
    const std::optional<vtest::ExitStatus> status = probe.wait_exit(vtest::patience);
    if (!status || !status->exited() || status->code() != 0)
        throw std::runtime_error("the layout probe did not end well:\n" + probe.describe());
    return parse_layout(probe.output());
}

Point centre(Rect r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// ---------------------------------------------------------------- pixels

Rect offset(Rect r, Point origin)
{
    return {r.x + origin.x, r.y + origin.y, r.width, r.height};
}

Rect picture_area(int x, int y, int width, int height, int window_height)
{
    return {x, window_height - y - height, width, height};
}

Square cube_outline(Rect area, double scale, double dx, double dy)
{
    // Normalised device coordinates run from -1 to 1 across the area; the
    // cube's faces lie at +-0.25 times the scale.
    const double half = 0.25 * scale;
    auto across = [](int start, int size, double ndc) { return start + (ndc + 1.0) / 2.0 * size; };
    Square s;
    s.left = across(area.x, area.width, dx - half);
    s.right = across(area.x, area.width, dx + half);
    // Picture rows run downwards, OpenGL's y upwards.
    s.top = area.y + area.height - across(0, area.height, dy + half);
    s.bottom = area.y + area.height - across(0, area.height, dy - half);
    return s;
}

namespace {

// Whether pixel `p` (covering p to p + 1) can be lit by a one-pixel line at
// coordinate `line`, allowing for either rounding of a line that falls on
// a pixel boundary.
bool near(int p, double line)
{
    const double d = p + 0.5 - line;
    return d >= -1.5 && d <= 1.5;
}

std::string fits(const Image &picture, Rect area)
{
    if (area.x < 0 || area.y < 0 || picture.width() < area.x + area.width ||
        picture.height() < area.y + area.height) {
        std::ostringstream problem;
        problem << "a " << picture.width() << "x" << picture.height()
                << " picture cannot hold the drawing area " << area;
        return problem.str();
    }
    return "";
}

std::string describe(Square s)
{
    std::ostringstream out;
    out << "x " << s.left << " to " << s.right << ", y " << s.top << " to " << s.bottom;
    return out.str();
}

}  // namespace

std::string wire_square_problem(const Image &picture, Rect area, Square s, Rgb c)
{
    if (std::string p = fits(picture, area); !p.empty())
        return p;
    auto on_outline = [&](int x, int y) {
        const bool in_x = x + 0.5 >= s.left - 1.5 && x + 0.5 <= s.right + 1.5;
        const bool in_y = y + 0.5 >= s.top - 1.5 && y + 0.5 <= s.bottom + 1.5;
        return ((near(x, s.left) || near(x, s.right)) && in_y) ||
               ((near(y, s.top) || near(y, s.bottom)) && in_x);
    };
    std::ostringstream problem;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgb p = picture.at(x, y);
            if (p != vtest::black && p != c) {
                problem << "pixel (" << x << ", " << y << ") is " << p << ", neither black nor "
                        << c;
                return problem.str();
            }
            if (p == c && !on_outline(x, y)) {
                problem << "pixel (" << x << ", " << y << ") is lit but off the outline at "
                        << describe(s) << " in the drawing area " << area;
                return problem.str();
            }
        }
    // Each side is drawn all along, short of its corners.
    auto lit_near = [&](bool vertical, double line, int along) {
        for (int d = -2; d <= 2; ++d) {
            const int across = static_cast<int>(std::floor(line)) + d;
            const int x = vertical ? across : along, y = vertical ? along : across;
            if (area.contains(x, y) && near(across, line) && picture.at(x, y) == c)
                return true;
        }
        return false;
    };
    for (int y = static_cast<int>(s.top) + 2; y <= static_cast<int>(s.bottom) - 2; ++y)
        for (double side : {s.left, s.right})
            if (!lit_near(true, side, y)) {
                problem << "the side at x " << side << " has a gap at y " << y << " (outline at "
                        << describe(s) << ")";
                return problem.str();
            }
    for (int x = static_cast<int>(s.left) + 2; x <= static_cast<int>(s.right) - 2; ++x)
        for (double side : {s.top, s.bottom})
            if (!lit_near(false, side, x)) {
                problem << "the side at y " << side << " has a gap at x " << x << " (outline at "
                        << describe(s) << ")";
                return problem.str();
            }
    return "";
}

std::string solid_square_problem(const Image &picture, Rect area, Square s, Rgb c)
{
    if (std::string p = fits(picture, area); !p.empty())
        return p;
    std::ostringstream problem;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const bool inside = px > s.left + 1.5 && px < s.right - 1.5 && py > s.top + 1.5 &&
                                py < s.bottom - 1.5;
            const bool outside = px < s.left - 1.5 || px > s.right + 1.5 || py < s.top - 1.5 ||
                                 py > s.bottom + 1.5;
            const Rgb p = picture.at(x, y);
            if (inside && p != c) {
                problem << "pixel (" << x << ", " << y << ") inside the square at " << describe(s)
                        << " is " << p << ", not " << c;
                return problem.str();
            }
            if (outside && p != vtest::black) {
                problem << "pixel (" << x << ", " << y << ") outside the square at "
                        << describe(s) << " is " << p << ", not black";
                return problem.str();
            }
            if (p != c && p != vtest::black) {
                problem << "pixel (" << x << ", " << y << ") is " << p << ", neither black nor "
                        << c;
                return problem.str();
            }
        }
    return "";
}

std::string blank_problem(const Image &picture, Rect area)
{
    if (std::string p = fits(picture, area); !p.empty())
        return p;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (picture.at(x, y) != vtest::black) {
                std::ostringstream problem;
                problem << "pixel (" << x << ", " << y << ") of the drawing area " << area
                        << " is " << picture.at(x, y) << ", not black";
                return problem.str();
            }
    return "";
}

std::vector<Rgb> pixels(const Image &picture, Rect r)
{
    std::vector<Rgb> out;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            out.push_back(picture.at(x, y));
    return out;
}

int dark_pixels(const Image &picture, Rect r)
{
    int n = 0;
    for (Rgb p : pixels(picture, r))
        if (p.r <= 40 && p.g <= 40 && p.b <= 40)
            ++n;
    return n;
}

int focus_pixels(const Image &picture, Rect r)
{
    int n = 0;
    for (Rgb p : pixels(picture, r))
        if (p.b >= 100 && p.r <= 60 && p.g <= 60)
            ++n;
    return n;
}

Rect mark_square(const Control &c)
{
    return {c.rect.x, c.rect.y, c.rect.height, c.rect.height};
}

Rect text_room(Rect box, bool has_drop_button)
{
    return {box.x + 2, box.y + 2, box.width - 4 - (has_drop_button ? box.height : 0),
            box.height - 4};
}

// ---------------------------------------------------------------- the log

std::string without_crossings(const std::string &log)
{
    static const std::string reports[] = {"GLUT: Mouse entered GLUT window...\n",
                                          "GLUT: Mouse left GLUT window...\n"};
    std::string out;
    std::size_t at = 0;
    while (at < log.size()) {
        bool skipped = false;
        for (const std::string &r : reports)
            if (log.compare(at, r.size(), r) == 0) {
                at += r.size();
                skipped = true;
            }
        if (!skipped)
            out += log[at++];
    }
    return out;
}

std::string reshape_lines(int width, int height, int x, int y, int w, int h)
{
    std::ostringstream text;
    text << "GLUT: Window Width: " << width << ", Window Height: " << height << ".\n"
         << "Drawing Area: x: " << x << ", y: " << y << ", width: " << w << ", height: " << h
         << ".\n";
    return text.str();
}

// ---------------------------------------------------------------- the viewer

namespace {

const std::string title = "Vellumor";

// Pressed in the drawing area after an input: the program handles events in
// order, so everything the input caused is logged before this key's report.
const KeySym end_marker_key = XK_z;
const std::string end_marker = "GLUT: User is hitting the 'z' key.\nASCII code is 122.\n";

}  // namespace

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

::testing::AssertionResult Viewer::start(int screen_width, int screen_height)
{
    server = std::make_unique<vtest::Xvfb>(screen_width, screen_height);
    try {
        layout = probe_layout(server->display());
        if (desktop == Desktop::openbox)
            window_manager = std::make_unique<vtest::Openbox>(server->display());
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << e.what();
    }
    if (layout.subwindows.size() != 2)
        return ::testing::AssertionFailure()
               << "the probe printed " << layout.subwindows.size() << " subwindows, not 2";

    program = std::make_unique<vtest::Process>(VELLUMOR_EXE, std::vector<std::string>{},
                                               server->display());
    x = std::make_unique<vtest::XClient>(server->display());
    const std::optional<Window> found = x->find_window_by_title(title, vtest::patience);
    if (!found)
        return ::testing::AssertionFailure() << "no window titled " << title << " appeared\n"
                                             << program->describe();
    window = *found;
    if (!x->wait_mapped(window, vtest::patience))
        return ::testing::AssertionFailure() << "the window was never mapped\n"
                                             << program->describe();

    // The panels are the main window's X children, the bottom one made
    // first; wait until both are shown where the layout put them.
    std::string problem = "no panels";
    const bool placed = vtest::wait_until(
        [&] {
            std::vector<Window> shown;
            for (Window w : x->children(window))
                if (x->viewable(w))
                    shown.push_back(w);
            if (shown.size() != 2) {
                problem = std::to_string(shown.size()) + " subwindows shown, not 2";
                return false;
            }
            bottom = shown[0];
            left = shown[1];
            for (std::size_t i = 0; i < 2; ++i) {
                const vtest::Geometry g = subwindow_geometry(shown[i]);
                const Rect want = layout.subwindows[i].rect;
                if (g.x != want.x || g.y != want.y || g.width != want.width ||
                    g.height != want.height) {
                    std::ostringstream text;
                    text << "subwindow " << i << " is at " << Rect{g.x, g.y, g.width, g.height}
                         << ", the probe says " << want;
                    problem = text.str();
                    return false;
                }
            }
            return true;
        },
        vtest::patience, vtest::Millis{50});
    if (!placed)
        return ::testing::AssertionFailure() << problem << "\n" << program->describe();

    // The drawing area as the viewer logs it.
    const std::string key = "Drawing Area: ";
    if (!program->wait_for_output(key, vtest::patience))
        return vtest::output_arrives(*program, key, vtest::Millis{0});
    const std::size_t line = program->output().find(key);
    if (!program->wait_for_output(".\n", vtest::patience, line))
        return vtest::output_arrives(*program, ".\n", vtest::Millis{0}, line);
    int ax, ay, aw, ah;
    if (std::sscanf(program->output().c_str() + line,
                    "Drawing Area: x: %d, y: %d, width: %d, height: %d.", &ax, &ay, &aw,
                    &ah) != 4)
        return ::testing::AssertionFailure() << "cannot read the drawing area line\n"
                                             << program->describe();
    const vtest::Geometry g = x->geometry(window);
    area_ = picture_area(ax, ay, aw, ah, g.height);

    const ::testing::AssertionResult first_frame = vtest::picture_becomes(
        *x, window, [this](const Image &picture) {
            return wire_square_problem(picture, area_, cube_outline(area_), vtest::white);
        });
    if (!first_frame)
        return first_frame;

    // The panels draw themselves soon after the main window: wait until
    // both show their ground where no control is.
    const ::testing::AssertionResult panels_drawn = vtest::picture_becomes(
        *x, window, [this](const Image &picture) -> std::string {
            for (const Subwindow &s : layout.subwindows) {
                const Point spot = empty_spot(s.id);
                const Rgb c = picture.at(s.rect.x + spot.x, s.rect.y + spot.y);
                if (c != panel_ground) {
                    std::ostringstream text;
                    text << "subwindow " << s.id << " shows " << c << " at its free spot ("
                         << spot.x << ", " << spot.y << "), not the panels' ground "
                         << panel_ground;
                    return text.str();
                }
            }
            return "";
        });
    if (!panels_drawn)
        return panels_drawn;

    if (const ::testing::AssertionResult focused = focus(); !focused)
        return focused;

    // Everything logged so far, the pointer's first entry included, ends
    // before this.
    x->move_to(window, centre(area_).x, centre(area_).y);
    x->key(end_marker_key);
    if (!program->wait_for_output(end_marker, vtest::patience))
        return vtest::output_arrives(*program, end_marker, vtest::Millis{0});
    logged = program->output().find(end_marker) + end_marker.size();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Viewer::focus()
{
    if (desktop == Desktop::bare)
        return ::testing::AssertionSuccess();
    // The middle of the title bar, which holds the title: a press there
    // focuses and raises the window and reaches nothing of the program.
    const Window frame = x->top_level(window);
    const vtest::Geometry outer = x->geometry(frame), inner = x->geometry(window);
    const int title_height = inner.y - outer.y;
    if (frame == window || title_height <= 0)
        return ::testing::AssertionFailure()
               << "the window has no frame with a title bar above it under " << name_of(desktop);
    x->move_to(frame, outer.width / 2, title_height / 2);
    x->click(1);
    if (!vtest::wait_until([&] { return x->focus() == window; }, vtest::patience))
        return ::testing::AssertionFailure()
               << "a click on the title bar did not give the window the focus\n"
               << program->describe();
    return ::testing::AssertionSuccess();
}

vtest::Geometry Viewer::frame_geometry()
{
    return x->geometry(x->top_level(window));
}

void Viewer::close_window()
{
    if (desktop == Desktop::bare)
        x->close(window);
    else
        x->ask_window_manager_to_close(window);
}

vtest::Geometry Viewer::subwindow_geometry(Window sub)
{
    const vtest::Geometry main = x->geometry(window);
    vtest::Geometry g = x->geometry(sub);
    g.x -= main.x;
    g.y -= main.y;
    return g;
}

Window Viewer::window_of(const Control &c) const
{
    if (c.window == layout.subwindows[0].id)
        return bottom;
    if (c.window == layout.subwindows[1].id)
        return left;
    throw std::runtime_error("control \"" + c.name + "\" is in no known subwindow");
}

Point Viewer::origin_of(const Control &c) const
{
    for (const Subwindow &s : layout.subwindows)
        if (s.id == c.window)
            return {s.rect.x, s.rect.y};
    throw std::runtime_error("control \"" + c.name + "\" is in no known subwindow");
}

void Viewer::move_to(const Control &c, Point p)
{
    x->move_to(window_of(c), p.x, p.y);
}

void Viewer::click(const Control &c, Point p)
{
    move_to(c, p);
    x->click(1);
}

Point Viewer::empty_spot(int glut_id) const
{
    Rect sub;
    for (const Subwindow &s : layout.subwindows)
        if (s.id == glut_id)
            sub = s.rect;
    for (int y = sub.height - 6; y >= 6; y -= 2)
        for (int px = 6; px < sub.width - 6; px += 2) {
            bool free = true;
            for (const Control &c : layout.controls) {
                if (c.window != glut_id || c.kind == "column")
                    continue;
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

void Viewer::keys_at(const Control &c, Point p, const std::vector<KeySym> &keys)
{
    move_to(c, p);
    for (KeySym k : keys)
        x->key(k);
}

std::string Viewer::log_of(const std::function<void()> &input)
{
    return without_crossings(vtest::output_before_marker(*program, logged, end_marker, [&] {
        input();
        x->move_to(window, centre(area_).x, centre(area_).y);
        x->key(end_marker_key);
    }));
}

std::optional<Window> Viewer::open_colour_list(std::string &problem)
{
    const Control &list = layout.control("listbox", "Color");
    click(list, centre(list.part("box")));
    std::optional<Window> popup;
    const bool shown = vtest::wait_until(
        [&] {
            const std::vector<Window> kids = x->children(window);
            popup.reset();
            for (Window w : kids)
                if (w != bottom && w != left && x->viewable(w))
                    popup = w;
            if (!popup) {
                problem = "no pop-up list is shown";
                return false;
            }
            if (kids.back() != *popup) {
                problem = "the pop-up list is not on top of the panels";
                return false;
            }
            problem.clear();  // what an earlier look found no longer holds
            return true;
        },
        vtest::patience);
    if (!shown)
        return std::nullopt;
    return popup;
}

::testing::AssertionResult Viewer::choose_colour(int index)
{
    const int items = 13;
    std::string problem;
    const std::optional<Window> popup = open_colour_list(problem);
    if (!popup)
        return ::testing::AssertionFailure() << problem << "\n" << program->describe();
    // The rows are (line height + 2) pixels high, from 1 pixel below the
    // top, all of them shown when the list fits the window.
    const vtest::Geometry g = subwindow_geometry(*popup);
    if ((g.height - 2) % items != 0)
        return ::testing::AssertionFailure()
               << "a pop-up " << g.height << " pixels high cannot hold " << items
               << " equal rows and its frame";
    const int row = (g.height - 2) / items;
    x->move_to(*popup, g.width / 2, 1 + index * row + row / 2);
    x->click(1);
    if (!vtest::wait_until([&] { return !x->viewable(*popup); }, vtest::patience))
        return ::testing::AssertionFailure() << "the pop-up list stayed open";
    return ::testing::AssertionSuccess();
}

}  // namespace viewer_x
