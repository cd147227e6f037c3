// In a sanitizer build, a program run with vtest::leak_checked() reports
// its own leaks as it exits, and only its own: the GL driver's are
// suppressed (harness/lsan.supp). A window closed by the window manager
// (GLUT's shutdown, which has the driver unloaded) then ends with GLUT's
// status 0 unless the program leaked.
#include <optional>
#include <string>

#include "vtest/vtest.h"

namespace {

struct LeakCase {
    const char *name;
    bool leaks;
};

class LeakCheck : public ::testing::TestWithParam<LeakCase> {};

TEST_P(LeakCheck, WindowClosedReportsTheProgramsOwnLeaksOnly)
{
    const LeakCase c = GetParam();
    vtest::Xvfb server(640, 480);
    vtest::Process program(LEAKY_WINDOW_EXE, {c.leaks ? "leak" : "tidy"}, server.display(),
                           vtest::leak_checked());
    vtest::XClient x(server.display());
    const std::optional<Window> window =
        vtest::wait_for_window(x, program, "Leaky window", vtest::patience);
    ASSERT_TRUE(window) << program.describe();
    ASSERT_TRUE(x.wait_mapped(*window, vtest::patience)) << program.describe();

    x.close(*window);
    const std::optional<vtest::ExitStatus> status = program.wait_exit(vtest::patience);
    ASSERT_TRUE(status) << program.describe();
    ASSERT_TRUE(status->exited()) << status->describe();
    if (c.leaks) {
        EXPECT_NE(status->code(), 0) << program.describe();
        EXPECT_NE(program.errors().find("LeakSanitizer: detected memory leaks"), std::string::npos)
            << program.describe();
        EXPECT_NE(program.errors().find("240 byte(s)"), std::string::npos) << program.describe();
    } else {
        EXPECT_EQ(status->code(), 0) << program.describe();
        EXPECT_EQ(program.errors(), "") << program.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, LeakCheck,
                         ::testing::Values(LeakCase{"Tidy", false}, LeakCase{"Leaking", true}),
                         [](const ::testing::TestParamInfo<LeakCase> &p) {
                             return std::string(p.param.name);
                         });

}  // namespace
