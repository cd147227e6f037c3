// vellumor_panel_memory_bench: what panel windows cost in memory. It runs
// bench/panel_windows.cpp (a main window and N panel subwindows, each with
// a check box and a button) for several N, each launch in its own private
// X server, and reads the program's peak resident size (VmHWM) and its
// resident size (VmRSS) from /proc/PID/status twice:
//   start-up     1.5 s after the exec, with no input;
//   after clicks once every panel's check box and button has been clicked
//                (XTest), each click's callback seen on standard output,
//                and 0.3 s more.
// The peak counts whatever the program held at any moment, a transient
// allocation at start-up too. Each panel must show its drawn ground when
// the start-up figures are read. After the table it lists where the
// resident memory grew from one case to another, mapping by mapping
// (/proc/PID/smaps: a library's code, the heap, the shared-memory images
// of the windows' buffers).
//
//   vellumor_panel_memory_bench [--quick] [--runs N] [--counts N,N,...]
//       [--lp-threads N|default] [--no-scene | --scenes]
//
// The cases run interleaved, run after run; the figures are the medians
// with [lowest..highest] of the runs. Besides the panel counts (0, 1, 2 and
// 10 by default) there is a case with no panel in which the main window
// draws a wire cube ("0+scene"): the main window otherwise draws no
// primitive, and the first primitive Mesa's software renderer draws in a
// process costs what compiling its shaders with LLVM costs (the code of
// LLVM it runs, and its heap), whichever window draws it. A program that
// draws anything pays that once, panels or not. --scenes draws the cube
// with every panel count too, so that each count is also seen against the
// program that draws the same scene with no panel. --quick is one run of each
// case and no warm-up: a check that it works, not a measurement.
//
// It fails (exit status 1) only when the program does not work: no window,
// no layout, a panel not drawn, a click without its callback. No figure is
// judged.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "vtest/layout.h"
#include "vtest/process.h"
#include "vtest/wait.h"
#include "vtest/xclient.h"
#include "vtest/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    int panels = 0;
    bool scene = false;
    std::string name() const { return std::to_string(panels) + (scene ? "+scene" : ""); }
};

struct Settings {
    int runs = 3;
    std::vector<Case> cases;
    bool scene = true;
    bool scenes = false;  // a scene case for every count, not only for 0
    bool warm_up = true;
    std::optional<std::string> lp_threads = std::string("2");
    std::string program = PANEL_WINDOWS_EXE;
};

[[noreturn]] void usage()
{
    std::cerr << "usage: vellumor_panel_memory_bench [--quick] [--runs N] [--counts N,N,...] "
                 "[--lp-threads N|default] [--no-scene | --scenes]\n";
    std::exit(2);
}

Settings parse(int argc, char **argv)
{
    Settings s;
    std::vector<int> counts{0, 1, 2, 10};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage();
            return argv[++i];
        };
        if (a == "--quick") {
            s.runs = 1;
            s.warm_up = false;
        } else if (a == "--runs") {
            s.runs = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--counts") {
            counts.clear();
            std::istringstream list(value());
            for (std::string n; std::getline(list, n, ',');)
                counts.push_back(std::clamp(std::atoi(n.c_str()), 0, 100));
        } else if (a == "--lp-threads") {
            const std::string v = value();
            if (v == "default" || v.empty())
                s.lp_threads.reset();
            else
                s.lp_threads = v;
        } else if (a == "--no-scene") {
            s.scene = false;
        } else if (a == "--scenes") {
            s.scenes = true;
        } else {
            usage();
        }
    }
    for (int n : counts) {
        s.cases.push_back(Case{n, false});
        if ((n == 0 || s.scenes) && s.scene)
            s.cases.push_back(Case{n, true});
    }
    return s;
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Memory {
    double hwm = 0;  // MiB
    double rss = 0;
};

Memory memory_of(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    Memory m{-1, -1};
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            m.hwm = std::stod(line.substr(6)) / 1024.0;
        else if (line.rfind("VmRSS:", 0) == 0)
            m.rss = std::stod(line.substr(6)) / 1024.0;
    }
    if (m.hwm < 0 || m.rss < 0)
        throw Failure("cannot read VmHWM and VmRSS of " + std::to_string(pid));
    return m;
}

