// Layout of a panel subwindow: sizes from the font's metrics, columns,
// alignment, titled frames, and rollouts that move what is below them
// without changing the size the subwindow asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "glui_testing/print.h"
#include "glui_testing/layout_print.h"
#include "glui_testing/panel_test.h"
#include "look.h"

namespace {

using GLUI_Internal::Rect;
using GLUI_Internal::Size;
using glui_testing::FixedMetrics;
using glui_testing::PanelTest;
using glui_testing::FakeHost;

int right(const Rect &r)
{
    return r.x + r.w;
}
int bottom(const Rect &r)
{
    return r.y + r.h;
}

// --- Sizes from the metrics ------------------------------------------------

struct FontCase {
    int char_w;
    int line_h;
};

void PrintTo(const FontCase &f, std::ostream *os)
{
    *os << f.char_w << " px characters, " << f.line_h << " px lines";
}

class SizeFromMetrics : public ::testing::TestWithParam<FontCase> {};

// The content of a left subwindow like the viewer's: a titled panel with two
// check boxes, a rollout with a radio group, and a button.
Size left_content(const FontCase &f, const std::string &label)
{
    FakeHost host;
    FixedMetrics metrics(f.char_w, f.line_h);
    GLUI ui(host, metrics, 1);
    GLUI_Panel *props = ui.add_panel("Props");
    ui.add_checkbox_to_panel(props, "Draw");
    ui.add_checkbox_to_panel(props, label.c_str());
    GLUI_Rollout *roll = ui.add_rollout("Type");
    GLUI_RadioGroup *group = ui.add_radiogroup_to_panel(roll);
    ui.add_radiobutton_to_group(group, "Cube");
    ui.add_radiobutton_to_group(group, "Sphere");
    ui.add_button("Quit");
    return ui.content_size();
}

TEST_P(SizeFromMetrics, LongerLabelWidensBySameNumberOfCharacters)
{
    const FontCase f = GetParam();
    const std::string base = "A check box label of some length";
    for (int extra : {1, 5, 12}) {
        SCOPED_TRACE(extra);
        Size a = left_content(f, base);
        Size b = left_content(f, base + std::string(static_cast<size_t>(extra), 'x'));
        EXPECT_EQ(b.w - a.w, extra * f.char_w);
        EXPECT_EQ(b.h, a.h);
    }
}

TEST_P(SizeFromMetrics, StackedControlsGrowWithTheLineHeight)
{
    // Four check boxes stacked in a bottom subwindow: each is one text line
    // high, so four pixels more per line make it sixteen pixels taller.
    const FontCase f = GetParam();
    auto height = [&](int line_h) {
        FakeHost host;
        FixedMetrics metrics(f.char_w, line_h);
        GLUI ui(host, metrics, 1);
        for (const char *n : {"One", "Two", "Three", "Four"})
            ui.add_checkbox(n);
        return ui.content_size().h;
    };
    EXPECT_EQ(height(f.line_h + 4) - height(f.line_h), 4 * 4);
}

INSTANTIATE_TEST_SUITE_P(Fonts, SizeFromMetrics,
                         ::testing::Values(FontCase{5, 12}, FontCase{7, 16}, FontCase{9, 20}));

// --- Content size, columns and alignment -----------------------------------

class Layout : public PanelTest {};

TEST_F(Layout, ContentSizeIsTheControlsPlusMargins)
{
    GLUI_Checkbox *a = ui.add_checkbox("Alpha");
    GLUI_Checkbox *b = ui.add_checkbox("A much longer label");
    GLUI_Button *q = ui.add_button("Quit");
    fit();
    const int m = GLUI_Internal::look::margin;
    int widest = std::max({right(a->get_rect()), right(b->get_rect()), right(q->get_rect())});
    EXPECT_EQ(a->get_rect().x, m);
    EXPECT_EQ(a->get_rect().y, m);
    EXPECT_EQ(ui.content_size().w, widest + m);
    EXPECT_EQ(ui.content_size().h, bottom(q->get_rect()) + m);
    // Stacked top to bottom, none overlapping.
    EXPECT_GE(b->get_rect().y, bottom(a->get_rect()));
    EXPECT_GE(q->get_rect().y, bottom(b->get_rect()));
}

TEST_F(Layout, ColumnsSitSideBySideAndTheTallestSetsTheHeight)
{
    GLUI_Checkbox *a = ui.add_checkbox("Alpha");
    GLUI_Checkbox *wide = ui.add_checkbox("Alphabet soup");
    GLUI_Checkbox *c = ui.add_checkbox("Gamma");
    ui.add_column(true);
    GLUI_Button *btn = ui.add_button("Go");
    ui.add_column(false);
    GLUI_Checkbox *z = ui.add_checkbox("Zeta");
    fit();

    const int gap = GLUI_Internal::look::column_gap;
    int col1_right = std::max({right(a->get_rect()), right(wide->get_rect()), right(c->get_rect())});
    EXPECT_EQ(btn->get_rect().x, col1_right + gap);
    EXPECT_EQ(z->get_rect().x, right(btn->get_rect()) + gap);
    // Every column starts at the top.
    EXPECT_EQ(btn->get_rect().y, a->get_rect().y);
    EXPECT_EQ(z->get_rect().y, a->get_rect().y);
    // Three check boxes are taller than one button: they set the height.
    ASSERT_GT(bottom(c->get_rect()), bottom(btn->get_rect()));
    EXPECT_EQ(ui.content_size().h, bottom(c->get_rect()) + GLUI_Internal::look::margin);
    EXPECT_EQ(ui.content_size().w, right(z->get_rect()) + GLUI_Internal::look::margin);

    // The two column breaks, one with a bar and one without, between the
    // columns they separate.
    std::vector<const GLUI_Column *> cols;
    for (const auto &child : ui.get_main_panel()->children())
        if (auto *col = dynamic_cast<const GLUI_Column *>(child.get()))
            cols.push_back(col);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_TRUE(cols[0]->draws_bar());
    EXPECT_FALSE(cols[1]->draws_bar());
    EXPECT_GE(cols[0]->get_rect().x, col1_right);
    EXPECT_LE(right(cols[0]->get_rect()), btn->get_rect().x);
}

// Where the aligned pair of check boxes sits: in the first of two columns,
// in the last one (the window has room to spare on its right), or in the
// last column of a frame that a wider sibling stretches.
enum class Where { FirstColumn, LastColumn, LastColumnOfStretchedFrame };

struct AlignCase {
    int alignment;
    Where where;
    const char *name;
};

void PrintTo(const AlignCase &a, std::ostream *os)
{
    *os << a.name;
}

class Alignment : public PanelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, NarrowControlSitsInItsColumnAsAligned)
{
    // A wide check box and a narrow one aligned as the case says share a
    // column, which is as wide as the wide one whatever room is left over
    // in the window or the frame around it.
    GLUI_Panel *parent = nullptr;
    switch (GetParam().where) {
    case Where::FirstColumn:
        break;
    case Where::LastColumn:
        ui.add_button("Left");
        ui.add_column(false);
        break;
    case Where::LastColumnOfStretchedFrame:
        parent = ui.add_panel("");
        ui.add_button_to_panel(parent, "Left");
        ui.add_column_to_panel(parent, false);
        break;
    }
    GLUI_Checkbox *wide = ui.add_checkbox_to_panel(parent, "A wide label");
    GLUI_Checkbox *narrow = ui.add_checkbox_to_panel(parent, "X");
    narrow->set_alignment(GetParam().alignment);
    if (GetParam().where == Where::FirstColumn) {
        ui.add_column(false);
        ui.add_button("Right");
    }
    if (parent)
        ui.add_checkbox("A sibling far wider than the frame above it, which stretches to it");
    Size s = ui.content_size();
    ui.set_size(s.w + 100, s.h + 50);  // room to spare around the columns
    ui.ensure_layout();
    if (parent) {
        ASSERT_GT(parent->get_rect().w, right(wide->get_rect()) - parent->get_rect().x + 50);
    }

