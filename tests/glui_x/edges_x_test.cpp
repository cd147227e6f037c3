// Panels that move when another panel on their window's edges is hidden or
// shown, as a user sees them: the edges demo in a private X server (bare,
// and under openbox as wm.glui_x.*), driven with XTest, judged by its
// report lines, its layout printouts and the pixels of its window. Whatever
// hides or shows the top panel, every panel's next frame is drawn where its
// controls now are, and a click on what is drawn reaches that control.
#include <X11/keysym.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Point;
using vtest::Rect;

const std::string title = "edges demo";

// What hides the top panel and shows it again.
enum class Toggle {
    left_check_box,   // its callback, in the left panel's click
    main_window_key,  // the main window's keyboard callback
};

std::string name_of(Toggle t)
{
    return t == Toggle::left_check_box ? "LeftCheckBox" : "MainWindowKey";
}

// Pixels of `r` that differ between two pictures of the same window.
int differences(const Image &a, const Image &b, const Rect &r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

// Where in `within` the picture `now` shows exactly what `then` showed in
// `r`: the top-left corner of the first such place, row by row.
std::optional<Point> where_drawn(const Image &now, const Image &then, const Rect &r,
                                 const Rect &within)
{
    for (int y = within.y; y + r.height <= within.y + within.height; ++y)
        for (int x = within.x; x + r.width <= within.x + within.width; ++x) {
            bool same = true;
            for (int dy = 0; same && dy < r.height; ++dy)
                for (int dx = 0; same && dx < r.width; ++dx)
                    same = now.at(x + dx, y + dy) == then.at(r.x + dx, r.y + dy);
            if (same)
                return Point{x, y};
        }
    return std::nullopt;
}

class Edges : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_EDGES_DEMO_EXE, {}, title));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_EQ(layout.subwindows.size(), 3u) << program->describe();
        seen = layout.end;
        ASSERT_TRUE(find_subwindows());
        start_layout = layout;
        // Every panel drawn: its ground in its bottom-right corner.
        for (Window w : subwindows)
            ASSERT_TRUE(vtest::picture_becomes(*x, w, [](const Image &img) {
                const vtest::Rgb c = img.at(img.width() - 2, img.height() - 2);
                return c == vtest::Rgb{204, 204, 204} ? std::string() : "no panel ground";
            }));
        ASSERT_TRUE(focus());
        at_start = x->grab(window);
    }

    // Waits for the next report line containing `text` and moves past it.
    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }

    // Waits for the next layout printout, which becomes the one the
    // session aims with.
    ::testing::AssertionResult next_layout()
    {
        vtest::Layout next;
        ::testing::AssertionResult r = layout_arrives(seen, next);
        if (r) {
            seen = next.end;
            layout = next;
        }
        return r;
    }

    // Clicks the middle of a control where the latest layout has it.
    void click(const std::string &name)
    {
        const vtest::Control &c = layout.named(name);
        Session::click(c, vtest::centre(c.rect));
    }

    // Hides the top panel or shows it again, as `how` does it, and waits
    // until the program has reported and laid out the change.
    void toggle_top(Toggle how, int shown)
    {
        if (how == Toggle::left_check_box) {
            click("Top shown");
        } else {
            x->move_to(window, layout.width / 2, layout.height / 2);
            x->key(XK_t);
        }
        ASSERT_TRUE(next_output("changed id=1 top=" + std::to_string(shown) + " a=0 b=0\n"));
        ASSERT_TRUE(next_layout());
        ASSERT_EQ(layout.subwindows.size(), 3u);
    }

    std::size_t seen = 0;  // output up to here has been read
    vtest::Layout start_layout;
    Image at_start;  // the main window with its panels as first drawn
};

class EdgesDemo : public Edges, public ::testing::WithParamInterface<Toggle> {};

