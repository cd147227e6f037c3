// The listbox, spinner, translation pads and arcball driven with real input
// in a private X server: the demo program prints its layout and one line
// per callback; the tests click, type and drag through XTest, read those
// lines, look at the windows' geometry and read back their pixels.
#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "glui_testing/values.h"
#include "vtest/session.h"

namespace {

using vtest::centre;
using vtest::Millis;
using vtest::patience;

enum { LIST_ID = 10, SPIN_ID = 11, XY_ID = 12, Z_ID = 13, ROT_ID = 14 };
constexpr float kSpeed = 0.005f;

// One "cb ..." line of the demo.
struct Callback {
    int id = 0;
    bool main_current = false;
    int list = 0;
    float spin = 0, x = 0, y = 0, z = 0;
    float rot[16] = {};
};

std::ostream &operator<<(std::ostream &os, const Callback &c)
{
    return os << "{id " << c.id << ", list " << c.list << ", spin " << c.spin << ", xy " << c.x
              << "," << c.y << ", z " << c.z << "}";
}

bool starts_with(const std::string &s, const char *prefix)
{
    return s.rfind(prefix, 0) == 0;
}

std::vector<Callback> parse_callbacks(const std::string &text)
{
    std::vector<Callback> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!starts_with(line, "cb "))
            continue;
        Callback c;
        char current[16] = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "cb id=%d current=%15s list=%d spin=%f xy=%f,%f z=%f rot=%n",
                        &c.id, current, &c.list, &c.spin, &c.x, &c.y, &c.z, &used) != 7 ||
            used == 0)
            throw std::runtime_error("cannot read \"" + line + "\"");
        c.main_current = std::string(current) == "main";
        std::istringstream m(line.substr((size_t)used));
        for (float &v : c.rot)
            if (!(m >> v))
                throw std::runtime_error("short matrix in \"" + line + "\"");
        out.push_back(c);
    }
    return out;
}

bool near(float a, float b, float tol = 2e-4f)
{
    return std::fabs(a - b) <= tol;
}

int brightness(vtest::Rgb c)
{
    return c.r + c.g + c.b;
}

using vtest::count_pixels;

bool close_to(vtest::Rgb c, vtest::Rgb want, int tol = 6)
{
    return vtest::within(c, want, tol);
}

// The library's look, as 8-bit colours.
constexpr vtest::Rgb kGround{204, 204, 204};
constexpr vtest::Rgb kField{255, 255, 255};
constexpr vtest::Rgb kActive{153, 178, 229};
constexpr vtest::Rgb kSelection{51, 89, 178};

