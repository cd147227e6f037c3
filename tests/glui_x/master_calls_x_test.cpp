// A program written the classic way, as its user sees it: the classic demo
// in a private X server (bare, and under openbox as glui_x_wm.*), driven
// with XTest, judged by what it prints and what its window shows. Keys
// typed over the drawing area reach a field that has the focus through the
// master's keyboard callback; a subwindow closed from its own button gives
// its strip back and comes back on a key; a ball flicked spins until a
// press stops it.
#include <X11/keysym.h>

#include <sstream>
#include <string>
#include <thread>

#include "vtest/session.h"

namespace {

const std::string title = "classic demo";
const vtest::Rgb panel_ground{204, 204, 204};
const vtest::Rgb scene{26, 51, 102};

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

class ClassicDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_MASTER_CALLS_DEMO_EXE, {}, title));
        ASSERT_TRUE(read_layout());
        ASSERT_TRUE(vtest::wait_until([&] { return x->children(window).size() == 1; },
                                      vtest::patience));
        panel = x->children(window)[0];
        ASSERT_TRUE(x->wait_mapped(panel, vtest::patience));
        ASSERT_TRUE(strip_shows(panel_ground));
    }

    static std::string after(const std::string &out, const std::string &key, std::size_t from)
    {
        const std::size_t at = out.find(key, from);
        return at == std::string::npos ? std::string() : out.substr(at + key.size());
    }

    // Waits for the controls' places printed after `seen` and reads them.
    ::testing::AssertionResult read_layout()
    {
        ::testing::AssertionResult r =
            vtest::output_arrives(*program, "at Ball ", vtest::patience, seen);
        if (!r)
            return r;
        r = vtest::output_arrives(*program, "\n", vtest::patience,
                                  program->output().find("at Ball ", seen));
        if (!r)
            return r;
        const std::string out = program->output();
        for (auto [name, area] : {std::pair<const char *, Area *>{"Size", &size},
                                  {"Close", &close}, {"Ball", &ball}})
            std::istringstream(after(out, std::string("at ") + name + " ", seen)) >> area->x >>
                area->y >> area->width >> area->height;
        seen = out.find("at Ball ", seen) + 8;
        return ::testing::AssertionSuccess();
    }

    // Waits for the next line containing `text` and moves past it.
    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }

    // What the program printed from `seen` to the end marker's report.
    std::string output_until_marker(const std::function<void()> &input)
    {
        input();
        in_main();
        x->key('m');
        if (!next_output("key m\n"))
            return "no end marker\n" + program->describe();
        const std::string out = program->output();
        const std::size_t end = seen - std::string("key m\n").size();
        std::string got = out.substr(marked, end - marked);
        marked = seen;
        return got;
    }
    void mark() { marked = seen = program->output().size(); }

    // The pointer over the drawing area, right of the left subwindow.
    void in_main()
    {
        const vtest::Geometry g = x->geometry(window);
        x->move_to(window, g.width - 60, g.height / 2);
    }
    void click(const Area &r)
    {
        x->move_to(panel, r.x + r.width / 2, r.y + r.height / 2);
        x->click(1);
        pointer_let_go();
    }
    // The left strip of the main window, at mid height, shows `colour`.
    ::testing::AssertionResult strip_shows(vtest::Rgb colour)
    {
        return vtest::picture_becomes(*x, window, [colour](const vtest::Image &img) {
            const vtest::Rgb c = img.at(6, img.height() / 2);
            if (c == colour)
                return std::string();
            std::ostringstream s;
            s << "the left strip shows " << int(c.r) << "," << int(c.g) << "," << int(c.b);
            return s.str();
        });
    }
    // Two elements of the ball's matrix, as the program reports them.
    std::string ball_matrix()
    {
        in_main();
        x->key('r');
        if (!next_output("rot "))
            return "none";
        EXPECT_TRUE(vtest::output_arrives(*program, "\n", vtest::patience, seen));
        const std::string out = program->output();
        const std::string line = out.substr(seen, out.find('\n', seen) - seen);
        seen += line.size() + 1;
        return line;
    }

    std::size_t seen = 0;
    std::size_t marked = 0;
    Area size, close, ball;
    Window panel = None;
};

