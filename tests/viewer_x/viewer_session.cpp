/*
 * Checks the viewer's window picture pixel by pixel and drives the running viewer through X input,
 * judging it by its log. The picture checks return an empty string for a match and the first
 * mismatch in words otherwise, so start() can poll them until the picture is right. start() has to
 * succeed first: it fills layout, bottom, left and area_, which log_of and open_colour_list read.
 * After a resize layout_settled() has to refresh area_, because log_of aims the pointer at its
 * centre. Drawing areas are kept in picture coordinates with y downwards; picture_area converts
 * the OpenGL ones from the log.
 */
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

std::vector<Layout> probe_layouts(const std::string &display)
{
    vtest::Process probe(VELLUMOR_LAYOUT_EXE, {}, display);
    const std::optional<vtest::ExitStatus> status = probe.wait_exit(vtest::patience);
    // An empty status means the probe was still running when patience ran out; a probe ended by a
    // signal has a status but no exit code. Both count as failures, like a nonzero code, and the
    // exception carries the probe's own output for the test's message.
    if (!status || !status->exited() || status->code() != 0)
        throw std::runtime_error("the layout probe did not end well:\n" + probe.describe());
    std::vector<Layout> layouts = vtest::all_layouts(probe.output());
    // Callers index the result without looking at its size: start() takes elements 0 and 1, and
    // probe_layout takes the front.
    if (layouts.size() != 2)
        throw std::runtime_error("the layout probe printed " + std::to_string(layouts.size()) +
                                 " layouts, not 2:\n" + probe.describe());
    return layouts;
}

Layout probe_layout(const std::string &display)
{
    return probe_layouts(display).front();
}

// ---------------------------------------------------------------- pixels

Rect offset(Rect r, Point origin)
{
    return {r.x + origin.x, r.y + origin.y, r.width, r.height};
}

Rect picture_area(int x, int y, int width, int height, int window_height)
{
    // The area's y counts up from the window's bottom edge to the area's lower edge, so its top
    // row is what remains above it. In a window 512 high, an area at y 40 and 400 high starts at
    // picture row 512 - 40 - 400 = 72.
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
    // The lower edge in OpenGL's sense, dy - half, gives the larger picture row, so top stays less
    // than bottom as the checks below expect.
    s.bottom = area.y + area.height - across(0, area.height, dy - half);
    return s;
}

// Measures from the pixel's centre, p + 0.5, and accepts a distance of up to 1.5 either way. A
// line at 192 admits pixels 190 to 193; a line at 192.5 admits 191 to 193.
bool near_line(int p, double line)
{
    const double d = p + 0.5 - line;
    return d >= -1.5 && d <= 1.5;
}