class ControlsX : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        // A key in the main window, pressed with the pointer there.
        end_marker = {XK_m, "main key=109\n"};
        ASSERT_TRUE(start_server(1024, 768));
        ASSERT_TRUE(start_program(CONTROLS_DEMO, {}, "Controls demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_EQ(layout.subwindows.size(), 1u) << program->describe();
        for (const vtest::Control &c : layout.controls)
            EXPECT_EQ(c.window, layout.subwindows[0].id) << c.kind << " " << c.name;
        const std::string &out = program->output();
        const std::size_t demo = out.find("demo ");
        ASSERT_NE(demo, std::string::npos) << program->describe();
        std::sscanf(out.c_str() + demo, "demo line_h=%d items=%d", &line_h_, &items_);
        ASSERT_GT(items_, 0) << out;
        sub_w_ = layout.subwindows[0].rect.width;
        sub_h_ = layout.subwindows[0].rect.height;
        ASSERT_GT(sub_w_, 0) << out;
        // The subwindow: the top window's child where the demo laid it out.
        ASSERT_TRUE(find_subwindows());
        sub_ = subwindows[0];
        // Its first frame: the listbox's white box on the grey ground.
        const vtest::Rect box = rect("list_box");
        ASSERT_TRUE(vtest::picture_becomes(*x, sub_, [box](const vtest::Image &img) {
            if (!close_to(img.at(box.x + box.width / 3, box.y + 3), kField))
                return std::string("the listbox's box is not drawn yet");
            if (!close_to(img.at(box.x, box.y + box.height + 2), kGround))
                return std::string("the ground is not drawn yet");
            return std::string();
        }));
    }

    // The rectangles the tests aim at, by a short name: a control or one of
    // its parts, in the subwindow's pixels.
    vtest::Rect rect(const std::string &name) const
    {
        struct Named {
            const char *name, *kind, *label, *part;
        };
        static const Named named[] = {
            {"list", "listbox", "Item", nullptr},
            {"list_box", "listbox", "Item", "box"},
            {"spin", "spinner", "Scale", nullptr},
            {"spin_field", "spinner", "Scale", "field"},
            {"spin_up", "spinner", "Scale", "up"},
            {"spin_down", "spinner", "Scale", "down"},
            {"xy", "translation", "Translation XY", nullptr},
            {"xy_pad", "translation", "Translation XY", "pad"},
            {"z", "translation", "Translation Z", nullptr},
            {"z_pad", "translation", "Translation Z", "pad"},
            {"rotation", "rotation", "Rotation", nullptr},
            {"ball", "rotation", "Rotation", "ball"},
        };
        for (const Named &n : named)
            if (name == n.name) {
                const vtest::Control &c = layout.control(n.kind, n.label);
                return n.part ? c.part(n.part) : c.rect;
            }
        throw std::runtime_error("no rectangle named " + name);
    }

    void click_sub(vtest::Point p)
    {
        x->move_to(sub_, p.x, p.y);
        x->click(1);
    }
    void type(const std::string &text)
    {
        for (char c : text) {
            KeySym k = c == '.' ? XK_period : c == '-' ? XK_minus : (KeySym)(unsigned char)c;
            x->key(k);
        }
    }

    // Everything the demo does for the events sent so far has happened once
    // the end marker, a key pressed in the main window afterwards, comes
    // back. Returns the callbacks printed after byte `from`.
    std::vector<Callback> settle(std::size_t from)
    {
        x->move_to(window, 10, 10);
        std::size_t at = std::string::npos;
        EXPECT_TRUE(Session::settle(&at));
        return parse_callbacks(program->output().substr(from, at - from));
    }
    std::size_t mark() { program->read_available(); return program->output().size(); }

    // Waits until at least `n` callbacks were printed after byte `from`.
    std::vector<Callback> wait_callbacks(std::size_t from, std::size_t n)
    {
        std::vector<Callback> got;
        vtest::wait_until(
            [&] {
                program->read_available();
                got = parse_callbacks(program->output().substr(from));
                return got.size() >= n;
            },
            patience);
        return got;
    }

    // The pop-up list: a viewable child of the top window that is not the
    // panel subwindow.
    std::optional<Window> popup()
    {
        for (Window w : x->children(window))
            if (w != sub_ && x->viewable(w))
                return w;
        return std::nullopt;
    }
    Window wait_popup()
    {
        std::optional<Window> w;
        EXPECT_TRUE(vtest::wait_until([&] { return (w = popup()).has_value(); }, patience))
            << "the list did not open\n"
            << program->describe();
        return w.value_or(None);
    }
    bool wait_popup_gone()
    {
        return vtest::wait_until([&] { return !popup().has_value(); }, patience);
    }
    // The list's picture: white, with the items' text.
    ::testing::AssertionResult list_drawn(Window list)
    {
        return vtest::picture_becomes(*x, list, [&](const vtest::Image &img) {
            int white = count_pixels(img, img.bounds(), [](vtest::Rgb c) { return close_to(c, kField); });
            int dark = count_pixels(img, img.bounds(), [](vtest::Rgb c) { return brightness(c) < 150; });
            int rows = std::min(items_, (img.height() - 2) / (line_h_ + 2));
            if (white < img.width() * img.height() / 2)
                return std::string("the list is not drawn white");
            if (dark < rows * 10)
                return std::string("too little text in the list");
            return std::string();
        });
    }
    int row_y(int row) const { return 1 + row * (line_h_ + 2) + (line_h_ + 2) / 2; }

    vtest::Image grab_sub() { return x->grab(sub_); }
    // A part of the subwindow once it stops changing: two grabs in a row
    // that agree, after the demo has handled every event sent so far.
    vtest::Image steady(const vtest::Rect &part)
    {
        settle(mark());
        vtest::Image last = crop(grab_sub(), part, 0), now;
        vtest::wait_until(
            [&] {
                now = crop(grab_sub(), part, 0);
                bool same = equal(now, last);
                last = now;
                return same;
            },
            patience, Millis{50});
        return now;
    }
    static bool equal(const vtest::Image &a, const vtest::Image &b)
    {
        if (a.width() != b.width() || a.height() != b.height())
            return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.at(x, y) != b.at(x, y))
                    return false;
        return true;
    }
    // Waits until `part` looks different from `before` and steady.
    ::testing::AssertionResult changes_from(const vtest::Rect &part, const vtest::Image &before)
    {
        vtest::Image now;
        if (vtest::wait_until([&] { return !equal(now = steady(part), before); }, patience))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the picture did not change; kept as "
                                             << vtest::save_failure_picture(now);
    }
    // Keeps a picture under the build tree for a developer to look at.
    static void keep(const vtest::Image &img, const std::string &name)
    {
        vtest::write_png(img, vtest::artifact_path("glui_controls-" + name));
    }
    static vtest::Image crop(const vtest::Image &img, vtest::Rect r, int margin = 4)
    {
        r = {std::max(0, r.x - margin), std::max(0, r.y - margin), r.width + 2 * margin,
             r.height + 2 * margin};
        r.width = std::min(r.width, img.width() - r.x);
        r.height = std::min(r.height, img.height() - r.y);
        vtest::Image out(r.width, r.height);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                out.set(x, y, img.at(r.x + x, r.y + y));
        return out;
    }

    // The demo's listbox item in `row` (from 0): ids are not places.
    int id_of_row(int row) const { return 10 * (items_ - row); }

    Window sub_ = None;
    int sub_w_ = 0, sub_h_ = 0, line_h_ = 0, items_ = 0;
};

