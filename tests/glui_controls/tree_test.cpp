// Trees of collapsible branches: a GLUI_TreePanel built with its short
// calls (ab, fb, db ...) or with `new GLUI_Tree`, its numbering and its
// format flags, and the layout of branches opened and closed, expanded and
// collapsed, clicked and deleted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "glui_testing/layout_print.h"
#include "glui_testing/panel_test.h"
#include "look.h"

namespace {

using namespace glui_testing;
using GLUI_Internal::Rect;

// Every branch under `root`, depth first, a line each: indented by its
// level, its level name, its name, its id, level and number, open or
// closed, and whether it is on the screen.
std::string outline(GLUI_Control *root)
{
    std::string out;
    root->for_each(
        [](GLUI_Control *c, void *data) {
            auto *t = dynamic_cast<GLUI_Tree *>(c);
            if (!t || dynamic_cast<GLUI_TreePanel *>(c))
                return;
            std::string &o = *static_cast<std::string *>(data);
            o += std::string(2 * (t->get_level() - 1), ' ');
            if (!t->level_name().empty())
                o += t->level_name() + " ";
            o += std::string(t->get_name()) + " id=" + std::to_string(t->get_id()) +
                 " level=" + std::to_string(t->get_level()) +
                 " child=" + std::to_string(t->get_child_number()) +
                 (t->is_open() ? " open" : " closed") + (t->is_visible() ? "" : " folded") +
                 "\n";
        },
        &out);
    return out;
}

// The program's tree, built with the short calls:
//   Lights (Key, Fill), Objects (Teapot (Lid)), Camera
GLUI_TreePanel *build_with_short_calls(GLUI *ui)
{
    auto *tp = new GLUI_TreePanel(ui, "Scene", true);
    tp->ab("Lights");
    tp->ab("Key");
    tp->fb();
    tp->ab("Fill");
    tp->fb();
    tp->fb();
    tp->ab("Objects");
    tp->ab("Teapot");
    tp->ab("Lid");
    tp->fb();
    tp->fb();
    tp->fb();
    tp->ab("Camera");
    tp->fb();
    return tp;
}

const char *const scene_outline =
    "Lights id=0 level=1 child=1 closed\n"
    "  Key id=1 level=2 child=1 closed folded\n"
    "  Fill id=2 level=2 child=2 closed folded\n"
    "Objects id=3 level=1 child=2 closed\n"
    "  Teapot id=4 level=2 child=1 closed folded\n"
    "    Lid id=5 level=3 child=1 closed folded\n"
    "Camera id=6 level=1 child=3 closed\n";

// A branch by its name, anywhere under `root`.
GLUI_Tree *branch(GLUI_Control *root, const std::string &name)
{
    std::pair<std::string, GLUI_Tree *> seek{name, nullptr};
    root->for_each(
        [](GLUI_Control *c, void *data) {
            auto &s = *static_cast<std::pair<std::string, GLUI_Tree *> *>(data);
            if (auto *t = dynamic_cast<GLUI_Tree *>(c); t && !s.second && s.first == t->get_name())
                s.second = t;
        },
        &seek);
    return seek.second;
}

class Tree : public PanelTest {
protected:
    Tree() : tp(build_with_short_calls(&ui)) { fit(kRoom); }
    GLUI_Tree *at(const std::string &name) const { return branch(tp, name); }
    void relayout()
    {
        ui.ensure_layout();
        host.calls.clear();
    }
    GLUI_TreePanel *tp;
};

TEST_F(Tree, ShortCallsAddEachBranchToTheCurrentRootAndFinishItBackToItsParent)
{
    ui.ensure_layout();
    EXPECT_EQ(outline(tp), scene_outline);
    EXPECT_EQ(tp->current_root(), tp);

    // ab goes down into the new branch, fb back up, and the panel is as
    // far up as it goes.
    GLUI_Tree *lens = tp->ab("Lens", at("Camera"));
    EXPECT_EQ(lens->get_parent(), at("Camera"));
    EXPECT_EQ(tp->current_root(), lens);
    EXPECT_EQ(lens->get_id(), 7);
    tp->fb();
    EXPECT_EQ(tp->current_root(), at("Camera"));
    EXPECT_EQ(tp->current_branch(), lens);
    tp->fb();
    tp->fb();
    EXPECT_EQ(tp->current_root(), tp);
    EXPECT_EQ(tp->current_branch(), at("Camera"));
    // fb of a given branch: its parent is the current root.
    tp->fb(at("Lid"));
    EXPECT_EQ(tp->current_root(), at("Teapot"));
    EXPECT_EQ(tp->current_branch(), at("Lid"));
}

// `new GLUI_Tree` in the panel or one of its branches makes the branch ab
// makes: the same ids, numbers and layout, controls inside them alike.
TEST_F(Tree, BothStylesBuildTheSameTree)
{
    FakeHost other_host;
    GLUI other(other_host, metrics, kPanelWindow);
    auto *by_new = new GLUI_TreePanel(&other, "Scene", true);
    auto *lights = new GLUI_Tree(by_new, "Lights");
    new GLUI_Tree(lights, "Key");
    new GLUI_Tree(lights, "Fill");
    auto *objects = new GLUI_Tree(by_new, "Objects");
    new GLUI_Tree(new GLUI_Tree(objects, "Teapot"), "Lid");
    new GLUI_Tree(by_new, "Camera");

    int on = 1, other_on = 1;
    ui.add_checkbox_to_panel(at("Key"), "On", &on);
    new GLUI_Checkbox(branch(by_new, "Key"), "On", &other_on);
    for (GLUI_TreePanel *t : {tp, by_new}) {
        t->set_format(GLUI_TREEPANEL_DISPLAY_HIERARCHY | GLUI_TREEPANEL_HIERARCHY_NUMERICDOT);
        t->update_all();
        t->expand_all();
    }
    const GLUI_Internal::Size s = ui.content_size();
    ui.set_size(s.w, s.h);
    other.set_size(s.w, s.h);
    ui.ensure_layout();
    other.ensure_layout();
    EXPECT_EQ(outline(by_new), outline(tp));
    EXPECT_EQ(controls_text(&other), controls_text(&ui));
    EXPECT_NE(controls_text(&ui).find("kind=tree name=\"Lid\" shown=1"), std::string::npos)
        << controls_text(&ui);
}

TEST_F(Tree, ClosedBranchTakesOnlyItsHeaderAndGivesTheRestBack)
{
    tp->expand_all();
    relayout();
    GLUI_Tree *objects = at("Objects"), *teapot = at("Teapot"), *camera = at("Camera");
    const Rect open = objects->get_rect(), camera_open = camera->get_rect(),
               teapot_open = teapot->get_rect();
    // Open: what it holds sits under its header, indented.
    EXPECT_EQ(teapot->get_rect().x, open.x + GLUI_Internal::look::tree_indent);
    EXPECT_GE(teapot->get_rect().y, objects->header_rect().y + objects->header_rect().h);
    EXPECT_EQ(teapot->get_rect().x + teapot->get_rect().w, open.x + open.w);

    const GLUI_Internal::Size size = ui.content_size();
    objects->close();
    relayout();
    EXPECT_EQ(objects->get_rect().h, objects->header_rect().h);
    EXPECT_FALSE(teapot->is_visible());
    EXPECT_FALSE(at("Lid")->is_visible());
    EXPECT_EQ(camera_open.y - camera->get_rect().y, open.h - objects->get_rect().h);
    // The window asks for the same size, as for a closed rollout.
    EXPECT_EQ(ui.content_size().w, size.w);
    EXPECT_EQ(ui.content_size().h, size.h);
    // A click where the teapot was reaches something else.
    EXPECT_NE(ui.hit(center_x(teapot_open), center_y(teapot_open)), teapot);

    objects->open();
    relayout();
    EXPECT_EQ(objects->get_rect(), open);
    EXPECT_EQ(camera->get_rect(), camera_open);
}

TEST_F(Tree, ExpandAllOpensEveryBranchAndCollapseAllClosesThem)
{
    tp->expand_all();
    relayout();
    EXPECT_EQ(outline(tp),
              "Lights id=0 level=1 child=1 open\n"
              "  Key id=1 level=2 child=1 open\n"
              "  Fill id=2 level=2 child=2 open\n"
              "Objects id=3 level=1 child=2 open\n"
              "  Teapot id=4 level=2 child=1 open\n"
              "    Lid id=5 level=3 child=1 open\n"
              "Camera id=6 level=1 child=3 open\n");
    tp->collapse_all();
    relayout();
    EXPECT_EQ(outline(tp), scene_outline);
    // Closing a branch closes nothing inside it: opened again, its own
    // branches are as they were.
    at("Objects")->open();
    at("Teapot")->open();
    at("Objects")->close();
    at("Objects")->open();
    relayout();
    EXPECT_TRUE(at("Lid")->is_visible());
}

TEST_F(Tree, AClickOnAHeaderOrSpaceWithTheFocusOpensAndClosesTheBranch)
{
    GLUI_Tree *lights = at("Lights");
    click_in(lights->header_rect());
    relayout();
    EXPECT_TRUE(lights->is_open());
    EXPECT_TRUE(at("Fill")->is_visible());
    EXPECT_EQ(ui.focus(), lights);
    // A click on a branch inside opens that one, not its parent's.
    click_in(at("Fill")->header_rect());
    relayout();
    EXPECT_TRUE(at("Fill")->is_open());
    EXPECT_TRUE(lights->is_open());
    ui.set_focus(lights, true);
    key(' ');
    relayout();
    EXPECT_FALSE(lights->is_open());
    EXPECT_FALSE(at("Fill")->is_visible());
    EXPECT_EQ(callbacks(), 0);  // a branch has no value
}

TEST_F(Tree, RightOpensAndLeftClosesTheBranchWithTheFocus)
{
    GLUI_Tree *objects = at("Objects");
    ui.set_focus(objects, true);
    for (const auto &[k, open] : std::vector<std::pair<int, bool>>{
             {GLUT_KEY_RIGHT, true}, {GLUT_KEY_RIGHT, true}, {GLUT_KEY_LEFT, false},
             {GLUT_KEY_LEFT, false}, {GLUT_KEY_UP, false}}) {
        special(k);
        EXPECT_EQ(objects->is_open(), open) << "key " << k;
    }
    EXPECT_FALSE(at("Lights")->is_open());
}

TEST_F(Tree, DeletedBranchLeavesTheTreeItsSiblingsAreNumberedAgainItsPointerStaysValid)
{
    tp->set_format(GLUI_TREEPANEL_DISPLAY_HIERARCHY);
    tp->update_all();
    tp->expand_all();
    int on = 0;
    GLUI_Checkbox *box = ui.add_checkbox_to_panel(at("Key"), "On", &on);
    relayout();
    ui.set_focus(box);

    GLUI_Tree *lights = at("Lights");
    const Rect lights_was = lights->get_rect();
    tp->resetToRoot(at("Key"));
    tp->db(lights);  // the current root is inside it: it goes up to the panel
    EXPECT_EQ(tp->current_root(), tp);
    EXPECT_EQ(ui.focus(), nullptr);
    relayout();
    EXPECT_EQ(outline(tp),
              "1 Objects id=3 level=1 child=1 open\n"
              "  1.1 Teapot id=4 level=2 child=1 open\n"
              "    1.1.1 Lid id=5 level=3 child=1 open\n"
              "2 Camera id=6 level=1 child=2 open\n");
    EXPECT_EQ(controls_text(&ui).find("Lights"), std::string::npos);
    EXPECT_STREQ(lights->get_name(), "Lights");
    EXPECT_FALSE(lights->is_visible());
    EXPECT_FALSE(box->is_visible());
    box->set_int_val(1);  // harmless
    EXPECT_EQ(on, 1);
    // What was below moves up into its place.
    EXPECT_EQ(at("Objects")->get_rect().y, lights_was.y);

    // Without an argument, the current root goes; the panel never does.
    tp->resetToRoot(at("Teapot"));
    tp->db();
    EXPECT_EQ(tp->current_root(), at("Objects"));
    EXPECT_EQ(at("Lid"), nullptr);
    tp->resetToRoot();
    tp->db();
    tp->db(tp);
    relayout();
    EXPECT_EQ(outline(tp),
              "1 Objects id=3 level=1 child=1 open\n"
              "2 Camera id=6 level=1 child=2 open\n");
    // A branch of another tree is not this one's to delete.
    FakeHost other_host;
    GLUI other(other_host, metrics, 3);
    auto *stranger = new GLUI_TreePanel(&other, "Other");
    GLUI_Tree *theirs = stranger->ab("Theirs");
    tp->db(theirs);
    EXPECT_EQ(branch(stranger, "Theirs"), theirs);
}

TEST_F(Tree, NextWalksTheBranchesDepthFirstAndDescendFindsTheDeepestLast)
{
    tp->resetToRoot();
    std::vector<std::string> walked;
    for (int i = 0; i < 8; ++i) {
        tp->next();
        walked.push_back(tp->current_root() == tp ? "(panel)" : tp->current_root()->get_name());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Lights", "Key", "Fill", "Objects", "Teapot",
                                                "Lid", "Camera", "(panel)"}));
    tp->descendBranch();
    EXPECT_EQ(tp->current_root(), at("Camera"));
    tp->descendBranch(at("Objects"));
    EXPECT_EQ(tp->current_root(), at("Lid"));
    tp->resetToRoot(at("Lights"));
    EXPECT_EQ(tp->current_root(), at("Lights"));
    EXPECT_EQ(tp->ab("Rim")->get_parent(), at("Lights"));
}