// The program's keys through GLUI_Master; a click in the field gives it the
// keys typed over the drawing area; Enter commits; a click in the drawing
// area gives the keys back to the program.
TEST_F(ClassicDemo, KeysOverTheDrawingAreaGoToTheFieldWithTheFocusThenBackToTheProgram)
{
    mark();
    EXPECT_EQ(output_until_marker([&] {
                  in_main();
                  x->key('k');
                  x->key(XK_Left);
              }),
              "key k\nspecial 100\n");

    // Typed over the drawing area, committed by Enter there.
    click(size);
    in_main();
    for (KeySym k : {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_7, XK_period, XK_5,
                     XK_Return})
        x->key(k);
    ASSERT_TRUE(next_output("size 7.50\n")) << program->describe();
    const std::string typed = program->output().substr(marked, seen - marked);
    EXPECT_EQ(typed.find("key "), std::string::npos) << typed;
    EXPECT_EQ(typed.find("special "), std::string::npos) << typed;

    // A click in the drawing area takes the focus from the field (its text
    // unedited since Enter: no callback), and the keys are the program's.
    mark();
    EXPECT_EQ(output_until_marker([&] {
                  in_main();
                  x->click(1);
                  pointer_let_go();
                  x->key('k');
              }),
              "mouse 0 0\nmouse 0 1\nkey k\n");
}

// A button closing its own subwindow from its callback: the strip goes at
// once, the drawing area grows, and a key makes the subwindow again, whose
// controls work; closed again, it goes again.
TEST_F(ClassicDemo, ASubwindowClosedFromItsOwnCallbackGoesAndComesBack)
{
    const std::size_t start = program->output().rfind("viewport ");
    int vx = 0, vy = 0, vw = 0, vh = 0;
    std::istringstream(program->output().substr(start + 9)) >> vx >> vy >> vw >> vh;
    ASSERT_GT(vx, 0);

    click(close);
    ASSERT_TRUE(next_output("reshape 500 400 viewport 0 0 500 400\n")) << program->describe();
    ASSERT_TRUE(next_output("closed\n"));
    EXPECT_TRUE(strip_shows(scene));
    EXPECT_TRUE(vtest::wait_until([&] { return !x->viewable(panel); }, vtest::patience));

    in_main();
    x->key('o');
    std::ostringstream again;
    again << "reshape 500 400 viewport " << vx << " " << vy << " " << vw << " " << vh << "\n";
    ASSERT_TRUE(next_output("reopened\n"));
    // The drawing area shrinks back as it was.
    ASSERT_TRUE(next_output(again.str())) << program->describe();
    seen = program->output().find("reopened\n") + 9;
    ASSERT_TRUE(read_layout());
    EXPECT_TRUE(vtest::wait_until([&] { return x->viewable(panel); }, vtest::patience));
    EXPECT_TRUE(strip_shows(panel_ground));
    // Its controls are new ones, and they work.
    click(size);
    in_main();
    for (KeySym k : {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_3, XK_Return})
        x->key(k);
    EXPECT_TRUE(next_output("size 3.00\n")) << program->describe();
    click(close);
    EXPECT_TRUE(next_output("closed\n"));
    EXPECT_TRUE(strip_shows(scene));
    EXPECT_TRUE(program->running());
}

// A flick on the ball: it turns on after the release; a press stops it.
TEST_F(ClassicDemo, AFlickedBallSpinsUntilAPressStopsIt)
{
    const std::string still = ball_matrix();
    const int y = ball.y + ball.width / 2;
    x->drag(panel, 1, {ball.x + ball.width / 4, y}, {ball.x + 3 * ball.width / 4, y}, 12);
    pointer_let_go();
    const std::string a = ball_matrix();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string b = ball_matrix();
    EXPECT_NE(a, still);
    EXPECT_NE(a, b) << "the ball does not turn on after the release";

    // A press on the ball (no motion) stops it.
    x->move_to(panel, ball.x + ball.width / 2, y);
    x->click(1);
    pointer_let_go();
    const std::string c = ball_matrix();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ball_matrix(), c) << "the ball turns on after a press";
}

}  // namespace