// --- Listbox --------------------------------------------------------------

TEST_F(ControlsX, ListOpensWhollyVisibleFromTheSmallSubwindowAndAClickChooses)
{
    const vtest::Rect box = rect("list_box");
    std::size_t from = mark();
    click_sub(centre(box));
    Window list = wait_popup();
    ASSERT_NE(list, (Window)None);

    const vtest::Geometry t = x->geometry(window);
    const vtest::Geometry s = x->geometry(sub_);
    const vtest::Geometry g = x->geometry(list);
    EXPECT_GT(g.height, sub_h_) << "the list is taller than the subwindow";
    EXPECT_GE(g.height, items_ * (line_h_ + 2)) << "room for every item";
    EXPECT_GE(g.x, t.x);
    EXPECT_GE(g.y, t.y);
    EXPECT_LE(g.x + g.width, t.x + t.width);
    EXPECT_LE(g.y + g.height, t.y + t.height);
    EXPECT_LE(g.y + g.height, s.y + box.y) << "opened upward, over the drawing area";
    EXPECT_EQ(g.x, s.x + box.x);
    EXPECT_EQ(g.width, box.width);

    ASSERT_TRUE(list_drawn(list));
    // The current item, Choice 05 in row 4, is highlighted; the others not.
    const vtest::Image shown = x->grab(list);
    const int right = g.width - 6;
    EXPECT_TRUE(close_to(shown.at(right, row_y(4)), kSelection, 12)) << shown.at(right, row_y(4));
    EXPECT_TRUE(close_to(shown.at(right, row_y(3)), kField)) << shown.at(right, row_y(3));
    EXPECT_TRUE(close_to(shown.at(right, row_y(5)), kField)) << shown.at(right, row_y(5));
    keep(x->grab(window), "list-open");
    keep(x->grab(list), "list-popup");

    // Choice 10 sits in row 9.
    x->move_to(list, g.width / 2, row_y(9));
    x->click(1);
    EXPECT_TRUE(wait_popup_gone());
    std::vector<Callback> cbs = settle(from);
    ASSERT_EQ(cbs.size(), 1u) << program->describe();
    EXPECT_EQ(cbs[0].id, LIST_ID);
    EXPECT_EQ(cbs[0].list, id_of_row(9));
    EXPECT_TRUE(cbs[0].main_current);
    keep(grab_sub(), "list-chosen");
}