// The level name each format gives the branches, in tree order.
struct Naming {
    int format;
    std::vector<std::string> names;
};

class TreeNaming : public Tree, public ::testing::WithParamInterface<Naming> {};

TEST_P(TreeNaming, TheFormatSaysWhatTheHeaderShowsBeforeTheName)
{
    tp->set_format(GetParam().format);
    tp->update_all();
    std::vector<std::string> names;
    for (const char *n : {"Lights", "Key", "Fill", "Objects", "Teapot", "Lid", "Camera"})
        names.push_back(at(n)->level_name());
    EXPECT_EQ(names, GetParam().names);

    // The title moves right by the name and a gap.
    tp->expand_all();
    relayout();
    GLUI_Tree *lid = at("Lid");
    const int room = names[5].empty() ? 0
                                      : metrics.text_width(names[5]) + GLUI_Internal::look::pad;
    const Rect header = lid->header_rect();
    const int mark = metrics.line_height() / 2;
    EXPECT_EQ(lid->get_rect().x, tp->get_rect().x + GLUI_Internal::look::pad +
                                     2 * GLUI_Internal::look::tree_indent);
    EXPECT_EQ(lid->title_rect().x, header.x + 2 * GLUI_Internal::look::pad + mark + room);
}

constexpr int kShown = GLUI_TREEPANEL_DISPLAY_HIERARCHY;
INSTANTIATE_TEST_SUITE_P(
    Formats, TreeNaming,
    ::testing::Values(
        Naming{GLUI_TREEPANEL_DEFAULT, {"", "", "", "", "", "", ""}},
        Naming{GLUI_TREEPANEL_HIERARCHY_NUMERICDOT, {"", "", "", "", "", "", ""}},
        Naming{kShown, {"1", "1.1", "1.2", "2", "2.1", "2.1.1", "3"}},
        Naming{kShown | GLUI_TREEPANEL_HIERARCHY_NUMERICDOT,
               {"1", "1.1", "1.2", "2", "2.1", "2.1.1", "3"}},
        Naming{kShown | GLUI_TREEPANEL_HIERARCHY_LEVEL_ONLY, {"1", "2", "2", "1", "2", "3", "1"}},
        Naming{kShown | GLUI_TREEPANEL_HIERARCHY_LEVEL_ONLY | GLUI_TREEPANEL_HIERARCHY_NUMERICDOT,
               {"1", "1.1", "1.2", "2", "2.1", "2.1.1", "3"}}));