TEST_P(EdgesDemo, PanelsMovedByHidingAndShowingTheTopOneDrawWhereTheirControlsAre)
{
    // A drag over the left panel's ground first: from a program's first drag
    // on, the library keeps alive the windows it switches between (the
    // panel clicked and the main window), and a kept window must still be
    // drawn at its new place and size.
    const Rect left = layout.subwindow(layout.named("Top shown").window).rect;
    x->drag(window, 1, {left.x + 2, left.y + 2}, {left.x + 8, left.y + 8}, 3);
    ASSERT_NO_FATAL_FAILURE(toggle_top(GetParam(), 0));
    // Hidden, the top strip is the left and right panels' too.
    const vtest::Control &box = layout.named("Top shown");
    EXPECT_EQ(layout.subwindow(box.window).rect.y, 0);
    ASSERT_NO_FATAL_FAILURE(toggle_top(GetParam(), 1));
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_EQ(layout.subwindows[i].rect, start_layout.subwindows[i].rect) << i;

    // Back where they started, the panels look as they did then, but for
    // the check box that was clicked (it has the focus now).
    const Rect clicked = in_picture(box);
    EXPECT_TRUE(vtest::picture_becomes(*x, window, [&](const Image &now) {
        std::ostringstream problem;
        for (const vtest::Subwindow &s : layout.subwindows) {
            const Rect r = s.rect;
            const int changed =
                differences(now, at_start, r) -
                (s.id == box.window ? differences(now, at_start, clicked) : 0);
            if (changed > 0)
                problem << "subwindow " << s.id << " at " << r << ": " << changed
                        << " pixels differ from its first picture; ";
        }
        return problem.str();
    }));

    // A user clicks "A" where it is drawn, and ticks A.
    const Image now = x->grab(window);
    const vtest::Control &a = layout.named("A");
    const Rect a_then = in_picture(a);
    const Rect panel = layout.subwindow(a.window).rect;
    const std::optional<Point> drawn = where_drawn(now, at_start, a_then, panel);
    ASSERT_TRUE(drawn) << "\"A\" is drawn nowhere in its panel; picture saved to "
                       << vtest::save_failure_picture(now);
    EXPECT_EQ(drawn->x, a_then.x);
    EXPECT_EQ(drawn->y, a_then.y);
    x->move_to(window, drawn->x + a.rect.width / 2, drawn->y + a.rect.height / 2);
    x->click(1);
    EXPECT_TRUE(next_output("changed id=2 top=1 a=1 b=0\n"));
}

INSTANTIATE_TEST_SUITE_P(Toggles, EdgesDemo,
                         ::testing::Values(Toggle::left_check_box, Toggle::main_window_key),
                         [](const ::testing::TestParamInfo<Toggle> &p) {
                             return name_of(p.param);
                         });

// A label that widens the left panel, then narrows it again, moves the
// drawing area under a window of the same size: the program's reshape
// callback runs once with the new area, and the viewport it sets is where
// the picture shows it, right of the panel's new edge.
TEST_F(Edges, APanelGrownOrShrunkByItsContentCallsTheReshapeWithTheNewArea)
{
    const int left_id = layout.named("B").window;
    for (const std::string label : {"B with a much longer label", "B"}) {
        SCOPED_TRACE(label);
        const int width_before = layout.subwindow(left_id).rect.width;
        // In the drawing area, where the main window hears the key.
        const Rect l = layout.subwindow(left_id).rect, t = layout.subwindows[0].rect;
        x->move_to(window, (l.x + l.width + layout.subwindows[2].rect.x) / 2,
                   (t.height + layout.height) / 2);
        x->key(XK_g);
        ASSERT_TRUE(next_output("label B=\"" + label + "\"\n"));
        const std::size_t changed_at = seen;
        ASSERT_TRUE(next_output("reshape ")) << program->describe();
        ASSERT_TRUE(next_output("\n"));
        int w = 0, h = 0, ax = 0, ay = 0, aw = 0, ah = 0;
        const std::string line = program->output().substr(changed_at, seen - changed_at);
        ASSERT_EQ(std::sscanf(line.c_str() + line.find("reshape "), "reshape %d %d area %d %d %d %d",
                              &w, &h, &ax, &ay, &aw, &ah),
                  6)
            << line;
        // The printout with the panel at its new width (one with only its
        // controls laid out again may come first).
        do
            ASSERT_TRUE(next_layout());
        while (layout.subwindow(left_id).rect.width == width_before);
        ASSERT_EQ(layout.subwindows.size(), 3u);
        const Rect top = layout.subwindows[0].rect, left = layout.subwindows[1].rect,
                   right = layout.subwindows[2].rect;
        EXPECT_EQ(w, layout.width);
        EXPECT_EQ(h, layout.height);
        EXPECT_EQ(ax, left.x + left.width);
        EXPECT_EQ(aw, right.x - ax);
        EXPECT_EQ(ay, 0);
        EXPECT_EQ(ah, layout.height - top.height);
        // Green up to the middle of the new area, black after it.
        const int mid = ax + aw / 2, row = top.height + ah / 2;
        EXPECT_TRUE(vtest::picture_becomes(*x, window, [&](const Image &img) {
            const vtest::Rgb green{0, 255, 0};
            std::ostringstream problem;
            if (img.at(mid - 3, row) != green)
                problem << "not green at " << mid - 3 << ", " << row << ": " << img.at(mid - 3, row)
                        << "; ";
            if (img.at(mid + 3, row) != vtest::black)
                problem << "not black at " << mid + 3 << ", " << row << ": " << img.at(mid + 3, row);
            return problem.str();
        }));
        const std::string after = program->output().substr(changed_at);
        std::size_t reshapes = 0;
        for (std::size_t at = after.find("reshape "); at != std::string::npos;
             at = after.find("reshape ", at + 1))
            ++reshapes;
        EXPECT_EQ(reshapes, 1u) << after;
    }
}

}  // namespace