// Resident KiB by mapping: the file mapped (or "[heap]", "[anon]", a
// System V segment) and its permissions, from /proc/PID/smaps.
using Mappings = std::map<std::string, long>;

Mappings mappings_of(pid_t pid)
{
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    Mappings m;
    std::string name;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line: "start-end perms offset dev inode [name]".
        std::istringstream fields(line);
        std::string range, perms, offset, dev, inode, path;
        if (line.find('-') < line.find(' ') && (fields >> range >> perms >> offset >> dev >> inode)) {
            std::getline(fields >> std::ws, path);
            name = (path.empty() ? "[anon]" : path) + " " + perms;
        } else if (line.rfind("Rss:", 0) == 0) {
            m[name] += std::atol(line.c_str() + 4);
        }
    }
    return m;
}

struct Result {
    Memory start;
    Memory clicked;
    Memory dragged;
    Mappings start_mappings;
    Mappings clicked_mappings;
};

Result run_one(const Settings &s, const Case &c)
{
    vtest::Xvfb server(1280, 1024);
    vtest::Environment env;
    if (s.lp_threads)
        env.emplace_back("LP_NUM_THREADS", *s.lp_threads);
    std::vector<std::string> args{std::to_string(c.panels)};
    if (c.scene)
        args.push_back("--scene");
    const auto t0 = Clock::now();
    vtest::Process app(s.program, args, server.display(), env);
    vtest::XClient client(server.display());
    const std::optional<Window> window = client.find_window_by_title("panel windows", vtest::patience);
    if (!window || !client.wait_mapped(*window, vtest::patience))
        throw Failure("no window titled \"panel windows\":\n" + app.describe());
    if (!app.wait_for_output("end\n", vtest::patience))
        throw Failure("the program printed no layout:\n" + app.describe());
    std::this_thread::sleep_until(t0 + std::chrono::milliseconds(1500));
    Result r;
    r.start = memory_of(app.pid());
    r.start_mappings = mappings_of(app.pid());

    app.read_available();
    const std::vector<vtest::Layout> layouts = vtest::all_layouts(app.output());
    const vtest::Layout &layout = layouts.back();
    if (static_cast<int>(layout.subwindows.size()) != c.panels)
        throw Failure("the layout shows " + std::to_string(layout.subwindows.size()) +
                      " subwindows, not " + std::to_string(c.panels) + ":\n" + app.output());
    // The figures must be of drawn panels: each subwindow shows the panel's
    // ground in its four corners (a clear, which needs no shader), and its
    // button something else (shapes and text, which do).
    const vtest::Image shown = client.grab(*window);
    const vtest::Rgb ground{204, 204, 204};
    for (const vtest::Subwindow &sub : layout.subwindows) {
        const vtest::Rect &at = sub.rect;
        for (const vtest::Point p :
             {vtest::Point{at.x + 1, at.y + 1}, vtest::Point{at.x + at.width - 2, at.y + 1},
              vtest::Point{at.x + 1, at.y + at.height - 2},
              vtest::Point{at.x + at.width - 2, at.y + at.height - 2}})
            if (shown.at(p.x, p.y) != ground)
                throw Failure("subwindow " + std::to_string(sub.id) + " shows no drawn panel at (" +
                              std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        bool drawn = false;
        for (const vtest::Control &k : layout.controls)
            if (k.window == sub.id && k.kind == "button")
                for (int y = k.rect.y; y < k.rect.y + k.rect.height && !drawn; ++y)
                    for (int x = k.rect.x; x < k.rect.x + k.rect.width && !drawn; ++x)
                        drawn = shown.at(at.x + x, at.y + y) != ground;
        if (!drawn)
            throw Failure("subwindow " + std::to_string(sub.id) + " shows no drawn button");
    }
    int id = 0;
    for (const vtest::Subwindow &sub : layout.subwindows) {
        for (const char *kind : {"checkbox", "button"}) {
            const vtest::Control *control = nullptr;
            for (const vtest::Control &k : layout.controls)
                if (k.window == sub.id && k.kind == kind)
                    control = &k;
            if (!control)
                throw Failure(std::string("subwindow ") + std::to_string(sub.id) + " shows no " +
                              kind + ":\n" + app.output());
            const vtest::Point at = vtest::centre(control->rect);
            const std::size_t from = app.output().size();
            client.move_to(*window, sub.rect.x + at.x, sub.rect.y + at.y);
            client.click(1);
            client.sync();
            const std::string needle = "callback " + std::to_string(id) + "\n";
            if (!app.wait_for_output(needle, vtest::patience, from))
                throw Failure("no \"" + needle.substr(0, needle.size() - 1) + "\" after a click:\n" +
                              app.describe());
            ++id;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    r.clicked = memory_of(app.pid());
    r.clicked_mappings = mappings_of(app.pid());
    r.dragged = r.clicked;
    if (layout.subwindows.empty())
        return r;

    // Then a drag: held on the first panel's button, moved about on it and
    // let go there, which calls back. From a drag on, the library keeps
    // alive the two windows it switches between.
    const vtest::Subwindow &sub = layout.subwindows.front();
    for (const vtest::Control &k : layout.controls) {
        if (k.window != sub.id || k.kind != "button")
            continue;
        const vtest::Point at = vtest::centre(k.rect);
        const std::size_t from = app.output().size();
        client.drag(*window, 1, {sub.rect.x + at.x - 3, sub.rect.y + at.y},
                    {sub.rect.x + at.x + 3, sub.rect.y + at.y}, 6);
        client.sync();
        if (!app.wait_for_output("callback 1\n", vtest::patience, from))
            throw Failure("no \"callback 1\" after a drag on the button:\n" + app.describe());
        break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    r.dragged = memory_of(app.pid());
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string fixed(double v, int decimals = 1)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string summary(const std::vector<double> &v)
{
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    if (v.size() == 1)
        return fixed(v[0]);
    return fixed(median(v)) + " [" + fixed(*lo) + ".." + fixed(*hi) + "]";
}

std::string pad(const std::string &s, std::size_t width)
{
    return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

// The mappings whose resident size differs by a quarter of a MiB or more
// between two sets of runs (the median of each), largest first.
void print_growth(const std::string &what, const std::vector<Mappings> &from,
                  const std::vector<Mappings> &to)
{
    std::map<std::string, bool> names;
    for (const auto *runs : {&from, &to})
        for (const Mappings &m : *runs)
            for (const auto &kv : m)
                names[kv.first] = true;
    auto median_of = [](const std::vector<Mappings> &runs, const std::string &name) {
        std::vector<double> v;
        for (const Mappings &m : runs) {
            const auto it = m.find(name);
            v.push_back(it == m.end() ? 0.0 : static_cast<double>(it->second));
        }
        return median(v);
    };
    std::vector<std::pair<double, std::string>> grown;
    double all = 0, listed = 0;
    for (const auto &kv : names) {
        const double d = median_of(to, kv.first) - median_of(from, kv.first);
        all += d;
        if (std::fabs(d) >= 256)
            grown.emplace_back(d, kv.first);
    }
    std::sort(grown.begin(), grown.end(), [](const auto &a, const auto &b) {
        return std::fabs(a.first) > std::fabs(b.first);
    });
    std::cout << "\n" << what << ": " << (all <= -51.2 ? "-" : "+") << fixed(std::fabs(all) / 1024.0)
              << " MiB resident\n";
    for (const auto &[d, name] : grown) {
        std::cout << "  " << pad((d < 0 ? "-" : "+") + fixed(std::fabs(d) / 1024.0), 7) << name << "\n";
        listed += d;
    }
    std::cout << "  " << pad((all - listed < 0 ? "-" : "+") + fixed(std::fabs(all - listed) / 1024.0), 7)
              << "the other mappings\n";
}

}  // namespace

int main(int argc, char **argv)
{
    const Settings s = parse(argc, argv);
    std::cout << "panel windows' memory: " << s.runs << " runs of each case, interleaved, each in "
              << "its own Xvfb\nmachine: nproc " << std::thread::hardware_concurrency()
              << ", LP_NUM_THREADS " << (s.lp_threads ? *s.lp_threads : std::string("unset"))
              << "\neach panel a check box and a button; read 1.5 s after the exec, and after a "
                 "click on every control\n"
              << std::flush;
    try {
        if (s.warm_up)  // fills Mesa's shader cache
            for (const Case &c : s.cases)
                run_one(s, c);
        std::vector<std::vector<Result>> results(s.cases.size());
        for (int run = 0; run < s.runs; ++run)
            for (std::size_t i = 0; i < s.cases.size(); ++i)
                results[i].push_back(run_one(s, s.cases[i]));

        // The figure each case is compared with: one panel window's, or for
        // a case drawing the scene, the scene's with no panel.
        struct Base {
            std::optional<double> start, clicked, dragged;
        };
        Base one_panel, scene_alone;
        for (std::size_t i = 0; i < s.cases.size(); ++i) {
            const Case &c = s.cases[i];
            if (c.panels != (c.scene ? 0 : 1))
                continue;
            std::vector<double> a, b, d;
            for (const Result &r : results[i]) {
                a.push_back(r.start.hwm);
                b.push_back(r.clicked.hwm);
                d.push_back(r.dragged.hwm);
            }
            (c.scene ? scene_alone : one_panel) = Base{median(a), median(b), median(d)};
        }
        auto versus = [](const std::optional<double> &base, double v) {
            if (!base)
                return std::string();
            const double d = v - *base;
            return std::string(d <= -0.05 ? "-" : "+") + fixed(std::fabs(d));
        };

        std::cout << "\nMiB: median [lowest..highest]; \"vs\": VmHWM against one panel window's, "
                     "or for N+scene against 0+scene\n"
                  << pad("panels", 9) << pad("VmHWM start-up", 22) << pad("VmRSS start-up", 22)
                  << pad("vs", 7) << pad("VmHWM after clicks", 22) << pad("VmRSS after clicks", 22)
                  << pad("vs", 7) << pad("VmHWM after a drag", 22) << "vs\n";
        for (std::size_t i = 0; i < s.cases.size(); ++i) {
            std::vector<double> hwm0, rss0, hwm1, rss1, hwm2;
            for (const Result &r : results[i]) {
                hwm0.push_back(r.start.hwm);
                rss0.push_back(r.start.rss);
                hwm1.push_back(r.clicked.hwm);
                rss1.push_back(r.clicked.rss);
                hwm2.push_back(r.dragged.hwm);
            }
            const Base &base = s.cases[i].scene ? scene_alone : one_panel;
            std::cout << pad(s.cases[i].name(), 9) << pad(summary(hwm0), 22) << pad(summary(rss0), 22)
                      << pad(versus(base.start, median(hwm0)), 7) << pad(summary(hwm1), 22)
                      << pad(summary(rss1), 22) << pad(versus(base.clicked, median(hwm1)), 7)
                      << pad(summary(hwm2), 22) << versus(base.dragged, median(hwm2)) << "\n";
        }

        // Where the memory goes, mapping by mapping (/proc/PID/smaps).
        auto mappings = [&](std::size_t i, bool clicked) {
            std::vector<Mappings> v;
            for (const Result &r : results[i])
                v.push_back(clicked ? r.clicked_mappings : r.start_mappings);
            return v;
        };
        std::optional<std::size_t> none, scene, one, most, one_scene;
        for (std::size_t i = 0; i < s.cases.size(); ++i) {
            const Case &c = s.cases[i];
            if (c.panels == 0)
                (c.scene ? scene : none) = i;
            if (c.panels == 1)
                (c.scene ? one_scene : one) = i;
            if (c.panels > 1 && !c.scene && (!most || c.panels > s.cases[*most].panels))
                most = i;
        }
        if (none && scene)
            print_growth("no panel, the main window's wire cube drawn (start-up)", mappings(*none, false),
                         mappings(*scene, false));
        if (none && one)
            print_growth("from no panel to one (start-up)", mappings(*none, false), mappings(*one, false));
        if (one)
            print_growth("one panel: after the clicks against start-up", mappings(*one, false),
                         mappings(*one, true));
        if (scene && one_scene)
            print_growth("the scene with no panel to the scene with one (after the clicks)",
                         mappings(*scene, true), mappings(*one_scene, true));
        if (one && most) {
            const std::string n = std::to_string(s.cases[*most].panels);
            print_growth("from one panel to " + n + " (start-up)", mappings(*one, false),
                         mappings(*most, false));
            print_growth("from one panel to " + n + " (after the clicks)", mappings(*one, true),
                         mappings(*most, true));
        }
    } catch (const std::exception &e) {
        std::cerr << "vellumor_panel_memory_bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