    Rect w = wide->get_rect(), n = narrow->get_rect();
    ASSERT_LT(n.w, w.w);
    switch (GetParam().alignment) {
    case GLUI_ALIGN_LEFT:
        EXPECT_EQ(n.x, w.x);
        break;
    case GLUI_ALIGN_RIGHT:
        EXPECT_EQ(right(n), right(w));
        break;
    case GLUI_ALIGN_CENTER:
        EXPECT_LE(std::abs((n.x + right(n)) - (w.x + right(w))), 1);
        break;
    }
    EXPECT_EQ(narrow->get_alignment(), GetParam().alignment);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, Alignment,
    ::testing::Values(AlignCase{GLUI_ALIGN_LEFT, Where::FirstColumn, "left"},
                      AlignCase{GLUI_ALIGN_CENTER, Where::FirstColumn, "center"},
                      AlignCase{GLUI_ALIGN_RIGHT, Where::FirstColumn, "right"},
                      AlignCase{GLUI_ALIGN_CENTER, Where::LastColumn, "center_in_last_column"},
                      AlignCase{GLUI_ALIGN_RIGHT, Where::LastColumn, "right_in_last_column"},
                      AlignCase{GLUI_ALIGN_CENTER, Where::LastColumnOfStretchedFrame,
                                "center_in_stretched_frame"},
                      AlignCase{GLUI_ALIGN_RIGHT, Where::LastColumnOfStretchedFrame,
                                "right_in_stretched_frame"}),
    [](const ::testing::TestParamInfo<AlignCase> &i) { return std::string(i.param.name); });

