// Scrolling as a user of a program built on the panel library sees it: the
// scroll demo in a private X server (bare, and under openbox as
// glui_x.wm.*), driven with XTest. A panel window of 500 check boxes, a
// subwindow its parent cuts short and a control window the screen cuts
// short, is scrolled to its last check box by the wheel or by dragging its
// bar, and a click there ticks it; a list of 150 items is scrolled by its
// bar and the wheel and its last item chosen. The bars are read back in the
// windows' pixels.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Point;
using vtest::Rgb;

const std::string title = "scroll demo";
const std::string controls_title = "scroll demo controls";
constexpr int kBar = 15;  // the library's scroll bars' width
const Rgb ground{204, 204, 204};
const Rgb trough{173, 173, 173};

bool close_to(Rgb a, Rgb b, int tolerance = 3)
{
    return vtest::within(a, b, tolerance);
}

std::string describe(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// One "WHO offset N max M size W H last X Y W H" report.
struct Scrolling {
    long long offset = -1, max = -1;
    int w = 0, h = 0;
    vtest::Rect last;
};

class ScrollX : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_SCROLL_DEMO_EXE, {}, title));
        ASSERT_TRUE(vtest::output_arrives(*program, "row ", vtest::patience));
        ASSERT_TRUE(vtest::output_arrives(*program, "top offset", vtest::patience));
        const std::string &out = program->output();
        std::istringstream(after(out, "\nbox ")) >> box.x >> box.y >> box.width >> box.height;
        std::istringstream(after(out, "\nrow ")) >> row;
        ASSERT_GT(row, 0);
        ASSERT_TRUE(vtest::wait_until([&] { return x->children(window).size() == 1; },
                                      vtest::patience));
        sub = x->children(window)[0];
        ASSERT_TRUE(x->wait_mapped(sub, vtest::patience));
        const std::optional<Window> found = x->find_window_by_title(controls_title, vtest::patience);
        ASSERT_TRUE(found);
        top = *found;
        ASSERT_TRUE(x->wait_mapped(top, vtest::patience));
    }

    static std::string after(const std::string &out, const std::string &key)
    {
        const std::size_t at = out.rfind(key);
        return at == std::string::npos ? std::string() : out.substr(at + key.size());
    }

    // The last report of `who` ("sub" or "top").
    Scrolling scrolling(const std::string &who) const
    {
        Scrolling s;
        std::string word;
        std::istringstream(after(program->output(), who + " offset ")) >>
            s.offset >> word >> s.max >> word >> s.w >> s.h >> word >> s.last.x >> s.last.y >>
            s.last.width >> s.last.height;
        return s;
    }

    // Waits for the report of `who` scrolled to its end.
    ::testing::AssertionResult scrolled_to_end(const std::string &who, long long max)
    {
        const std::string end = who + " offset " + std::to_string(max) + " max " +
                                std::to_string(max) + " ";
        return vtest::output_arrives(*program, end, vtest::patience);
    }

    // The vertical bar along the right edge of a window of this size: the
    // thumb (ground) at `thumb_y`, the trough (its grey) at `trough_y`.
    static std::string bar_problem(const Image &img, int thumb_y, int trough_y)
    {
        const int x0 = img.width() - kBar + 7;
        const Rgb t = img.at(x0, thumb_y), tr = img.at(x0, trough_y);
        std::string problem;
        if (!close_to(t, ground))
            problem += "thumb at " + std::to_string(thumb_y) + " is " + describe(t) + "; ";
        if (!close_to(tr, trough))
            problem += "trough at " + std::to_string(trough_y) + " is " + describe(tr) + "; ";
        // The up arrow: raised, light at its top-left edge, its mark dark.
        if (!close_to(img.at(img.width() - kBar, 0), Rgb{255, 255, 255}))
            problem += "no light edge on the up arrow; ";
        if (img.at(img.width() - kBar + 7, 7).r > 60)
            problem += "no mark on the up arrow; ";
        return problem;
    }

    static void keep(const Image &img, const std::string &name)
    {
        vtest::write_png(img, vtest::artifact_path("glui_scroll-" + name));
    }

    void let_go()
    {
        if (desktop == vtest::Desktop::openbox) {
            EXPECT_TRUE(pointer_let_go());
        }
    }

    // Clicks the listbox and returns its open list's window (None if none
    // opened).
    Window open_list()
    {
        x->move_to(sub, box.x + box.width / 2, box.y + box.height / 2);
        x->click(1);
        Window popup = None;
        EXPECT_TRUE(vtest::wait_until(
            [&] {
                for (Window c : x->children(window))
                    if (c != sub && x->viewable(c))
                        popup = c;
                return popup != None;
            },
            vtest::patience))
            << "no list opened\n" << program->describe();
        return popup;
    }

    Window sub = None, top = None;
    vtest::Rect box;
    int row = 0;
};