TEST_F(ControlsX, EscapeOrAClickElsewhereClosesTheListWithNoChange)
{
    const vtest::Rect box = rect("list_box");
    std::size_t from = mark();

    struct Way {
        const char *name;
        std::function<void(Window)> close;
    };
    const Way ways[] = {
        {"Escape over the list",
         [&](Window list) {
             x->move_to(list, 20, row_y(2));  // highlights another item
             x->key(XK_Escape);
         }},
        {"Escape over the subwindow",
         [&](Window) {
             x->move_to(sub_, box.x + 5, box.y + 5);
             x->key(XK_Escape);
         }},
        {"click on an empty spot of the subwindow",
         [&](Window list) {
             x->move_to(list, 20, row_y(3));
             click_sub({sub_w_ - 3, sub_h_ - 3});
         }},
        {"click on the box again", [&](Window) { click_sub(centre(box)); }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        click_sub(centre(box));
        Window list = wait_popup();
        w.close(list);
        EXPECT_TRUE(wait_popup_gone()) << "still open";
        if (popup()) {  // do not let one failure spoil the next way
            x->move_to(*popup(), 20, row_y(0));
            x->key(XK_Escape);
            wait_popup_gone();
        }
    }
    std::vector<Callback> cbs = settle(from);
    EXPECT_TRUE(cbs.empty()) << program->describe();
}

// Made smaller than the list, the window still shows all of the list it
// can, and the rest is reached by scrolling with keys or the wheel.
TEST_F(ControlsX, ListInAWindowTooSmallForItScrollsToEveryItem)
{
    const int small_h = 250;
    const vtest::Geometry s0 = x->geometry(sub_);
    x->resize(window, 640, small_h);
    ASSERT_TRUE(vtest::wait_until(
        [&] { return x->geometry(sub_).y == s0.y - (560 - small_h); }, patience))
        << "the subwindow did not follow the resize";
    const vtest::Rect box = rect("list_box");
    std::size_t from = mark();

    struct Way {
        const char *name;
        std::function<void(Window, const vtest::Geometry &)> reach_last;
    };
    const Way ways[] = {
        {"Down keys and Enter",
         [&](Window list, const vtest::Geometry &g) {
             x->move_to(list, g.width / 2, row_y(0));
             for (int i = 0; i < items_ + 2; ++i)
                 x->key(XK_Down);
             x->key(XK_Return);
         }},
        {"wheel and a click on the last row",
         [&](Window list, const vtest::Geometry &g) {
             x->move_to(list, g.width / 2, row_y(0));
             for (int i = 0; i < items_ + 2; ++i)
                 x->click(5);
             int rows = (g.height - 2) / (line_h_ + 2);
             x->move_to(list, g.width / 2, row_y(rows - 1));
             x->click(1);
         }},
    };
    int expected_calls = 0;
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        click_sub(centre(box));
        Window list = wait_popup();
        ASSERT_NE(list, (Window)None);
        const vtest::Geometry t = x->geometry(window);
        const vtest::Geometry g = x->geometry(list);
        EXPECT_GE(g.y, t.y);
        EXPECT_LE(g.y + g.height, t.y + t.height);
        EXPECT_LT(g.height, items_ * (line_h_ + 2)) << "expected the list to be cut";
        EXPECT_GT(g.height, sub_h_);
        ASSERT_TRUE(list_drawn(list));
        keep(x->grab(window), std::string("list-cut-") + (expected_calls ? "wheel" : "keys"));
        w.reach_last(list, g);
        EXPECT_TRUE(wait_popup_gone());
        std::vector<Callback> cbs = settle(from);
        ++expected_calls;
        ASSERT_EQ(cbs.size(), 1u) << program->describe();
        EXPECT_EQ(cbs[0].list, id_of_row(items_ - 1));
        // Back to the first item for the next way.
        x->move_to(sub_, box.x + 5, box.y + 5);
        for (int i = 0; i < items_; ++i)
            x->key(XK_Up);
        settle(mark());
        from = mark();
    }
}

// --- Spinner --------------------------------------------------------------