TEST_F(Layout, UnknownAlignmentIsIgnored)
{
    GLUI_Checkbox *c = ui.add_checkbox("X");
    c->set_alignment(GLUI_ALIGN_RIGHT);
    c->set_alignment(42);
    EXPECT_EQ(c->get_alignment(), GLUI_ALIGN_RIGHT);
}

TEST_F(Layout, BiggerWindowKeepsControlsAtTheTopLeft)
{
    GLUI_Checkbox *a = ui.add_checkbox("Alpha");
    GLUI_Button *q = ui.add_button("Quit");
    fit();
    Rect a0 = a->get_rect(), q0 = q->get_rect();
    ui.set_size(800, 600);
    ui.ensure_layout();
    EXPECT_EQ(a->get_rect(), a0);
    EXPECT_EQ(q->get_rect(), q0);
}

// --- A window wider than its content -------------------------------------

// The viewer's bottom subwindow in miniature: two untitled frames side by
// side, the first with two pads in two columns, the second with a ball and
// a centred spinner beside it.
class WideWindow : public PanelTest, public ::testing::WithParamInterface<int> {
protected:
    WideWindow()
    {
        GLUI_Panel *pads = ui.add_panel("");
        ui.add_translation_to_panel(pads, "Translation XY", GLUI_TRANSLATION_XY);
        ui.add_column_to_panel(pads, false);
        ui.add_translation_to_panel(pads, "Translation Z", GLUI_TRANSLATION_Z);
        ui.add_column(false);
        frame = ui.add_panel("");
        ball = ui.add_rotation_to_panel(frame, "Rotation");
        ui.add_column_to_panel(frame, false);
        spinner = ui.add_spinner_to_panel(frame, "Scale");
        spinner->set_alignment(GLUI_ALIGN_CENTER);
        fit();
    }

    static void collect(GLUI_Control *c, void *data)
    {
        static_cast<std::vector<GLUI_Control *> *>(data)->push_back(c);
    }
    std::vector<Rect> rects()
    {
        std::vector<GLUI_Control *> all;
        ui.get_main_panel()->for_each(collect, &all);
        std::vector<Rect> out;
        for (GLUI_Control *c : all)
            if (c != ui.get_main_panel())
                out.push_back(c->get_rect());
        return out;
    }