// A panel window of 500 check boxes is scrolled to its end (by the wheel or
// by its bar) and its last check box clicked.
struct PanelCase {
    const char *name;
    const char *who;    // "sub" or "top"
    bool drag;          // else the wheel
    const char *report; // the callback's line for the last box
};

void PrintTo(const PanelCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScrollPanel : public ScrollX, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ScrollPanel, TheLastCheckBoxIsReachedAndClicked)
{
    const PanelCase &c = GetParam();
    const Window w = std::string(c.who) == "sub" ? sub : top;
    const Scrolling start = scrolling(c.who);
    ASSERT_GT(start.max, 0) << "it does not scroll\n" << program->describe();
    ASSERT_EQ(start.offset, 0);
    const vtest::Geometry g = x->geometry(w);
    EXPECT_EQ(g.width, start.w);
    EXPECT_EQ(g.height, start.h);
    if (w == top) {
        // Cut to the screen, not beyond it.
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x->display(), w, x->root(), 0, 0, &rx, &ry, &child);
        EXPECT_LE(ry + g.height, 1024) << "the control window runs off the screen";
    } else {
        EXPECT_EQ(g.height, 300);
    }
    // The last box lies far below the window.
    EXPECT_GT(start.last.y, g.height);
    {
        Image shown = x->grab(w);
        EXPECT_EQ(bar_problem(shown, kBar + 4, g.height / 2), "");
        keep(shown, std::string(c.name) + "-start");
    }

    if (c.drag) {
        // From the thumb at the top to well past the window's bottom.
        x->drag(w, 1, Point{g.width - kBar / 2, kBar + 3},
                Point{g.width - kBar / 2, g.height + 200}, 12);
    } else {
        x->move_to(w, g.width / 3, g.height / 2);
        for (int i = 0; i < 400; ++i)
            x->click(5);
    }
    ASSERT_TRUE(scrolled_to_end(c.who, start.max));
    let_go();
    const Scrolling end = scrolling(c.who);
    EXPECT_LE(end.last.y + end.last.height, end.h) << "the last box is in view";
    EXPECT_GE(end.last.y, 0);
    // The thumb at the bottom of its trough, the trough above it.
    ASSERT_TRUE(vtest::picture_becomes(*x, w, [&](const Image &img) {
        return bar_problem(img, img.height() - kBar - 4, img.height() / 2);
    }));
    keep(x->grab(w), std::string(c.name) + "-end");

    // The wheel scrolled nothing into a click: no box changed so far.
    EXPECT_EQ(program->output().find(" = 1\n"), std::string::npos) << program->describe();
    const std::size_t from = program->output().size();
    x->move_to(w, end.last.x + 6, end.last.y + end.last.height / 2);
    x->click(1);
    EXPECT_TRUE(vtest::output_arrives(*program, c.report, vtest::patience, from));
    let_go();
}

const PanelCase panel_cases[] = {
    {"subwindow_wheel", "sub", false, "box 500 = 1\n"},
    {"subwindow_drag", "sub", true, "box 500 = 1\n"},
    {"control_window_wheel", "top", false, "top 500 = 1\n"},
    {"control_window_drag", "top", true, "top 500 = 1\n"},
};

INSTANTIATE_TEST_SUITE_P(ScrollX, ScrollPanel, ::testing::ValuesIn(panel_cases),
                         [](const ::testing::TestParamInfo<PanelCase> &p) {
                             return std::string(p.param.name);
                         });

