// A program under test: started on a given X display, with its standard
// output and error read through pipes while it runs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vtest/text.h"
#include "vtest/wait.h"

namespace vtest {

// How a process ended, as waitpid reported it.
struct ExitStatus {
    int raw = 0;

    bool exited() const;    // ended through exit() or by returning from main
    int code() const;       // the exit status; -1 if it did not exit
    bool signaled() const;  // ended by a signal
    int signal() const;     // that signal; 0 if none
    std::string describe() const;  // "exit status 1", "killed by signal 11 (Segmentation fault)"
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Descriptors of the child set otherwise than usual (standard input from
// /dev/null, output and error into the pipes read here): each one listed is
// opened read-write on the file named, or left closed if the name is empty.
// What the child writes to a descriptor listed here is not read back.
using Descriptors = std::vector<std::pair<int, std::string>>;

// The variables under which a program of a sanitizer build checks for
// leaks when it exits, as Process's default (detect_leaks=0) does not: its
// own leaks are then reported on standard error and make the exit status 1.
// The GL driver's are suppressed (harness/lsan.supp says which and why);
// so that LeakSanitizer can tell them by the driver's name, the driver is
// preloaded, which keeps it loaded after the GL library lets go of it. In
// a build without sanitizers: no variables.
Environment leak_checked();

class Process {
public:
    // Runs `executable` with `args` (argv[0] is the executable itself) in the
    // current environment with DISPLAY set to `display` and the `extra`
    // variables set or replaced. Unless `extra` names ASAN_OPTIONS, the child
    // gets detect_leaks=0 appended to it: the GL and X libraries leave memory
    // behind at exit, which would turn every exit status into a leak report.
    // `descriptors` changes what the child starts with (see Descriptors).
    Process(std::string executable, std::vector<std::string> args, const std::string &display,
            const Environment &extra = {}, const Descriptors &descriptors = {});
    ~Process();  // SIGKILLs and reaps the process if it is still running

    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Reads what arrives until the output from byte `from` on contains
    // `needle` (true), the timeout passes or the program closes its output
    // (false).
    bool wait_for_output(const std::string &needle, Millis timeout, std::size_t from = 0);

    // Reads whatever is waiting in the pipes, without blocking.
    void read_available();

    const std::string &output() const { return out_; }  // standard output read so far
    const std::string &errors() const { return err_; }  // standard error read so far

    // Waits up to `timeout` for the process to end and then reads the rest of
    // its output. Empty if it is still running.
    std::optional<ExitStatus> wait_exit(Millis timeout);
    bool running();

    void signal(int number);  // sends a signal; the process is reaped later
    pid_t pid() const { return pid_; }
    const std::string &executable() const { return executable_; }

    // Everything known about the run, for a failure message: the program,
    // its state, its standard output and its standard error.
    std::string describe();

private:
    // Waits at most `timeout_ms` for data and reads all that is there.
    void pump(int timeout_ms);
    void close_fd(int &fd);

    std::string executable_;
    pid_t pid_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_;
    std::string err_;
    std::optional<ExitStatus> status_;
};

}  // namespace vtest
