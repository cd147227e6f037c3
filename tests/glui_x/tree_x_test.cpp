// A tree of collapsible branches as its user sees it: the tree demo in a
// private X server (bare, and under openbox as glui_x.wm.*), its branch
// headers clicked with XTest, judged by its layout printouts, its report
// lines and the pixels of its panel: a closed branch takes only its header,
// an open one shows what it holds under its red bar, every header shows
// its blue number, and closing a branch gives back exactly the picture it
// had.
#include <algorithm>
#include <sstream>
#include <string>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Rect;
using vtest::Rgb;

const Rgb ground{204, 204, 204};
const Rgb bar{255, 0, 0};     // the demo's set_color
const Rgb level{0, 0, 255};   // and set_level_color

int count_of(const Image &img, const Rect &r, Rgb c)
{
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(img.height(), r.y + r.height); ++y)
        for (int x = std::max(0, r.x); x < std::min(img.width(), r.x + r.width); ++x)
            n += img.at(x, y) == c;
    return n;
}

int differences(const Image &a, const Image &b, const Rect &r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

class TreeDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_TREE_DEMO_EXE, {}, "tree demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        seen = layout.end;
        ASSERT_EQ(layout.subwindows.size(), 1u) << program->describe();
        ASSERT_TRUE(find_subwindows());
        panel = subwindows[0];
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [](const Image &img) {
            return img.at(img.width() - 2, img.height() - 2) == ground ? std::string()
                                                                       : "no panel ground";
        }));
        first = layout;
    }

    const vtest::Control &tree(const std::string &name) const
    {
        return layout.control("tree", name);
    }
    Rect header(const std::string &name) const { return tree(name).part("header"); }

    // Clicks the middle of a branch's header, or of a control, where the
    // latest layout has it, and waits for the layout that follows.
    void click_header(const std::string &name)
    {
        click(tree(name), vtest::centre(header(name)));
        ASSERT_TRUE(next_layout()) << "clicking " << name;
    }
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
    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }
    std::string shown(const std::vector<std::string> &names) const
    {
        std::string s;
        for (const std::string &n : names)
            s += layout.named(n).shown ? '1' : '0';
        return s;
    }

    Window panel = None;
    vtest::Layout first;
    std::size_t seen = 0;
};

const std::vector<std::string> every = {"Lights", "Key",        "Fill",         "Objects",
                                        "Teapot", "Teapot shown", "Cube",       "Cube shown",
                                        "Camera", "Reset camera"};

TEST_F(TreeDemo, ClickedBranchesOpenAndCloseWhereTheyAreDrawn)
{
    EXPECT_EQ(shown(every), "1001000010");
    // Closed: every header numbered in blue, no bar anywhere.
    Image closed;
    ASSERT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
        for (const char *n : {"Lights", "Objects", "Camera"})
            if (count_of(img, header(n), level) < 3)
                return std::string("no number in the header of ") + n;
        if (count_of(img, Rect{0, 0, img.width(), img.height()}, bar) != 0)
            return "a bar while every branch is closed";
        closed = img;
        return "";
    }));

    ASSERT_NO_FATAL_FAILURE(click_header("Objects"));
    EXPECT_EQ(shown(every), "1001101010");
    // Camera moves down by what Objects now holds.
    EXPECT_EQ(tree("Camera").rect.y - first.control("tree", "Camera").rect.y,
              tree("Objects").rect.height - header("Objects").height);
    // What it holds sits under its header, indented.
    EXPECT_GT(tree("Teapot").rect.x, tree("Objects").rect.x);
    EXPECT_GE(tree("Teapot").rect.y, header("Objects").y + header("Objects").height);
    // The bar runs down the indent from under Objects' header to Cube's,
    // and the new headers are numbered.
    const Rect indent{tree("Objects").rect.x, header("Objects").y + header("Objects").height,
                      tree("Teapot").rect.x - tree("Objects").rect.x,
                      header("Cube").y + header("Cube").height / 2 -
                          (header("Objects").y + header("Objects").height)};
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
        const int red = count_of(img, indent, bar);
        if (red < indent.height - 2)
            return "the bar has " + std::to_string(red) + " red pixels in the indent";
        for (const char *n : {"Teapot", "Cube"})
            if (count_of(img, header(n), level) < 3)
                return std::string("no number in the header of ") + n;
        return "";
    }));

    // What an open branch holds takes clicks: the teapot's check box.
    ASSERT_NO_FATAL_FAILURE(click_header("Teapot"));
    ASSERT_TRUE(layout.named("Teapot shown").shown);
    click(layout.named("Teapot shown"), vtest::centre(layout.named("Teapot shown").rect));
    EXPECT_TRUE(next_output("changed id=1 teapot=0 cube=0\n"));

    // Closed again, Objects gives back the first layout and picture (but
    // for the focus mark on its header).
    ASSERT_NO_FATAL_FAILURE(click_header("Objects"));
    EXPECT_EQ(shown(every), "1001000010");
    for (const char *n : {"Lights", "Objects", "Camera"})
        EXPECT_EQ(tree(n).rect, first.control("tree", n).rect) << n;
    const Rect objects = header("Objects");
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
        const Rect all{0, 0, img.width(), img.height()};
        const int changed = differences(img, closed, all) - differences(img, closed, objects);
        return changed == 0 ? "" : std::to_string(changed) + " pixels differ outside Objects' header";
    }));
    // Opened again, Teapot is still open inside it.
    ASSERT_NO_FATAL_FAILURE(click_header("Objects"));
    EXPECT_EQ(shown(every), "1001111010");
}

