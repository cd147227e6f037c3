// The bottom panel: translation pads, arcball and scale spinner.
#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>

#include "glui_testing/values.h"
#include "viewer_session.h"

// After GoogleTest (through the session): Xlib's macros would break it.
#include <X11/extensions/XTest.h>

namespace viewer_x {
namespace {

using glui_testing::f6;
using glui_testing::micro_f6;

// The translation pads move their values by 0.005 per pixel of travel.
constexpr double per_pixel = 0.005;

// A drag by (right, up) pixels in `steps` motions from the centre of a pad.
struct Drag {
    int right, up, steps;
};

TEST_F(ViewerE2E, XYPadDragsAreReportedAndMoveTheObject)
{
    const Control &xy = viewer.layout.control("translation", "Translation XY");
    const Point from = centre(xy.part("pad"));
    // Chosen so that no value passes through zero on the way.
    const Drag drags[] = {{10, 4, 2}, {30, 16, 3}, {-80, -40, 3}};
    const Rect area = viewer.area();
    int total_right = 0, total_up = 0;
    for (const Drag &d : drags) {
        SCOPED_TRACE("drag " + std::to_string(d.right) + " right, " + std::to_string(d.up) + " up");
        std::vector<Point> path;
        const std::string log = viewer.log_of([&] {
            path = viewer.x->drag(viewer.bottom, 1, from, {from.x + d.right, from.y - d.up}, d.steps);
        });
        std::string expected;
        for (const Point &p : path)
            expected += "GLUI: Translating X and Y coordinates: X: " +
                        f6(per_pixel * (total_right + p.x - from.x)) +
                        ", Y: " + f6(per_pixel * (total_up + from.y - p.y)) + ".\n";
        EXPECT_EQ(log, expected);
        total_right += d.right;
        total_up += d.up;
        if (total_right == 10 && total_up == 4) {
            EXPECT_NE(log.find("X: 0.050000, Y: 0.020000.\n"), std::string::npos);
        }

        // Right is +X and up is +Y on the screen as well.
        const Square moved =
            cube_outline(area, 1.0, per_pixel * total_right, per_pixel * total_up);
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            return wire_square_problem(p, area, moved, vtest::white);
        }));
    }
}

TEST_F(ViewerE2E, ZDragsAreReportedAndClipTheObjectPastOne)
{
    const Control &z = viewer.layout.control("translation", "Translation Z");
    const Point from = centre(z.part("pad"));
    struct Case {
        Drag drag;
        bool visible;  // whether the cube is still seen at the new Z
    };
    // Z moves the cube, of depth 0.5, to -Z: it stays on screen, unmoved,
    // until all of it lies beyond a clipping plane at depth 1.
    const Case cases[] = {
        {{0, 100, 4}, true},    // Z 0.5
        {{0, 200, 4}, false},   // Z 1.5
        {{0, -200, 4}, true},   // Z 0.5
        {{0, -200, 3}, true},   // Z -0.5
        {{0, -200, 3}, false},  // Z -1.5
    };
    const Rect area = viewer.area();
    int total_up = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE("drag " + std::to_string(c.drag.up) + " up from Z " + f6(per_pixel * total_up));
        std::vector<Point> path;
        const std::string log = viewer.log_of([&] {
            path = viewer.x->drag(viewer.bottom, 1, from, {from.x, from.y - c.drag.up}, c.drag.steps);
        });
        std::string expected;
        for (const Point &p : path)
            expected += "GLUI: Translating Z coordinate: Z: " +
                        f6(per_pixel * (total_up + from.y - p.y)) + ".\n";
        EXPECT_EQ(log, expected);
        total_up += c.drag.up;

        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            return c.visible ? wire_square_problem(p, area, cube_outline(area), vtest::white)
                             : blank_problem(p, area);
        }));
    }
}

