// vellumor_program_bench: what the whole viewer costs the machine, next to
// the floor (bench/floor.cpp: the same window, scene, idle pacing and key log
// with GLUT alone).
//
// The two programs run interleaved, viewer then floor, again and again, each
// in its own private X server, with the same stimulus. Each run measures:
//   start-up    from just before the exec to the return of the first
//               glutSwapBuffers of the top-level window, and to the first
//               swap of every window (the viewer's panels too): the swap
//               counter (swap_counter.c, LD_PRELOAD) notes the times;
//   idle CPU    user + system time over a stretch without input, as a
//               percentage of one core (/proc/PID/stat, 10 ms units), and the
//               same from the scheduler's run time of every thread
//               (/proc/PID/task/*/sched, microseconds) where the kernel has it;
//   memory      VmHWM (peak resident) and VmRSS after start-up and idling;
//   key latency from the XTest key press to the key's line read from the
//               program's standard output, with jittered gaps between keys
//               (a fixed seed) so that the presses fall anywhere in the 50 ms
//               idle sleep;
//   viewer only: click latency (a click on a radio button to its "GLUI:" line)
//               and how often each panel subwindow swaps while idle (the
//               swap counter again);
//   round trips the X round trips of a drag, per pointer motion: the calls
//               of writev (Xlib's requests) and poll (its waits for a reply)
//               that the swap counter counts, over N motions with the button
//               held, on the arcball (viewer only: each motion is a control
//               callback) and in the drawing area (both), each motion
//               counted once its line is in the log;
//   memory      again after all that input.
//
// Start-up to every window drawn is checked to be real: read back as soon
// as every window has swapped, each subwindow shows a drawn panel.
//
//   vellumor_program_bench [--quick | --long] [--runs N] [--startups N]
//       [--keys N] [--clicks N] [--drag N] [--idle SECONDS] [--seed N]
//       [--lp-threads N|default] [--vellumor EXE]
//
// --vellumor measures another build of the viewer (its panels laid out as
// this build's) against the same floor.
//
// Start-up varies from launch to launch more than anything else measured
// here, so besides the full runs there are start-up-only launches (again
// viewer then floor, each in its own X server), and the start-up figures
// come from all of them. --quick is one short run of each and no more: a
// check that everything still works, not a measurement. --long runs more
// and longer.
//
// It fails (exit status 1) only when a program does not work: no window, a
// missing log line, a wrong exit status. No figure is judged by the exit
// status; the targets are printed beside the figures.
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "swap_counts.h"
#include "vtest/layout.h"
#include "vtest/image.h"
#include "vtest/process.h"
#include "vtest/wait.h"
#include "vtest/xclient.h"
#include "vtest/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
using vtest::Millis;

// ---------------------------------------------------------------- settings

struct Settings {
    int runs = 3;            // pairs of runs, viewer then floor
    int keys = 48;           // per run
    int clicks = 20;         // per viewer run
    int drag = 2000;         // pointer motions per drag
    int startups = 10;       // extra pairs of launches that measure start-up only
    double idle_s = 10.0;    // the idle stretch
    double settle_s = 1.0;   // after the first frame, before measuring
    bool warm_up = true;     // one unmeasured start of each program first
    unsigned seed = 20240611;
    std::optional<std::string> lp_threads;  // LP_NUM_THREADS for the programs; none: Mesa's own
    std::string vellumor = VELLUMOR_EXE;
    std::string floor = FLOOR_EXE;
    std::string layout = LAYOUT_EXE;
    std::string shim = SWAP_COUNTER_LIB;
};

[[noreturn]] void usage()
{
    std::cerr << "usage: vellumor_program_bench [--quick | --long] [--runs N] [--startups N] "
                 "[--keys N] [--clicks N] [--drag N] [--idle SECONDS] [--seed N] "
                 "[--lp-threads N|default] [--vellumor EXE]\n";
    std::exit(2);
}

