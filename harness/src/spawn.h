// Starting and stopping the helper programs of a test (the X server, the
// window manager): the parts that Xvfb and Openbox share.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "vtest/process.h"

namespace vtest::detail {

// The current environment with the `extra` variables set or replaced, as
// "NAME=value" entries.
std::vector<std::string> environment_with(const Environment &extra);

// Runs `argv` (argv[0] looked up on PATH) with standard input from
// /dev/null and standard output and error appended to `log_fd`, in the
// environment `env`. `inherited_fd`, if not -1, stays open across exec;
// every other descriptor of ours is close-on-exec. Returns the child's
// pid; throws std::runtime_error if the fork fails. The child gets SIGTERM
// when the thread that started it ends. A program that cannot
// be run writes "cannot run NAME: is it installed?" to the log and ends
// with status 127.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int log_fd, int inherited_fd = -1);

// SIGTERM, which lets the program tidy up; SIGKILL if it has not ended
// within ten seconds. Reaps it either way.
void terminate(pid_t pid);

// Whether `pid` has ended (and is now reaped); `status` gets its wait status.
bool ended(pid_t pid, int &status);

// Everything in the file at `path`, or "" if it cannot be read.
std::string read_file(const std::string &path);

}  // namespace vtest::detail