// Reads the matrix lines of one rotation report: four lines of four
// tab-terminated "%f" values. Advances `at` past them.
::testing::AssertionResult read_matrix(const std::string &log, std::size_t &at, double m[16])
{
    for (int line = 0; line < 4; ++line) {
        for (int i = 0; i < 4; ++i) {
            const std::size_t tab = log.find('\t', at);
            if (tab == std::string::npos)
                return ::testing::AssertionFailure() << "value " << i << " of line " << line
                                                     << " has no tab after it";
            const std::string text = log.substr(at, tab - at);
            const std::size_t point = text.find('.');
            std::size_t used = 0;
            double v = 0;
            try {
                v = std::stod(text, &used);
            } catch (const std::exception &) {
                used = 0;
            }
            if (used != text.size() || text.empty() || point == std::string::npos ||
                text.size() - point - 1 != 6)
                return ::testing::AssertionFailure() << "\"" << text << "\" is not a %f value";
            m[4 * line + i] = v;
            at = tab + 1;
        }
        if (at >= log.size() || log[at] != '\n')
            return ::testing::AssertionFailure() << "line " << line << " does not end after four values";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ViewerE2E, ArcballDragsReportRotationMatrices)
{
    const Control &rotation = viewer.layout.control("rotation", "Rotation");
    const Point from = centre(rotation.part("ball"));
    std::vector<Point> path;
    const std::string log = viewer.log_of(
        [&] { path = viewer.x->drag(viewer.bottom, 1, from, {from.x + 20, from.y + 10}, 5); });
    ASSERT_EQ(path.size(), 5u);

    // One report per motion: the rotation line, then the matrix.
    const std::string heading = "GLUI: Rotating archball!\n";
    std::size_t at = 0;
    double m[16] = {};
    for (std::size_t n = 0; n < path.size(); ++n) {
        SCOPED_TRACE("report " + std::to_string(n) + " of " + vtest::visible(log));
        ASSERT_EQ(log.compare(at, heading.size(), heading), 0);
        at += heading.size();
        ASSERT_TRUE(read_matrix(log, at, m));
        EXPECT_EQ(glui_testing::rotation_problem(m, 1e-5), "");
    }
    EXPECT_EQ(at, log.size()) << "more after the reports: " << vtest::visible(log.substr(at));
    // It did turn.
    EXPECT_LT(m[0], 0.9999) << "the last matrix is still the identity";

    // The cube is no longer seen face on, but it is still the white cube.
    const Rect area = viewer.area();
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        if (wire_square_problem(p, area, cube_outline(area), vtest::white).empty())
            return std::string("the cube is still drawn face on");
        for (Rgb c : pixels(p, area))
            if (c != vtest::black && c != vtest::white)
                return std::string("the drawing area holds a colour other than white and black");
        return std::string();
    }));
}

TEST_F(ViewerE2E, PressAndReleaseWithoutMotionReportsNothing)
{
    struct Case {
        const char *kind, *name, *part;
    };
    const Case cases[] = {
        {"translation", "Translation XY", "pad"},
        {"translation", "Translation Z", "pad"},
        {"rotation", "Rotation", "ball"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Control &control = viewer.layout.control(c.kind, c.name);
        EXPECT_EQ(viewer.log_of([&] { viewer.click(control, centre(control.part(c.part))); }), "");
    }
    const Rect area = viewer.area();
    EXPECT_TRUE(vtest::image_passes(viewer.x->grab(viewer.window), [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area), vtest::white);
    }));
}

// ---------------------------------------------------------------- the scale spinner

