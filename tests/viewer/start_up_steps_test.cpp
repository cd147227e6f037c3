// The start-up steps: centring the window on the screen, the clear colour and
// the idle handler.
#include <GL/glut.h>

#include <algorithm>
#include <vector>

#include "viewer_fixture.h"

using gl_fake::call;
using gl_fake::Call;

namespace {

using StartupTest = ViewerTest;

TEST_F(StartupTest, CenterWindowUsesScreenSizeAndTruncatesTowardZero)
{
    struct {
        int screen_w, screen_h, window_w, window_h;
        int x, y;
    } const cases[] = {
        {1280, 1024, 512, 512, 384, 256},
        {1023, 768, 512, 512, 255, 128},  // odd difference: 511 / 2
        {1024, 1023, 512, 512, 256, 255},
        {513, 514, 512, 512, 0, 1},       // 1 / 2 is 0
        {512, 512, 512, 512, 0, 0},
        // Screens smaller than the window: negative positions, passed on
        // unchanged, with the quotient truncated toward zero (-1 / 2 is 0).
        {511, 511, 512, 512, 0, 0},
        {510, 509, 512, 512, -1, -1},
        {500, 400, 512, 512, -6, -56},
        {0, 0, 512, 512, -256, -256},
        // The window size comes from the viewer record, not a constant.
        {1280, 1024, 640, 480, 320, 272},
        {1280, 1024, 641, 481, 319, 271},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen_w << "x" << c.screen_h
                                        << ", window " << c.window_w << "x" << c.window_h);
        gl_fake::reset();
        gl_fake::settings().screen_width = c.screen_w;
        gl_fake::settings().screen_height = c.screen_h;
        // A window size GLUT would report that differs from the screen, so
        // asking for the wrong one gives a wrong position.
        gl_fake::settings().window_width = 77;
        gl_fake::settings().window_height = 55;
        viewer.window_width = c.window_w;
        viewer.window_height = c.window_h;

        center_window();

        EXPECT_EQ(viewer.window_x, c.x);
        EXPECT_EQ(viewer.window_y, c.y);
        EXPECT_EQ(viewer.window_width, c.window_w);
        EXPECT_EQ(viewer.window_height, c.window_h);

        // Exactly the two screen queries, in whichever order.
        std::vector<Call> asked = gl_fake::calls();
        std::vector<Call> want = {call("glutGet", GLUT_SCREEN_WIDTH),
                                  call("glutGet", GLUT_SCREEN_HEIGHT)};
        if (asked.size() == 2 && asked[0] == want[1])
            std::swap(asked[0], asked[1]);
        EXPECT_EQ(asked, want);
    }
}

TEST_F(StartupTest, InitRenderingClearsToTransparentBlack)
{
    init_rendering();
    EXPECT_EQ(gl_fake::calls(), std::vector<Call>{call("glClearColor", 0, 0, 0, 0)});
}

TEST_F(StartupTest, IdleMakesTheMainWindowCurrentThenPostsRedisplay)
{
    for (int window : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "main_window " << window);
        gl_fake::reset();
        gl_fake::settings().current_window = 9;  // a panel subwindow left current
        viewer.main_window = window;

        idle();

        EXPECT_EQ(gl_fake::calls(),
                  (std::vector<Call>{call("glutSetWindow", window), call("glutPostRedisplay")}));
        EXPECT_EQ(gl_fake::settings().current_window, window);
    }
}

}  // namespace
