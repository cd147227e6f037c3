/*
 * Starts a program with its standard output and error on pipes, collects what it writes and
 * reports how it ended. Output moves from the pipes into the two strings only inside pump(), so
 * the waiting methods call it again and again; a program whose pipes nobody drains would block
 * once they are full. The exit status is stored when the child is reaped, and from then on it
 * answers for the process, whose pid is no longer signalled or waited for.
 */
#include "vtest/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "spawn.h"

namespace vtest {

// ---------------------------------------------------------------- ExitStatus

bool ExitStatus::exited() const { return WIFEXITED(raw); }
int ExitStatus::code() const { return exited() ? WEXITSTATUS(raw) : -1; }
bool ExitStatus::signaled() const { return WIFSIGNALED(raw); }
int ExitStatus::signal() const { return signaled() ? WTERMSIG(raw) : 0; }

std::string ExitStatus::describe() const
{
    if (exited())
        return "exit status " + std::to_string(code());
    if (signaled())
        return "killed by signal " + std::to_string(signal()) + " (" + strsignal(signal()) + ")";
    return "wait status " + std::to_string(raw);
}

// ---------------------------------------------------------------- Process

namespace {

// The child's environment: ours, with DISPLAY and the extra variables set.
std::vector<std::string> child_environment(const std::string &display, const Environment &extra)
{
    Environment vars = extra;
    vars.emplace_back("DISPLAY", display);
    bool asan_given = false;
    for (const auto &v : extra)
        asan_given = asan_given || v.first == "ASAN_OPTIONS";
    // Leak checking is off unless the caller gives ASAN_OPTIONS. Options from our own environment
    // are kept in front: halt_on_error=1 becomes halt_on_error=1:detect_leaks=0, and the later
    // setting wins.
    if (!asan_given) {
        const char *asan = getenv("ASAN_OPTIONS");
        std::string options = asan && *asan ? std::string(asan) + ":" : "";
        vars.emplace_back("ASAN_OPTIONS", options + "detect_leaks=0");
    }
    return detail::environment_with(vars);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while clang answers through __has_feature. That call has a
// line of its own because a preprocessor without it could not parse it.
#define VTEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VTEST_SANITIZED 1
#endif
#endif

// The ASAN_OPTIONS given here also keeps child_environment() from adding its detect_leaks=0. In a
// build without the sanitizer the result is empty.
Environment leak_checked()
{
#ifdef VTEST_SANITIZED
    const char *asan = getenv("ASAN_OPTIONS");
    // The preloaded driver comes before the sanitizer's runtime in the
    // list of libraries loaded at start, which the runtime checks unless
    // told not to.
    Environment vars{
        {"ASAN_OPTIONS", (asan && *asan ? std::string(asan) + ":" : std::string()) +
                             "detect_leaks=1:verify_asan_link_order=0"},
        {"LSAN_OPTIONS", "suppressions=" VTEST_LSAN_SUPPRESSIONS ":print_suppressions=0"}};
    if (*VTEST_GL_DRIVER)
        vars.emplace_back("LD_PRELOAD", VTEST_GL_DRIVER);
    return vars;
#else
    return {};
#endif
}

Process::Process(std::string executable, std::vector<std::string> args, const std::string &display,
                 const Environment &extra, const Descriptors &descriptors)
    : executable_(std::move(executable))
{
    // Everything the child needs is built before the fork.
    std::vector<std::string> env = child_environment(display, extra);
    // These pointers lead into the strings of `env`, and those of argv into `args`, so neither
    // vector may change before execve().
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), executable_);
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::pair<int, const char *>> changed;
    for (const auto &d : descriptors)
        changed.emplace_back(d.first, d.second.c_str());

    int out[2], err[2];
    // O_CLOEXEC closes the original pipe ends at exec, while the copies dup2() puts on 1 and 2
    // stay open. Without it, a program started later could inherit a write end and hold back the
    // end of output.
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create a pipe for " + executable_);
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("cannot create a pipe for " + executable_);
    }