TEST_F(ViewerE2E, ScaleSpinnerTakesTypedNumbersClampedAndStepsWithItsArrows)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Point field = centre(scale.part("field"));
    auto type = [&](std::vector<KeySym> keys) {
        return [&, keys] { viewer.keys_at(scale, field, keys); };
    };
    struct Step {
        const char *what;
        std::function<void()> input;
        std::string log;
        double drawn_scale;  // the cube's scale to look for afterwards; 0 for none
    };
    // After a commit or an arrow click the field shows the stored value
    // selected, so that what is typed next replaces it.
    const Step steps[] = {
        {"click, clear, 9, Enter",
         [&] {
             viewer.click(scale, field);
             viewer.keys_at(scale, field,
                            {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace,
                             XK_9, XK_Return});
         },
         "GLUI: Scaling Object: 4.000000.\n", 0},
        {"-9, Enter", type({XK_minus, XK_9, XK_Return}), "GLUI: Scaling Object: -4.000000.\n", 0},
        {"abc, Enter", type({XK_a, XK_b, XK_c, XK_Return}), "", 0},
        {"1.2.3, Enter", type({XK_1, XK_period, XK_2, XK_period, XK_3, XK_Return}), "", 0},
        {"nothing, Enter", type({XK_BackSpace, XK_Return}), "", 0},
        // The refused texts left -4.0 alone.
        {"up arrow", [&] { viewer.click(scale, centre(scale.part("up"))); },
         "GLUI: Scaling Object: -3.900000.\n", 0},
        {"2, Enter", type({XK_2, XK_Return}), "GLUI: Scaling Object: 2.000000.\n", 2.0},
        {"1, Enter", type({XK_1, XK_Return}), "GLUI: Scaling Object: 1.000000.\n", 1.0},
        {"up arrow", [&] { viewer.click(scale, centre(scale.part("up"))); },
         "GLUI: Scaling Object: 1.100000.\n", 1.1},
        {"down arrow", [&] { viewer.click(scale, centre(scale.part("down"))); },
         "GLUI: Scaling Object: 1.000000.\n", 1.0},
        {"the same value, Enter", type({XK_Return}), "", 1.0},
        {"1.0 typed over 1.0, Enter", type({XK_1, XK_period, XK_0, XK_Return}), "", 1.0},
    };
    const Rect area = viewer.area();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(viewer.log_of(s.input), s.log);
        if (s.drawn_scale > 0) {
            EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
                return wire_square_problem(p, area, cube_outline(area, s.drawn_scale), vtest::white);
            }));
        }
    }
}

// Ctrl+A in the Scale field selects its whole text, so the number typed
// then replaces it rather than going after it ("1.02.5", refused).
TEST_F(ViewerE2E, CtrlAInTheScaleFieldSelectsAllSoTheTypedNumberReplacesIt)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Point field = centre(scale.part("field"));
    EXPECT_EQ(viewer.log_of([&] {
        viewer.click(scale, field);
        viewer.x->key(XK_a, {XK_Control_L});
        viewer.keys_at(scale, field, {XK_2, XK_period, XK_5, XK_Return});
    }),
              "GLUI: Scaling Object: 2.500000.\n");
}

// ---------------------------------------------------------------- values kept exactly

std::string scale_report(long long micro)
{
    return "GLUI: Scaling Object: " + micro_f6(micro) + ".\n";
}

// A press and a release of the left button sent together: both reach the
// viewer in one pass of its event loop, so no hold-to-repeat can start
// between them however loaded the machine is.
void quick_click(Viewer &viewer, const Control &c, Point p)
{
    viewer.move_to(c, p);
    XTestFakeButtonEvent(viewer.x->display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(viewer.x->display(), 1, False, CurrentTime);
    viewer.x->sync();
}

// Clicks in the scale field, clears the value it shows and types `text`.
void type_in_scale(Viewer &viewer, const std::vector<KeySym> &text)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Point field = centre(scale.part("field"));
    viewer.click(scale, field);
    std::vector<KeySym> keys{XK_End};
    for (int i = 0; i < 12; ++i)
        keys.push_back(XK_BackSpace);
    keys.insert(keys.end(), text.begin(), text.end());
    viewer.keys_at(scale, field, keys);
}

// The same, then Enter.
void type_scale(Viewer &viewer, std::vector<KeySym> text)
{
    text.push_back(XK_Return);
    type_in_scale(viewer, text);
}