// Which branches have their bar after update_all with each format, the
// panel's own bar on or off.
struct Bars {
    int format;
    bool panel_bar;
    bool bar;
};

class TreeBars : public Tree, public ::testing::WithParamInterface<Bars> {};

TEST_P(TreeBars, TheBarFlagsTurnEveryBranchsBarOnOrOffAndWithoutThemThePanelsCounts)
{
    at("Key")->disable_bar();
    at("Fill")->enable_bar();
    if (GetParam().panel_bar)
        tp->enable_bar();
    else
        tp->disable_bar();
    tp->set_format(GetParam().format);
    tp->update_all();
    for (const char *n : {"Lights", "Key", "Fill", "Lid"})
        EXPECT_EQ(at(n)->bar_enabled(), GetParam().bar) << n;
    // A new branch takes the same.
    EXPECT_EQ(tp->ab("New")->bar_enabled(), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TreeBars,
    ::testing::Values(Bars{GLUI_TREEPANEL_ENABLE_BAR, false, true},
                      Bars{GLUI_TREEPANEL_DISABLE_BAR, true, false},
                      Bars{GLUI_TREEPANEL_ENABLE_BAR | GLUI_TREEPANEL_DISABLE_BAR, true, false},
                      Bars{GLUI_TREEPANEL_DEFAULT, true, true},
                      Bars{GLUI_TREEPANEL_DEFAULT, false, false}));

TEST_F(Tree, WithoutShowRootThePanelIsAFrameAlwaysShowingItsBranches)
{
    FakeHost other_host;
    GLUI other(other_host, metrics, 3);
    auto *shut = new GLUI_TreePanel(&other, "Shut", false);  // open only counts with the root
    GLUI_Tree *only = shut->ab("Only");
    other.set_size(other.content_size().w, other.content_size().h);
    other.ensure_layout();
    EXPECT_TRUE(only->is_visible());
    EXPECT_TRUE(shut->header_rect().empty());
    EXPECT_FALSE(shut->focusable());
    // Its name sits in the frame's top edge, as a panel's.
    EXPECT_EQ(only->get_rect().y, shut->get_rect().y + metrics.line_height() +
                                      GLUI_Internal::look::gap);

    shut->set_format(GLUI_TREEPANEL_SHOW_ROOT);
    other.ensure_layout();
    EXPECT_FALSE(shut->header_rect().empty());
    EXPECT_TRUE(shut->focusable());
    EXPECT_FALSE(only->is_visible());
    EXPECT_EQ(shut->get_rect().h, shut->header_rect().h);
    // The root is a branch header of its own at level 0, which a click opens.
    EXPECT_EQ(shut->get_level(), 0);
    const Rect h = shut->header_rect();
    other.dispatch(GLUI_Internal::Event::press(center_x(h), center_y(h), GLUT_LEFT_BUTTON));
    other.dispatch(GLUI_Internal::Event::release(center_x(h), center_y(h), GLUT_LEFT_BUTTON));
    other.ensure_layout();
    EXPECT_TRUE(shut->is_open());
    EXPECT_TRUE(only->is_visible());
    EXPECT_EQ(only->get_rect().x, shut->get_rect().x + GLUI_Internal::look::tree_indent);
    // collapse_all leaves the root open; the panel's flag is not a branch's.
    shut->collapse_all();
    EXPECT_TRUE(shut->is_open());
    shut->update_all();
    EXPECT_EQ(only->get_format() & GLUI_TREEPANEL_SHOW_ROOT, 0);
}

TEST_F(Tree, AlternateColorStripesEveryOtherHeaderShownTopToBottom)
{
    auto striped = [&] {
        std::string s;
        for (const char *n : {"Lights", "Key", "Fill", "Objects", "Teapot", "Lid", "Camera"})
            s += at(n)->is_visible() ? (at(n)->striped() ? 'S' : '-') : ' ';
        return s;
    };
    tp->set_format(GLUI_TREEPANEL_ALTERNATE_COLOR);
    tp->update_all();
    relayout();
    EXPECT_EQ(striped(), "-  S  -");
    at("Lights")->open();
    relayout();
    EXPECT_EQ(striped(), "-S-S  -");
    tp->set_format(GLUI_TREEPANEL_DEFAULT);
    tp->update_all();
    relayout();
    EXPECT_EQ(striped(), "----  -");
}

TEST_F(Tree, ABranchOutsideATreePanelIsNumberedByItsOwnParents)
{
    auto *outer = new GLUI_Tree(&ui, "Outer", true);
    auto *first = new GLUI_Tree(outer, "First");
    ui.add_checkbox_to_panel(outer, "Between");
    auto *second = new GLUI_Tree(outer, "Second");
    second->set_format(GLUI_TREEPANEL_DISPLAY_HIERARCHY);
    EXPECT_EQ(outer->get_id(), -1);
    EXPECT_EQ(outer->get_level(), 1);
    EXPECT_EQ(first->get_child_number(), 1);
    EXPECT_EQ(second->get_child_number(), 2);  // the check box is no branch
    EXPECT_EQ(second->get_level(), 2);
    EXPECT_EQ(second->level_name(), "1.2");
    EXPECT_EQ(kind_of(outer), std::string("tree"));
    EXPECT_EQ(kind_of(tp), std::string("treepanel"));
}

}  // namespace
