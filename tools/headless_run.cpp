// vellumor-headless: runs a GLUT program for a few seconds in a private X
// server, saves a screenshot of its window and prints what it logged.
//
//   vellumor-headless [--check] <program> <title> <out.png> [seconds]
//
// The screenshot is of the whole top-level window titled <title>, with
// whatever its subwindows show. The program is then closed the way a
// window manager closes it, and killed if it does not go.
//
// --check makes it a smoke test of a program built on the panel library:
// it fails unless the screen shows a panel's ground colour, the titled
// window's own area (outside its subwindows) shows a drawn scene (more than
// one colour), and the program ends with status 0 when closed.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "vtest/image.h"
#include "vtest/process.h"
#include "vtest/wait.h"
#include "vtest/xclient.h"
#include "vtest/xvfb.h"

namespace {

int usage()
{
    std::cerr << "usage: vellumor-headless [--check] <program> <title> <out.png> [seconds]\n";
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

// The panel library's ground colour (look.h: 0.8 grey).
constexpr vtest::Rgb panel_ground{204, 204, 204};

long count_colour(const vtest::Image &image, vtest::Rgb colour)
{
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.at(x, y) == colour ? 1 : 0;
    return n;
}

// How many colours (up to `enough`) the window shows outside its
// subwindows: the scene's own pixels.
int scene_colours(vtest::XClient &client, Window window, const vtest::Image &image, int enough)
{
    const vtest::Geometry at = client.geometry(window);
    std::vector<vtest::Rect> covered;
    for (Window child : client.children(window)) {
        if (!client.viewable(child))
            continue;
        const vtest::Geometry g = client.geometry(child);
        covered.push_back({g.x - at.x, g.y - at.y, g.width, g.height});
    }
    std::vector<vtest::Rgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            bool in_child = false;
            for (const vtest::Rect &r : covered)
                in_child = in_child || r.contains(x, y);
            if (in_child)
                continue;
            const vtest::Rgb c = image.at(x, y);
            bool known = false;
            for (vtest::Rgb k : seen)
                known = known || k == c;
            if (!known) {
                seen.push_back(c);
                if (static_cast<int>(seen.size()) >= enough)
                    return enough;
            }
        }
    return static_cast<int>(seen.size());
}

struct Check {
    long ground_pixels = 0;
    int colours = 0;
    bool passed() const { return ground_pixels > 0 && colours >= 2; }
};

Check check_screen(vtest::XClient &client, Window window)
{
    Check c;
    c.ground_pixels = count_colour(client.grab(client.root()), panel_ground);
    c.colours = scene_colours(client, window, client.grab(window), 2);
    return c;
}

int run(const std::string &program, const std::string &title, const std::string &out_path,
        double seconds, bool check)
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

    Check checked;
    if (check) {
        vtest::wait_until(
            [&] {
                app.read_available();
                try {
                    checked = check_screen(client, *window);
                } catch (const std::exception &) {
                    checked = Check{};
                }
                return checked.passed();
            },
            vtest::patience, vtest::Millis{50});
    }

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
    if (!check)
        return 0;
    bool ok = true;
    if (checked.ground_pixels == 0) {
        std::cerr << "vellumor-headless: check: no pixel of the panel ground " << panel_ground
                  << " on the screen\n";
        ok = false;
    }
    if (checked.colours < 2) {
        std::cerr << "vellumor-headless: check: the window shows one flat colour outside its "
                     "subwindows: no scene drawn\n";
        ok = false;
    }
    if (!status || !status->exited() || status->code() != 0) {
        std::cerr << "vellumor-headless: check: closing the window should end the program with "
                     "exit status 0\n";
        ok = false;
    }
    if (ok)
        std::cout << "vellumor-headless: check passed: " << checked.ground_pixels
                  << " pixels of panel ground, a scene of more than one colour, exit status 0\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    bool check = false;
    if (argc > 1 && std::string(argv[1]) == "--check") {
        check = true;
        --argc;
        ++argv;
    }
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
        return run(argv[1], argv[2], argv[3], seconds, check);
    } catch (const std::exception &e) {
        std::cerr << "vellumor-headless: " << e.what() << "\n";
        return 1;
    }
}