// ---------------------------------------------------------------- the wheel over Scale

// One wheel click (X button 4 up, 5 down) over a part of Scale, with a
// modifier key held through it (0 for none).
void wheel_scale(Viewer &viewer, const char *part, unsigned button, KeySym modifier = 0)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Rect label{scale.rect.x, scale.rect.y, scale.part("field").x - scale.rect.x,
                     scale.rect.height};
    viewer.move_to(scale, centre(std::string(part) == "label" ? label : scale.part(part)));
    if (modifier)
        viewer.x->key_down(modifier);
    viewer.x->click(button);
    if (modifier)
        viewer.x->key_up(modifier);
}

// A wheel click over Scale is one step, reported as an arrow's click is:
// one click up from 1.0 is exactly the 1.100000 an arrow's click gives;
// Shift makes it 10 times larger, Ctrl 10 times finer; it stops at the
// limit; and ten clicks add up without drift.
TEST_F(ViewerE2E, WheelOverScaleStepsAsItsArrowsDo)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    struct Step {
        const char *what;
        std::function<void()> input;
        std::string log;
    };
    const Step steps[] = {
        {"wheel up over the field", [&] { wheel_scale(viewer, "field", 4); },
         scale_report(1100000)},
        {"down arrow", [&] { viewer.click(scale, centre(scale.part("down"))); },
         scale_report(1000000)},
        {"up arrow: the same report as the wheel's",
         [&] { viewer.click(scale, centre(scale.part("up"))); }, scale_report(1100000)},
        {"wheel down over the label", [&] { wheel_scale(viewer, "label", 5); },
         scale_report(1000000)},
        {"Shift+wheel up over the down arrow", [&] { wheel_scale(viewer, "down", 4, XK_Shift_L); },
         scale_report(2000000)},
        {"Ctrl+wheel down over the up arrow",
         [&] { wheel_scale(viewer, "up", 5, XK_Control_L); }, scale_report(1990000)},
        {"Shift+wheel up three times: 2.99, 3.99, then the limit",
         [&] {
             for (int i = 0; i < 3; ++i)
                 wheel_scale(viewer, "field", 4, XK_Shift_L);
         },
         scale_report(2990000) + scale_report(3990000) + scale_report(4000000)},
        {"at the limit the wheel up reports nothing", [&] { wheel_scale(viewer, "field", 4); },
         ""},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(viewer.log_of(s.input), s.log);
    }

    // Ten clicks up from a typed 1: each a tenth on, exactly.
    EXPECT_EQ(viewer.log_of([&] { type_scale(viewer, {XK_1}); }), scale_report(1000000));
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += scale_report(1000000 + i * 100000);
    EXPECT_EQ(viewer.log_of([&] {
                  for (int i = 0; i < 10; ++i)
                      wheel_scale(viewer, "field", 4);
              }),
              ten);
    const Rect area = viewer.area();
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area, 2.0), vtest::white);
    }));
    vtest::write_png(viewer.x->grab(viewer.window), vtest::artifact_path("viewer-wheel-scale-2"));
}

// The wheel moves no focus: with a number half typed in Scale, wheel clicks
// over the other controls of both panels report nothing and leave the
// typing there, and the typing goes on and is committed by Enter.
TEST_F(ViewerE2E, WheelElsewhereLeavesTheScaleFieldBeingTypedIn)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Point field = centre(scale.part("field"));
    EXPECT_EQ(viewer.log_of([&] { type_in_scale(viewer, {XK_0, XK_period, XK_2}); }), "");
    struct Over {
        const char *kind, *name, *part;
    };
    const Over overs[] = {
        {"translation", "Translation XY", "pad"},
        {"translation", "Translation Z", "pad"},
        {"rotation", "Rotation", "ball"},
        {"checkbox", "Draw", ""},
        {"listbox", "Color", "box"},
        {"button", "Quit", ""},
    };
    for (const Over &o : overs) {
        SCOPED_TRACE(o.name);
        const Control &c = viewer.layout.control(o.kind, o.name);
        EXPECT_EQ(viewer.log_of([&] {
                      viewer.move_to(c, centre(*o.part ? c.part(o.part) : c.rect));
                      viewer.x->click(4);
                      viewer.x->click(5);
                  }),
                  "");
    }
    EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(scale, field, {XK_5, XK_Return}); }),
              scale_report(250000));
}

