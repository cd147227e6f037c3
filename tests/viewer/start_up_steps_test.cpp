// The start-up steps: the standard descriptors, centring the window on the
// screen, the clear colour and the idle handler.
#include <GL/glut.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "viewer_fixture.h"

using gl_fake::call;
using gl_fake::Call;

namespace {

using StartupTest = ViewerTest;

// In a child process started with some of descriptors 0, 1 and 2 closed:
// each closed one is open on /dev/null afterwards, the open ones are the
// files they were, and the next file opened takes none of their numbers.
// The child's exit status tells what went wrong: bit 1 << fd for a
// descriptor left wrong, 8 for a later open that took a standard number.
int run_with_closed(const std::vector<int> &closed)
{
    const pid_t pid = fork();
    if (pid == 0) {
        struct stat before[3], null_file;
        stat("/dev/null", &null_file);
        for (int fd = 0; fd <= 2; ++fd)
            fstat(fd, &before[fd]);
        for (int fd : closed)
            close(fd);

        open_standard_descriptors();

        int problems = 0;
        for (int fd = 0; fd <= 2; ++fd) {
            const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
            const struct stat &want = was_closed ? null_file : before[fd];
            struct stat now;
            const bool open_on = fstat(fd, &now) == 0 && now.st_dev == want.st_dev &&
                                 now.st_ino == want.st_ino && now.st_rdev == want.st_rdev;
            // On /dev/null, and writable (standard output and error) as well.
            const bool usable = !was_closed || write(fd, "", 0) == 0;
            if (!open_on || !usable)
                problems |= 1 << fd;
        }
        if (open("/dev/null", O_RDONLY) <= 2)
            problems |= 8;
        _exit(problems);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(StartupTest, ClosedStandardDescriptorsAreOpenedOnDevNull)
{
    const std::vector<int> cases[] = {{}, {0}, {1}, {2}, {0, 1}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const std::vector<int> &closed : cases) {
        std::string name;
        for (int fd : closed)
            name += std::to_string(fd) + " ";
        SCOPED_TRACE("closed: " + (name.empty() ? std::string("none") : name));
        EXPECT_EQ(run_with_closed(closed), 0);
    }
}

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
