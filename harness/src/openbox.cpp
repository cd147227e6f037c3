/*
 * Runs openbox as a child process in a throwaway home directory and holds the constructor back
 * until openbox manages the screen with the tests' settings. Readiness is read from window
 * properties through a short-lived connection of its own. The log lies in that home, so messages
 * must be read before stop() ends the process and removes the directory.
 */
#include "vtest/openbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "spawn.h"
#include "vtest/wait.h"
#include "vtest/xclient.h"

namespace vtest {

std::string Openbox::config_file()
{
    return VTEST_OPENBOX_CONFIG;
}

Openbox::Openbox(const std::string &display)
{
    char home_template[] = "/tmp/vtest-openbox-XXXXXX";
    if (!mkdtemp(home_template))
        throw std::runtime_error("openbox: cannot create a home directory for it");
    home_ = home_template;
    const int log_fd = open((home_ + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (log_fd < 0) {
        // A constructor that throws runs no destructor, so the failure paths from here on call
        // stop() themselves to remove the home.
        stop();
        throw std::runtime_error("openbox: cannot create its log file");
    }

    // Its home and every per-user folder point into the new home; the
    // session manager of the desktop the tests run from stays out of it.
    const Environment env = {
        {"DISPLAY", display},
        {"HOME", home_},
        {"XDG_CONFIG_HOME", home_ + "/config"},
        {"XDG_CACHE_HOME", home_ + "/cache"},
        {"XDG_DATA_HOME", home_ + "/data"},
        {"XDG_STATE_HOME", home_ + "/state"},
        {"SESSION_MANAGER", ""},
    };
    try {
        pid_ = detail::spawn({"openbox", "--config-file", config_file(), "--sm-disable"},
                             detail::environment_with(env), log_fd);
    } catch (const std::exception &) {
        close(log_fd);
        stop();
        throw;
    }
    close(log_fd);

    std::string problem = "it has not yet named a check window on the root";
    bool managing = false;
    try {
        XClient x(display);
        managing = wait_until(
            [&] {
                // Returning true here just ends the wait early; `problem` stays set and makes the
                // start fail below.
                if (!running()) {
                    problem = "it ended";
                    return true;  // it will not come back
                }
                const std::optional<Window> check = x.window_property(x.root(), "_NET_SUPPORTING_WM_CHECK");
                // The window named on the root must name itself in the same property. A value left
                // behind by a window manager whose check window is gone does not pass.
                if (!check || x.window_property(*check, "_NET_SUPPORTING_WM_CHECK") != check)
                    return false;
                const std::string read = x.text_property(x.root(), "_OB_CONFIG_FILE");
                if (read != config_file()) {
                    problem = "it read the settings \"" + read + "\", not ours";
                    return false;
                }
                problem.clear();
                return true;
            },
            patience);
    } catch (const std::exception &e) {
        problem = e.what();
    }
    if (!managing || !problem.empty()) {
        const std::string messages = log();
        stop();
        throw std::runtime_error("openbox does not manage the screen of " + display + ": " +
                                 problem + "; its messages:\n" + messages);
    }
}

Openbox::~Openbox()
{
    stop();
}

bool Openbox::running()
{
    int status = 0;
    // Forgetting the pid keeps stop() from passing on a number that the system may have given to
    // another process since.
    if (pid_ > 0 && detail::ended(pid_, status))
        pid_ = -1;
    return pid_ > 0;
}

std::string Openbox::log() const
{
    return detail::read_file(home_ + "/log");
}

void Openbox::stop()
{
    detail::terminate(pid_);
    pid_ = -1;
    if (!home_.empty()) {
        std::error_code ignored;
        // The error_code form reports a failure without throwing, which matters because the
        // destructor comes through here.
        std::filesystem::remove_all(home_, ignored);
        home_.clear();
    }
}

}  // namespace vtest