TEST_F(ViewerE2E, ScaleKeepsTheTypedNumberUntilTheUserChangesIt)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Control &xy = viewer.layout.control("translation", "Translation XY");
    const Point up = centre(scale.part("up"));
    EXPECT_EQ(viewer.log_of([&] {
        type_scale(viewer, {XK_1, XK_period, XK_2, XK_3, XK_4, XK_5, XK_6});
    }), scale_report(1234560));
    // The field shows 1.235; clicks that edit nothing leave the number alone.
    struct Click {
        const char *where;
        std::function<void()> click;
    };
    const Click clicks[] = {
        {"a blank spot of the panel",
         [&] { viewer.click(scale, viewer.empty_spot(scale.window)); }},
        {"a press and release on the XY pad", [&] { viewer.click(xy, centre(xy.part("pad"))); }},
        {"the field, then a blank spot",
         [&] {
             viewer.click(scale, centre(scale.part("field")));
             viewer.click(scale, viewer.empty_spot(scale.window));
         }},
    };
    for (const Click &c : clicks) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(viewer.log_of(c.click), "");
    }
    // A step goes from the number the user gave, not from what is shown.
    EXPECT_EQ(viewer.log_of([&] { quick_click(viewer, scale, up); }), scale_report(1334560));
    EXPECT_EQ(viewer.log_of([&] { viewer.click(scale, viewer.empty_spot(scale.window)); }), "");
}

TEST_F(ViewerE2E, EachScaleArrowClickReportsOnceAndStepsDoNotDrift)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    struct Run {
        const char *arrow;
        int clicks;
        long long step;  // millionths a click
    };
    // From 1.0: down to -3.5, then back up to -0.5.
    const Run runs[] = {{"down", 45, -100000}, {"up", 30, 100000}};
    long long value = 1000000;
    for (const Run &r : runs) {
        SCOPED_TRACE(std::to_string(r.clicks) + " clicks " + r.arrow + " from " + micro_f6(value));
        std::string expected;
        for (int i = 0; i < r.clicks; ++i) {
            value += r.step;
            expected += scale_report(value);
        }
        const Point arrow = centre(scale.part(r.arrow));
        EXPECT_EQ(viewer.log_of([&] {
            for (int i = 0; i < r.clicks; ++i)
                quick_click(viewer, scale, arrow);
        }), expected);
    }
    // The spinner holds -0.5 exactly: typing that number changes nothing.
    EXPECT_EQ(viewer.log_of([&] { type_scale(viewer, {XK_minus, XK_0, XK_period, XK_5}); }), "");
}

TEST_F(ViewerE2E, ScaleTakesLongNumbersAndVisiblyRefusesKeysPastItsRoom)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Point field = centre(scale.part("field"));
    // 31 characters: leading zeros and a long decimal.
    std::vector<KeySym> text(25, XK_0);
    for (KeySym k : {XK_2, XK_period, XK_5, XK_0, XK_0, XK_1})
        text.push_back(k);
    EXPECT_EQ(viewer.log_of([&] { type_scale(viewer, text); }), scale_report(2500100));

    // 64 characters, the most the field takes: 63 zeros and a 3.
    const Rect room = viewer.in_picture(scale, text_room(scale.part("field"), false));
    auto pinkish = [](Rgb c) { return c.r >= 230 && c.g <= 215 && c.g >= 150 && c.b <= 215; };
    auto refusal_shown = [&](const Image &p) {
        int n = 0;
        for (Rgb c : pixels(p, room))
            if (pinkish(c))
                ++n;
        return n > (room.width * room.height) / 3;
    };
    std::vector<KeySym> full(63, XK_0);
    full.push_back(XK_3);
    type_in_scale(viewer, full);
    // One key more is refused where the user sees it, and the text stays:
    // had the 5 gone in, the field would read 35, clamped to 4.
    viewer.keys_at(scale, field, {XK_5});
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return refusal_shown(p) ? "" : "the refused key left no mark on the field";
    }));
    EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(scale, field, {XK_Return}); }), scale_report(3000000));
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return refusal_shown(p) ? "the refusal is still shown after Enter" : "";
    }));
}

