// The master without a display: panel windows made on their parents'
// edges and moved with them, the drawing area they leave, pop-ups placed
// in the parent and closed with it, drags that follow the pointer while
// their window moves, hidden panel windows and top-level ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "edges.h"
#include "event.h"
#include "glui_testing/print.h"
#include "glui_testing/fake_host.h"
#include "look.h"
#include "master.h"
#include "scroll_bar.h"

namespace {

using GLUI_Internal::Event;
using GLUI_Internal::Rect;
using GLUI_Internal::Size;
using glui_testing::Call;
using glui_testing::Callbacks;
using glui_testing::FakeHost;
using glui_testing::FixedMetrics;
using glui_testing::kMainWindow;

class MasterTest : public ::testing::Test {
protected:
    MasterTest()
    {
        host.sizes[kMainWindow] = Size{512, 512};
        host.current = kMainWindow;
        Callbacks::reset();
        Callbacks::host = &host;
    }
    ~MasterTest() override { Callbacks::reset(); }

    // The viewer's two panels: a bottom one made first, then a left one.
    void viewer_panels()
    {
        bottom = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_BOTTOM);
        pad = bottom->add_translation("XY", GLUI_TRANSLATION_XY, xy, 2, Callbacks::record);
        pad->set_speed(0.005f);
        bottom->add_column(false);
        rotation = bottom->add_rotation("Rotation", rot, 4, Callbacks::record);
        left = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_LEFT);
        draw = left->add_checkbox("Draw", &draw_var, 7, Callbacks::record);
        rollout = left->add_rollout("Object Type", true);
        left->add_checkbox_to_panel(rollout, "Inside");
        colour = left->add_listbox("Color", &colour_var);
        for (int i = 1; i <= 5; ++i)
            colour->add_item(i, "Item");
        bottom->set_main_gfx_window(kMainWindow);
        left->set_main_gfx_window(kMainWindow);
        master.parent_reshaped(kMainWindow, 512, 512);
        bottom->ensure_layout();
        left->ensure_layout();
    }
    int id(const GLUI *g) const { return g->get_glut_window_id(); }
    Rect rect(const GLUI *g) const { return master.panel_rect(g); }
    // Events as GLUT delivers them to a panel window.
    void press(GLUI *g, int x, int y) { master.pointer_event(id(g), Event::press(x, y)); }
    void move(GLUI *g, int x, int y) { master.pointer_event(id(g), Event::motion(x, y)); }
    void release(GLUI *g, int x, int y) { master.pointer_event(id(g), Event::release(x, y)); }
    void click(GLUI *g, const Rect &r)
    {
        press(g, r.x + r.w / 2, r.y + r.h / 2);
        release(g, r.x + r.w / 2, r.y + r.h / 2);
    }

    FakeHost host;
    FixedMetrics metrics;
    GLUI_Internal::Master master{host, metrics};
    GLUI *bottom = nullptr;
    GLUI *left = nullptr;
    GLUI_Translation *pad = nullptr;
    GLUI_Rotation *rotation = nullptr;
    GLUI_Checkbox *draw = nullptr;
    GLUI_Rollout *rollout = nullptr;
    GLUI_Listbox *colour = nullptr;
    float xy[2] = {0, 0};
    float rot[16] = {};
    int draw_var = 1;
    int colour_var = 1;
};

// --- Edges ------------------------------------------------------------------

TEST_F(MasterTest, SubwindowsFollowTheirEdgesAcrossReshapes)
{
    viewer_panels();
    const int bar = GLUI_Internal::look::scroll_bar_width;
    for (Size s : {Size{512, 512}, Size{600, 500}, Size{300, 900}, Size{100, 80}}) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        master.parent_reshaped(kMainWindow, s.w, s.h);
        // Each is thicker by its scroll bar where its strip is shorter than
        // what it shows.
        const int hb = bottom->content_size().h + (bottom->shown_content_size().w > s.w ? bar : 0);
        const int lh = std::max(0, s.h - hb);
        const int wl =
            left->content_size().w + (lh > 0 && left->shown_content_size().h > lh ? bar : 0);
        EXPECT_EQ(rect(bottom), (Rect{0, s.h - hb, s.w, hb}));
        EXPECT_EQ(rect(left), (Rect{0, 0, wl, lh}));
        // The window system has them there too, and the panels lay out for it.
        EXPECT_EQ(host.windows[id(bottom)].rect, rect(bottom));
        EXPECT_EQ(host.windows[id(left)].rect, rect(left));
        EXPECT_EQ(left->size().h, lh);
        EXPECT_EQ(master.viewport_area(kMainWindow),
                  (Rect{std::min(wl, s.w), std::min(hb, s.h), std::max(0, s.w - wl), lh}));
    }
    // A reshape to the same size moves nothing.
    host.placed.clear();
    master.parent_reshaped(kMainWindow, 100, 80);
    EXPECT_TRUE(host.placed.empty());
}

TEST_F(MasterTest, ReshapeCallsTheProgramsCallbackAfterTheLayoutWithTheParentCurrent)
{
    static std::vector<std::string> seen;
    static GLUI_Internal::Master *m = nullptr;
    static FakeHost *h = nullptr;
    seen.clear();
    m = &master;
    h = &host;
    viewer_panels();
    master.set_reshape(kMainWindow, [](int w, int hh) {
        const Rect v = m->viewport_area(kMainWindow);
        seen.push_back(std::to_string(w) + "x" + std::to_string(hh) + " in " +
                       std::to_string(h->current) + ": " + std::to_string(v.w) + "x" +
                       std::to_string(v.h));
    });
    host.current = id(left);
    master.parent_reshaped(kMainWindow, 600, 400);
    const int wl = left->content_size().w, hb = bottom->content_size().h;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "600x400 in 1: " + std::to_string(600 - wl) + "x" + std::to_string(400 - hb));
}

