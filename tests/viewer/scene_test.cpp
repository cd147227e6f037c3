// The display and reshape handlers and the drawing of the selected
// primitive, checked through the GLUT/GL calls they make.
#include <GL/gl.h>

#include <math.h>

#include <optional>
#include <string>
#include <vector>

#include "viewer_fixture.h"

using gl_fake::call;
using gl_fake::Call;
using Calls = std::vector<Call>;

namespace {

// A quarter turn about Z, column-major. Not symmetric, so a transposed
// matrix would be caught.
const float quarter_turn_z[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The sixteen elements are copied into the call's arguments, so an expectation compares matrix
// contents, not pointers, and stays valid if the source array changes later.
Call mult_matrix(const float *m)
{
    Call c{"glMultMatrixf", {}};
    for (int i = 0; i < 16; ++i)
        c.args.push_back(m[i]);
    return c;
}

// The calls of draw_scene_object before the primitive, for the viewer's
// current transform fields.
Calls transform_calls()
{
    // Reads the viewer's fields at the moment of the call, so it has to come after set_transform.
    // Z is stored unnegated and negated here: a stored 0.3 is expected as -0.3.
    return {call("glPushMatrix"),
            call("glTranslatef", viewer.translate_xy[0], viewer.translate_xy[1],
                 -viewer.translate_z),
            mult_matrix(viewer.rotation),
            call("glScalef", viewer.scale, viewer.scale, viewer.scale)};
}

// Writes straight into the global viewer record, which the fixture puts back after the test. The
// matrix is copied element by element, so the caller's array need not outlive the call.
void set_transform(float x, float y, float z, const float *rotation, float scale)
{
    viewer.translate_xy[0] = x;
    viewer.translate_xy[1] = y;
    viewer.translate_z = z;
    for (int i = 0; i < 16; ++i)
        viewer.rotation[i] = rotation[i];
    viewer.scale = scale;
}

// ------------------------------------------------------ primitive table

struct PrimitiveCase {
    const char *name;
    int object_type;
    int wireframe;
    // Empty means that no second glScalef is expected. A value of 1 would not mean the same, since
    // it would still demand a call.
    std::optional<float> extra_scale;
    Call primitive;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
    // otherwise dump the object's bytes.
    friend void PrintTo(const PrimitiveCase &c, std::ostream *os) { *os << c.name; }
};

// The root and the quotient are taken in double and rounded to float once, at the end. Rounding
// earlier can give a neighbouring float, and the expected calls are compared for equality.
const float inv_sqrt12 = static_cast<float>(1.0 / sqrt(12.0));
const float inv_sqrt6 = static_cast<float>(1.0 / sqrt(6.0));

// Object types 0 to 8, each as a wire and a solid row. The shapes of types 4 to 7 take no size
// argument in GLUT, so their size is set by an extra glScalef instead: the octahedron, of radius
// 1, comes to 0.5.
const PrimitiveCase primitive_cases[] = {
    {"wire_cube", 0, 1, {}, call("glutWireCube", 0.5)},
    {"solid_cube", 0, 0, {}, call("glutSolidCube", 0.5)},
    {"wire_sphere", 1, 1, {}, call("glutWireSphere", 0.5, 50, 50)},
    {"solid_sphere", 1, 0, {}, call("glutSolidSphere", 0.5, 50, 50)},
    {"wire_cone", 2, 1, {}, call("glutWireCone", 0.5, 0.5, 50, 50)},
    {"solid_cone", 2, 0, {}, call("glutSolidCone", 0.5, 0.5, 50, 50)},
    {"wire_torus", 3, 1, {}, call("glutWireTorus", 0.15, 0.25, 20, 20)},
    {"solid_torus", 3, 0, {}, call("glutSolidTorus", 0.15, 0.25, 20, 20)},
    {"wire_dodecahedron", 4, 1, inv_sqrt12, call("glutWireDodecahedron")},
    {"solid_dodecahedron", 4, 0, inv_sqrt12, call("glutSolidDodecahedron")},
    {"wire_octahedron", 5, 1, 0.5f, call("glutWireOctahedron")},
    {"solid_octahedron", 5, 0, 0.5f, call("glutSolidOctahedron")},
    {"wire_tetrahedron", 6, 1, inv_sqrt6, call("glutWireTetrahedron")},
    {"solid_tetrahedron", 6, 0, inv_sqrt6, call("glutSolidTetrahedron")},
    {"wire_icosahedron", 7, 1, 0.5f, call("glutWireIcosahedron")},
    {"solid_icosahedron", 7, 0, 0.5f, call("glutSolidIcosahedron")},
    {"wire_teapot", 8, 1, {}, call("glutWireTeapot", 0.5)},
    {"solid_teapot", 8, 0, {}, call("glutSolidTeapot", 0.5)},
};

class PrimitiveTest : public ViewerTest, public ::testing::WithParamInterface<PrimitiveCase> {};

// Compares the complete call log, so a missing, additional or reordered call fails as surely as a
// wrong argument.
TEST_P(PrimitiveTest, DrawsEntryInsideTheTransform)
{
    const PrimitiveCase &c = GetParam();
    viewer.show_object = 1;
    viewer.object_type = c.object_type;
    viewer.wireframe = c.wireframe;
    // The three offsets differ in size and Y is negative, so swapped components or a sign flipped
    // on the wrong axis would show.
    set_transform(0.25f, -0.75f, 0.5f, quarter_turn_z, 1.5f);

    draw_scene_object();

    // Written as literals instead of through transform_calls(), so the expectation does not depend
    // on what the viewer record holds after the draw.
    Calls expected = {call("glPushMatrix"), call("glTranslatef", 0.25f, -0.75f, -0.5f),
                      mult_matrix(quarter_turn_z), call("glScalef", 1.5f, 1.5f, 1.5f)};
    // The extra scale follows the transform's own and multiplies with it: an octahedron at scale
    // 1.5 is drawn at 1.5 * 0.5 = 0.75.
    if (c.extra_scale)
        expected.push_back(call("glScalef", *c.extra_scale, *c.extra_scale, *c.extra_scale));
    expected.push_back(c.primitive);
    expected.push_back(call("glPopMatrix"));
    EXPECT_EQ(calls(), expected);
}

// No name generator is given, so the tests are numbered by row: wire_cube is number 0, and a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Scene, PrimitiveTest, ::testing::ValuesIn(primitive_cases));

using SceneTest = ViewerTest;

TEST_F(SceneTest, ExtraScalesAreDoubleResultsRoundedToFloat)
{
    // The scale each of these primitives is drawn with, pinned to the
    // floats nearest the double quotients 1 / sqrt(12) and 1 / sqrt(6).
    // Worked out in float instead, 1 / sqrtf(6) lands two units of the last
    // place lower; short decimals such as 0.288675f or 0.408248f miss as well.
    struct {
        int object_type;
        // Hexadecimal literals spell out the exact bits, about 0.288675 and 0.408248, with no
        // decimal rounding in between.
        float scale;
    } const cases[] = {{4, 0x1.279a74p-2f}, {6, 0x1.a20bd8p-2f}};
    for (const auto &c : cases) {
        for (int wireframe : {1, 0}) {
            SCOPED_TRACE(testing::Message()
                         << "object_type " << c.object_type << ", wireframe " << wireframe);
            // The fixture resets the log around a whole test, not between the passes of a loop, so
            // each pass starts by emptying it.
            gl_fake::clear_calls();
            // show_object is not set here: the test relies on the record's starting value being
            // nonzero, as a hidden object would log nothing.
            viewer.object_type = c.object_type;
            viewer.wireframe = wireframe;
            set_transform(0, 0, 0, quarter_turn_z, 1.0f);
            draw_scene_object();
            const Call extra = call("glScalef", c.scale, c.scale, c.scale);
            // After the transform's own glScalef, before the primitive.
            const Calls drawn = calls();
            // Also guards the index below, as size() is unsigned and would wrap if fewer than
            // three calls were logged. Without the extra scale there are six calls and index 3 is
            // the transform's own glScalef of 1, which fails the comparison; with it there are
            // seven and index 4 is the extra one.
            ASSERT_GE(drawn.size(), 6u);
            EXPECT_EQ(drawn[drawn.size() - 3], extra);
        }
    }
}

TEST_F(SceneTest, EntryOutsideTheTableDrawsNothingButKeepsTheMatrixStackBalanced)
{
    // 9 and -1 lie just past either end of the valid types 0 to 8, and 100 lies far outside.
    struct {
        int object_type, wireframe;
    } const cases[] = {{9, 1}, {9, 0}, {-1, 1}, {-1, 0}, {100, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "object_type " << c.object_type << ", wireframe " << c.wireframe);
        gl_fake::clear_calls();
        viewer.object_type = c.object_type;
        viewer.wireframe = c.wireframe;
        set_transform(0.1f, 0.2f, 0.3f, quarter_turn_z, 2.0f);

        draw_scene_object();

        Calls expected = transform_calls();
        // The pop follows the transform directly. If an unknown type returned before it, each
        // redraw would leave one more matrix on the stack until it overflowed.
        expected.push_back(call("glPopMatrix"));
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(SceneTest, HiddenObjectMakesNoCallAtAll)
{
    // Valid and unknown types are mixed, since the hidden check has to come before the type is
    // looked at and before the matrix is pushed.
    struct {
        int object_type, wireframe;
    } const cases[] = {{0, 1}, {4, 0}, {8, 1}, {9, 1}, {-1, 0}};
    viewer.show_object = 0;
    set_transform(0.5f, 0.5f, 0.5f, quarter_turn_z, 3.0f);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "object_type " << c.object_type << ", wireframe " << c.wireframe);
        viewer.object_type = c.object_type;
        viewer.wireframe = c.wireframe;
        draw_scene_object();
        // The log is not cleared between cases, so a call made in one case fails the later ones
        // too; the first failure reported is the one to look at.
        EXPECT_EQ(calls(), Calls{});
    }
}

TEST_F(SceneTest, TransformNegatesOnlyZAndScalesUniformly)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // An arbitrary matrix: every element distinct, so any reordering shows.
    float arbitrary[16];
    // Has to run before the table below is built, because mult_matrix copies the values at that
    // point. The elements run from 0.0625 to 1.0 in sixteenths, which float holds exactly.
    for (int i = 0; i < 16; ++i)
        arbitrary[i] = 0.0625f * static_cast<float>(i + 1);

    struct {
        const char *name;
        float x, y, z;
        const float *rotation;
        float scale;
        // Just the four transform calls; the loop appends the primitive and the pop, which are the
        // same for each case.
        Calls expected;
    } const cases[] = {
        {"start values", 0, 0, 0, identity, 1,
         {call("glPushMatrix"), call("glTranslatef", 0, 0, 0), mult_matrix(identity),
          call("glScalef", 1, 1, 1)}},
        {"negative x and z", -0.5f, 0.25f, -0.75f, quarter_turn_z, 0.5f,
         {call("glPushMatrix"), call("glTranslatef", -0.5f, 0.25f, 0.75f),
          mult_matrix(quarter_turn_z), call("glScalef", 0.5f, 0.5f, 0.5f)}},
        {"zero scale", 3.0f, -4.0f, 2.0f, arbitrary, 0.0f,
         {call("glPushMatrix"), call("glTranslatef", 3.0f, -4.0f, -2.0f), mult_matrix(arbitrary),
          call("glScalef", 0, 0, 0)}},
        {"mirroring scale", 0.125f, 0.375f, 1.5f, arbitrary, -2.0f,
         {call("glPushMatrix"), call("glTranslatef", 0.125f, 0.375f, -1.5f),
          mult_matrix(arbitrary), call("glScalef", -2.0f, -2.0f, -2.0f)}},
    };
    // The wire cube has no extra scale, so the one glScalef in the log is the transform's.
    viewer.object_type = 0;
    viewer.wireframe = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gl_fake::clear_calls();
        set_transform(c.x, c.y, c.z, c.rotation, c.scale);

        draw_scene_object();

        Calls expected = c.expected;
        expected.push_back(call("glutWireCube", 0.5));
        expected.push_back(call("glPopMatrix"));
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(SceneTest, DisplayClearsSetsColourDrawsAndSwaps)
{
    struct {
        const char *name;
        int show_object, object_type, wireframe;
        float color[3];
        std::optional<Call> primitive;  // none: the object is hidden
    } const cases[] = {
        {"start values", 1, 0, 1, {1, 1, 1}, call("glutWireCube", 0.5)},
        {"solid teapot in a colour", 1, 8, 0, {0.5f, 0.25f, 0.75f}, call("glutSolidTeapot", 0.5)},
        {"hidden object", 0, 3, 1, {0.2f, 0.4f, 0.6f}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gl_fake::clear_calls();
        viewer.show_object = c.show_object;
        viewer.object_type = c.object_type;
        viewer.wireframe = c.wireframe;
        for (int i = 0; i < 3; ++i)
            viewer.color[i] = c.color[i];
        set_transform(0.25f, 0.5f, -0.125f, quarter_turn_z, 0.75f);

        display();

        // The colour has to be set before the primitive, because GL applies the current colour to
        // the vertices that follow.
        Calls expected = {call("glClear", GL_COLOR_BUFFER_BIT),
                          call("glColor3fv", c.color[0], c.color[1], c.color[2])};
        // Hiding the object removes the whole push-to-pop block but not the rest of the frame:
        // three calls remain, against nine for a visible one. A case of type 4 to 7 would also
        // need its extra glScalef added here.
        if (c.primitive) {
            for (const Call &t : transform_calls())
                expected.push_back(t);
            expected.push_back(*c.primitive);
            expected.push_back(call("glPopMatrix"));
        }
        // The swap comes last, so that a finished frame is what reaches the screen.
        expected.push_back(call("glutSwapBuffers"));
        EXPECT_EQ(calls(), expected);
    }
}

// ----------------------------------------------------------------- reshape

struct ReshapeCase {
    const char *name;
    int width, height;
    // Handed to the fake as it stands, not worked out from the window size, so new rows must be
    // made consistent by hand: 400 - 150 = 250 wide and 300 - 100 = 200 high. The origin is the
    // lower left corner, as for glViewport, so a bottom panel raises y.
    gl_fake::Area area;  // what the panel library reports as free
    // The exact bytes expected on standard output, including both newlines.
    const char *expected;
    friend void PrintTo(const ReshapeCase &c, std::ostream *os) { *os << c.name; }
};

const ReshapeCase reshape_cases[] = {
    // No subwindow claims an edge: the drawing area is the whole window.
    {"start_size", 512, 512, {0, 0, 512, 512},
     "GLUT: Window Width: 512, Window Height: 512.\n"
     "Drawing Area: x: 0, y: 0, width: 512, height: 512.\n"},
    {"higher_than_wide", 300, 700, {0, 0, 300, 700},
     "GLUT: Window Width: 300, Window Height: 700.\n"
     "Drawing Area: x: 0, y: 0, width: 300, height: 700.\n"},
    {"large", 1920, 1080, {0, 0, 1920, 1080},
     "GLUT: Window Width: 1920, Window Height: 1080.\n"
     "Drawing Area: x: 0, y: 0, width: 1920, height: 1080.\n"},
    {"one_pixel", 1, 1, {0, 0, 1, 1},
     "GLUT: Window Width: 1, Window Height: 1.\n"
     "Drawing Area: x: 0, y: 0, width: 1, height: 1.\n"},
    {"empty", 0, 0, {0, 0, 0, 0},
     "GLUT: Window Width: 0, Window Height: 0.\n"
     "Drawing Area: x: 0, y: 0, width: 0, height: 0.\n"},
    // A 150-pixel left panel and a 100-pixel bottom panel.
    {"left_and_bottom_panels", 400, 300, {150, 100, 250, 200},
     "GLUT: Window Width: 400, Window Height: 300.\n"
     "Drawing Area: x: 150, y: 100, width: 250, height: 200.\n"},
    // Narrower than the left panel: the panels report no width left.
    {"narrower_than_left_panel", 120, 300, {150, 100, 0, 200},
     "GLUT: Window Width: 120, Window Height: 300.\n"
     "Drawing Area: x: 150, y: 100, width: 0, height: 200.\n"},
};

class ReshapeTest : public ViewerTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(ReshapeTest, StoresSizeSetsViewportAndReports)
{
    const ReshapeCase &c = GetParam();
    gl_fake::settings().window_width = c.width;
    gl_fake::settings().window_height = c.height;
    gl_fake::settings().drawing_area_set = true;
    gl_fake::settings().drawing_area = c.area;
    // Start from values unlike any case, so a field left unwritten shows.
    viewer.window_width = -3;
    viewer.window_height = -4;
    for (int &v : viewer.viewport)
        v = -9;

    // The one call to reshape happens inside this capture; the checks below look at the log and
    // the fields it left behind.
    EXPECT_EQ(stdout_of([&] { reshape(c.width, c.height); }), c.expected);

    // The area is asked for before the viewport is set, and the viewport
    // gets exactly what it gave.
    EXPECT_EQ(calls(), (Calls{call("GLUI_Master.get_viewport_area"),
                              call("glViewport", c.area.x, c.area.y, c.area.w, c.area.h),
                              call("glutPostRedisplay")}));
    // The window fields take the full size and the viewport takes the free area. The panel cases
    // tell the two apart: 400 against 250 for the width.
    EXPECT_EQ(viewer.window_width, c.width);
    EXPECT_EQ(viewer.window_height, c.height);
    EXPECT_EQ(viewer.viewport[0], c.area.x);
    EXPECT_EQ(viewer.viewport[1], c.area.y);
    EXPECT_EQ(viewer.viewport[2], c.area.w);
    EXPECT_EQ(viewer.viewport[3], c.area.h);
}

INSTANTIATE_TEST_SUITE_P(Scene, ReshapeTest, ::testing::ValuesIn(reshape_cases));

}  // namespace