TEST_F(ViewerE2E, HeldScaleArrowPausesWhileThePointerIsOffIt)
{
    const Control &scale = viewer.layout.control("spinner", "Scale");
    // From the lower limit in Ctrl's fine steps, so that the repeat has far
    // to go: 800 steps, 40 seconds.
    EXPECT_EQ(viewer.log_of([&] { type_scale(viewer, {XK_minus, XK_4}); }), scale_report(-4000000));
    const Rect up = scale.part("up");
    const Point on = centre(up);
    // Beside the arrow at the same height: no vertical travel, so no drag.
    const Point off{up.x + up.width + 5, on.y};
    const Point corner{viewer.in_picture(scale, up).x, viewer.in_picture(scale, up).y};
    // Held, the arrow's top left edge is in shadow; raised, it is light.
    auto arrow_looks = [&](bool held) {
        return [&, held](const Image &p) {
            const Rgb c = p.at(corner.x, corner.y);
            const bool dark = c.r + c.g + c.b < 3 * 160;
            return dark == held ? std::string()
                                : std::string(held ? "the arrow does not look held"
                                                   : "the arrow still looks held");
        };
    };

    const std::size_t held_at = viewer.logged;
    viewer.move_to(scale, on);
    viewer.x->key_down(XK_Control_L);
    viewer.x->button_down(1);
    viewer.x->key_up(XK_Control_L);  // modifiers count as they were at the press
    ASSERT_TRUE(vtest::output_arrives(*viewer.program, scale_report(-3990000), vtest::patience,
                                      held_at));
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, arrow_looks(true)));
    viewer.move_to(scale, off);
    // Off the arrow it is drawn raised; every report written before the
    // viewer drew that is in the pipe by now.
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, arrow_looks(false)));
    viewer.program->read_available();
    const std::size_t paused_at = viewer.program->output().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // many repeat intervals
    viewer.program->read_available();
    EXPECT_EQ(viewer.program->output().find("GLUI: ", paused_at), std::string::npos)
        << "the value went on changing with the pointer off the arrow: "
        << vtest::visible(viewer.program->output().substr(paused_at));

    // Back on the arrow it looks held again and the repeat resumes.
    viewer.move_to(scale, on);
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, arrow_looks(true)));
    EXPECT_TRUE(vtest::output_arrives(*viewer.program, "GLUI: Scaling Object: ", vtest::patience,
                                      paused_at));
    viewer.x->button_up(1);

    // Every report of the hold is one step on from the one before.
    const std::string log = viewer.log_of([] {});
    long long value = -4000000;
    std::size_t at = 0;
    int reports = 0;
    while (at < log.size()) {
        value += 10000;
        const std::string want = scale_report(value);
        ASSERT_EQ(log.compare(at, want.size(), want), 0)
            << "report " << reports << ": " << vtest::visible(log.substr(at));
        at += want.size();
        ++reports;
    }
    EXPECT_GE(reports, 2);
}