TEST_F(MasterTest, ALayoutChangeRelaysOutBeforeThePanelDraws)
{
    viewer_panels();
    const Rect before = rect(left);
    // A rollout toggled: the panel keeps its size (closed rollouts count as
    // open), so the relayout moves nothing.
    click(left, rollout->header_rect());
    ASSERT_FALSE(rollout->is_open());
    host.calls.clear();
    ASSERT_EQ(master.prepare_draw(id(left)), left);
    EXPECT_EQ(host.count(Call::PlaceSubwindows), 1);
    EXPECT_TRUE(host.placed.empty() || host.placed.back().rect == before);
    EXPECT_EQ(rect(left), before);
    // Only once: nothing changed since.
    host.calls.clear();
    master.prepare_draw(id(bottom));
    EXPECT_EQ(host.count(Call::PlaceSubwindows), 0);

    // A longer label widens the left panel; the drawing area narrows.
    draw->set_name("Draw the object on the screen, please");
    const int wider = left->content_size().w;
    ASSERT_GT(wider, before.w);
    host.placed.clear();
    master.prepare_draw(id(bottom));
    ASSERT_EQ(host.placed.size(), 1u);
    EXPECT_EQ(host.placed[0].window, id(left));
    EXPECT_EQ(host.placed[0].rect, (Rect{0, 0, wider, before.h}));
    EXPECT_EQ(master.viewport_area(kMainWindow).x, wider);
    EXPECT_EQ(left->size().w, wider);
}