// The listbox of 150 items: its open list, cut to the main window, shows a
// bar; dragged to its end, then a wheel click up and two down (the end
// again), the last row is item 150, which a click chooses.
TEST_F(ScrollX, TheLongListIsScrolledByItsBarAndTheWheelToItsLastItem)
{
    const Window popup = open_list();
    ASSERT_NE(popup, None);
    // It opens cut to the window, then takes whole rows.
    vtest::Geometry g;
    EXPECT_TRUE(vtest::wait_until(
        [&] {
            g = x->geometry(popup);
            return g.height > 2 && (g.height - 2) % row == 0;
        },
        vtest::patience))
        << "a part row: " << g.height;
    const int rows = (g.height - 2) / row;
    ASSERT_GT(rows, 3);
    ASSERT_LT(rows, 150);
    EXPECT_EQ(g.height, rows * row + 2) << "whole rows";
    EXPECT_EQ(g.width, box.width);
    const int bar_x = g.width - 1 - kBar;
    auto list_problem = [&](const Image &img, int thumb_y, int trough_y) {
        std::string p;
        if (!close_to(img.at(bar_x + 7, thumb_y), ground))
            p += "thumb at " + std::to_string(thumb_y) + " is " + describe(img.at(bar_x + 7, thumb_y)) + "; ";
        if (!close_to(img.at(bar_x + 7, trough_y), trough))
            p += "trough at " + std::to_string(trough_y) + " is " + describe(img.at(bar_x + 7, trough_y)) + "; ";
        // The rows end where the bar begins: the field's white just left of it.
        if (!close_to(img.at(bar_x - 1, g.height / 2), Rgb{255, 255, 255}) &&
            !close_to(img.at(bar_x - 1, g.height / 2), Rgb{51, 89, 178}, 12))
            p += "no row left of the bar; ";
        return p;
    };
    ASSERT_TRUE(vtest::picture_becomes(*x, popup, [&](const Image &img) {
        return list_problem(img, 1 + kBar + 4, g.height / 2);
    }));
    keep(x->grab(window), "list-start");

    x->drag(popup, 1, Point{bar_x + 7, 1 + kBar + 3}, Point{bar_x + 7, g.height + 150}, 10);
    ASSERT_TRUE(vtest::picture_becomes(*x, popup, [&](const Image &img) {
        return list_problem(img, g.height - 1 - kBar - 4, g.height / 2);
    }));
    keep(x->grab(window), "list-end");
    EXPECT_TRUE(x->viewable(popup)) << "the drag chose nothing";
    x->move_to(popup, g.width / 3, g.height / 2);
    x->click(4);  // a row up
    x->click(5);
    x->click(5);  // and down past the end: the end
    const std::size_t from = program->output().size();
    x->move_to(popup, g.width / 3, 1 + (rows - 1) * row + row / 2);
    x->click(1);
    EXPECT_TRUE(vtest::output_arrives(*program, "item = 150\n", vtest::patience, from));
    EXPECT_TRUE(vtest::wait_until([&] { return !x->viewable(popup); }, vtest::patience));
    EXPECT_EQ(program->output().find("item = ", from), program->output().rfind("item = "))
        << "one choice";
}

}  // namespace

// The list scrolled to its end last time it opened, and now opening shorter
// (its window moved down the screen, so less room below the box): its first
// frame, with the pointer kept still, shows its rows, its border and its
// bar at the new size, the last item lit in the bottom row.
TEST_F(ScrollX, TheScrolledListOpeningShorterShowsItsRowsAtOnce)
{
    const Rgb white{255, 255, 255}, lit{51, 89, 178};
    // A drag over the panel's ground first: the library keeps the windows
    // it switches between alive from a program's first drag on, and this is
    // about a pop-up whose old buffers are kept.
    x->drag(sub, 1, {2, 2}, {8, 8}, 3);
    let_go();
    Window popup = open_list();
    ASSERT_NE(popup, None);
    const int first_height = x->geometry(popup).height;
    x->key(XK_End);
    x->key(XK_Return);
    ASSERT_TRUE(vtest::output_arrives(*program, "item = 150\n", vtest::patience));
    ASSERT_TRUE(vtest::wait_until([&] { return !x->viewable(popup); }, vtest::patience));
    let_go();
    // Open and closed again, unchanged.
    ASSERT_EQ(open_list(), popup);
    x->key(XK_Escape);
    ASSERT_TRUE(vtest::wait_until([&] { return !x->viewable(popup); }, vtest::patience));
    let_go();

    // Down the screen, until 200 pixels of the window are left on it.
    const Window frame = x->top_level(window);
    x->move(frame, x->geometry(frame).x, 1024 - 200);
    ASSERT_TRUE(vtest::wait_until(
        [&] {
            int rx = 0, ry = 0;
            Window child;
            XTranslateCoordinates(x->display(), window, x->root(), 0, 0, &rx, &ry, &child);
            return ry >= 1024 - 200;
        },
        vtest::patience));
    ASSERT_EQ(open_list(), popup);
    vtest::Geometry g;
    ASSERT_TRUE(vtest::wait_until(
        [&] {
            g = x->geometry(popup);
            return g.height < first_height && (g.height - 2) % row == 0;
        },
        vtest::patience))
        << "it did not open shorter: " << g.height << " of " << first_height;
    const int rows = (g.height - 2) / row;
    ASSERT_GT(rows, 1);
    const int bar_x = g.width - 1 - kBar;
    ASSERT_TRUE(vtest::picture_becomes(*x, popup, [&](const Image &img) {
        if (img.height() != g.height)
            return std::string("a picture of another size");
        std::string p;
        if (img.at(0, g.height / 2).r > 100)
            p += "no border; ";
        if (!close_to(img.at(3, 1 + row / 2), white))
            p += "no white row at the top, " + describe(img.at(3, 1 + row / 2)) + "; ";
        if (!close_to(img.at(3, 1 + (rows - 1) * row + row / 2), lit, 12))
            p += "the last row is not lit, " +
                 describe(img.at(3, 1 + (rows - 1) * row + row / 2)) + "; ";
        if (!close_to(img.at(bar_x + 7, g.height - 1 - kBar - 4), ground))
            p += "no thumb at the bottom of the bar; ";
        return p;
    })) << program->describe();
    keep(x->grab(popup), "list-shorter");
    x->key(XK_Escape);
    let_go();
}