TEST_F(TreeDemo, ExpandAllCollapseAllAndDeleteComeFromTheProgramsButtons)
{
    auto press = [&](const std::string &name, int id) {
        click(layout.named(name), vtest::centre(layout.named(name).rect));
        EXPECT_TRUE(next_output("changed id=" + std::to_string(id)));
        EXPECT_TRUE(next_layout()) << name;
    };
    press("Expand all", 4);
    EXPECT_EQ(shown(every), "1111111111");
    const Image expanded = x->grab(window);
    vtest::write_png(expanded, vtest::artifact_path("glui_tree_expanded"));
    // Every header has its number; every branch holding branches its bar.
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
        for (const std::string &n : {"Lights", "Key", "Fill", "Objects", "Teapot", "Cube",
                                     "Camera"})
            if (count_of(img, header(n), level) < 3)
                return "no number in the header of " + n;
        for (const char *n : {"Lights", "Objects"}) {
            const Rect r = tree(n).rect;
            if (count_of(img, Rect{r.x, r.y, tree("Key").rect.x - tree("Lights").rect.x,
                                   r.height},
                         bar) < 10)
                return std::string("no bar beside what ") + n + " holds";
        }
        return "";
    }));

    press("Collapse all", 5);
    EXPECT_EQ(shown(every), "1001000010");
    press("Delete lights", 6);
    EXPECT_THROW(layout.named("Key"), std::exception);
    EXPECT_EQ(tree("Objects").rect.y, first.control("tree", "Lights").rect.y);
    EXPECT_EQ(tree("Objects").rect.height, first.control("tree", "Lights").rect.height);
}

TEST_F(TreeDemo, AShownRootIsAHeaderThatFoldsTheWholeTree)
{
    EXPECT_EQ(layout.control("treepanel", "Scene").part("header").width, 0);
    click(layout.named("Show root"), vtest::centre(layout.named("Show root").rect));
    ASSERT_TRUE(next_output("changed id=7"));
    ASSERT_TRUE(next_layout());
    const vtest::Control root = layout.control("treepanel", "Scene");  // a copy: the layout changes
    const Rect h = root.part("header");
    ASSERT_GT(h.width, 0);
    // The tree was open: its branches stay shown, under the root's header.
    EXPECT_EQ(shown(every), "1001000010");
    EXPECT_GE(tree("Lights").rect.y, h.y + h.height);
    const int expand_y = layout.named("Expand all").rect.y;
    // Drawn where the layout puts them: the numbers in the branches'
    // headers, and the root's bar beside them.
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
        for (const char *n : {"Lights", "Objects", "Camera"})
            if (count_of(img, header(n), level) < 3)
                return std::string("no number in the header of ") + n;
        const Rect indent{root.rect.x, h.y + h.height, tree("Lights").rect.x - root.rect.x,
                          header("Camera").y - h.y - h.height};
        if (count_of(img, indent, bar) < indent.height)
            return "no bar under the root";
        return "";
    }));
    vtest::write_png(x->grab(window), vtest::artifact_path("glui_tree_root_open"));

    click(root, vtest::centre(h));
    ASSERT_TRUE(next_layout());
    EXPECT_EQ(shown(every), "0000000000");
    EXPECT_EQ(layout.control("treepanel", "Scene").rect.height, h.height);
    EXPECT_EQ(expand_y - layout.named("Expand all").rect.y,
              root.rect.height - h.height);
    vtest::write_png(x->grab(window), vtest::artifact_path("glui_tree_root_closed"));
}

}  // namespace
