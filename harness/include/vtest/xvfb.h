// A private X server for one test: Xvfb on a display number it picks itself.
#pragma once

#include <sys/types.h>

#include <string>

namespace vtest {

class Xvfb {
public:
    // Starts `Xvfb -displayfd FD -screen 0 WIDTHxHEIGHTx24 -nolisten tcp` and
    // waits until it has told which display it serves. Throws
    // std::runtime_error, with the server's own messages, if it cannot.
    explicit Xvfb(int width = 1280, int height = 1024);
    ~Xvfb();  // terminates the server and reaps it

    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    const std::string &display() const { return display_; }  // ":N"
    int width() const { return width_; }
    int height() const { return height_; }
    pid_t pid() const { return pid_; }

    // What the server wrote on its standard output and error so far.
    std::string log() const;

private:
    void stop();

    int width_;
    int height_;
    pid_t pid_ = -1;
    std::string display_;
    std::string log_path_;
};

}  // namespace vtest