TEST_F(ControlsX, SpinnerTakesATypedNumberOnEnterAndRefusesText)
{
    const vtest::Rect field = rect("spin_field");
    std::size_t from = mark();
    click_sub({field.x + field.width - 4, field.y + field.height / 2});
    const vtest::Image clicked = steady(field);
    x->move_to(sub_, field.x + 5, field.y + 5);
    for (int i = 0; i < 6; ++i)
        x->key(XK_BackSpace);
    type("2.5");
    EXPECT_TRUE(changes_from(field, clicked));
    keep(crop(grab_sub(), rect("spin")), "spinner-typing");
    x->move_to(sub_, field.x + 5, field.y + 5);
    x->key(XK_Return);
    std::vector<Callback> cbs = wait_callbacks(from, 1);
    ASSERT_EQ(cbs.size(), 1u) << program->describe();
    EXPECT_EQ(cbs[0].id, SPIN_ID);
    EXPECT_TRUE(near(cbs[0].spin, 2.5f));
    EXPECT_TRUE(cbs[0].main_current);

    // The committed text is selected, so typing replaces it; "abc" is refused.
    from = mark();
    type("abc");
    x->key(XK_Return);
    // Then 9, clamped to the upper limit.
    type("9");
    x->key(XK_Return);
    cbs = settle(from);
    ASSERT_EQ(cbs.size(), 1u) << program->describe();
    EXPECT_TRUE(near(cbs[0].spin, 4.0f));
}

TEST_F(ControlsX, SpinnerFieldKeepsLongTextInsideItsBox)
{
    const vtest::Rect field = rect("spin_field");
    const vtest::Rect spin = rect("spin");
    click_sub({field.x + field.width - 4, field.y + field.height / 2});
    const vtest::Image clicked = steady(field);
    std::size_t from = mark();
    x->move_to(sub_, field.x + 5, field.y + 5);
    type("12345678901234567890");
    ASSERT_TRUE(changes_from(field, clicked));
    // The text scrolled with the caret: the end of the field has ink ...
    // (waited for, since the keys may still be being drawn after the first
    // change of the picture)
    vtest::Rect tail{field.x + field.width * 2 / 3, field.y + 2, field.width / 3 - 3, field.height - 4};
    auto ink = [&](const vtest::Image &i) {
        return count_pixels(i, tail, [](vtest::Rgb c) { return brightness(c) < 200; });
    };
    vtest::Image img;
    vtest::wait_until([&] { return ink(img = grab_sub()) > 10; }, patience);
    keep(crop(img, spin), "spinner-long-text");
    EXPECT_GT(ink(img), 10);
    // ... and none of it spilled out: the gap before the field, the gap
    // after the arrows and the strip under the field are bare ground.
    auto bare = [&](const vtest::Rect &r) {
        return count_pixels(img, r, [](vtest::Rgb c) { return !close_to(c, kGround, 30); });
    };
    EXPECT_EQ(bare({field.x - 3, field.y, 3, field.height}), 0) << "left of the field";
    EXPECT_EQ(bare({spin.x + spin.width, spin.y, 6, spin.height}), 0) << "right of the arrows";
    EXPECT_EQ(bare({field.x, field.y + field.height, field.width, 2}), 0) << "under the field";
    // Typed after the "1.0" the click left, the whole text still fits the
    // limit and reads as a number.
    x->move_to(sub_, field.x + 5, field.y + 5);
    x->key(XK_Return);
    std::vector<Callback> cbs = settle(from);
    ASSERT_EQ(cbs.size(), 1u) << program->describe();
    EXPECT_TRUE(near(cbs[0].spin, 1.0123457f, 1e-5f)) << cbs[0];
}

TEST_F(ControlsX, SpinnerArrowsStepAndRepeatWhileHeld)
{
    const vtest::Rect up = rect("spin_up"), down = rect("spin_down");
    std::size_t from = mark();
    click_sub(centre(up));
    click_sub(centre(up));
    click_sub(centre(down));
    std::vector<Callback> cbs = settle(from);
    ASSERT_EQ(cbs.size(), 3u) << program->describe();
    EXPECT_TRUE(near(cbs[0].spin, 1.1f));
    EXPECT_TRUE(near(cbs[1].spin, 1.2f));
    EXPECT_TRUE(near(cbs[2].spin, 1.1f));

    // Held: the value goes on stepping, paced by the library's idle.
    from = mark();
    x->move_to(sub_, centre(up).x, centre(up).y);
    x->button_down(1);
    cbs = wait_callbacks(from, 4);
    // Held, the arrow looks pressed in: its top left edge is in shadow.
    EXPECT_TRUE(vtest::picture_becomes(*x, sub_, [&](const vtest::Image &img) {
        return brightness(img.at(up.x, up.y)) < 3 * 160 ? std::string()
                                                        : std::string("the arrow does not look held");
    }));
    keep(crop(grab_sub(), rect("spin")), "spinner-up-held");
    x->button_up(1);
    cbs = settle(from);
    ASSERT_GE(cbs.size(), 4u) << "held arrow did not repeat\n" << program->describe();
    for (size_t i = 0; i < cbs.size(); ++i)
        EXPECT_TRUE(near(cbs[i].spin, std::min(4.0f, 1.1f + 0.1f * (float)(i + 1)))) << i << cbs[i];
}

