// What the input storm and the resize storm share: the viewer started in
// its own X server, the layout probe's printout, settings from the
// environment, the whole-log check and the sanitizers' verdict.
#pragma once

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include "vtest/vtest.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "log_grammar.h"

namespace storm {

using vtest::Millis;
using vtest::Point;
using vtest::Rect;

// ---------------------------------------------------------------- the layout probe

// A visible control; rectangles in the main window's pixels.
struct Control {
    int sub = 0;  // 0 bottom subwindow, 1 left subwindow
    std::string kind;
    std::string name;
    Rect rect;
    std::map<std::string, Rect> parts;  // box, field, up, down, pad, ball, header
};

struct PanelState {
    std::vector<Control> controls;
    // The control of this kind and label; throws if there is none.
    const Control &get(const std::string &kind, const std::string &name) const;
};

struct Layout {
    std::vector<Rect> subwindows;  // bottom, left; in the main window's pixels
    std::vector<int> ids;          // their GLUT ids
    PanelState open;    // as started
    PanelState closed;  // with the rollouts closed
};

// Reads the probe's printout; throws std::runtime_error on a line it cannot
// read or a printout with no "end".
Layout parse_layout(const std::string &text);

// Runs the probe on `display` and reads its printout.
Layout probe_layout(const std::string &probe, const std::string &display);

// ---------------------------------------------------------------- settings

// An integer from the environment, or `fallback` when unset or empty.
long env_number(const char *name, long fallback);
// A seed from the environment variable, else a fresh random one.
std::uint64_t seed_from_env(const char *name);
// The words of an environment variable ("valgrind --tool=memcheck ..."),
// empty when unset.
std::vector<std::string> env_words(const char *name);

// ---------------------------------------------------------------- one running viewer

struct Viewer {
    std::unique_ptr<vtest::Xvfb> server;
    std::unique_ptr<vtest::Process> program;
    std::unique_ptr<vtest::XClient> x;
    Window window = 0;
    Point origin;  // the main window's top-left corner on the root window

    // Starts `executable` (behind `wrapper` when given, e.g. valgrind) on a
    // new X server and waits until its window is mapped and the first
    // reshape has been logged.
    ::testing::AssertionResult start(const std::string &executable,
                                     const std::vector<std::string> &wrapper = {},
                                     int screen_width = 1280, int screen_height = 1024,
                                     Millis timeout = vtest::patience);
};

// The program's state, the end of its standard output and the start of its
// standard error: a failure message short enough to read after a long storm.
std::string summary(vtest::Process &program);

// The process's resident memory in KiB (VmRSS), or -1 if it cannot be read.
long resident_kib(pid_t pid);

// The first sanitizer report in a program's standard error, or "" if none.
std::string sanitizer_report(const std::string &errors);

// Writes `text` to test-artifacts/<name> under the build tree and returns
// the path.
std::string save_artifact(const std::string &name, const std::string &text);

// Checks the whole log against the grammar, calling `visit` for every
// report; on failure says where it stops matching, with the lines around.
::testing::AssertionResult log_is_well_formed(const std::string &log,
                                              const vlog::Visitor &visit = {});

}  // namespace storm
