// The bottom panel: translation pads, arcball and scale spinner.
#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "viewer_session.h"

namespace viewer_x {
namespace {

std::string f6(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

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

// "" if `m` (column-major) is a rotation: its upper 3 x 3 orthonormal with
// determinant +1, no translation, no projection.
std::string rotation_problem(const double m[16])
{
    std::ostringstream problem;
    auto at = [&](int row, int col) { return m[4 * col + row]; };
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += at(k, a) * at(k, b);
            if (std::fabs(dot - (a == b ? 1.0 : 0.0)) > 1e-5)
                problem << "columns " << a << " and " << b << " have dot product " << dot << "; ";
        }
    const double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                       at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                       at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    if (std::fabs(det - 1.0) > 1e-5)
        problem << "determinant " << det << "; ";
    for (int i = 0; i < 3; ++i)
        if (at(3, i) != 0.0 || at(i, 3) != 0.0)
            problem << "element (" << i << ", 3) or (3, " << i << ") is not 0; ";
    if (at(3, 3) != 1.0)
        problem << "element (3, 3) is " << at(3, 3) << "; ";
    return problem.str();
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
        EXPECT_EQ(rotation_problem(m), "");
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

}  // namespace
}  // namespace viewer_x
