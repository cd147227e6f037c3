// The scroll bar, the list and the file browser as a user of a program
// built on the panel library sees them: the list demo in a private X
// server (bare, and under openbox as glui_x.wm.*), driven with XTest. The
// bar's arrow, trough and thumb move its value; items are chosen by a
// click, a double click, the wheel and type-ahead; folders are opened and
// a file chosen in a browser over a folder tree made for the test. Judged
// by the demo's lines, which print the live variables, and by pixels.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <X11/keysym.h>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Point;
using vtest::Rgb;

const std::string title = "list demo";
const Rgb lit{51, 89, 178};  // the current row (look::selection)
const Rgb ground{204, 204, 204};

bool close_to(Rgb a, Rgb b, int tolerance = 12)
{
    return vtest::within(a, b, tolerance);
}

class ListX : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glui-list-x-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        char *real = realpath(tmpl.c_str(), nullptr);
        root_ = real;
        std::free(real);
        ASSERT_EQ(mkdir((root_ + "/alpha").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((root_ + "/beta").c_str(), 0755), 0);
        std::ofstream(root_ + "/alpha/inner.txt") << "x";
        std::ofstream(root_ + "/notes.txt") << "x";
        ASSERT_EQ(symlink("loop", (root_ + "/loop").c_str()), 0);
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_LIST_DEMO_EXE, {root_}, title));
        ASSERT_TRUE(vtest::output_arrives(*program, "\nrow ", vtest::patience));
        const std::string &out = program->output();
        read_rect(out, "\nbar ", bar);
        read_rect(out, "\nforward ", forward);
        read_rect(out, "\nthumb ", thumb);
        read_rect(out, "\nitems ", items);
        read_rect(out, "\nfruits ", fruits);
        read_rect(out, "\nfiles ", files);
        std::istringstream(after(out, "\nrow ")) >> row;
        ASSERT_GT(row, 0);
        ASSERT_TRUE(vtest::wait_until([&] { return x->children(window).size() == 1; },
                                      vtest::patience));
        sub = x->children(window)[0];
        ASSERT_TRUE(x->wait_mapped(sub, vtest::patience));
    }
    void TearDown() override
    {
        if (!root_.empty())
            std::filesystem::remove_all(root_);
    }

    static std::string after(const std::string &out, const std::string &key)
    {
        const std::size_t at = out.find(key);
        return at == std::string::npos ? std::string() : out.substr(at + key.size());
    }
    static void read_rect(const std::string &out, const std::string &key, vtest::Rect &r)
    {
        std::istringstream(after(out, key)) >> r.x >> r.y >> r.width >> r.height;
    }
    // The middle of row `n` (from the first shown) of a list.
    static Point row_at(const vtest::Rect &first, int n, int row)
    {
        return Point{first.x + 20, first.y + n * row + row / 2};
    }
    void click_at(Point p)
    {
        x->move_to(sub, p.x, p.y);
        x->click(1);
        let_go();
    }
    void double_click_at(Point p)
    {
        x->move_to(sub, p.x, p.y);
        x->click(1);
        x->click(1);
        let_go();
    }
    void let_go()
    {
        if (desktop == vtest::Desktop::openbox) {
            EXPECT_TRUE(pointer_let_go());
        }
    }
    ::testing::AssertionResult says(const std::string &line, std::size_t from)
    {
        return vtest::output_arrives(*program, line, vtest::patience, from);
    }
    static void keep(const Image &img, const std::string &name)
    {
        vtest::write_png(img, vtest::artifact_path("glui_list-" + name));
    }

    std::string root_;
    Window sub = None;
    vtest::Rect bar, forward, thumb, items, fruits, files;
    int row = 0;
};