TEST_F(ControlsX, SpinnerDragFromAnArrowFollowsThePointer)
{
    const vtest::Rect up = rect("spin_up");
    std::size_t from = mark();
    const vtest::Point start = centre(up);
    // Steps of 7 pixels, so that drag values never look like arrow steps.
    const std::vector<vtest::Point> path =
        x->drag(sub_, 1, start, {start.x, start.y - 28}, 4);
    std::vector<Callback> cbs = settle(from);
    ASSERT_GE(cbs.size(), 2u) << program->describe();
    // The press steps once (and, on a slow machine, may have repeated
    // before the first motion); from there the drag adds 0.01 a pixel.
    float base = cbs[0].spin;
    size_t i = 1;
    while (i < cbs.size() && near(cbs[i].spin, base + 0.1f))
        base = cbs[i++].spin;
    EXPECT_TRUE(near(cbs[0].spin, 1.1f));
    ASSERT_LT(i, cbs.size());
    for (; i < cbs.size(); ++i) {
        float travel = (cbs[i].spin - base) / 0.01f;
        EXPECT_NEAR(travel, std::round(travel), 0.05f) << cbs[i];
        EXPECT_EQ((int)std::lround(travel) % 7, 0) << "not a point of the drag: " << cbs[i];
    }
    EXPECT_TRUE(near(cbs.back().spin, base + 0.28f)) << cbs.back();
}

// --- Translation pads -------------------------------------------------------

TEST_F(ControlsX, PadDragsMoveBySpeedTimesPixelsAndShowTheDrag)
{
    struct Case {
        const char *name;
        const char *pad;
        int id;
        vtest::Point travel;
        bool shift;
        float x, y, z;
    };
    const Case cases[] = {
        {"xy", "xy_pad", XY_ID, {20, -12}, false, 20 * kSpeed, 12 * kSpeed, 0},
        {"xy-shift", "xy_pad", XY_ID, {-8, 4}, true, 20 * kSpeed - 80 * kSpeed, 12 * kSpeed - 40 * kSpeed, 0},
        {"z", "z_pad", Z_ID, {6, -16}, false, 20 * kSpeed - 80 * kSpeed, 12 * kSpeed - 40 * kSpeed, 16 * kSpeed},
    };
    vtest::Image before = grab_sub();
    keep(before, "panel");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const vtest::Rect pad = rect(c.pad);
        const vtest::Point p = centre(pad);
        const vtest::Point quarter{pad.x + pad.width / 4, pad.y + pad.height / 4};
        EXPECT_TRUE(close_to(before.at(quarter.x, quarter.y), kGround));
        std::size_t from = mark();
        x->move_to(sub_, p.x, p.y);
        if (c.shift)
            x->key_down(XK_Shift_L);
        x->button_down(1);
        std::vector<vtest::Point> path;
        for (int i = 1; i <= 4; ++i) {
            path.push_back({p.x + c.travel.x * i / 4, p.y + c.travel.y * i / 4});
            x->move_to(sub_, path.back().x, path.back().y);
        }
        // While held the pad shows the drag.
        EXPECT_TRUE(vtest::picture_becomes(*x, sub_, [&](const vtest::Image &img) {
            return close_to(img.at(quarter.x, quarter.y), kActive) ? std::string()
                                                                   : std::string("pad not lit");
        }));
        keep(crop(grab_sub(), rect(c.name[0] == 'z' ? "z" : "xy")), std::string("pad-") + c.name + "-dragging");
        x->button_up(1);
        if (c.shift)
            x->key_up(XK_Shift_L);
        std::vector<Callback> cbs = settle(from);
        ASSERT_EQ(cbs.size(), path.size()) << "one callback per motion\n" << program->describe();
        for (const Callback &cb : cbs) {
            EXPECT_EQ(cb.id, c.id);
            EXPECT_TRUE(cb.main_current);
        }
        const Callback &last = cbs.back();
        EXPECT_TRUE(near(last.x, c.x)) << last;
        EXPECT_TRUE(near(last.y, c.y)) << last;
        EXPECT_TRUE(near(last.z, c.z)) << last;
        // Each callback carried its own motion's values.
        const Callback &first = cbs.front();
        float f = c.shift ? 10.0f : 1.0f;
        float x0 = last.x - kSpeed * f * (float)c.travel.x;
        float y0 = last.y + kSpeed * f * (float)c.travel.y;
        if (c.id == XY_ID) {
            EXPECT_TRUE(near(first.x, x0 + kSpeed * f * (float)(path[0].x - p.x))) << first;
            EXPECT_TRUE(near(first.y, y0 - kSpeed * f * (float)(path[0].y - p.y))) << first;
        } else {
            EXPECT_TRUE(near(first.z, -kSpeed * (float)(path[0].y - p.y))) << first;
        }
        // And the lit look goes with the release.
        EXPECT_TRUE(vtest::picture_becomes(*x, sub_, [&](const vtest::Image &img) {
            return close_to(img.at(quarter.x, quarter.y), kGround) ? std::string()
                                                                   : std::string("pad still lit");
        }));
    }
}

