// A left panel taller than its window, as a user sees it: the sidebar demo
// in a private X server (bare, and under openbox as glui_x.wm.*), driven
// with XTest. The panel scrolls, and its bar lies beside the check boxes:
// the widest one's text is drawn whole left of the bar, and a click on the
// right end of that text ticks it. The window grown until the panel fits
// takes the bar away and the panel back to its content's width; shrunk
// again, the bar comes back beside the controls. The drawing area follows.
#include <cstdio>
#include <sstream>
#include <string>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Rect;
using vtest::Rgb;

const std::string title = "sidebar demo";
const std::string widest = "The widest check box of all";
constexpr int kBar = 15;  // the library's scroll bars' width
const Rgb ground{204, 204, 204};
const Rgb trough{173, 173, 173};

bool close_to(Rgb a, Rgb b, int tolerance = 3)
{
    return vtest::within(a, b, tolerance);
}

class Sidebar : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_SIDEBAR_DEMO_EXE, {}, title));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_EQ(layout.subwindows.size(), 1u) << program->describe();
        seen = layout.end;
        ASSERT_TRUE(find_subwindows());
        ASSERT_TRUE(focus());
    }

    // The next layout printout whose panel is `width` wide.
    ::testing::AssertionResult panel_becomes(int width)
    {
        while (layout.subwindows[0].rect.width != width) {
            vtest::Layout next;
            ::testing::AssertionResult r = layout_arrives(seen, next);
            if (!r)
                return r << " (the panel stayed " << layout.subwindows[0].rect.width
                         << " wide, not " << width << ")";
            seen = next.end;
            layout = next;
        }
        return ::testing::AssertionSuccess();
    }

    // The drawing area of the first reshape line for a window of w x h
    // written at or after byte `from`.
    ::testing::AssertionResult area_of(int w, int h, std::size_t from, int *ax, int *aw)
    {
        const std::string want = "reshape " + std::to_string(w) + " " + std::to_string(h) + " area ";
        if (!vtest::output_arrives(*program, want, vtest::patience, from) ||
            !program->wait_for_output("\n", vtest::patience, program->output().find(want, from)))
            return ::testing::AssertionFailure() << "no \"" << want << "\"\n"
                                                 << program->describe();
        const std::string &out = program->output();
        const std::size_t at = out.find(want, from);
        int ay = 0, ah = 0;
        if (std::sscanf(out.c_str() + at + want.size(), "%d %d %d %d", ax, &ay, aw, &ah) != 4)
            return ::testing::AssertionFailure() << out.substr(at, out.find('\n', at) - at);
        return ::testing::AssertionSuccess();
    }

    // The panel as drawn: the widest check box's text dark up to its right
    // end, its last pixels left of the vertical bar, the bar's trough (or,
    // with no bar, the ground) in the panel's last pixels.
    std::string panel_problem(const Image &img, bool bar) const
    {
        const vtest::Control &c = layout.control("checkbox", widest);
        const int right = c.rect.x + c.rect.width;
        std::ostringstream problem;
        if (bar && right > img.width() - kBar)
            problem << "the check box ends at " << right << ", under the bar at "
                    << img.width() - kBar << "; ";
        // Ink in the last few columns of the text.
        bool ink = false;
        for (int px = right - 6; px < right; ++px)
            for (int y = c.rect.y; y < c.rect.y + c.rect.height; ++y)
                ink = ink || img.at(px, y).r < 100;
        if (!ink)
            problem << "no text drawn in columns " << right - 6 << " .. " << right - 1 << "; ";
        const Rgb far = img.at(img.width() - kBar / 2, img.height() / 2);
        if (!close_to(far, bar ? trough : ground))
            problem << "at the panel's right edge " << far << ", not the "
                    << (bar ? "bar's trough" : "ground") << "; ";
        for (int px = right; px < img.width() - (bar ? kBar : 0); ++px)
            if (!close_to(img.at(px, img.height() / 2), ground)) {
                problem << "not the ground at " << px << " between the controls and the edge; ";
                break;
            }
        return problem.str();
    }

    void keep(const Image &img, const std::string &name) const
    {
        vtest::write_png(img, vtest::artifact_path("glui_sidebar-" + name + "-" +
                                                   vtest::name_of(desktop)));
    }

    std::size_t seen = 0;
};

TEST_F(Sidebar, TheBarLiesBesideTheControlsAndGoesWhenThePanelFits)
{
    const vtest::Control &c = layout.control("checkbox", widest);
    const int cut_width = layout.subwindows[0].rect.width;
    const int right = c.rect.x + c.rect.width;
    ASSERT_EQ(layout.height, 240);
    EXPECT_GE(cut_width, right + kBar) << "the bar would cover the check box";
    int ax = 0, aw = 0;
    ASSERT_TRUE(area_of(layout.width, layout.height, 0, &ax, &aw));
    EXPECT_EQ(ax, cut_width);
    EXPECT_EQ(aw, layout.width - cut_width);

    Window panel = subwindows[0];
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return panel_problem(img, true);
    }));
    keep(x->grab(panel), "cut-short");

    // The text's right end is the check box's.
    const std::size_t from = program->output().size();
    click(c, vtest::Point{right - 2, c.rect.y + c.rect.height / 2});
    EXPECT_TRUE(vtest::output_arrives(*program, "box 3 = 1\n", vtest::patience, from))
        << program->describe();
    if (desktop == vtest::Desktop::openbox) {
        EXPECT_TRUE(pointer_let_go());
    }

    // Grown until everything fits: no bar, the content's width.
    const int fit_height = 800;
    std::size_t before = program->output().size();
    x->resize(window, static_cast<unsigned>(layout.width), fit_height);
    ASSERT_TRUE(panel_becomes(cut_width - kBar));
    ASSERT_TRUE(area_of(layout.width, fit_height, before, &ax, &aw));
    EXPECT_EQ(ax, cut_width - kBar);
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return img.height() != fit_height ? "not yet resized" : panel_problem(img, false);
    }));
    keep(x->grab(panel), "fits");

    // Short again: the bar comes back beside the controls.
    before = program->output().size();
    x->resize(window, static_cast<unsigned>(layout.width), 240);
    ASSERT_TRUE(panel_becomes(cut_width));
    ASSERT_TRUE(area_of(layout.width, 240, before, &ax, &aw));
    EXPECT_EQ(ax, cut_width);
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return img.height() != 240 ? "not yet resized" : panel_problem(img, true);
    }));
}

}  // namespace