namespace {

std::string fits(const Image &picture, Rect area)
{
    // An area that ends exactly at the picture's edge still fits. The checks call this before they
    // read any pixel, so a picture taken at another window size gives a message instead of reads
    // beyond its edges.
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

// Works in two passes. The first goes over the whole area and rejects any third colour and any lit
// pixel away from the outline; the second walks along the four sides and looks for gaps. Neither
// is enough alone: a black area would pass the first, and a filled square the second.
std::string wire_square_problem(const Image &picture, Rect area, Square s, Rgb c)
{
    if (std::string p = fits(picture, area); !p.empty())
        return p;
    auto on_outline = [&](int x, int y) {
        // near_line treats a side as an endless line, so these bounds cut it to the square's
        // extent, widened by the same 1.5 pixels. Without them a line running on past a corner
        // would count as part of the outline.
        const bool in_x = x + 0.5 >= s.left - 1.5 && x + 0.5 <= s.right + 1.5;
        const bool in_y = y + 0.5 >= s.top - 1.5 && y + 0.5 <= s.bottom + 1.5;
        return ((near_line(x, s.left) || near_line(x, s.right)) && in_y) ||
               ((near_line(y, s.top) || near_line(y, s.bottom)) && in_x);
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
        // Offsets from -2 to 2 around the whole part of the line cover every pixel that near_line
        // can accept, and near_line then picks among them. One lit pixel across the line is
        // enough. Positions outside the area never count, so a square that sticks out of the area
        // is reported as having a gap.
        for (int d = -2; d <= 2; ++d) {
            const int across = static_cast<int>(std::floor(line)) + d;
            const int x = vertical ? across : along, y = vertical ? along : across;
            if (area.contains(x, y) && near_line(across, line) && picture.at(x, y) == c)
                return true;
        }
        return false;
    };
    // The two pixels at each end are left out because rounding may shorten a side at its corners.
    // For a square from 192 to 320 the rows checked are 194 to 318. A square less than about four
    // pixels high has no rows to check here.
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

// Between inside and outside lies a band around each edge where a pixel may be either colour,
// since rounding decides which side it falls on. With left at 192, columns 190 to 193 are in the
// band: column 194 must be lit between top and bottom, and column 189 must be black.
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
            // Reached by good pixels from inside and outside as well, but it can only fail in the
            // band, where blended or foreign colours are still refused.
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

// Goes row by row from the top left, so the results for two rectangles of equal size can be
// compared element by element. There is no check against the picture's size here, so the rectangle
// has to lie within the picture.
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
    // Asks for at least 100 in blue where dark_pixels allows at most 40, so no pixel is counted by
    // both.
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
    // Two pixels come off each side for the bevel, and the drop button is taken to be as wide as
    // the box is high. A box of 100 x 20 with a button leaves 100 - 4 - 20 = 76 by 16.
    return {box.x + 2, box.y + 2, box.width - 4 - (has_drop_button ? box.height : 0),
            box.height - 4};
}

// ---------------------------------------------------------------- the log

std::string without_crossings(const std::string &log)
{
    // Each report includes its newline, so removing one leaves no blank line behind. The wording
    // has to match the log exactly, or the crossings stay in.
    static const std::string reports[] = {"GLUT: Mouse entered GLUT window...\n",
                                          "GLUT: Mouse left GLUT window...\n"};
    std::string out;
    std::size_t at = 0;
    while (at < log.size()) {
        bool skipped = false;
        for (const std::string &r : reports)
            if (log.compare(at, r.size(), r) == 0) {
                // The position may now equal the log's length while the second report is still to
                // be tried. compare accepts that position and finds no match, and the outer loop
                // then ends.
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

// The bottom panel is settled first because its scroll bar shortens the strip left for the other
// one. Say the bottom is 30 high, the left content 200 and the window 240: the strip is 210 and
// needs no bar. If the window is also too narrow for the bottom content, the bottom grows to 45,
// the strip shrinks to 195 and the left panel gets a bar as well.
PanelThickness panel_thickness(const vtest::Layout &start, int width, int height)
{
    constexpr int bar = 15;  // the panel library's scroll bars
    const vtest::Subwindow &bottom = start.subwindows.at(0), &left = start.subwindows.at(1);
    PanelThickness t{bottom.rect.height, left.rect.width};
    if (width > 0 && width < start.shown_size(bottom.id).width)
        t.bottom_height += bar;
    // In a window lower than the bottom panel the difference would be negative; it is held at 0,
    // which takes no bar.
    const int strip = std::max(0, height - t.bottom_height);
    if (strip > 0 && strip < start.shown_size(left.id).height)
        t.left_width += bar;
    return t;
}

// ---------------------------------------------------------------- the viewer

namespace {

const std::string title = "Vellumor";

// The drawing area as the viewer last logged it, in the window's
// coordinates; none before its first reshape.
std::optional<Rect> reported_area(const std::string &log)
{
    // Searches from the end, since each reshape adds another report and only the latest describes
    // the present window.
    const std::size_t at = log.rfind("GLUT: Window Width: ");
    if (at == std::string::npos)
        return std::nullopt;
    int width = 0, height = 0, x = 0, y = 0, w = 0, h = 0;
    // The log may stop in the middle of a report while the viewer is still writing. Fewer than six
    // numbers counts as no report, and layout_settled() then looks again.
    if (std::sscanf(log.c_str() + at,
                    "GLUT: Window Width: %d, Window Height: %d.\nDrawing Area: x: %d, y: %d, "
                    "width: %d, height: %d.",
                    &width, &height, &x, &y, &w, &h) != 6)
        return std::nullopt;
    return picture_area(x, y, w, h, height);
}

// The part of the main window that its subwindows, the control panels
// along its edges, leave free, from the window tree: each shown child, the
// oldest first, takes a strip along an edge of what the ones before it
// left; with no subwindows it is the whole window.
Rect free_area(vtest::XClient &x, Window main_window)
{
    // Child positions are taken relative to this geometry's origin, which turns them into the
    // window's own coordinates.
    const vtest::Geometry g = x.geometry(main_window);
    Rect free{0, 0, g.width, g.height};
    for (Window child : x.children(main_window)) {
        if (!x.viewable(child))
            continue;
        const vtest::Geometry cg = x.geometry(child);
        const int left = cg.x - g.x, top = cg.y - g.y;
        const int right = left + cg.width, bottom = top + cg.height;
        // Whether a child spans the free width is tested before the sides, for a bottom panel also
        // touches the left edge. In a 512 x 512 window, a bottom child at y 482 leaves 512 x 482;
        // a left child 100 wide does not span that, so it takes the left side and leaves 412 x 482
        // at x 100.
        const bool across = left <= free.x && right >= free.x + free.width;
        if (across && top <= free.y) {  // along the top
            // The clamps keep the free size from going below zero when a panel is larger than the
            // room left for it.
            free.height -= std::clamp(bottom - free.y, 0, free.height);
            free.y = std::min(bottom, g.height);
        } else if (across && bottom >= free.y + free.height) {  // along the bottom
            free.height = std::clamp(top - free.y, 0, free.height);
        } else if (top <= free.y && left <= free.x) {  // down the left side
            free.width -= std::clamp(right - free.x, 0, free.width);
            free.x = std::min(right, g.width);
        } else if (top <= free.y && right >= free.x + free.width) {  // down the right side
            free.width = std::clamp(left - free.x, 0, free.width);
        }
    }
    return free;
}

}  // namespace

Viewer::Viewer()
{
    // Pairs a key with the exact text the viewer logs for it, 122 being the ASCII code of z. The
    // two have to be changed together.
    end_marker = {XK_z, "GLUT: User is hitting the 'z' key.\nASCII code is 122.\n"};
}

::testing::AssertionResult Viewer::start(int screen_width, int screen_height)
{
    if (::testing::AssertionResult up = start_server(screen_width, screen_height); !up)
        return up;
    try {
        std::vector<Layout> layouts = probe_layouts(server->display());
        layout = layouts[0];
        layout_rollouts_closed = layouts[1];
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << e.what();
    }
    // probe_layouts counts the printouts, not the subwindows in them. The code below takes index 0
    // as the bottom panel and index 1 as the left one, as panel_thickness does.
    if (layout.subwindows.size() != 2)
        return ::testing::AssertionFailure()
               << "the probe printed " << layout.subwindows.size() << " subwindows, not 2";

    if (::testing::AssertionResult started = start_program(VELLUMOR_EXE, {}, title, wrapper, environment);
        !started)
        return started;
    // The panels are the main window's X children, the bottom one made
    // first; wait until both are shown where the layout put them.
    if (::testing::AssertionResult placed = find_subwindows(); !placed)
        return placed;
    bottom = subwindows[0];
    left = subwindows[1];

    // The drawing area as the viewer logs it.
    const std::string key = "Drawing Area: ";
    // wait_for_output only tells whether the text came; asking output_arrives again with no time
    // left gives an AssertionResult that can be returned to the test.
    if (!program->wait_for_output(key, vtest::patience))
        return vtest::output_arrives(*program, key, vtest::Millis{0});
    const std::size_t line = program->output().find(key);
    // The key can arrive before the numbers behind it. Waiting for the end of that line, from
    // where the key was found, keeps sscanf from reading a number that is cut short.
    if (!program->wait_for_output(".\n", vtest::patience, line))
        return vtest::output_arrives(*program, ".\n", vtest::Millis{0}, line);
    int ax, ay, aw, ah;
    if (std::sscanf(program->output().c_str() + line,
                    "Drawing Area: x: %d, y: %d, width: %d, height: %d.", &ax, &ay, &aw,
                    &ah) != 4)
        return ::testing::AssertionFailure() << "cannot read the drawing area line\n"
                                             << program->describe();
    // The logged y counts from the bottom, so the window's real height is needed to turn it round.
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
                // The spot is relative to its subwindow, while the picture shows the whole window,
                // hence the subwindow's position is added for the pixel read.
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
    // The end marker's key has to be pressed in the drawing area, which is why the pointer is
    // moved there before this.
    return settle();
}

::testing::AssertionResult Viewer::layout_settled()
{
    std::optional<Rect> reported;
    const bool same = vtest::wait_until(
        [&] {
            // Log and window tree are both read afresh at each look, because either may lag behind
            // the other during a resize. area_ is overwritten each time, so after a failure it
            // holds the last free area seen, not one that was agreed on.
            program->read_available();
            reported = reported_area(program->output());
            area_ = free_area(*x, window);
            return reported && *reported == area_;
        },
        vtest::patience);
    if (same)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the subwindows leave " << area_ << " of the window free, ";
    if (reported)
        failure << "but the viewer reports the drawing area " << *reported;
    else
        failure << "but the viewer has reported no drawing area";
    return failure << "\n" << program->describe();
}

std::string Viewer::log_of(const std::function<void()> &input)
{
    // Moving the pointer back from a panel logs crossings of its own, so they are taken out after
    // the whole exchange has been recorded.
    return without_crossings(output_of([&] {
        input();
        // A window manager's hold on the pointer after a click would keep
        // the pointer, and so the end marker's key, in the panel.
        if (desktop != Desktop::bare) {
            // EXPECT rather than ASSERT: the failure is recorded, but the pointer is still moved
            // and the log still returned.
            EXPECT_TRUE(pointer_let_go());
        }
        x->move_to(window, centre(area_).x, centre(area_).y);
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
            // Cleared at each look, so a window found earlier that has since been hidden is not
            // taken for the list.
            popup.reset();
            for (Window w : kids)
                if (w != bottom && w != left && x->viewable(w))
                    popup = w;
            if (!popup) {
                problem = "no pop-up list is shown";
                return false;
            }
            // X lists children from the bottom of the stack to the top, so the last one is the
            // topmost. kids cannot be empty here, as popup came from it.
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
    // Open means ready: the list holds the pointer (under a window manager
    // that may take a moment, while the manager's own grab of the click
    // lasts), so the next press anywhere is the list's.
    if (!vtest::wait_until([&] { return !x->pointer_free(); }, vtest::patience)) {
        problem = "the open list does not hold the pointer";
        return std::nullopt;
    }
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
    // Two pixels of the height are the frame, one above and one below the rows. A remainder means
    // the list was cut to fit or has another number of items, and the row positions worked out
    // below would be wrong.
    if ((g.height - 2) % items != 0)
        return ::testing::AssertionFailure()
               << "a pop-up " << g.height << " pixels high cannot hold " << items
               << " equal rows and its frame";
    const int row = (g.height - 2) / items;
    // Aims at the middle of the row. With a list 184 pixels high a row is 182 / 13 = 14, so index
    // 2 gives y = 1 + 28 + 7 = 36, within its rows 29 to 42. The index has to be from 0 to 12, or
    // the pointer lands outside the rows.
    x->move_to(*popup, g.width / 2, 1 + index * row + row / 2);
    x->click(1);
    // Waits for the list to go, so that the next click does not meet a list that is still open.
    if (!vtest::wait_until([&] { return !x->viewable(*popup); }, vtest::patience))
        return ::testing::AssertionFailure() << "the pop-up list stayed open";
    return ::testing::AssertionSuccess();
}

}  // namespace viewer_x
