#include "vtest/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "spawn.h"
#include "vtest/wait.h"

namespace vtest {

namespace {

// Reads the display number that Xvfb writes, followed by a newline, on the
// -displayfd pipe once it accepts connections. Empty on EOF or timeout.
std::string read_display_number(int fd, Millis timeout)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return "";
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "";
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return "";
        if (c == '\n')
            return number;
        number += c;
    }
}

}  // namespace

Xvfb::Xvfb(int width, int height) : width_(width), height_(height)
{
    char log_template[] = "/tmp/vtest-xvfb-XXXXXX";
    const int log_fd = mkostemp(log_template, O_CLOEXEC);
    if (log_fd < 0)
        throw std::runtime_error("Xvfb: cannot create a log file");
    log_path_ = log_template;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        close(log_fd);
        unlink(log_path_.c_str());
        throw std::runtime_error("Xvfb: cannot create a pipe");
    }

    const std::string fd_arg = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        // -r: no key auto-repeat. A test whose process stalls between a key's
        // press and its release (a loaded machine) would otherwise have the
        // server repeat the key every few dozen milliseconds after 660 ms,
        // sending the program keys the test never typed.
        pid_ = detail::spawn({"Xvfb", "-displayfd", fd_arg, "-screen", "0", screen, "-nolisten",
                              "tcp", "-noreset", "-r"},
                             detail::environment_with({}), log_fd, fds[1]);
    } catch (const std::exception &) {
        close(log_fd);
        close(fds[0]);
        close(fds[1]);
        unlink(log_path_.c_str());
        throw;
    }
    close(log_fd);
    close(fds[1]);

    const std::string number = read_display_number(fds[0], patience);
    close(fds[0]);
    if (number.empty()) {
        const std::string messages = log();
        stop();
        throw std::runtime_error("Xvfb did not report a display number; its messages:\n" + messages);
    }
    display_ = ":" + number;
}

Xvfb::~Xvfb()
{
    stop();
}

std::string Xvfb::log() const
{
    return detail::read_file(log_path_);
}

void Xvfb::stop()
{
    // SIGTERM lets the server remove its lock file and socket.
    detail::terminate(pid_);
    pid_ = -1;
    if (!log_path_.empty()) {
        unlink(log_path_.c_str());
        log_path_.clear();
    }
}

}  // namespace vtest
