// A control's name as programs of this interface use it: a C string, for
// printf("%s", c->get_name()) and `const char *n = c->get_name()`, the
// label the control was made with, which stays put while the control's
// value or shown text changes and follows set_name.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "glui_testing/panel_test.h"

namespace {

using namespace glui_testing;

static_assert(std::is_same_v<decltype(std::declval<const GLUI_Control &>().get_name()), const char *>,
              "get_name() gives a C string");

struct Named {
    const char *kind;
    const char *label;
    // Makes the control in `ui` with `label`.
    std::function<GLUI_Control *(GLUI &ui, const char *label)> make;
    // Changes what the control holds or shows, not its label.
    std::function<void(GLUI_Control *)> change;
};

int live_int = 0;
float live_float = 0.0f;
char live_text[64] = "";

const Named kNamed[] = {
    {"button", "Apply", [](GLUI &ui, const char *l) { return ui.add_button(l); },
     [](GLUI_Control *) {}},
    {"checkbox", "Wireframe", [](GLUI &ui, const char *l) { return ui.add_checkbox(l, &live_int); },
     [](GLUI_Control *c) { c->set_int_val(1); }},
    {"panel", "Options", [](GLUI &ui, const char *l) { return ui.add_panel(l); },
     [](GLUI_Control *) {}},
    {"rollout", "More", [](GLUI &ui, const char *l) { return ui.add_rollout(l, false); },
     [](GLUI_Control *c) { static_cast<GLUI_Rollout *>(c)->open(); }},
    {"listbox", "Metal:",
     [](GLUI &ui, const char *l) {
         GLUI_Listbox *b = ui.add_listbox(l, &live_int);
         b->add_item(0, "Copper");
         b->add_item(1, "Gold");
         return b;
     },
     [](GLUI_Control *c) { c->set_int_val(1); }},
    {"spinner", "Segments:",
     [](GLUI &ui, const char *l) { return ui.add_spinner(l, GLUI_SPINNER_FLOAT, &live_float); },
     [](GLUI_Control *c) { c->set_float_val(2.5f); }},
    {"edittext", "Name:",
     [](GLUI &ui, const char *l) { return ui.add_edittext(l, GLUI_EDITTEXT_TEXT, live_text); },
     [](GLUI_Control *c) { c->set_text("Ada Lovelace"); }},
};

class NameTest : public PanelTest, public ::testing::WithParamInterface<Named> {};

TEST_P(NameTest, IsTheLabelAsACStringUntilItIsRenamed)
{
    const Named &n = GetParam();
    // From a buffer the program reuses: the control keeps its own copy.
    char label[32];
    std::snprintf(label, sizeof label, "%s", n.label);
    GLUI_Control *c = n.make(ui, label);
    std::strcpy(label, "overwritten");
    fit();

    const char *name = c->get_name();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, n.label);
    char printed[64];
    std::snprintf(printed, sizeof printed, "[%s]", c->get_name());
    EXPECT_EQ(std::string(printed), "[" + std::string(n.label) + "]");

    // Its value or shown text changing leaves the name, and the pointer
    // taken before, as they were.
    n.change(c);
    fit();
    EXPECT_STREQ(name, n.label);
    EXPECT_STREQ(c->get_name(), n.label);

    c->set_name("Renamed");
    EXPECT_STREQ(c->get_name(), "Renamed");
    c->set_name("");
    EXPECT_STREQ(c->get_name(), "");
}

INSTANTIATE_TEST_SUITE_P(Controls, NameTest, ::testing::ValuesIn(kNamed),
                         [](const ::testing::TestParamInfo<Named> &i) {
                             return std::string(i.param.kind);
                         });

// A static text's text is its name: set_text renames it.
TEST_F(PanelTest, AStaticTextsNameIsItsText)
{
    GLUI_StaticText *t = ui.add_statictext("Ready");
    fit();
    EXPECT_STREQ(t->get_name(), "Ready");
    t->set_text("Saved Ada (1)");
    EXPECT_STREQ(t->get_name(), "Saved Ada (1)");
    EXPECT_STREQ(t->get_text(), t->get_name());
}

}  // namespace