// The program's reshape callback follows the drawing area: a change of a
// subwindow's content that changes its size (and so the area the
// subwindows leave) runs it once, with the parent current, once the
// subwindows are where the new layout puts them; a change that leaves every
// size as it was runs nothing.
TEST_F(MasterTest, ALayoutChangeThatMovesTheDrawingAreaCallsTheProgramsReshapeOnce)
{
    struct Seen {
        int w, h, current;
        Rect area, left_at, bottom_at;
    };
    static std::vector<Seen> seen;
    static GLUI_Internal::Master *m = nullptr;
    static FakeHost *h = nullptr;
    static int left_id = 0, bottom_id = 0;
    seen.clear();
    m = &master;
    h = &host;
    viewer_panels();
    left_id = id(left);
    bottom_id = id(bottom);
    master.set_reshape(kMainWindow, [](int w, int hh) {
        seen.push_back(Seen{w, hh, h->current, m->viewport_area(kMainWindow),
                            h->windows[left_id].rect, h->windows[bottom_id].rect});
    });
    GLUI_Button *added = nullptr;
    struct Case {
        const char *change;
        std::function<void()> make;
        bool reshapes;
    } const cases[] = {
        {"nothing", [] {}, false},
        {"a longer label", [&] { draw->set_name("Draw the object on the screen, please"); }, true},
        {"a label as wide", [&] { draw->set_name("Draw the object on the screen, Please"); }, false},
        {"the label back", [&] { draw->set_name("Draw"); }, true},
        {"a width below the natural one", [&] { draw->set_w(5); }, false},
        {"a width beyond the panel's", [&] { draw->set_w(400); }, true},
        {"the natural width again", [&] { draw->set_w(0); }, true},
        {"a taller ball in the bottom panel", [&] { rotation->set_h(200); }, true},
        {"its natural height again", [&] { rotation->set_h(0); }, true},
        {"a larger font", [&] { colour->set_font(GLUT_BITMAP_TIMES_ROMAN_24); }, true},
        {"the font again", [&] { colour->set_font(GLUT_BITMAP_HELVETICA_12); }, true},
        {"a wide control added", [&] { added = left->add_button("A button with a long name"); },
         true},
        {"a narrow control added below", [&] { left->add_checkbox("x"); }, false},
        {"the wide control hidden", [&] { added->hide(); }, true},
        {"shown again", [&] { added->show(); }, true},
        {"the rollout closed", [&] { rollout->close(); }, false},
        {"and opened", [&] { rollout->open(); }, false},
        {"a wider control in the closed rollout",
         [&] {
             rollout->close();
             left->add_checkbox_to_panel(rollout, "Inside, with a label longer than any");
         },
         true},
        {"the left panel hidden", [&] { left->hide(); }, true},
        {"and a label changed in it", [&] { draw->set_name("Draw"); }, false},
        {"shown again", [&] { left->show(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        seen.clear();
        c.make();
        // The window system draws each panel, each current in turn; only
        // the first relays out, and a second pass finds nothing to do.
        for (int pass = 0; pass < 2; ++pass)
            for (GLUI *g : {left, bottom}) {
                host.current = id(g);
                master.prepare_draw(id(g));
                EXPECT_EQ(host.current, id(g)) << "the current window is put back";
            }
        EXPECT_EQ(seen.size(), c.reshapes ? 1u : 0u);
        if (seen.empty())
            continue;
        EXPECT_EQ(seen[0].w, 512);
        EXPECT_EQ(seen[0].h, 512);
        EXPECT_EQ(seen[0].current, kMainWindow);
        EXPECT_EQ(seen[0].area, master.viewport_area(kMainWindow));
        EXPECT_EQ(seen[0].left_at, rect(left)) << "placed before the callback";
        EXPECT_EQ(seen[0].bottom_at, rect(bottom));
    }
}

// A program that never gives its reshape callback to the master: its
// subwindows take their content's size, on their edges for the parent's
// size as the window system has it, before anything draws. The window
// system runs the master's layout timer before it draws any window; none
// of the panels need be drawn for it (a window X reports covered never is).
struct UnreshapedCase {
    const char *name;
    std::vector<int> edges;  // the subwindows, in creation order
};

class UnreshapedParent : public MasterTest, public ::testing::WithParamInterface<UnreshapedCase> {};

TEST_P(UnreshapedParent, SubwindowsTakeTheirContentsSizeBeforeTheFirstFrame)
{
    host.sizes[kMainWindow] = Size{300, 200};
    std::vector<GLUI *> made;
    for (int edge : GetParam().edges) {
        GLUI *g = master.create_subwindow(kMainWindow, edge);
        g->add_checkbox("Wireframe");
        g->add_button("A button");
        made.push_back(g);
    }
    // One timer for everything made before the loop runs.
    ASSERT_EQ(host.count(Call::StartLayoutTimer), 1);
    master.place_new_subwindows();
    std::vector<GLUI_Internal::EdgeClaim> claims;
    for (size_t i = 0; i < made.size(); ++i) {
        const Size c = made[i]->content_size();
        const int edge = GetParam().edges[i];
        const bool vertical = edge == GLUI_SUBWINDOW_LEFT || edge == GLUI_SUBWINDOW_RIGHT;
        claims.push_back(GLUI_Internal::EdgeClaim{edge, vertical ? c.w : c.h});
    }
    const GLUI_Internal::EdgeLayout want = GLUI_Internal::layout_edges(300, 200, claims);
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rect(made[i]), want.windows[i]);
        EXPECT_EQ(host.windows[id(made[i])].rect, want.windows[i]) << "the window is there too";
        EXPECT_EQ(made[i]->size().w, want.windows[i].w);
        EXPECT_EQ(made[i]->size().h, want.windows[i].h);
    }
    EXPECT_EQ(master.viewport_area(kMainWindow), GLUI_Internal::to_gl(want.free, 200));
    // The parent grown without a reshape reaching the master:
    // GLUI_Master.reshape() from the program's own callback lays it out.
    host.sizes[kMainWindow] = Size{500, 400};
    master.reshape_window(kMainWindow);
    const GLUI_Internal::EdgeLayout grown = GLUI_Internal::layout_edges(500, 400, claims);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(host.windows[id(made[i])].rect, grown.windows[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, UnreshapedParent,
    ::testing::Values(UnreshapedCase{"Left", {GLUI_SUBWINDOW_LEFT}},
                      UnreshapedCase{"Right", {GLUI_SUBWINDOW_RIGHT}},
                      UnreshapedCase{"Top", {GLUI_SUBWINDOW_TOP}},
                      UnreshapedCase{"Bottom", {GLUI_SUBWINDOW_BOTTOM}},
                      UnreshapedCase{"BottomThenLeftThenRight",
                                     {GLUI_SUBWINDOW_BOTTOM, GLUI_SUBWINDOW_LEFT,
                                      GLUI_SUBWINDOW_RIGHT}}),
    [](const ::testing::TestParamInfo<UnreshapedCase> &p) { return std::string(p.param.name); });

// With the reshape given to the master, the first layout before the loop
// calls no reshape (the window system's first reshape does); a subwindow
// made while the program runs calls it once, before the next frame, as
// any change of the drawing area does, and the panel's own first draw
// finds nothing left to do.
TEST_F(MasterTest, ASubwindowMadeAtRunTimeIsPlacedBeforeTheNextFrame)
{
    static int reshapes = 0;
    reshapes = 0;
    master.set_reshape(kMainWindow, [](int, int) { ++reshapes; });
    GLUI *first = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_LEFT);
    first->add_checkbox("Wireframe");
    master.place_new_subwindows();
    EXPECT_EQ(reshapes, 0);
    EXPECT_EQ(rect(first).w, first->content_size().w);
    master.parent_reshaped(kMainWindow, 512, 512);
    ASSERT_EQ(reshapes, 1);

    GLUI *top = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_TOP);
    top->add_statictext("Made later");
    EXPECT_EQ(host.count(Call::StartLayoutTimer), 2);
    master.place_new_subwindows();
    EXPECT_EQ(reshapes, 2);
    const int wl = first->content_size().w;
    EXPECT_EQ(rect(top), (Rect{wl, 0, 512 - wl, top->content_size().h}));
    master.prepare_draw(id(top));
    master.prepare_draw(id(first));
    EXPECT_EQ(reshapes, 2);
}

TEST_F(MasterTest, ViewportAreaOfSeveralParents)
{
    const int a = kMainWindow, b = 5, c = 6;
    host.sizes[b] = Size{400, 300};
    host.sizes[c] = Size{200, 100};
    viewer_panels();
    GLUI *top = master.create_subwindow(b, GLUI_SUBWINDOW_TOP);
    top->add_button("Go");
    GLUI *right = master.create_subwindow(b, GLUI_SUBWINDOW_RIGHT);
    right->add_button("Stop");
    master.parent_reshaped(b, 400, 300);
    const int ht = top->content_size().h, wr = right->content_size().w;
    const int wl = left->content_size().w, hb = bottom->content_size().h;
    struct Case {
        int window;
        Rect area;
    };
    // b's size is asked of the window system until its first reshape; c has
    // no panels and no reshape yet.
    const Case cases[] = {
        {a, {wl, hb, 512 - wl, 512 - hb}},
        {b, {0, 0, 400 - wr, 300 - ht}},
        {c, {0, 0, 200, 100}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.window);
        EXPECT_EQ(master.viewport_area(k.window), k.area);
    }
    EXPECT_EQ(rect(right), (Rect{400 - wr, ht, wr, 300 - ht}));
}

// --- Pop-ups -----------------------------------------------------------------

struct Client : GLUI_Internal::PopupClient {
    void popup_draw(GLUI_Internal::Painter &) const override {}
    void popup_event(const Event &e) override { events.push_back(e); }
    void popup_closed() override { ++closed; }
    std::vector<Event> events;
    int closed = 0;
};

enum class Where { Below, Above, Cut };

struct PopupCase {
    const char *name;
    int parent_h;
    int popup_h;
    Where where;
};

void PrintTo(const PopupCase &c, std::ostream *os)
{
    *os << c.name;
}

class PopupPlacement : public MasterTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupPlacement, InTheParentBelowAboveOrCut)
{
    const PopupCase &c = GetParam();
    host.sizes[kMainWindow] = Size{400, c.parent_h};
    GLUI *p = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_BOTTOM);
    p->add_button("A");
    master.parent_reshaped(kMainWindow, 400, c.parent_h);
    const Rect at = rect(p);
    // The anchor: a box 20 high at the panel's top.
    const Rect want = c.where == Where::Below   ? Rect{20, at.y + 20, 80, c.popup_h}
                      : c.where == Where::Above ? Rect{20, at.y - c.popup_h, 80, c.popup_h}
                                                : Rect{20, 0, 80, c.parent_h};
    Client client;
    const Size got = master.open_popup(id(p), Rect{20, 0, 80, 20}, Size{80, c.popup_h}, &client);
    ASSERT_EQ(host.count(Call::MakePopupWindow), 1);
    const int w = host.next_window - 1;
    ASSERT_TRUE(host.windows[w].popup);
    EXPECT_EQ(host.windows[w].parent, kMainWindow);
    EXPECT_EQ(host.windows[w].rect, want) << "panel at " << at.y;
    EXPECT_EQ(got.h, want.h);
    // Opened again: the same window, kept, is shown at the new place.
    master.close_popup(&client);
    EXPECT_FALSE(host.windows[w].shown);
    master.open_popup(id(p), Rect{20, 0, 80, 20}, Size{80, c.popup_h}, &client);
    EXPECT_EQ(host.count(Call::MakePopupWindow), 1);
    EXPECT_TRUE(host.windows[w].shown);
    EXPECT_EQ(host.windows[w].rect, want);
}

