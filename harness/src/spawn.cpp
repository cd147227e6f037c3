/*
 * Starts helper programs with fork and exec and stops them again. A caller builds the variables
 * with environment_with, hands them to spawn, and later polls the pid with ended or stops it with
 * terminate. A child can be reaped once: after ended has returned true the pid may belong to
 * another process and must not be signalled.
 */
#include "spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "vtest/wait.h"

extern char **environ;

namespace vtest::detail {

std::vector<std::string> environment_with(const Environment &extra)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto &v : extra)
            replaced = replaced || v.first == name;
        // An entry that extra replaces is dropped, so that no name stands in the list twice.
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto &v : extra)
        env.push_back(v.first + "=" + v.second);
    return env;
}

pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int log_fd, int inherited_fd)
{
    // Everything the child needs is built before the fork.
    std::vector<std::string> args = argv, vars = env;
    // These point into args and vars, which must not change from here until the exec.
    std::vector<char *> arg_ptrs, env_ptrs;
    for (std::string &a : args)
        arg_ptrs.push_back(a.data());
    arg_ptrs.push_back(nullptr);
    for (std::string &v : vars)
        env_ptrs.push_back(v.data());
    env_ptrs.push_back(nullptr);
    const std::string message = "cannot run " + argv.at(0) + ": is it installed?\n";

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // A test that is killed (a CTest timeout, ^C) takes its helpers
        // with it instead of leaving them to run on.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers a parent that ends after prctl; a changed parent pid shows that
        // it ended before.
        if (getppid() != parent)
            _exit(1);
        if (inherited_fd >= 0)
            fcntl(inherited_fd, F_SETFD, 0);
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, 0);
        dup2(log_fd, 1);
        dup2(log_fd, 2);
        execvpe(arg_ptrs[0], arg_ptrs.data(), env_ptrs.data());
        ssize_t ignored = write(2, message.data(), message.size());
        (void)ignored;
        // Unlike exit, _exit leaves the exit handlers and unflushed streams copied from the parent
        // alone.
        _exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("cannot fork for " + argv.at(0));
    return pid;
}

bool ended(pid_t pid, int &status)
{
    pid_t r;
    while ((r = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // waitpid gives 0 while the child runs and -1 on an error; both count as not ended.
    return r == pid;
}

void terminate(pid_t pid)
{
    // To kill, 0 and negative numbers mean whole process groups.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    if (wait_until([&] { return ended(pid, status); }, Millis{10000}, Millis{5}))
        return;
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vtest::detail