TEST_F(ViewerE2E, PadValuesAreThePressValuePlusTheTravelWithoutDrift)
{
    struct Case {
        const char *what;
        const char *pad;
        KeySym modifier;  // held through the drag; 0 for none
        Point direction;  // one pixel a motion
        int motions;      // out, then as many back
        long long micro_per_pixel;
    };
    const Case cases[] = {
        {"XY right", "Translation XY", 0, {1, 0}, 200, 5000},
        {"XY up", "Translation XY", 0, {0, -1}, 200, 5000},
        {"XY left with Shift", "Translation XY", XK_Shift_L, {-1, 0}, 40, 50000},
        {"XY down with Ctrl", "Translation XY", XK_Control_L, {0, 1}, 100, 500},
        {"Z up", "Translation Z", 0, {0, -1}, 200, 5000},
        {"Z down with Shift", "Translation Z", XK_Shift_L, {0, 1}, 30, 50000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Control &pad = viewer.layout.control("translation", c.pad);
        const bool is_xy = std::string(c.pad) == "Translation XY";
        const Point from = centre(pad.part("pad"));
        std::string expected;
        auto report = [&](int k) {
            const long long right = (long long)k * c.direction.x * c.micro_per_pixel;
            const long long up = -(long long)k * c.direction.y * c.micro_per_pixel;
            expected += is_xy ? "GLUI: Translating X and Y coordinates: X: " + micro_f6(right) +
                                    ", Y: " + micro_f6(up) + ".\n"
                              : "GLUI: Translating Z coordinate: Z: " + micro_f6(up) + ".\n";
        };
        for (int k = 1; k <= c.motions; ++k)
            report(k);
        for (int k = c.motions - 1; k >= 0; --k)
            report(k);
        const std::string log = viewer.log_of([&] {
            viewer.move_to(pad, from);
            if (c.modifier)
                viewer.x->key_down(c.modifier);
            viewer.x->button_down(1);
            for (int k = 1; k <= c.motions; ++k)
                viewer.move_to(pad, {from.x + k * c.direction.x, from.y + k * c.direction.y});
            for (int k = c.motions - 1; k >= 0; --k)
                viewer.move_to(pad, {from.x + k * c.direction.x, from.y + k * c.direction.y});
            viewer.x->button_up(1);
            if (c.modifier)
                viewer.x->key_up(c.modifier);
        });
        EXPECT_EQ(log, expected);
        EXPECT_EQ(log.find("-0.000000"), std::string::npos);
    }
}

// ---------------------------------------------------------------- drags while the window moves

// How the window moves under the still pointer in the middle of a drag.
enum class WindowMove {
    moved,      // to another place on the screen, as by a window manager or xdotool windowmove
    maximised,  // and given the whole screen, by the window manager
};

// The control dragged, and one leg of the pointer's travel on the screen.
struct HeldControl {
    const char *kind, *name, *part;
    Point leg;
    // The report after `legs` legs from the press ("" for the arcball,
    // whose matrices are judged against each other).
    std::string (*report)(int legs);
};

const HeldControl held_controls[] = {
    {"translation", "Translation XY", "pad", {10, 0},
     [](int legs) {
         return "GLUI: Translating X and Y coordinates: X: " + f6(per_pixel * 10 * legs) +
                ", Y: 0.000000.\n";
     }},
    {"translation", "Translation Z", "pad", {0, -10},
     [](int legs) { return "GLUI: Translating Z coordinate: Z: " + f6(per_pixel * 10 * legs) + ".\n"; }},
    {"rotation", "Rotation", "ball", {10, 5}, [](int) { return std::string(); }},
};

// The control reports in a log, each from its "GLUI: " to the next, less
// the lines of the window's reshapes.
std::vector<std::string> control_reports(const std::string &log)
{
    std::istringstream lines(log);
    std::vector<std::string> reports;
    std::string line;
    bool in_reshape = false;
    while (std::getline(lines, line)) {
        if (line.rfind("GLUT: Window Width: ", 0) == 0) {
            in_reshape = true;  // and the drawing area's line after it
            continue;
        }
        if (in_reshape && line.rfind("Drawing Area: ", 0) == 0) {
            in_reshape = false;
            continue;
        }
        if (line.rfind("GLUI: ", 0) == 0 || reports.empty())
            reports.emplace_back();
        reports.back() += line + "\n";
    }
    return reports;
}

// Asks the window manager to maximise the window (or to give it back its
// size `before`), and waits until it has the new size and the viewer has
// laid its panels out for it.
::testing::AssertionResult maximised(Viewer &viewer, bool on, const vtest::Geometry &before)
{
    const std::size_t from = viewer.program->output().size();
    viewer.x->ask_window_manager_to_maximise(viewer.window, on);
    vtest::Geometry g;
    if (!vtest::wait_until(
            [&] {
                g = viewer.x->geometry(viewer.window);
                return (g.width == before.width && g.height == before.height) != on;
            },
            vtest::patience))
        return ::testing::AssertionFailure() << "the window manager did not change the window's size";
    const ::testing::AssertionResult reshaped = vtest::output_arrives(
        *viewer.program,
        "GLUT: Window Width: " + std::to_string(g.width) + ", Window Height: " +
            std::to_string(g.height) + ".\n",
        vtest::patience, from);
    if (!reshaped)
        return reshaped;
    return viewer.layout_settled();
}

// Press, one leg of travel, the window moves under the still pointer, a
// second leg, back one leg, release: the control follows the pointer's
// travel on the screen, and the window's move is none.
void drag_across_a_window_move(Viewer &viewer, WindowMove how)
{
    for (const HeldControl &c : held_controls) {
        SCOPED_TRACE(c.name);
        const Control &control = viewer.layout.control(c.kind, c.name);
        const Point from = centre(control.part(c.part));
        const vtest::Geometry before = viewer.x->geometry(viewer.window);
        const std::string log = viewer.log_of([&] {
            viewer.move_to(control, from);
            viewer.x->button_down(1);
            viewer.move_to(control, {from.x + c.leg.x, from.y + c.leg.y});
            const Point at = viewer.x->pointer().first;
            if (how == WindowMove::moved) {
                const Window top = viewer.x->top_level(viewer.window);
                const vtest::Geometry g = viewer.x->geometry(top);
                viewer.x->move(top, g.x + 40, g.y + 30);
                EXPECT_TRUE(vtest::wait_until(
                    [&] {
                        const vtest::Geometry now = viewer.x->geometry(viewer.window);
                        return now.x != before.x || now.y != before.y;
                    },
                    vtest::patience))
                    << "the window did not move";
            } else {
                // The panels move within the window too: the pointer goes
                // on once they are in their new places.
                EXPECT_TRUE(maximised(viewer, true, before));
            }
            viewer.x->move_to_root(at.x + c.leg.x, at.y + c.leg.y);
            viewer.x->move_to_root(at.x, at.y);
            viewer.x->button_up(1);
            if (how == WindowMove::maximised) {
                EXPECT_TRUE(maximised(viewer, false, before));
            }
        });
        const std::vector<std::string> reports = control_reports(log);
        ASSERT_EQ(reports.size(), 3u) << vtest::visible(log);
        if (c.report(1).empty()) {
            EXPECT_NE(reports[1], reports[0]) << "the second leg did not turn the ball";
        } else {
            EXPECT_EQ(reports[0], c.report(1));
            EXPECT_EQ(reports[1], c.report(2));
        }
        EXPECT_EQ(reports[2], reports[0]) << "back where the first leg ended, on the screen";
        ASSERT_TRUE(viewer.layout_settled());
    }
}

TEST_F(ViewerE2E, DragsFollowThePointerNotTheWindowMovedUnderIt)
{
    drag_across_a_window_move(viewer, WindowMove::moved);
}

TEST_F(ViewerE2E, DragsFollowThePointerNotTheWindowMaximisedUnderIt)
{
    if (viewer.desktop == Desktop::bare)
        GTEST_SKIP() << "no window manager to maximise the window";
    drag_across_a_window_move(viewer, WindowMove::maximised);
}

}  // namespace
}  // namespace viewer_x