// The panel, one button high, sits at the parent's bottom.
const PopupCase popup_cases[] = {
    {"below_when_it_fits", 600, 10, Where::Below},
    {"above_when_below_is_short", 300, 200, Where::Above},
    {"cut_to_the_parent_when_neither_fits", 120, 500, Where::Cut},
};

INSTANTIATE_TEST_SUITE_P(Master, PopupPlacement, ::testing::ValuesIn(popup_cases),
                         [](const ::testing::TestParamInfo<PopupCase> &i) {
                             return std::string(i.param.name);
                         });

// The parent (or a top-level panel window) partly off the screen: the
// pop-up stays on the part that is on it.
TEST_F(MasterTest, PopupStaysOnThePartOfItsWindowOnTheScreen)
{
    viewer_panels();
    GLUI *tools = master.create_toplevel("Tools", 0, 0);
    tools->add_button("A");
    master.prepare_draw(id(tools));
    const Size tools_size = tools->size();
    ASSERT_GE(tools_size.w, 90) << "room for the pop-up beside its box";
    host.screen = Size{1280, 1024};
    struct Case {
        const char *name;
        GLUI *panel;
        Rect on_screen;  // the window the pop-up goes over
        Rect want;       // in that window's pixels
    };
    const Rect from_left = rect(left);
    const Case cases[] = {
        {"parent low on the screen", left, {384, 1024 - 200, 512, 512},
         {from_left.x + 10, 0, 80, 200}},
        {"parent past the right edge", left, {1280 - 60, 256, 512, 512},
         {0, from_left.y + 50, 60, 300}},
        {"top-level window low on the screen", tools,
         {700, 1024 - tools_size.h / 2, tools_size.w, tools_size.h},
         {10, 0, 80, tools_size.h / 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int over = c.panel == left ? kMainWindow : id(c.panel);
        host.screen_rects[over] = c.on_screen;
        Client client;
        const Size got = master.open_popup(id(c.panel), Rect{10, 30, 80, 20}, Size{80, 300}, &client);
        const int w = host.next_window - 1;
        ASSERT_TRUE(host.windows[w].popup);
        EXPECT_EQ(host.windows[w].parent, over);
        EXPECT_EQ(host.windows[w].rect, c.want);
        EXPECT_EQ(got.h, c.want.h);
        master.close_popup(&client);
    }
}

TEST_F(MasterTest, PopupClosesAndLetsGoWhenItsParentIsHidden)
{
    viewer_panels();
    Client client;
    master.open_popup(id(left), Rect{10, 30, 80, 20}, Size{80, 60}, &client);
    master.hold_pointer(&client);
    EXPECT_EQ(host.grabs, 1);
    const int w = host.next_window - 1;
    // While held, the panel's pointer events go to the client in the
    // pop-up's pixels.
    const Rect at = host.windows[w].rect;
    move(left, at.x - rect(left).x + 5, at.y - rect(left).y + 7);
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].x, 5);
    EXPECT_EQ(client.events[0].y, 7);

    master.window_hidden(kMainWindow);
    EXPECT_EQ(client.closed, 1);
    EXPECT_FALSE(host.windows[w].shown);
    EXPECT_EQ(host.grabs, 0);
    // Once closed, the next hide has nothing to close.
    master.window_hidden(kMainWindow);
    EXPECT_EQ(client.closed, 1);
}

// The press that closes the colour list lets the pointer go at its
// release. Handled late, that release may come after the next press has
// been made: the server sent that press to the held panel and gave it no
// grab of its own, so the pointer stays held for the panel until no button
// is down, and the press's release, wherever it is, reaches its control.
TEST_F(MasterTest, ListKeepsThePointerHeldForAPressMadeBeforeItLetGo)
{
    viewer_panels();
    const Rect box = colour->box_rect();
    click(left, box);
    ASSERT_TRUE(colour->is_open());
    ASSERT_EQ(host.grabs, 1);
    // A press in the drawing area, in the held panel's pixels, closes it.
    const int area_x = rect(left).w + 100;
    press(left, area_x, 50);
    EXPECT_FALSE(colour->is_open());
    host.buttons_held = true;  // the next press is down already
    release(left, area_x, 50);
    EXPECT_EQ(host.grabs, 1) << "the pointer let go with a button down";
    // That press, on the Draw check box, is released outside the window.
    const Rect d = draw->get_rect();
    press(left, d.x + d.w / 2, d.y + d.h / 2);
    move(left, 40, 2000);
    host.buttons_held = false;
    release(left, 40, 2000);
    EXPECT_EQ(host.grabs, 0) << "the pointer still held with no button down";
    EXPECT_EQ(draw_var, 1) << "released outside, the check box changed";
    // Nothing holds the panel's presses: a click on the box opens the list.
    click(left, box);
    EXPECT_TRUE(colour->is_open());
    EXPECT_EQ(host.grabs, 1);
}

// A release that never comes (its window hidden meanwhile): the watch lets
// the pointer go once no button is down.
TEST_F(MasterTest, PointerKeptForAPressIsLetGoByTheWatchOnceNoButtonIsDown)
{
    viewer_panels();
    click(left, colour->box_rect());
    ASSERT_TRUE(colour->is_open());
    const int area_x = rect(left).w + 100;
    press(left, area_x, 50);
    host.buttons_held = true;
    release(left, area_x, 50);
    ASSERT_EQ(host.grabs, 1);
    const int timers = host.count(Call::StartWatchTimer);
    master.watch();
    EXPECT_EQ(host.grabs, 1) << "let go with a button down";
    EXPECT_GT(host.count(Call::StartWatchTimer), timers) << "the watch stopped looking";
    host.buttons_held = false;
    master.watch();
    EXPECT_EQ(host.grabs, 0);
}

TEST_F(MasterTest, PopupWatchClosesItWhenTheFocusGoesToAnotherProgram)
{
    viewer_panels();
    Client client;
    host.focus_window = 1001;  // the main window's X window
    master.open_popup(id(left), Rect{10, 30, 80, 20}, Size{80, 60}, &client);
    EXPECT_EQ(host.count(Call::StartWatchTimer), 1);
    master.watch();
    EXPECT_EQ(client.closed, 0);
    host.focus_window = 4242;
    master.watch();
    EXPECT_EQ(client.closed, 1);
}

// --- A drag while its window moves -----------------------------------------

struct DragCase {
    const char *name;
    bool rotation;
};

class DragWhileMoving : public MasterTest, public ::testing::WithParamInterface<DragCase> {};