TEST_F(ListX, TheScrollBarsArrowTroughAndThumbMoveItsValue)
{
    std::size_t from = program->output().size();
    click_at(Point{forward.x + forward.width / 2, forward.y + forward.height / 2});
    EXPECT_TRUE(says("bar = 1\n", from));
    from = program->output().size();
    click_at(Point{forward.x - 10, forward.y + forward.height / 2});  // the trough after the thumb
    EXPECT_TRUE(says("bar = 11\n", from));
    from = program->output().size();
    // The thumb (moved on by 11 of 100) dragged far past the right end.
    const int tx = thumb.x + thumb.width / 2 + (bar.width - 2 * bar.height - thumb.width) * 11 / 100;
    const int ty = thumb.y + thumb.height / 2;
    x->drag(sub, 1, Point{tx, ty}, Point{tx + 400, ty}, 10);
    let_go();
    EXPECT_TRUE(says("bar = 100\n", from));
    // The thumb drawn at the right end: the ground just left of the arrow,
    // the trough's grey at the left.
    EXPECT_TRUE(vtest::picture_becomes(*x, sub, [&](const Image &img) {
        const Rgb end = img.at(forward.x - 4, ty), start = img.at(bar.x + bar.height + 4, ty);
        std::string p;
        if (!close_to(end, ground, 3))
            p += "no thumb at the right end; ";
        if (close_to(start, ground, 3))
            p += "the thumb is still at the left; ";
        return p;
    }));
    keep(x->grab(sub), "bar");
}

TEST_F(ListX, AClickChoosesAndTheWheelScrollsTheList)
{
    std::size_t from = program->output().size();
    click_at(row_at(items, 3, row));
    EXPECT_TRUE(says("item = 3 line 3\n", from));
    // The chosen row lit.
    EXPECT_TRUE(vtest::picture_becomes(*x, sub, [&](const Image &img) {
        const Point p = row_at(items, 3, row);
        return close_to(img.at(p.x + 40, p.y), lit) ? std::string() : std::string("row 3 not lit");
    }));
    x->move_to(sub, items.x + 30, items.y + 20);
    for (int i = 0; i < 5; ++i)
        x->click(5);
    from = program->output().size();
    click_at(row_at(items, 0, row));
    EXPECT_TRUE(says("item = 5 line 5\n", from)) << "five wheel clicks, five rows";
    EXPECT_EQ(program->output().find("item = ", from), program->output().rfind("item = "))
        << "the wheel chose nothing";
    // Scrolled: the first row shown is item 5, lit; below it item 6 is not.
    EXPECT_TRUE(vtest::picture_becomes(*x, sub, [&](const Image &img) {
        const Point first = row_at(items, 0, row), second = row_at(items, 1, row);
        std::string p;
        if (!close_to(img.at(first.x + 40, first.y), lit))
            p += "the first row is not lit; ";
        if (close_to(img.at(second.x + 40, second.y), lit))
            p += "the second row is lit; ";
        return p;
    }));
    keep(x->grab(sub), "items");
}

TEST_F(ListX, ADoubleClickOrTypeAheadAndEnterChooseInTheDoubleClickList)
{
    std::size_t from = program->output().size();
    click_at(row_at(fruits, 2, row));  // banana: made current, not chosen
    double_click_at(row_at(fruits, 4, row));
    EXPECT_TRUE(says("fruit = 14\n", from));  // cherry
    EXPECT_EQ(program->output().find("fruit = 12", from), std::string::npos)
        << "a single click chose";
    from = program->output().size();
    x->move_to(sub, fruits.x + 30, fruits.y + 5);
    x->key(XK_l);
    x->key(XK_i);
    x->key(XK_Return);
    EXPECT_TRUE(says("fruit = 21\n", from));  // "li": lime
}

TEST_F(ListX, TheBrowserOpensAFolderAndChoosesAFile)
{
    std::size_t from = program->output().size();
    ASSERT_TRUE(says("dir = " + root_ + "\n", 0));
    // "..", "alpha/", "beta/", "loop", "notes.txt"
    double_click_at(row_at(files, 1, row));
    EXPECT_TRUE(says("dir = " + root_ + "/alpha\n", from));
    keep(x->grab(sub), "browser-alpha");
    from = program->output().size();
    double_click_at(row_at(files, 1, row));  // inner.txt
    EXPECT_TRUE(says("file = " + root_ + "/alpha/inner.txt\n", from));
    from = program->output().size();
    double_click_at(row_at(files, 0, row));  // ..
    EXPECT_TRUE(says("dir = " + root_ + "\n", from));
    from = program->output().size();
    double_click_at(row_at(files, 3, row));  // a link to itself: a file, never followed
    EXPECT_TRUE(says("file = " + root_ + "/loop\n", from));
    keep(x->grab(window), "browser");
}

}  // namespace