    pid_ = fork();
    if (pid_ == 0) {
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (null_fd > 2)
            close(null_fd);
        // Runs after the standard streams are set up, so an entry can replace those too. An empty
        // path leaves the descriptor closed. Otherwise open() returns the lowest free number,
        // which may be `fd` itself and then needs no copying.
        for (const auto &[fd, path] : changed) {
            close(fd);
            if (*path == '\0')
                continue;
            const int opened = open(path, O_RDWR);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
        execve(argv[0], argv.data(), envp.data());
        const char message[] = "exec failed\n";
        ssize_t ignored = write(2, message, sizeof message - 1);
        (void)ignored;
        // _exit() skips the exit handlers and stdio buffers copied from the test process. A failed
        // exec thus shows up as exit status 127, not as an exception from this constructor.
        _exit(127);
    }
    // While we held a write end ourselves, read() would not report the end of output.
    close(out[1]);
    close(err[1]);
    out_fd_ = out[0];
    err_fd_ = err[0];
    // Checked after both read ends are stored, so that a failed fork leaves none of the four pipe
    // ends open.
    if (pid_ < 0) {
        close_fd(out_fd_);
        close_fd(err_fd_);
        throw std::runtime_error("cannot fork for " + executable_);
    }
    // pump() reads until nothing is left, which would block on an ordinary pipe.
    fcntl(out_fd_, F_SETFL, O_NONBLOCK);
    fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

Process::~Process()
{
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int raw = 0;
        while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
    }
    close_fd(out_fd_);
    close_fd(err_fd_);
}

void Process::close_fd(int &fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void Process::pump(int timeout_ms)
{
    pollfd fds[2];
    // Slots shift once a pipe is closed: with standard output at its end, standard error sits in
    // slot 0. `owners` tells which descriptor a slot stands for.
    int *owners[2];
    nfds_t n = 0;
    for (int *fd : {&out_fd_, &err_fd_}) {
        if (*fd >= 0) {
            fds[n] = pollfd{*fd, POLLIN, 0};
            owners[n++] = fd;
        }
    }
    if (n == 0) {
        // Both pipes are at their end: only the time is left to wait.
        if (timeout_ms > 0)
            std::this_thread::sleep_for(Millis{timeout_ms});
        return;
    }
    if (poll(fds, n, timeout_ms) <= 0)
        return;
    for (nfds_t i = 0; i < n; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        std::string &sink = owners[i] == &out_fd_ ? out_ : err_;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(*owners[i], buffer, sizeof buffer);
            if (got > 0) {
                sink.append(buffer, static_cast<std::size_t>(got));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else {
                // EAGAIN means the pipe is empty for now; 0 or another error means that nothing
                // more will be read from it.
                if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    close_fd(*owners[i]);  // end of output
                break;
            }
        }
    }
}

void Process::read_available()
{
    pump(0);
}

bool Process::wait_for_output(const std::string &needle, Millis timeout, std::size_t from)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump(0);
        // The search comes before the checks for end of output and deadline, so text that has
        // already arrived counts even with a timeout of zero.
        if (out_.size() >= from && out_.find(needle, from) != std::string::npos)
            return true;
        if (out_fd_ < 0)
            return false;  // the program closed its output: nothing more comes
        const auto left =
            std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pump(static_cast<int>(std::min<Millis::rep>(left.count(), 100)));
    }
}

std::optional<ExitStatus> Process::wait_exit(Millis timeout)
{
    if (status_)
        return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        const pid_t r = waitpid(pid_, &raw, WNOHANG);
        if (r == pid_) {
            status_ = ExitStatus{raw};
            break;
        }
        if (r < 0 && errno != EINTR)
            throw std::runtime_error("waitpid failed for " + executable_);
        // The child is asked before the clock, so a timeout of zero, as running() passes, still
        // notices a program that has ended.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        // Keep the pipes drained so that the program never blocks on them.
        pump(10);
    }
    // The rest of the output: everything up to the end of both pipes, unless
    // something the program started holds them open.
    wait_until(
        [&] {
            pump(10);
            return out_fd_ < 0 && err_fd_ < 0;
        },
        Millis{5000}, Millis{0});
    return status_;
}

bool Process::running()
{
    // Not a plain query: when the program has ended, the first call reaps it and reads its
    // remaining output, for about five seconds at most if something else holds a pipe open.
    return !wait_exit(Millis{0});
}

void Process::signal(int number)
{
    if (!status_ && pid_ > 0)
        kill(pid_, number);
}

std::string Process::describe()
{
    read_available();
    std::ostringstream text;
    text << "program: " << executable_ << "\n";
    // Has to come before the sizes are printed, as it may still add output to both strings.
    const std::optional<ExitStatus> status = wait_exit(Millis{0});
    text << "state: " << (status ? "ended with " + status->describe() : "still running") << "\n";
    text << "standard output (" << out_.size() << " bytes):\n" << visible(out_) << "\n";
    text << "standard error (" << err_.size() << " bytes):\n" << err_;
    return text.str();
}

}  // namespace vtest