TEST_F(ControlsX, PressOnAPadOrTheBallWithoutMotionCallsNothing)
{
    std::size_t from = mark();
    for (const char *name : {"xy_pad", "z_pad", "ball"}) {
        x->move_to(sub_, centre(rect(name)).x, centre(rect(name)).y);
        x->click(1);
    }
    EXPECT_TRUE(settle(from).empty()) << program->describe();
}

// --- Rotation ---------------------------------------------------------------

TEST_F(ControlsX, BallTurnsWithADragAndEachMotionCallsBack)
{
    const vtest::Rect ball = rect("ball");
    vtest::Image before = crop(grab_sub(), ball, 0);
    keep(crop(grab_sub(), rect("rotation")), "ball-before");
    // Lit and shaded: its brightest and darkest parts differ clearly.
    int brightest = 0, darkest = 3 * 255;
    const int cx = ball.width / 2, cy = ball.height / 2, r = ball.width / 2 - 3;
    for (int y = 0; y < before.height(); ++y)
        for (int px = 0; px < before.width(); ++px)
            if ((px - cx) * (px - cx) + (y - cy) * (y - cy) < r * r) {
                brightest = std::max(brightest, brightness(before.at(px, y)));
                darkest = std::min(darkest, brightness(before.at(px, y)));
            }
    EXPECT_GT(brightest - darkest, 120) << "the ball looks flat";

    std::size_t from = mark();
    const vtest::Point c = centre(ball);
    const std::vector<vtest::Point> path = x->drag(sub_, 1, c, {c.x + 24, c.y - 8}, 4);
    std::vector<Callback> cbs = settle(from);
    ASSERT_EQ(cbs.size(), path.size()) << program->describe();
    float last_x = 0;
    for (const Callback &cb : cbs) {
        EXPECT_EQ(cb.id, ROT_ID);
        EXPECT_TRUE(cb.main_current);
        EXPECT_EQ(glui_testing::rotation_problem(cb.rot, 1e-3), "");
        // The axis toward the viewer swings right and up, further each time.
        EXPECT_GT(cb.rot[8], last_x);
        last_x = cb.rot[8];
        EXPECT_GT(cb.rot[9], 0.0f);
    }
    ASSERT_TRUE(vtest::picture_becomes(*x, sub_, [&](const vtest::Image &img) {
        vtest::Image now = crop(img, ball, 0);
        int changed = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int px = 0; px < now.width(); ++px)
                changed += now.at(px, y) != before.at(px, y);
        return changed > 30 ? std::string() : std::string("the ball looks the same");
    }));
    keep(crop(grab_sub(), rect("rotation")), "ball-after");
}

}  // namespace