// Hold the XY pad and grow the window from 512 to 600 high: the bottom panel
// moves down 88 pixels under the pointer. The value follows the pointer's
// travel on the screen, not in the panel's pixels.
TEST_P(DragWhileMoving, TravelIsThePointersOnTheScreen)
{
    viewer_panels();
    const Rect r = GetParam().rotation ? rotation->ball_rect() : pad->pad_rect();
    const int x = r.x + r.w / 2, y = r.y + r.h / 2;
    press(bottom, x, y);
    move(bottom, x, y - 10);  // 10 px up
    const float y_before = xy[1];
    float rot_before[16];
    std::copy(rot, rot + 16, rot_before);
    master.parent_reshaped(kMainWindow, 512, 600);
    ASSERT_EQ(rect(bottom).y - (512 - bottom->content_size().h), 88);
    // The pointer has not moved on the screen: in the panel it is 88 higher.
    move(bottom, x, y - 10 - 88);
    if (GetParam().rotation) {
        EXPECT_TRUE(std::equal(rot, rot + 16, rot_before)) << "the ball turned with no travel";
    } else {
        EXPECT_FLOAT_EQ(xy[1], y_before) << "Y jumped with no travel";
    }
    move(bottom, x, y - 20 - 88);  // 10 px more up, on the screen
    if (!GetParam().rotation) {
        EXPECT_NEAR(xy[1], 0.1f, 1e-6f);
        EXPECT_NEAR(xy[0], 0.0f, 1e-6f);
    }
    release(bottom, x, y - 20 - 88);
}

// Hold the pad (or the ball) and move the whole window 40 right and 30 down
// on the screen: the still pointer is 40 left and 30 up in the panel's
// pixels, which is no travel. Only the reports of the window's place that
// come after the press, in order with the pointer's events, count.
TEST_P(DragWhileMoving, AMoveOfTheWholeWindowIsNoTravel)
{
    viewer_panels();
    master.top_level_moved(kMainWindow, 384, 256);  // where it was first put
    master.top_level_moved(kMainWindow, 300, 200);  // moved with nothing held
    const Rect r = GetParam().rotation ? rotation->ball_rect() : pad->pad_rect();
    const int x = r.x + r.w / 2, y = r.y + r.h / 2;
    press(bottom, x, y);
    move(bottom, x, y - 10);  // 10 px up
    const float y_before = xy[1];
    float rot_before[16];
    std::copy(rot, rot + 16, rot_before);
    master.top_level_moved(kMainWindow, 340, 230);
    move(bottom, x - 40, y - 10 - 30);  // the same spot of the screen
    if (GetParam().rotation) {
        EXPECT_TRUE(std::equal(rot, rot + 16, rot_before)) << "the ball turned with no travel";
    } else {
        EXPECT_FLOAT_EQ(xy[0], 0.0f) << "X jumped with no travel";
        EXPECT_FLOAT_EQ(xy[1], y_before) << "Y jumped with no travel";
    }
    move(bottom, x - 40, y - 20 - 30);  // 10 px more up, on the screen
    if (!GetParam().rotation) {
        EXPECT_NEAR(xy[1], 0.1f, 1e-6f);
        EXPECT_NEAR(xy[0], 0.0f, 1e-6f);
    }
    release(bottom, x - 40, y - 20 - 30);

    // A move after the release is no drag's: the next one starts afresh.
    master.top_level_moved(kMainWindow, 0, 0);
    press(bottom, x, y);
    move(bottom, x, y - 10);
    if (!GetParam().rotation) {
        EXPECT_NEAR(xy[1], 0.15f, 1e-6f);
    }
    release(bottom, x, y - 10);
}

const DragCase drag_cases[] = {{"translation_pad", false}, {"arcball", true}};

INSTANTIATE_TEST_SUITE_P(Master, DragWhileMoving, ::testing::ValuesIn(drag_cases),
                         [](const ::testing::TestParamInfo<DragCase> &i) {
                             return std::string(i.param.name);
                         });

TEST_F(MasterTest, SpinnerDragFollowsThePointerWhileItsWindowMoves)
{
    viewer_panels();
    float scale = 1.0f;
    GLUI_Spinner *sp = bottom->add_spinner("Scale", GLUI_SPINNER_FLOAT, &scale);
    master.prepare_draw(id(bottom));
    bottom->ensure_layout();
    ASSERT_FALSE(sp->get_rect().empty());
    // Find the up arrow: the right end of the field, top half.
    const Rect f = sp->get_rect();
    const int x = f.x + f.w - 3, y = f.y + 3;
    ASSERT_EQ(bottom->hit(x, y), sp);
    press(bottom, x, y);
    const float pressed = scale;
    master.parent_reshaped(kMainWindow, 512, 600);
    move(bottom, x, y - 88);  // the pointer still on the same spot of the screen
    EXPECT_FLOAT_EQ(scale, pressed) << "a drag of 88 px with no travel";
    release(bottom, x, y - 88);
}

// --- Hidden panel windows -----------------------------------------------------

TEST_F(MasterTest, AHiddenSubwindowTakesNoEdge)
{
    static int reshapes = 0;
    static int current_then = 0;
    static FakeHost *h = nullptr;
    h = &host;
    reshapes = 0;
    viewer_panels();
    master.set_reshape(kMainWindow, [](int, int) {
        ++reshapes;
        current_then = h->current;
    });
    const int wl = left->content_size().w, hb = bottom->content_size().h;
    host.current = id(left);
    left->hide();
    EXPECT_FALSE(host.windows[id(left)].shown);
    EXPECT_EQ(master.viewport_area(kMainWindow), (Rect{0, hb, 512, 512 - hb}));
    EXPECT_EQ(reshapes, 1);
    EXPECT_EQ(current_then, kMainWindow);
    EXPECT_EQ(host.current, id(left)) << "the current window is put back";

    bottom->hide();
    EXPECT_EQ(master.viewport_area(kMainWindow), (Rect{0, 0, 512, 512}));
    left->show();
    EXPECT_TRUE(host.windows[id(left)].shown);
    EXPECT_EQ(rect(left), (Rect{0, 0, wl, 512})) << "the whole edge, the bottom one hidden";
    bottom->show();
    EXPECT_EQ(rect(bottom), (Rect{0, 512 - hb, 512, hb}));
    EXPECT_EQ(rect(left), (Rect{0, 0, wl, 512 - hb}));
    EXPECT_EQ(reshapes, 4);
    // Showing a shown one does nothing.
    bottom->show();
    EXPECT_EQ(reshapes, 4);
}

