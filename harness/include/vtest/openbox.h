// A window manager on a test's X server: openbox, as users run the viewer
// under one. It reads only the tests' own settings (openbox/rc.xml beside
// this library) and keeps its files in a home of its own, so that neither
// the developer's settings nor their home come into a test.
#pragma once

#include <sys/types.h>

#include <string>

namespace vtest {

class Openbox {
public:
    // Starts openbox on `display` and waits until it manages the screen:
    // the root window names openbox's check window, which names itself,
    // and the configuration openbox read is ours. Throws
    // std::runtime_error, with openbox's messages, if it does not come to
    // that.
    explicit Openbox(const std::string &display);
    ~Openbox();  // terminates openbox, reaps it and removes its home

    Openbox(const Openbox &) = delete;
    Openbox &operator=(const Openbox &) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    std::string log() const;  // what openbox wrote on its standard output and error

    // The settings file it runs with.
    static std::string config_file();

private:
    void stop();

    pid_t pid_ = -1;
    std::string home_;
};

}  // namespace vtest
