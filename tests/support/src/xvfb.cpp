/*
 * Runs a private X server for as long as the object lives. The constructor forks, and the child
 * becomes Xvfb with its output going to a temporary log file. The server picks its own display
 * number and sends it back through a pipe, which the constructor waits on. `stop` ends the child
 * and deletes the log, so `log` has the messages only before that.
 */
#include "vtest/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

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
        // Recomputed on each pass, so bytes and interrupted calls do not extend the total wait;
        // the check below also keeps a negative value, which means no limit, from poll.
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
        // End of file before the newline means the server gave up, so digits read so far are
        // dropped.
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
    // A writable array, because mkstemp replaces the X's in place.
    char log_template[] = "/tmp/vtest-xvfb-XXXXXX";
    const int log_fd = mkstemp(log_template);
    if (log_fd < 0)
        throw std::runtime_error("Xvfb: cannot create a log file");
    log_path_ = log_template;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        close(log_fd);
        unlink(log_path_.c_str());
        throw std::runtime_error("Xvfb: cannot create a pipe");
    }

    // The child inherits the descriptor under the same number, so it can be passed as text. `argv`
    // points into these strings, which must outlive the exec.
    const std::string fd_arg = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char *argv[] = {"Xvfb", "-displayfd", fd_arg.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", "-noreset", nullptr};

    pid_ = fork();
    if (pid_ == 0) {
        // The write end must survive exec; everything else is close-on-exec.
        fcntl(fds[1], F_SETFD, 0);
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, 0);
        dup2(log_fd, 1);
        dup2(log_fd, 2);
        execvp(argv[0], const_cast<char *const *>(argv));
        // Reached only if execvp failed. Descriptor 2 is the log by now, so this text ends up in
        // the exception thrown by the parent.
        const char message[] = "cannot run Xvfb: is it installed?\n";
        ssize_t ignored = write(2, message, sizeof message - 1);
        (void)ignored;
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    close(log_fd);
    // While the parent held a write end, a dead server would give no end of file and the read
    // would last until its timeout.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        unlink(log_path_.c_str());
        throw std::runtime_error("Xvfb: fork failed");
    }

    const std::string number = read_display_number(fds[0], patience);
    close(fds[0]);
    if (number.empty()) {
        // Read the log before `stop` deletes it. The destructor does not run when a constructor
        // throws, so the cleanup has to happen here.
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
    std::ifstream in(log_path_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Xvfb::stop()
{
    if (pid_ > 0) {
        // SIGTERM lets the server remove its lock file and socket; a server
        // that does not go in time is killed outright.
        kill(pid_, SIGTERM);
        int status = 0;
        const bool gone = wait_until([&] { return waitpid(pid_, &status, WNOHANG) == pid_; },
                                     Millis{10000}, Millis{5});
        if (!gone) {
            kill(pid_, SIGKILL);
            // Reap the killed child so that no zombie remains, retrying if a signal interrupts the
            // wait.
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        // Resetting the pid and the path makes a second `stop` do nothing, and a reused pid is
        // never signalled.
        pid_ = -1;
    }
    if (!log_path_.empty()) {
        unlink(log_path_.c_str());
        log_path_.clear();
    }
}

}  // namespace vtest
