// vellumor-headless: runs a GLUT program for a few seconds in a private X
// server, saves a screenshot of its window and prints what it logged.
//
//   vellumor-headless <program> <title> <out.png> [seconds]
//
// The screenshot is of the whole top-level window titled <title>, with
// whatever its subwindows show. The program is then closed the way a
// window manager closes it, and killed if it does not go.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "vtest/image.h"
#include "vtest/process.h"
#include "vtest/wait.h"
#include "vtest/xclient.h"
#include "vtest/xvfb.h"

namespace {

int usage()
{
    std::cerr << "usage: vellumor-headless <program> <title> <out.png> [seconds]\n";
    return 2;
}

// The window shows a frame once any pixel differs from the top-left one:
// before its first swap a GLUT window is one flat colour.
bool has_content(const vtest::Image &image)
{
    if (image.width() == 0 || image.height() == 0)
        return false;
    const vtest::Rgb corner = image.at(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) != corner)
                return true;
    return false;
}

int run(const std::string &program, const std::string &title, const std::string &out_path,
        double seconds)
{
    vtest::Xvfb server(1280, 1024);
    vtest::Process app(program, {}, server.display());
    vtest::XClient client(server.display());

    auto fail = [&](const std::string &what) {
        std::cerr << "vellumor-headless: " << what << "\n" << app.describe() << "\n";
        return 1;
    };

    const std::optional<Window> window =
        vtest::wait_for_window(client, app, title, vtest::patience);
    if (!window)
        return fail("no window titled \"" + title + "\" appeared");
    if (!client.wait_mapped(*window, vtest::patience))
        return fail("the window was never mapped");

    const bool drawn = vtest::wait_until(
        [&] {
            app.read_available();
            try {
                return has_content(client.grab(*window));
            } catch (const std::exception &) {
                return false;
            }
        },
        vtest::patience, vtest::Millis{50});
    if (!drawn)
        std::cerr << "vellumor-headless: the window still shows one flat colour\n";

    // Let it run, keeping its output flowing.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < until && app.running()) {
        std::this_thread::sleep_for(vtest::Millis{20});
        app.read_available();
    }
    if (!app.running())
        return fail("the program ended before the screenshot");

    vtest::write_png(client.grab(*window), out_path);

    client.close(*window);
    std::optional<vtest::ExitStatus> status = app.wait_exit(vtest::Millis{5000});
    if (!status) {
        app.signal(SIGKILL);
        status = app.wait_exit(vtest::patience);
    }

    std::cout << app.output();
    if (!app.output().empty() && app.output().back() != '\n')
        std::cout << "\n";
    std::cout.flush();
    if (!app.errors().empty())
        std::cerr << app.errors();
    std::cerr << "vellumor-headless: " << program << " "
              << (status ? "ended with " + status->describe() : "could not be stopped") << "\n";
    std::cout << "vellumor-headless: screenshot saved to " << out_path << "\n";
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4 || argc > 5)
        return usage();
    double seconds = 3.0;
    if (argc == 5) {
        char *end = nullptr;
        seconds = std::strtod(argv[4], &end);
        if (end == argv[4] || *end != '\0' || seconds < 0)
            return usage();
    }
    try {
        return run(argv[1], argv[2], argv[3], seconds);
    } catch (const std::exception &e) {
        std::cerr << "vellumor-headless: " << e.what() << "\n";
        return 1;
    }
}