// --- A subwindow cut short along its edge --------------------------------

bool overlaps(const Rect &a, const Rect &b)
{
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// Where a subwindow of `thickness` on `edge` of a window of `size` goes
// when it is the only one, and the drawing area it leaves.
struct Placed {
    Rect window, free;
};

Placed alone_on(int edge, int thickness, Size size)
{
    switch (edge) {
    case GLUI_SUBWINDOW_LEFT:
        return {{0, 0, thickness, size.h}, {thickness, 0, size.w - thickness, size.h}};
    case GLUI_SUBWINDOW_RIGHT:
        return {{size.w - thickness, 0, thickness, size.h}, {0, 0, size.w - thickness, size.h}};
    case GLUI_SUBWINDOW_TOP:
        return {{0, 0, size.w, thickness}, {0, thickness, size.w, size.h - thickness}};
    default:
        return {{0, size.h - thickness, size.w, thickness}, {0, 0, size.w, size.h - thickness}};
    }
}

// A subwindow whose content is longer than its strip of the edge (a left
// or right one in a window too low for it, a top or bottom one in a window
// too narrow) scrolls along the edge and is thicker by its scroll bar: the
// bar sits beside the controls, never over them, there is no bar across,
// and the drawing area gives the room up. With the window long enough
// again, the bar goes and the subwindow is its content's size again.
std::string edge_name(int edge)
{
    const char *const names[] = {"Top", "Bottom", "Left", "Right"};
    return names[edge - GLUI_SUBWINDOW_TOP];
}

class CutShort : public MasterTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutShort, ThePanelMakesRoomForItsBarBesideItsControls)
{
    static std::vector<Rect> areas;  // what each reshape callback found
    static GLUI_Internal::Master *m = nullptr;
    areas.clear();
    m = &master;
    master.set_reshape(kMainWindow,
                       [](int, int) { areas.push_back(m->viewport_area(kMainWindow)); });
    const int edge = GetParam();
    const bool vertical = edge == GLUI_SUBWINDOW_LEFT || edge == GLUI_SUBWINDOW_RIGHT;
    GLUI *g = master.create_subwindow(kMainWindow, edge);
    std::vector<GLUI_Checkbox *> boxes;
    for (int i = 0; i < 40; ++i) {
        // The widest one sets the panel's thickness: its text runs to the
        // content's right edge.
        boxes.push_back(g->add_checkbox(i == 7 ? "The widest check box of all" : "Check box"));
        if (!vertical)
            g->add_column(false);
    }
    g->set_main_gfx_window(kMainWindow);
    master.place_new_subwindows();
    const Size c = g->content_size();
    const int bar = GLUI_Internal::look::scroll_bar_width;
    const int thickness = vertical ? c.w : c.h;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "cut short" : "cut short again");
        const Size short_size = vertical ? Size{600, c.h / 2} : Size{c.w / 2, 600};
        master.parent_reshaped(kMainWindow, short_size.w, short_size.h);
        const Placed want = alone_on(edge, thickness + bar, short_size);
        EXPECT_EQ(rect(g), want.window);
        EXPECT_EQ(host.windows[id(g)].rect, want.window) << "the window is there too";
        EXPECT_EQ(g->size().w, want.window.w);
        EXPECT_EQ(g->size().h, want.window.h);
        EXPECT_EQ(master.viewport_area(kMainWindow), GLUI_Internal::to_gl(want.free, short_size.h));
        ASSERT_FALSE(areas.empty());
        EXPECT_EQ(areas.back(), GLUI_Internal::to_gl(want.free, short_size.h));

        const GLUI_Internal::ScrollBar *along = g->scroll_bar(vertical);
        ASSERT_NE(along, nullptr);
        EXPECT_EQ(g->scroll_bar(!vertical), nullptr) << "the bar has room of its own";
        const Rect view = g->view_rect();
        EXPECT_EQ(vertical ? view.w : view.h, thickness);
        // Wherever it is scrolled to, no control lies under the bar.
        for (std::int64_t to : {std::int64_t{0}, along->max_offset() / 2, along->max_offset()}) {
            g->scroll_to(vertical ? 0 : static_cast<int>(to), vertical ? static_cast<int>(to) : 0);
            const Rect bar_rect = g->scroll_bar(vertical)->rect();
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Rect b = boxes[i]->get_rect();
                EXPECT_FALSE(overlaps(b, bar_rect)) << "box " << i << " at offset " << to;
                EXPECT_LE(vertical ? b.x + b.w : b.y + b.h, vertical ? view.w : view.h) << i;
            }
        }

        const Size long_size = vertical ? Size{600, c.h} : Size{c.w, 600};
        master.parent_reshaped(kMainWindow, long_size.w, long_size.h);
        const Placed fits = alone_on(edge, thickness, long_size);
        EXPECT_EQ(rect(g), fits.window);
        EXPECT_EQ(host.windows[id(g)].rect, fits.window);
        EXPECT_EQ(g->scroll_bar(true), nullptr);
        EXPECT_EQ(g->scroll_bar(false), nullptr);
        EXPECT_EQ(g->view_rect(), (Rect{0, 0, fits.window.w, fits.window.h}));
        EXPECT_EQ(areas.back(), GLUI_Internal::to_gl(fits.free, long_size.h));
    }
    EXPECT_EQ(areas.size(), 4u) << "one reshape callback for each resize";
}

INSTANTIATE_TEST_SUITE_P(Edges, CutShort,
                         ::testing::Values(GLUI_SUBWINDOW_LEFT, GLUI_SUBWINDOW_RIGHT,
                                           GLUI_SUBWINDOW_TOP, GLUI_SUBWINDOW_BOTTOM),
                         [](const ::testing::TestParamInfo<int> &p) { return edge_name(p.param); });