Settings parse(int argc, char **argv)
{
    Settings s;
    if (const char *lp = std::getenv("LP_NUM_THREADS"); lp && *lp)
        s.lp_threads = lp;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage();
            return argv[++i];
        };
        if (a == "--quick") {
            s.runs = 1;
            s.keys = 5;
            s.clicks = 3;
            s.drag = 50;
            s.idle_s = 1.0;
            s.settle_s = 0.3;
            s.startups = 0;
            s.warm_up = false;
        } else if (a == "--long") {
            s.runs = 7;
            s.keys = 100;
            s.clicks = 40;
            s.drag = 5000;
            s.startups = 30;
        } else if (a == "--startups") {
            s.startups = std::max(0, std::atoi(value().c_str()));
        } else if (a == "--runs") {
            s.runs = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--keys") {
            s.keys = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--clicks") {
            s.clicks = std::max(0, std::atoi(value().c_str()));
        } else if (a == "--vellumor") {  // another build of the viewer, to compare
            s.vellumor = value();
        } else if (a == "--drag") {
            s.drag = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--idle") {
            s.idle_s = std::max(0.1, std::atof(value().c_str()));
        } else if (a == "--seed") {
            s.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (a == "--lp-threads") {
            const std::string v = value();
            if (v == "default" || v.empty())
                s.lp_threads.reset();
            else
                s.lp_threads = v;
        } else {
            usage();
        }
    }
    return s;
}