    GLUI_Panel *frame;
    GLUI_Rotation *ball;
    GLUI_Spinner *spinner;
};

TEST_P(WideWindow, ExtraWidthStaysOutsideTheFrames)
{
    // Widening the window moves and stretches nothing: the frames end where
    // their content does and the spinner stays beside the ball.
    const std::vector<Rect> natural = rects();
    const Size content = ui.content_size();
    ui.set_size(content.w + GetParam(), content.h);
    ui.ensure_layout();
    EXPECT_EQ(rects(), natural);
    EXPECT_EQ(right(frame->get_rect()), content.w - GLUI_Internal::look::margin);
    EXPECT_EQ(spinner->get_rect().x - right(ball->get_rect()), GLUI_Internal::look::column_gap);
    EXPECT_EQ(right(frame->get_rect()), right(spinner->get_rect()) + GLUI_Internal::look::pad);
}

// From one pixel more than the content to a window maximised on a wide
// screen.
INSTANTIATE_TEST_SUITE_P(Widths, WideWindow, ::testing::Values(1, 57, 300, 900));

TEST_F(Layout, FramesInOneColumnTakeTheWidestMembersWidthNotTheWindows)
{
    // The viewer's left subwindow in miniature, in a window much wider than
    // its content: both frames are as wide as the wider of them, the
    // separator spans its frame's inside, and the button keeps its own
    // width.
    GLUI_Panel *props = ui.add_panel("Props");
    ui.add_checkbox_to_panel(props, "Draw");
    ui.add_separator_to_panel(props);
    GLUI_Checkbox *after = ui.add_checkbox_to_panel(props, "Wire");
    GLUI_Rollout *roll = ui.add_rollout("Type");
    GLUI_RadioGroup *group = ui.add_radiogroup_to_panel(roll);
    ui.add_radiobutton_to_group(group, "Dodecahedron and more");
    GLUI_Button *quit = ui.add_button("Quit");
    const int widest = std::max(props->measure(metrics, true).w, roll->measure(metrics, true).w);
    const Size content = ui.content_size();
    ui.set_size(content.w + 400, content.h + 100);
    ui.ensure_layout();

    EXPECT_EQ(props->get_rect().w, widest);
    EXPECT_EQ(roll->get_rect().w, widest);
    EXPECT_EQ(props->get_rect().x, roll->get_rect().x);
    EXPECT_EQ(quit->get_rect().w, quit->measure(metrics, true).w);
    // The separator is the control between the two check boxes.
    const GLUI_Control *separator = props->children()[1].get();
    ASSERT_NE(dynamic_cast<const GLUI_Separator *>(separator), nullptr);
    EXPECT_EQ(separator->get_rect().x, after->get_rect().x);
    EXPECT_EQ(right(separator->get_rect()), right(props->get_rect()) - GLUI_Internal::look::pad);
}

// --- Frames ----------------------------------------------------------------

TEST_F(Layout, TitledFrameLeavesRoomForItsTitleUntitledOneDoesNot)
{
    GLUI_Panel *titled = ui.add_panel("Title");
    GLUI_Checkbox *in_titled = ui.add_checkbox_to_panel(titled, "Alpha");
    GLUI_Panel *plain = ui.add_panel("");
    GLUI_Checkbox *in_plain = ui.add_checkbox_to_panel(plain, "Alpha");
    GLUI_Panel *none = ui.add_panel("No frame", GLUI_PANEL_NONE);
    GLUI_Checkbox *in_none = ui.add_checkbox_to_panel(none, "Alpha");
    fit();

    int titled_top = in_titled->get_rect().y - titled->get_rect().y;
    int plain_top = in_plain->get_rect().y - plain->get_rect().y;
    EXPECT_GE(titled_top, metrics.line_height());  // the title line is above the first control
    EXPECT_LT(plain_top, titled_top);               // no title, no gap for one
    EXPECT_GT(plain_top, 0);                        // but the frame itself
    EXPECT_EQ(in_none->get_rect().y, none->get_rect().y);
    EXPECT_EQ(in_none->get_rect().x, none->get_rect().x);
    EXPECT_EQ(titled->get_type(), GLUI_PANEL_EMBOSSED);
    EXPECT_EQ(none->get_type(), GLUI_PANEL_NONE);
}