// What the panel shows decides whether it scrolls: a rollout opened in a
// window just high enough for the panel with it closed brings the bar, the
// panel widens and the program's reshape runs once with the narrower
// drawing area; closed again, all goes back, with one more reshape.
TEST_F(MasterTest, ARolloutOpenedPastTheStripsEndBringsTheBarAndMovesTheDrawingArea)
{
    static std::vector<Rect> areas;
    static GLUI_Internal::Master *m = nullptr;
    areas.clear();
    m = &master;
    left = master.create_subwindow(kMainWindow, GLUI_SUBWINDOW_LEFT);
    for (int i = 0; i < 5; ++i)
        left->add_checkbox("Above");
    rollout = left->add_rollout("More", false);
    for (int i = 0; i < 10; ++i)
        left->add_checkbox_to_panel(rollout, "Inside the rollout");
    left->set_main_gfx_window(kMainWindow);
    master.place_new_subwindows();
    left->ensure_layout();
    const Size closed_size{left->content_size().w,
                           rollout->get_rect().y + rollout->get_rect().h +
                               GLUI_Internal::look::margin};
    master.parent_reshaped(kMainWindow, 400, closed_size.h);
    master.set_reshape(kMainWindow,
                       [](int, int) { areas.push_back(m->viewport_area(kMainWindow)); });
    const int bar = GLUI_Internal::look::scroll_bar_width, wl = closed_size.w;
    ASSERT_EQ(rect(left).w, wl);
    ASSERT_EQ(left->scroll_bar(true), nullptr) << "it fits, closed";

    click(left, rollout->header_rect());
    ASSERT_TRUE(rollout->is_open());
    master.prepare_draw(id(left));
    EXPECT_EQ(rect(left), (Rect{0, 0, wl + bar, closed_size.h}));
    EXPECT_NE(left->scroll_bar(true), nullptr);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (Rect{wl + bar, 0, 400 - wl - bar, closed_size.h}));

    click(left, rollout->header_rect());
    ASSERT_FALSE(rollout->is_open());
    master.prepare_draw(id(left));
    EXPECT_EQ(rect(left), (Rect{0, 0, wl, closed_size.h}));
    EXPECT_EQ(left->scroll_bar(true), nullptr);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1], (Rect{wl, 0, 400 - wl, closed_size.h}));
}

// A window too small for anything: every size stays at zero or more, a
// strip of no length takes no bar, and the layout settles in one pass
// (drawing the panels lays nothing out again).
TEST_F(MasterTest, AWindowTooSmallForItsPanelsSettlesInOnePass)
{
    viewer_panels();
    const int bar = GLUI_Internal::look::scroll_bar_width;
    const int wl = left->content_size().w;
    // The bottom panel, made first, spans the whole width: in these windows
    // narrower than it, it scrolls sideways and is higher by its bar.
    ASSERT_GT(bottom->shown_content_size().w, wl);
    const int hb = bottom->content_size().h + bar;
    const struct {
        Size size;
        int left_w;  // the left panel's width
    } cases[] = {
        {{0, 0}, wl}, {{1, 1}, wl}, {{3, hb}, wl}, {{3, hb + 1}, wl + bar}, {{wl, hb + 10}, wl + bar},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(::testing::Message() << k.size.w << "x" << k.size.h);
        master.parent_reshaped(kMainWindow, k.size.w, k.size.h);
        EXPECT_EQ(rect(left).w, k.left_w);
        EXPECT_EQ(rect(bottom).h, k.size.w > 0 ? hb : hb - bar) << "no width, no bar";
        for (const GLUI *g : {left, bottom}) {
            EXPECT_GE(rect(g).w, 0);
            EXPECT_GE(rect(g).h, 0);
        }
        const Rect area = master.viewport_area(kMainWindow);
        EXPECT_GE(area.w, 0);
        EXPECT_GE(area.h, 0);
        EXPECT_EQ(area.x, std::min(k.size.w, k.left_w));
        host.calls.clear();
        for (int i = 0; i < 3; ++i) {
            master.prepare_draw(id(left));
            master.prepare_draw(id(bottom));
        }
        EXPECT_EQ(host.count(Call::PlaceSubwindows), 0) << "laid out again";
    }
}

// A press in a panel keeps the pointer's events in the panel wherever it
// goes: only the master sees it carried over the drawing area, and says so
// once to the parent's program (whose entry callback asks).
TEST_F(MasterTest, APressCarriedOverTheDrawingAreaIsToldOnce)
{
    viewer_panels();
    const Rect l = rect(left), b = rect(bottom);
    const int area_x = l.x + l.w + 40, area_y = 100;  // in the main window's pixels
    struct {
        const char *name;
        std::function<void()> input;
        bool carried;
    } const cases[] = {
        {"a click in the panel", [&] { click(left, Rect{4, 4, 2, 2}); }, false},
        {"a drag within the panel",
         [&] {
             press(left, 4, 4);
             move(left, 10, 30);
             release(left, 10, 30);
         },
         false},
        {"released over the drawing area",
         [&] {
             press(left, 4, 4);
             release(left, area_x - l.x, area_y - l.y);
         },
         true},
        {"through the drawing area and back",
         [&] {
             press(left, 4, 4);
             move(left, area_x - l.x, area_y - l.y);
             move(left, 4, 4);
             release(left, 4, 4);
         },
         true},
        {"from the left panel into the bottom one, not over the drawing area",
         [&] {
             press(left, 4, 4);
             release(left, b.x + b.w - 10 - l.x, b.y + 5 - l.y);
         },
         false},
        {"out of the window", [&] {
             press(left, 4, 4);
             release(left, -30, 20);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.input();
        EXPECT_EQ(master.take_pointer_carried_in(kMainWindow), c.carried);
        EXPECT_FALSE(master.take_pointer_carried_in(kMainWindow)) << "told twice";
    }
}

TEST_F(MasterTest, HidingAPanelEndsItsDragAndClosesItsPopup)
{
    viewer_panels();
    const Rect r = pad->pad_rect();
    press(bottom, r.x + 5, r.y + 5);
    ASSERT_TRUE(pad->dragging());
    bottom->hide();
    EXPECT_FALSE(pad->dragging());
    EXPECT_EQ(bottom->capture(), nullptr);

    Client client;
    master.open_popup(id(left), Rect{10, 30, 80, 20}, Size{80, 60}, &client);
    left->hide();
    EXPECT_EQ(client.closed, 1);
}

// --- Top-level panel windows ------------------------------------------------

TEST_F(MasterTest, TopLevelWindowFitsItsContentAndBehavesAsASubwindow)
{
    int tick = 0;
    GLUI *tools = master.create_toplevel("Tools", 30, 40);
    const int w = id(tools);
    ASSERT_EQ(host.windows[w].parent, 0);
    EXPECT_EQ(host.windows[w].title, "Tools");
    EXPECT_EQ((Rect{host.windows[w].rect.x, host.windows[w].rect.y, 0, 0}), (Rect{30, 40, 0, 0}));
    GLUI_Checkbox *box = tools->add_checkbox("Tick", &tick, 9, Callbacks::record);
    GLUI_Rollout *more = tools->add_rollout("More", false);
    tools->add_button_to_panel(more, "A long button label");
    tools->set_main_gfx_window(kMainWindow);
    tools->ensure_layout();

    // Before it draws it takes the size its content asks for.
    ASSERT_EQ(master.prepare_draw(w), tools);
    const Size want = tools->content_size();
    EXPECT_EQ(host.sizes[w].w, want.w);
    EXPECT_EQ(host.sizes[w].h, want.h);
    EXPECT_EQ(tools->size().w, want.w);
    EXPECT_EQ(master.viewport_area(kMainWindow), (Rect{0, 0, 512, 512})) << "it takes no edge";

    // Opening the rollout keeps the size.
    click(tools, more->header_rect());
    ASSERT_TRUE(more->is_open());
    host.calls.clear();
    master.prepare_draw(w);
    EXPECT_EQ(host.count(Call::ResizeWindow), 0);

    // A click calls back with the main window current, the value stored.
    Callbacks::watched = &tick;
    host.current = w;
    host.calls.clear();
    click(tools, box->get_rect());
    EXPECT_EQ(host.callback_ids(), std::vector<int>{9});
    const std::vector<Call> calls = host.without({{Call::Redisplay, w}});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Call{Call::Callback, 9, 1}));
    EXPECT_EQ(host.current, kMainWindow);

    // A wider label grows the window.
    box->set_name("Tick this box to tick it");
    master.prepare_draw(w);
    EXPECT_EQ(host.sizes[w].w, tools->content_size().w);

    // A pop-up opens over the window itself; hiding the window unmaps it.
    Client client;
    master.open_popup(w, Rect{5, 5, 50, 20}, Size{50, 30}, &client);
    EXPECT_EQ(host.windows[host.next_window - 1].parent, w);
    tools->hide();
    EXPECT_FALSE(host.windows[w].shown);
    EXPECT_EQ(client.closed, 1);
    tools->show();
    EXPECT_TRUE(host.windows[w].shown);
}