// ---------------------------------------------------------------- small helpers

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void sleep_s(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::int64_t monotonic_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double mean(const std::vector<double> &v)
{
    if (v.empty())
        return std::nan("");
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The p-th percentile, linear between the two nearest ranks.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const double at = p / 100.0 * static_cast<double>(v.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// ---------------------------------------------------------------- the swap counter's file

class SwapCounts {
public:
    SwapCounts()
    {
        char name[] = "/tmp/vellumor-swaps-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            throw Failure("cannot create the swap counter's file");
        path_ = name;
        if (ftruncate(fd, sizeof(swap_counts)) != 0) {
            close(fd);
            throw Failure("cannot size the swap counter's file");
        }
        void *p = mmap(nullptr, sizeof(swap_counts), PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (p == MAP_FAILED)
            throw Failure("cannot map the swap counter's file");
        counts_ = static_cast<const swap_counts *>(p);
    }
    ~SwapCounts()
    {
        munmap(const_cast<swap_counts *>(counts_), sizeof(swap_counts));
        unlink(path_.c_str());
    }
    SwapCounts(const SwapCounts &) = delete;
    SwapCounts &operator=(const SwapCounts &) = delete;

    const std::string &path() const { return path_; }

    struct Window {
        int id;
        int parent;
        std::int64_t swaps;
        std::int64_t first_ns;
    };
    std::vector<Window> windows() const
    {
        std::vector<Window> out;
        for (int id = 1; id < SWAP_COUNTS_MAX_WINDOWS; ++id) {
            const swap_window &w = counts_->windows[id];
            const std::int64_t swaps = __atomic_load_n(&w.swaps, __ATOMIC_ACQUIRE);
            if (swaps > 0)
                out.push_back({id, __atomic_load_n(&w.parent, __ATOMIC_RELAXED), swaps,
                               __atomic_load_n(&w.first_ns, __ATOMIC_RELAXED)});
        }
        return out;
    }
    // The program's writev and poll calls so far (X requests, X waits).
    std::pair<std::int64_t, std::int64_t> x_calls() const
    {
        return {__atomic_load_n(&counts_->writev_calls, __ATOMIC_RELAXED),
                __atomic_load_n(&counts_->poll_calls, __ATOMIC_RELAXED)};
    }
    std::optional<Window> top_level() const
    {
        for (const Window &w : windows())
            if (w.parent == 0)
                return w;
        return std::nullopt;
    }

private:
    std::string path_;
    const swap_counts *counts_ = nullptr;
};

// ---------------------------------------------------------------- /proc

struct CpuSample {
    double ticks_s = 0.0;  // user + system from /proc/PID/stat, seconds
    double sched_s = -1.0; // sum of the threads' scheduler run time, seconds; < 0 if unknown
};

CpuSample cpu_of(pid_t pid)
{
    CpuSample s;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        throw Failure("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> f;
    for (std::string x; fields >> x;)
        f.push_back(x);
    // After the name: state(3) ... utime(14) stime(15), counted from 1.
    if (f.size() < 13)
        throw Failure("short /proc/PID/stat");
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    s.ticks_s = (std::stod(f[11]) + std::stod(f[12])) / tick;

    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *d = opendir(tasks.c_str())) {
        double sum_ms = 0.0;
        bool any = false;
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream sched(tasks + "/" + e->d_name + "/sched");
            for (std::string line; std::getline(sched, line);) {
                if (line.rfind("se.sum_exec_runtime", 0) == 0) {
                    sum_ms += std::stod(line.substr(line.find(':') + 1));
                    any = true;
                }
            }
        }
        closedir(d);
        if (any)
            s.sched_s = sum_ms / 1000.0;
    }
    return s;
}

// VmHWM and VmRSS in MiB.
std::pair<double, double> memory_of(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    double hwm = -1, rss = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            hwm = std::stod(line.substr(6)) / 1024.0;
        else if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stod(line.substr(6)) / 1024.0;
    }
    if (hwm < 0 || rss < 0)
        throw Failure("cannot read VmHWM and VmRSS of " + std::to_string(pid));
    return {hwm, rss};
}

// ---------------------------------------------------------------- the viewer's layout

struct Spot {
    int x = 0;  // in the main window's pixels
    int y = 0;
};

// Where the two radio buttons the click test alternates between sit, where
// the arcball is, and how large each subwindow is laid out.
struct ViewerLayout {
    Spot first;   // "Tetrahedron": selecting it logs "Radio Button 6 selected."
    Spot second;  // "Cube": back to 0
    int first_index = 6;
    int second_index = 0;
    Spot ball;    // the middle of the "Rotation" arcball
    std::map<int, vtest::Rect> subwindows;  // GLUT id -> its place in the main window
};

vtest::Environment program_environment(const Settings &s, const SwapCounts *counts)
{
    vtest::Environment env;
    if (s.lp_threads)
        env.emplace_back("LP_NUM_THREADS", *s.lp_threads);
    if (counts) {
        std::string preload = s.shim;
        if (const char *old = std::getenv("LD_PRELOAD"); old && *old)
            preload += std::string(":") + old;
        env.emplace_back("LD_PRELOAD", preload);
        env.emplace_back("VELLUMOR_SWAP_COUNTS", counts->path());
        // A sanitizer build wants its runtime first; the counter is a plain
        // library that only wraps one call.
        std::string asan = "detect_leaks=0:verify_asan_link_order=0";
        if (const char *old = std::getenv("ASAN_OPTIONS"); old && *old)
            asan = std::string(old) + ":" + asan;
        env.emplace_back("ASAN_OPTIONS", asan);
    }
    return env;
}

ViewerLayout read_layout(const Settings &s)
{
    vtest::Xvfb server(1280, 1024);
    vtest::Process probe(s.layout, {}, server.display(), program_environment(s, nullptr));
    if (!probe.wait_exit(vtest::patience))
        throw Failure("the layout probe did not print the layout:\n" + probe.describe());
    const vtest::Layout layout = vtest::parse_layout(probe.output());
    std::map<std::string, Spot> radio;
    std::optional<Spot> ball;
    ViewerLayout l;
    for (const vtest::Subwindow &sub : layout.subwindows)
        l.subwindows[sub.id] = sub.rect;
    for (const vtest::Control *c : layout.all("radiobutton")) {
        const vtest::Rect sub = layout.subwindow(c->window).rect;
        radio[c->name] = Spot{sub.x + c->rect.x + c->rect.width / 2,
                              sub.y + c->rect.y + c->rect.height / 2};
    }
    for (const vtest::Control *c : layout.all("rotation")) {
        // The ball is the square at the top of the control, its label below.
        const vtest::Rect sub = layout.subwindow(c->window).rect;
        ball = Spot{sub.x + c->rect.x + c->rect.width / 2,
                    sub.y + c->rect.y + std::min(c->rect.width, c->rect.height) / 2};
    }
    if (!radio.count("Tetrahedron") || !radio.count("Cube") || !ball)
        throw Failure("the layout probe shows no Tetrahedron and Cube radio buttons and arcball:\n" +
                      probe.output());
    l.first = radio["Tetrahedron"];
    l.second = radio["Cube"];
    l.ball = *ball;
    return l;
}

// The middle of the drawing area, from the program's own "Drawing Area:" line
// (OpenGL coordinates, origin at the bottom left) and its window height.
Spot drawing_area_middle(const std::string &log)
{
    const std::size_t size_at = log.rfind("Window Height: ");
    const std::size_t area_at = log.rfind("Drawing Area: ");
    int window_h = 0, x = 0, y = 0, w = 0, h = 0;
    if (size_at == std::string::npos || area_at == std::string::npos ||
        std::sscanf(log.c_str() + size_at, "Window Height: %d.", &window_h) != 1 ||
        std::sscanf(log.c_str() + area_at, "Drawing Area: x: %d, y: %d, width: %d, height: %d.", &x,
                    &y, &w, &h) != 4)
        throw Failure("no reshape lines in the log");
    return Spot{x + w / 2, window_h - (y + h / 2)};
}

// ---------------------------------------------------------------- one run

struct RunResult {
    double startup_ms = 0;
    double all_drawn_ms = 0;  // until every window (panels too) has been drawn once
    double cpu_ticks_pct = 0;
    double cpu_sched_pct = -1;
    double hwm_mib = 0;
    double rss_mib = 0;
    double main_fps = 0;
    std::vector<double> key_ms;
    std::vector<double> click_ms;
    std::map<int, double> panel_swaps_per_s;  // subwindow id -> swaps per second while idle
    double control_writev = -1;  // per motion of a drag on the arcball (viewer only)
    double control_poll = -1;
    double area_writev = -1;     // per motion of a drag in the drawing area
    double area_poll = -1;
    double hwm_after_input_mib = 0;
};

// Drags the pointer with the left button held from `at` through `motions`
// motions, each to a point next to the last, and waits for the program to
// log each one (`needle` once per motion). Returns the program's writev and
// poll calls per motion over the drag.
std::pair<double, double> drag_cost(const Settings &s, vtest::Process &app, vtest::XClient &client,
                                    Window window, const SwapCounts &counts, Spot at,
                                    const std::string &needle)
{
    client.move_to(window, at.x, at.y);
    client.button_down(1);
    client.sync();
    sleep_s(0.2);
    app.read_available();
    std::size_t from = app.output().size();
    const auto [writev0, poll0] = counts.x_calls();
    for (int i = 0; i < s.drag; ++i)  // two points in turn, so that each is a motion
        client.move_to(window, at.x + 1 + i % 2, at.y + 1 - i % 2);
    client.sync();
    int seen = 0;
    const bool all = vtest::wait_until(
        [&] {
            app.read_available();
            const std::string &out = app.output();
            for (std::size_t at_ = out.find(needle, from); at_ != std::string::npos;
                 at_ = out.find(needle, from)) {
                ++seen;
                from = at_ + needle.size();
            }
            return seen >= s.drag;
        },
        vtest::patience, Millis{2});
    const auto [writev1, poll1] = counts.x_calls();
    client.button_up(1);
    client.sync();
    if (!all)
        throw Failure("the program logged " + std::to_string(seen) + " of " +
                      std::to_string(s.drag) + " motions of a drag:\n" + app.describe());
    sleep_s(0.1);
    return {static_cast<double>(writev1 - writev0) / s.drag,
            static_cast<double>(poll1 - poll0) / s.drag};
}

class Gaps {
public:
    explicit Gaps(unsigned seed) : rng_(seed) {}
    // 40 to 100 ms: more than one whole idle cycle of spread, so the phase
    // of a press in the program's 50 ms sleep is spread evenly.
    double next_s() { return 0.040 + static_cast<double>(rng_() % 60000) / 1e6; }

private:
    std::mt19937 rng_;
};

// One launch in a fresh X server. A warm-up (measure false) only starts the
// program and ends it; a start-up-only launch stops once every window has
// been drawn.
RunResult run_one(const Settings &s, const std::string &exe, bool viewer,
                  const ViewerLayout *layout, bool measure, bool startup_only = false)
{
    RunResult r;
    SwapCounts counts;
    vtest::Xvfb server(1280, 1024);
    const std::int64_t t0 = monotonic_ns();
    vtest::Process app(exe, {}, server.display(), program_environment(s, &counts));

    // Start-up: the top-level window's first swap.
    std::optional<SwapCounts::Window> main;
    if (!vtest::wait_until([&] { return (main = counts.top_level()).has_value(); }, vtest::patience,
                           Millis{1}))
        throw Failure(exe + " drew no frame:\n" + app.describe());
    r.startup_ms = static_cast<double>(main->first_ns - t0) / 1e6;

    vtest::XClient client(server.display());
    const std::optional<Window> window = client.find_window_by_title("Vellumor", vtest::patience);
    if (!window || !client.wait_mapped(*window, vtest::patience))
        throw Failure(exe + " shows no window titled Vellumor:\n" + app.describe());
    if (viewer && !vtest::wait_until([&] { return counts.windows().size() >= 3; }, vtest::patience,
                                     Millis{1}))
        throw Failure("the viewer's panels were never drawn:\n" + app.describe());
    for (const auto &w : counts.windows())
        r.all_drawn_ms = std::max(r.all_drawn_ms, static_cast<double>(w.first_ns - t0) / 1e6);
    // The figure must be of drawn panels, not of a swap of a window not yet
    // laid out: read back at once, each subwindow shows the panel's ground
    // in its four corners.
    if (viewer && layout) {
        const vtest::Image shown = client.grab(*window);
        for (const auto &[id, at] : layout->subwindows) {
            for (const Spot p : {Spot{at.x + 1, at.y + 1}, Spot{at.x + at.width - 2, at.y + 1},
                                 Spot{at.x + 1, at.y + at.height - 2},
                                 Spot{at.x + at.width - 2, at.y + at.height - 2}}) {
                if (shown.at(p.x, p.y) != vtest::Rgb{204, 204, 204})
                    throw Failure("subwindow " + std::to_string(id) +
                                  " shows no drawn panel at its first swap (pixel " +
                                  std::to_string(p.x) + "," + std::to_string(p.y) + ")");
            }
        }
    }
    if (startup_only)
        return r;
    if (!app.wait_for_output("Drawing Area: ", vtest::patience))
        throw Failure(exe + " logged no reshape:\n" + app.describe());
    sleep_s(s.settle_s);
    app.read_available();
    const Spot middle = drawing_area_middle(app.output());

    if (!measure) {  // a warm-up: fills Mesa's shader cache
        client.move_to(*window, middle.x, middle.y);
        client.key(XK_Escape);
        app.wait_exit(vtest::patience);
        return r;
    }

    // Idle: no input at all.
    const auto before_swaps = counts.windows();
    const CpuSample cpu0 = cpu_of(app.pid());
    const auto wall0 = Clock::now();
    sleep_s(s.idle_s);
    const CpuSample cpu1 = cpu_of(app.pid());
    const double wall_s = ms_since(wall0) / 1000.0;
    const auto after_swaps = counts.windows();
    r.cpu_ticks_pct = 100.0 * (cpu1.ticks_s - cpu0.ticks_s) / wall_s;
    if (cpu0.sched_s >= 0 && cpu1.sched_s >= 0)
        r.cpu_sched_pct = 100.0 * (cpu1.sched_s - cpu0.sched_s) / wall_s;
    for (const auto &w : after_swaps) {
        std::int64_t was = 0;
        for (const auto &b : before_swaps)
            if (b.id == w.id)
                was = b.swaps;
        const double rate = static_cast<double>(w.swaps - was) / wall_s;
        if (w.parent == 0)
            r.main_fps = rate;
        else
            r.panel_swaps_per_s[w.id] = rate;
    }
    std::tie(r.hwm_mib, r.rss_mib) = memory_of(app.pid());

    // Keys, into the drawing area: focus follows the pointer.
    Gaps gaps(s.seed);
    client.move_to(*window, middle.x, middle.y);
    sleep_s(0.2);
    for (int i = 0; i < s.keys; ++i) {
        sleep_s(gaps.next_s());
        const char c = static_cast<char>('a' + i % 26);
        const std::string needle = "ASCII code is " + std::to_string(static_cast<int>(c)) + ".\n";
        app.read_available();
        const std::size_t from = app.output().size();
        const auto k0 = Clock::now();
        client.key_down(static_cast<KeySym>(XK_a + i % 26));
        client.key_up(static_cast<KeySym>(XK_a + i % 26));
        if (!app.wait_for_output(needle, vtest::patience, from))
            throw Failure(exe + " did not log key '" + std::string(1, c) + "':\n" + app.describe());
        r.key_ms.push_back(ms_since(k0));
    }

    // Clicks on a control (the viewer only): two radio buttons in turn.
    if (viewer && layout) {
        for (int i = 0; i < s.clicks; ++i) {
            const Spot at = i % 2 == 0 ? layout->first : layout->second;
            const int index = i % 2 == 0 ? layout->first_index : layout->second_index;
            client.move_to(*window, at.x, at.y);
            sleep_s(gaps.next_s());
            const std::string needle = "GLUI: Radio Button " + std::to_string(index) + " selected.\n";
            app.read_available();
            const std::size_t from = app.output().size();
            const auto c0 = Clock::now();
            client.button_down(1);
            client.button_up(1);
            if (!app.wait_for_output(needle, vtest::patience, from))
                throw Failure("the viewer did not log the click on radio button " +
                              std::to_string(index) + ":\n" + app.describe());
            r.click_ms.push_back(ms_since(c0));
        }
    }

    // Drags: on the arcball (every motion a control callback), then in the
    // drawing area.
    if (viewer && layout)
        std::tie(r.control_writev, r.control_poll) =
            drag_cost(s, app, client, *window, counts, layout->ball, "Rotating archball!\n");
    std::tie(r.area_writev, r.area_poll) =
        drag_cost(s, app, client, *window, counts, middle, "Mouse Drag Position: ");
    r.hwm_after_input_mib = memory_of(app.pid()).first;

    // Escape in the drawing area ends both programs with status 1.
    client.move_to(*window, middle.x, middle.y);
    sleep_s(0.1);
    client.key(XK_Escape);
    const std::optional<vtest::ExitStatus> status = app.wait_exit(vtest::patience);
    if (!status || status->code() != 1)
        throw Failure(exe + " did not end with status 1 on Escape:\n" + app.describe());
    return r;
}

// ---------------------------------------------------------------- report

struct Row {
    std::string name;
    std::vector<double> a;  // viewer, one per run or launch
    std::vector<double> b;  // floor; empty for viewer-only rows
    int decimals = 1;
    std::string target;     // the target this row is judged by, with the verdict
};

std::string fixed(double v, int decimals)
{
    if (std::isnan(v))
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string summary(const std::vector<double> &v, int decimals)
{
    if (v.empty())
        return "-";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return fixed(median(v), decimals) + " [" + fixed(*lo, decimals) + ".." + fixed(*hi, decimals) +
           "]";
}

std::string pad(const std::string &s, std::size_t width)
{
    return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

std::string verdict(bool met, const std::string &text)
{
    return (met ? "met: " : "MISSED: ") + text;
}

template <class Get>
std::vector<double> column(const std::vector<RunResult> &runs, Get get)
{
    std::vector<double> v;
    for (const RunResult &r : runs)
        v.push_back(get(r));
    return v;
}

void print_report(const Settings &s, const std::vector<RunResult> &viewer,
                  const std::vector<RunResult> &floor, const std::vector<RunResult> &viewer_starts,
                  const std::vector<RunResult> &floor_starts)
{
    auto launches = [](const std::vector<RunResult> &runs, const std::vector<RunResult> &more,
                       auto get) {
        std::vector<double> v = column(runs, get);
        const std::vector<double> w = column(more, get);
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    auto first_frame = [](const RunResult &r) { return r.startup_ms; };
    auto all_drawn = [](const RunResult &r) { return r.all_drawn_ms; };
    auto ticks = [](const RunResult &r) { return r.cpu_ticks_pct; };
    auto sched = [](const RunResult &r) { return r.cpu_sched_pct; };
    auto hwm = [](const RunResult &r) { return r.hwm_mib; };
    auto key_mean = [](const RunResult &r) { return mean(r.key_ms); };
    const bool have_sched = !viewer.empty() && viewer[0].cpu_sched_pct >= 0;

    // The targets, on the medians. Idle CPU is judged on the scheduler's
    // figure where there is one: /proc/PID/stat counts in 10 ms steps.
    const std::vector<double> startup_a = launches(viewer, viewer_starts, first_frame);
    const std::vector<double> startup_b = launches(floor, floor_starts, first_frame);
    const double startup_ratio = median(startup_a) / median(startup_b);
    const double cpu_ratio = have_sched ? median(column(viewer, sched)) / median(column(floor, sched))
                                        : median(column(viewer, ticks)) / median(column(floor, ticks));
    const double mem_extra = median(column(viewer, hwm)) - median(column(floor, hwm));
    const double key_extra = median(column(viewer, key_mean)) - median(column(floor, key_mean));
    double panel_rate = 0.0;
    for (const RunResult &r : viewer)
        for (const auto &p : r.panel_swaps_per_s)
            panel_rate = std::max(panel_rate, p.second);
    const std::string cpu_target =
        verdict(cpu_ratio <= 1.10, fixed(cpu_ratio, 3) + " x floor, target <= 1.10 x");

    std::vector<Row> rows;
    rows.push_back(Row{"start-up to first frame, ms", startup_a, startup_b, 1,
                       verdict(startup_ratio <= 1.15,
                               fixed(startup_ratio, 3) + " x floor, target <= 1.15 x")});
    const double all_drawn_ratio =
        median(launches(viewer, viewer_starts, all_drawn)) / median(startup_b);
    rows.push_back(Row{"start-up to all windows drawn, ms", launches(viewer, viewer_starts, all_drawn),
                       launches(floor, floor_starts, all_drawn), 1,
                       verdict(all_drawn_ratio <= 1.15, fixed(all_drawn_ratio, 3) +
                                                            " x floor's first frame, target <= 1.15 x")});
    rows.push_back(Row{"idle CPU, % of a core (stat)", column(viewer, ticks), column(floor, ticks), 2,
                       have_sched ? "" : cpu_target});
    if (have_sched)
        rows.push_back(Row{"idle CPU, % of a core (sched)", column(viewer, sched), column(floor, sched),
                           2, cpu_target});
    rows.push_back(Row{"peak resident (VmHWM), MiB", column(viewer, hwm), column(floor, hwm), 1,
                       verdict(mem_extra <= 6.0,
                               "floor + " + fixed(mem_extra, 1) + " MiB, target <= + 6 MiB")});
    rows.push_back(Row{"resident (VmRSS), MiB", column(viewer, [](const RunResult &r) { return r.rss_mib; }),
                       column(floor, [](const RunResult &r) { return r.rss_mib; }), 1, ""});
    rows.push_back(Row{"main window frames/s idle", column(viewer, [](const RunResult &r) { return r.main_fps; }),
                       column(floor, [](const RunResult &r) { return r.main_fps; }), 1, ""});
    rows.push_back(Row{"key latency mean, ms", column(viewer, key_mean), column(floor, key_mean), 1,
                       verdict(key_extra <= 2.0,
                               "floor + " + fixed(key_extra, 1) + " ms, target <= + 2 ms")});
    auto key_median = [](const RunResult &r) { return median(r.key_ms); };
    auto key_p90 = [](const RunResult &r) { return percentile(r.key_ms, 90); };
    rows.push_back(Row{"key latency median, ms", column(viewer, key_median), column(floor, key_median), 1, ""});
    rows.push_back(Row{"key latency p90, ms", column(viewer, key_p90), column(floor, key_p90), 1, ""});
    if (s.clicks > 0) {
        rows.push_back(Row{"click latency mean, ms",
                           column(viewer, [](const RunResult &r) { return mean(r.click_ms); }), {}, 1, ""});
        rows.push_back(Row{"click latency median, ms",
                           column(viewer, [](const RunResult &r) { return median(r.click_ms); }), {}, 1, ""});
        rows.push_back(Row{"click latency p90, ms",
                           column(viewer, [](const RunResult &r) { return percentile(r.click_ms, 90); }),
                           {}, 1, ""});
    }
    const double input_mem_extra =
        median(column(viewer, [](const RunResult &r) { return r.hwm_after_input_mib; })) -
        median(column(floor, [](const RunResult &r) { return r.hwm_after_input_mib; }));
    rows.push_back(Row{"peak resident after input, MiB",
                       column(viewer, [](const RunResult &r) { return r.hwm_after_input_mib; }),
                       column(floor, [](const RunResult &r) { return r.hwm_after_input_mib; }), 1,
                       verdict(input_mem_extra <= 6.0, "floor + " + fixed(input_mem_extra, 1) +
                                                           " MiB, target <= + 6 MiB")});
    rows.push_back(Row{"round trips per control motion",
                       column(viewer, [](const RunResult &r) { return r.control_writev; }), {}, 2,
                       "writev calls; drags of " + std::to_string(s.drag) + " motions"});
    rows.push_back(Row{"  X waits per control motion",
                       column(viewer, [](const RunResult &r) { return r.control_poll; }), {}, 2,
                       "poll calls"});
    rows.push_back(Row{"round trips per drawing-area motion",
                       column(viewer, [](const RunResult &r) { return r.area_writev; }),
                       column(floor, [](const RunResult &r) { return r.area_writev; }), 2, ""});
    std::map<int, bool> panel_ids;
    for (const RunResult &r : viewer)
        for (const auto &p : r.panel_swaps_per_s)
            panel_ids[p.first] = true;
    for (const auto &p : panel_ids) {
        const int id = p.first;
        const std::vector<double> rates = column(viewer, [id](const RunResult &r) {
            auto it = r.panel_swaps_per_s.find(id);
            return it == r.panel_swaps_per_s.end() ? 0.0 : it->second;
        });
        const double highest = *std::max_element(rates.begin(), rates.end());
        rows.push_back(Row{"panel window " + std::to_string(id) + " redraws/s idle", rates, {}, 2,
                           verdict(highest == 0.0, "highest " + fixed(highest, 2) + " /s, target 0")});
    }

    std::cout << "\nstart-up over " << startup_a.size() << " launches each, the rest over "
              << viewer.size() << " runs each; the targets judge the medians\n";
    std::cout << pad("figure: median [min..max]", 38) << pad("vellumor", 24) << pad("floor", 24)
              << pad("ratio", 7) << "target\n";
    for (const Row &row : rows) {
        std::cout << pad(row.name, 38) << pad(summary(row.a, row.decimals), 24)
                  << pad(row.b.empty() ? "" : summary(row.b, row.decimals), 24);
        std::string ratio;
        if (!row.b.empty() && median(row.b) > 0)
            ratio = fixed(median(row.a) / median(row.b), 3);
        std::cout << pad(ratio, 7) << row.target << "\n";
    }
}

}  // namespace

int main(int argc, char **argv)
{
    const Settings s = parse(argc, argv);
    std::cout << "vellumor against the floor (GLUT alone): " << s.runs
              << " runs each, interleaved, each in its own Xvfb\n"
              << "machine: nproc " << std::thread::hardware_concurrency() << ", LP_NUM_THREADS "
              << (s.lp_threads ? *s.lp_threads
                               : std::string("unset (Mesa: one rasteriser thread per core)"))
              << "\n"
              << "stimulus: " << s.idle_s << " s idle, " << s.keys << " keys"
              << (s.clicks ? ", " + std::to_string(s.clicks) + " clicks (viewer)" : "")
              << " per run, gaps 40-100 ms from seed " << s.seed << "; drags of " << s.drag
              << " motions\n"
              << "start-up: exec to the return of the top-level window's first glutSwapBuffers "
                 "(swap counter preloaded)\n"
              << std::flush;
    try {
        const ViewerLayout layout = read_layout(s);
        if (s.warm_up) {
            run_one(s, s.vellumor, true, &layout, false);
            run_one(s, s.floor, false, nullptr, false);
        }
        std::vector<RunResult> viewer, floor;
        for (int i = 0; i < s.runs; ++i) {
            viewer.push_back(run_one(s, s.vellumor, true, &layout, true));
            std::cout << "  run " << i + 1 << " vellumor: start-up " << fixed(viewer.back().startup_ms, 1)
                      << " ms, idle CPU " << fixed(viewer.back().cpu_ticks_pct, 2) << " %\n"
                      << std::flush;
            floor.push_back(run_one(s, s.floor, false, nullptr, true));
            std::cout << "  run " << i + 1 << " floor:    start-up " << fixed(floor.back().startup_ms, 1)
                      << " ms, idle CPU " << fixed(floor.back().cpu_ticks_pct, 2) << " %\n"
                      << std::flush;
        }
        std::vector<RunResult> viewer_starts, floor_starts;
        for (int i = 0; i < s.startups; ++i) {
            viewer_starts.push_back(run_one(s, s.vellumor, true, &layout, true, true));
            floor_starts.push_back(run_one(s, s.floor, false, nullptr, true, true));
        }
        if (s.startups > 0)
            std::cout << "  " << s.startups << " start-up-only launches of each\n";
        print_report(s, viewer, floor, viewer_starts, floor_starts);
    } catch (const std::exception &e) {
        std::cerr << "vellumor_program_bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