TEST_F(Layout, FrameIsWideEnoughForItsTitle)
{
    // A title longer than anything in the frame must still fit in the top
    // edge, with the frame's corners on both sides of it.
    const char *title = "A title much wider than the content";
    GLUI_Panel *p = ui.add_panel(title);
    ui.add_checkbox_to_panel(p, "X");
    fit();
    EXPECT_GE(p->get_rect().w, metrics.text_width(title) + 2 * GLUI_Internal::look::pad);
    EXPECT_GE(ui.content_size().w, p->get_rect().w + 2 * GLUI_Internal::look::margin);
}

TEST_F(Layout, RolloutHeaderIsWideEnoughForItsTitle)
{
    const char *title = "A rollout title wider than the content";
    GLUI_Rollout *r = ui.add_rollout(title);
    ui.add_checkbox_to_panel(r, "X");
    fit();
    EXPECT_GE(r->header_rect().w, metrics.text_width(title) + metrics.line_height());
}

// --- Rollouts --------------------------------------------------------------

// The viewer's left subwindow in miniature: a panel, a rollout holding a
// radio group, and a button below the rollout.
class RolloutLayout : public PanelTest {
protected:
    RolloutLayout()
    {
        GLUI_Panel *props = ui.add_panel("Properties");
        alpha = ui.add_checkbox_to_panel(props, "Alpha", &a_var);
        roll = ui.add_rollout("Choices", true);
        group = ui.add_radiogroup_to_panel(roll, &radio_var);
        for (const char *n : {"One", "Two", "Three"})
            buttons.push_back(ui.add_radiobutton_to_group(group, n));
        quit = ui.add_button("Quit");
        fit();
    }

    std::vector<GLUI_Control *> focus_order()
    {
        std::vector<GLUI_Control *> order;
        ui.set_focus(nullptr);
        for (int i = 0; i < 10; ++i) {
            ui.move_focus(false);
            if (!order.empty() && ui.focus() == order.front())
                break;
            order.push_back(ui.focus());
        }
        return order;
    }

    int a_var = 0;
    int radio_var = 0;
    GLUI_Checkbox *alpha;
    GLUI_Rollout *roll;
    GLUI_RadioGroup *group;
    std::vector<GLUI_RadioButton *> buttons;
    GLUI_Button *quit;
};

TEST_F(RolloutLayout, ClosingMovesWhatIsBelowUpAndKeepsTheContentSize)
{
    Size open_size = ui.content_size();
    Rect roll_open = roll->get_rect(), quit_open = quit->get_rect(), alpha_open = alpha->get_rect();
    std::vector<Rect> open_buttons;
    for (auto *b : buttons)
        open_buttons.push_back(b->get_rect());

    roll->close();
    ui.ensure_layout();
    EXPECT_FALSE(roll->is_open());
    Rect roll_closed = roll->get_rect();
    EXPECT_EQ(roll_closed.h, roll->header_rect().h);
    EXPECT_LT(roll_closed.h, roll_open.h);
    EXPECT_EQ(roll_closed.y, roll_open.y);
    // What is below moves up by exactly what the rollout gave up; what is
    // above stays.
    EXPECT_EQ(quit_open.y - quit->get_rect().y, roll_open.h - roll_closed.h);
    EXPECT_EQ(quit->get_rect().x, quit_open.x);
    EXPECT_EQ(alpha->get_rect(), alpha_open);
    // The size the subwindow asks for does not change, and the window keeps
    // its size.
    EXPECT_EQ(ui.content_size().w, open_size.w);
    EXPECT_EQ(ui.content_size().h, open_size.h);
    EXPECT_EQ(ui.size().w, open_size.w);
    EXPECT_EQ(ui.size().h, open_size.h);

    // The radio buttons are hidden: a click where one was does not reach it.
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FALSE(buttons[i]->is_visible());
        GLUI_Control *h = ui.hit(glui_testing::center_x(open_buttons[i]),
                                 glui_testing::center_y(open_buttons[i]));
        EXPECT_NE(h, buttons[i]);
        EXPECT_NE(h, group);
    }
    click_at(glui_testing::center_x(open_buttons[1]), glui_testing::center_y(open_buttons[1]));
    EXPECT_EQ(radio_var, 0);
    EXPECT_EQ(group->get_int_val(), 0);

    // Opening again restores the first layout exactly.
    roll->open();
    ui.ensure_layout();
    EXPECT_EQ(roll->get_rect(), roll_open);
    EXPECT_EQ(quit->get_rect(), quit_open);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->get_rect(), open_buttons[i]);
}

