// What the input storm and the resize storm share besides the viewer
// session (tests/viewer_x/viewer_session.h): settings from the
// environment, the whole-log check and the sanitizers' verdict.
#pragma once

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include "viewer_session.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "log_grammar.h"

namespace storm {

using vtest::Millis;
using vtest::Point;
using vtest::Rect;

// The origin of the viewer's main window on the root window.
Point origin_of(viewer_x::Viewer &v);

// ---------------------------------------------------------------- settings

// An integer from the environment, or `fallback` when unset or empty.
long env_number(const char *name, long fallback);
// A seed from the environment variable, else a fresh random one.
std::uint64_t seed_from_env(const char *name);
// The words of an environment variable ("valgrind --tool=memcheck ..."),
// empty when unset.
std::vector<std::string> env_words(const char *name);

// ---------------------------------------------------------------- judging a run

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