// The window manager's close of a control window hides it as hide() does:
// its drag ends, its pop-up closes, and show() brings it back working. A
// close of any other window is not the library's to answer.
TEST_F(MasterTest, TopLevelWindowClosedByTheWindowManagerIsHiddenUntilShown)
{
    viewer_panels();
    int tick = 0;
    GLUI *tools = master.create_toplevel("Tools", 30, 40);
    const int w = id(tools);
    GLUI_Checkbox *box = tools->add_checkbox("Tick", &tick, 9, Callbacks::record);
    GLUI_Translation *z = tools->add_translation("Z", GLUI_TRANSLATION_Z, xy, 3);
    tools->set_main_gfx_window(kMainWindow);
    master.prepare_draw(w);
    tools->ensure_layout();

    host.calls.clear();
    for (int other : {kMainWindow, id(left), id(bottom), 999})
        master.window_closed(other);
    EXPECT_EQ(host.count(Call::HideWindow), 0);
    EXPECT_TRUE(host.windows[id(left)].shown);

    press(tools, z->pad_rect().x + 2, z->pad_rect().y + 2);
    ASSERT_TRUE(z->dragging());
    Client client;
    master.open_popup(w, Rect{5, 5, 50, 20}, Size{50, 30}, &client);
    master.window_closed(w);
    EXPECT_FALSE(host.windows[w].shown);
    EXPECT_FALSE(z->dragging());
    EXPECT_EQ(client.closed, 1);
    // Closed again while hidden: nothing more happens.
    master.window_closed(w);
    EXPECT_EQ(host.count(Call::HideWindow), 2) << "the window and its pop-up, once each";

    tools->show();
    EXPECT_TRUE(host.windows[w].shown);
    Callbacks::watched = &tick;
    click(tools, box->get_rect());
    EXPECT_EQ(host.callback_ids(), std::vector<int>{9});
    EXPECT_EQ(tick, 1);
}

}  // namespace

// --- Keys among the program's top-level windows ---------------------------

// The viewer's panels on the main window, and a control window of its own
// whose graphics window is the main window. X windows are 1000 + the GLUT
// id; 4242 is another program's window.
class KeysAmongWindows : public MasterTest {
protected:
    KeysAmongWindows()
    {
        viewer_panels();
        tools = master.create_toplevel("Tools", 30, 40);
        tools->set_main_gfx_window(kMainWindow);
    }
    static constexpr GLUI_Internal::x11::Handle other_program = 4242;
    GLUI *tools = nullptr;
};

// Each crossing of a panel window's edge (in or out) brings the focus to
// the program's top-level window under the pointer, if another of its
// windows has it.
TEST_F(KeysAmongWindows, ACrossingBringsTheFocusToTheProgramsWindowUnderThePointer)
{
    const GLUI_Internal::x11::Handle main = 1000 + kMainWindow,
                                     follows = GLUI_Internal::x11::Link::follows_pointer;
    const GLUI_Internal::x11::Handle tools_w =
        1000 + static_cast<GLUI_Internal::x11::Handle>(id(tools));
    struct Case {
        const char *name;
        bool in_tools;  // the crossing is the control window's, else the bottom subwindow's
        GLUI_Internal::x11::Handle focus, pointer, focus_after;
    };
    const Case cases[] = {
        {"into the control window from the main window", true, main, tools_w, tools_w},
        {"out of the control window into the main window", true, tools_w, main, main},
        {"into a subwindow of the main window", false, tools_w, main, main},
        {"out of the control window onto the desktop", true, tools_w, 0, tools_w},
        {"onto another program's window", true, tools_w, other_program, tools_w},
        {"already there", true, tools_w, tools_w, tools_w},
        {"another program has the focus", true, other_program, tools_w, other_program},
        {"nothing has the focus", true, 0, tools_w, 0},
        {"no window manager: the focus follows the pointer", true, follows, tools_w, follows},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.focus_window = c.focus;
        host.pointer_over = c.pointer;
        host.calls.clear();
        master.pointer_crossed(c.in_tools ? id(tools) : id(bottom));
        EXPECT_EQ(host.focus_window, c.focus_after);
        EXPECT_EQ(host.count(Call::GiveFocus), c.focus_after != c.focus ? 1 : 0);
    }
}