TEST_F(RolloutLayout, ClickOnHeaderTogglesAndReportsALayoutChange)
{
    Rect quit_open = quit->get_rect();
    Rect h = roll->header_rect();
    click_at(glui_testing::center_x(h), glui_testing::center_y(h));
    EXPECT_FALSE(roll->is_open());
    EXPECT_EQ(host.count(glui_testing::Call::LayoutChanged), 1);
    ui.ensure_layout();
    EXPECT_LT(quit->get_rect().y, quit_open.y);
    EXPECT_EQ(callbacks(), 0);  // a rollout has no value

    click_at(glui_testing::center_x(h), glui_testing::center_y(h));
    EXPECT_TRUE(roll->is_open());
    ui.ensure_layout();
    EXPECT_EQ(quit->get_rect(), quit_open);
}

TEST_F(RolloutLayout, HiddenControlsLeaveTheFocusOrder)
{
    std::vector<GLUI_Control *> open_order = {alpha, roll, group, quit};
    EXPECT_EQ(focus_order(), open_order);
    roll->close();
    std::vector<GLUI_Control *> closed_order = {alpha, roll, quit};
    EXPECT_EQ(focus_order(), closed_order);
}

// A control folded away in a closed rollout keeps none of its parts: each
// part that drawing and hit-testing read is empty, whatever the kind of
// control, and comes back where it was when the rollout opens.
TEST_F(Layout, FoldedControlsKeepNoParts)
{
    GLUI_Rollout *outer = ui.add_rollout("Everything", true);
    GLUI_Rollout *inner = ui.add_rollout_to_panel(outer, "Inner", true);
    GLUI_Checkbox *check = ui.add_checkbox_to_panel(outer, "Check");
    GLUI_RadioGroup *group = ui.add_radiogroup_to_panel(outer);
    GLUI_RadioButton *radio = ui.add_radiobutton_to_group(group, "Radio");
    GLUI_Listbox *list = ui.add_listbox_to_panel(outer, "List");
    list->add_item(0, "Item");
    GLUI_Translation *pad = ui.add_translation_to_panel(outer, "Pad", GLUI_TRANSLATION_XY);
    GLUI_Rotation *ball = ui.add_rotation_to_panel(outer, "Ball");
    GLUI_Spinner *spinner = ui.add_spinner_to_panel(outer, "Spinner");
    GLUI_EditText *text = ui.add_edittext_to_panel(outer, "Text");
    fit();

    const std::vector<std::pair<const char *, std::function<Rect()>>> parts = {
        {"inner rollout's header", [&] { return inner->header_rect(); }},
        {"check box's focus", [&] { return check->focus_rect(); }},
        {"radio button's focus", [&] { return radio->focus_rect(); }},
        {"listbox's box", [&] { return list->box_rect(); }},
        {"translation's pad", [&] { return pad->pad_rect(); }},
        {"rotation's ball", [&] { return ball->ball_rect(); }},
        {"spinner's field", [&] { return spinner->field_rect(); }},
        {"spinner's up arrow", [&] { return spinner->up_rect(); }},
        {"edit text's field", [&] { return text->field_rect(); }},
    };
    std::vector<Rect> open;
    for (const auto &[name, part] : parts) {
        open.push_back(part());
        EXPECT_FALSE(open.back().empty()) << name << ", open";
    }

    outer->close();
    ui.ensure_layout();
    for (const auto &[name, part] : parts)
        EXPECT_TRUE(part().empty()) << name << ", folded: " << part().x << "," << part().y << " "
                                    << part().w << "x" << part().h;

    outer->open();
    ui.ensure_layout();
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i].second(), open[i]) << parts[i].first << ", open again";
}

// The layout printout names every kind of control by its own name, which
// the X tests find controls by.
TEST_F(Layout, PrintoutNamesEveryKindOfControl)
{
    GLUI_Panel *panel = ui.add_panel("Panel");
    GLUI_RadioGroup *group = ui.add_radiogroup();
    ui.add_separator();
    ui.add_column();
    const std::vector<std::pair<GLUI_Control *, std::string>> kinds = {
        {panel, "panel"},
        {ui.add_rollout("Rollout"), "rollout"},
        {group, "radiogroup"},
        {ui.add_radiobutton_to_group(group, "Radio"), "radiobutton"},
        {ui.add_checkbox("Check"), "checkbox"},
        {ui.add_button("Button"), "button"},
        {ui.add_listbox("List"), "listbox"},
        {ui.add_spinner("Spinner"), "spinner"},
        {ui.add_translation("Pad", GLUI_TRANSLATION_Z), "translation"},
        {ui.add_rotation("Ball"), "rotation"},
        {ui.add_statictext("Static"), "statictext"},
        {ui.add_edittext("Text"), "edittext"},
        {ui.get_main_panel()->children()[2].get(), "separator"},
        {ui.get_main_panel()->children()[3].get(), "column"},
    };
    for (const auto &[control, kind] : kinds)
        EXPECT_EQ(glui_testing::kind_of(control), kind) << control->get_name();
}

TEST_F(RolloutLayout, RolloutCreatedClosedAsksForTheSameSize)
{
    FakeHost other_host;
    GLUI other(other_host, metrics, 3);
    GLUI_Panel *props = other.add_panel("Properties");
    other.add_checkbox_to_panel(props, "Alpha");
    GLUI_Rollout *r = other.add_rollout("Choices", false);
    GLUI_RadioGroup *g = other.add_radiogroup_to_panel(r);
    for (const char *n : {"One", "Two", "Three"})
        other.add_radiobutton_to_group(g, n);
    other.add_button("Quit");
    EXPECT_FALSE(r->is_open());
    EXPECT_EQ(other.content_size().w, ui.content_size().w);
    EXPECT_EQ(other.content_size().h, ui.content_size().h);
}

TEST_F(Layout, ClosingARolloutDoesNotMoveTheColumnBesideIt)
{
    // The rollout is the widest thing in column one. Closed, its content is
    // still counted, so column two stays where it was.
    GLUI_Rollout *roll = ui.add_rollout("R", true);
    ui.add_checkbox_to_panel(roll, "A rather wide check box label");
    ui.add_column(true);
    GLUI_Button *b = ui.add_button("Beside");
    fit();
    Rect before = b->get_rect();
    Size size_before = ui.content_size();
    roll->close();
    ui.ensure_layout();
    EXPECT_EQ(b->get_rect(), before);
    EXPECT_EQ(ui.content_size().w, size_before.w);
    EXPECT_EQ(ui.content_size().h, size_before.h);
}

TEST_F(Layout, AddingAControlAfterLayoutAsksTheHostToLayOutAgain)
{
    ui.add_checkbox("Alpha");
    fit();
    Size before = ui.content_size();
    GLUI_Checkbox *late = ui.add_checkbox("A later and longer check box");
    EXPECT_EQ(host.count(glui_testing::Call::LayoutChanged), 1);
    EXPECT_GT(ui.content_size().w, before.w);
    EXPECT_GT(ui.content_size().h, before.h);
    ui.ensure_layout();
    EXPECT_TRUE(late->is_visible());
}

}  // namespace
