// The listbox: its box, the pop-up list it opens through the host, choosing
// an item by pointer or keyboard, and closing the list with no change.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"
#include "look.h"
#include "scroll_bar.h"

namespace {

using namespace glui_testing;

using GLUI_Internal::Event;
using GLUI_Internal::Rect;

constexpr int kListId = 7;

const char *const kColours[] = {"Black",      "Blue",    "Cyan",   "Dark Grey", "Grey",
                                "Green",      "Light Grey", "Magenta", "Orange", "Pink",
                                "Red",        "White",   "Yellow"};
constexpr int kItems = 13;

// What a callback saw: the live variable and the current window.
struct Seen {
    int value;
    int window;
    bool operator==(const Seen &o) const { return value == o.value && window == o.window; }
};
void PrintTo(const Seen &s, std::ostream *os)
{
    *os << "{value " << s.value << ", window " << s.window << "}";
}

// A subwindow with the colour listbox (ids 1 to 13, White shown) and a
// check box below it.
class ListboxTest : public PanelTest {
public:
    ListboxTest()
    {
        box = ui.add_listbox("Color", &color, kListId, Callbacks::record);
        for (int i = 0; i < kItems; ++i)
            EXPECT_TRUE(box->add_item(i + 1, kColours[i]));
        box->set_int_val(12);
        other = ui.add_checkbox("Other", &other_value);
        fit(kRoom);
        Callbacks::probe = [this](int) { seen.push_back(Seen{color, host.current}); };
    }

    // Pop-up pixels of the middle of a row of the list.
    int row_y(int row) const { return 1 + row * (metrics.line_height() + 2) + metrics.line_height() / 2; }
    GLUI_Internal::PopupClient *open_list()
    {
        click_in(box->box_rect());
        EXPECT_TRUE(box->is_open());
        return host.popup;
    }
    GLUI_Internal::PopupClient *box_list() const { return host.popup; }
    // An event in the pop-up's pixels, to whatever the host sends it to: the
    // list holding the pointer (open or not), else the open pop-up.
    void popup_send(const Event &e)
    {
        GLUI_Internal::PopupClient *to = host.holder ? host.holder : host.popup;
        ASSERT_NE(to, nullptr) << "no pop-up is open";
        to->popup_event(e);
    }
    void click_row(int row)
    {
        int x = box->box_rect().w / 2;
        popup_send(Event::press(x, row_y(row)));
        popup_send(Event::release(x, row_y(row)));
    }
    // The item a click on `row` of a freshly opened list chooses; the
    // current item (no change) counts as itself. Puts the value back.
    int item_at_row(int row)
    {
        int before = box->get_int_val();
        open_list();
        click_row(row);
        int chosen = box->get_int_val();
        if (box->is_open())
            box->handle(Event::key_press(GLUI_Internal::KEY_ESCAPE));
        box->set_int_val(before);
        return chosen;
    }
    void expect_unchanged(int id)
    {
        EXPECT_EQ(box->get_int_val(), id);
        EXPECT_EQ(color, id);
        EXPECT_STREQ(box->current_text(), kColours[id - 1]);
        EXPECT_EQ(callbacks(), 0);
    }

    int color = 0;
    int other_value = 0;
    GLUI_Listbox *box = nullptr;
    GLUI_Checkbox *other = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ListboxTest, ShowsTheItemSetByTheProgramWithoutACallback)
{
    expect_unchanged(12);
    EXPECT_STREQ(box->current_text(), "White");
    EXPECT_EQ(box->item_count(), kItems);
    EXPECT_TRUE(host.opened.empty());

    box->set_int_val(3);
    EXPECT_EQ(color, 3);
    EXPECT_STREQ(box->current_text(), "Cyan");
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(ListboxTest, IdThatWasNeverAddedChangesNothing)
{
    for (int id : {0, 14, -1, -12, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        box->set_int_val(id);
        expect_unchanged(12);
        // The list still marks White as current: Enter on the freshly
        // opened list chooses the highlighted item, which is White.
        open_list();
        popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
        EXPECT_FALSE(box->is_open());
        expect_unchanged(12);
    }
}

TEST_F(ListboxTest, TakenIdIsNotAddedTwice)
{
    EXPECT_FALSE(box->add_item(5, "Another grey"));
    EXPECT_EQ(box->item_count(), kItems);
    box->set_int_val(5);
    EXPECT_STREQ(box->current_text(), "Grey");
}

TEST_F(ListboxTest, ClickOnTheBoxOpensTheWholeListInAPopup)
{
    click_in(box->box_rect());
    ASSERT_EQ(host.opened.size(), 1u);
    const FakeHost::PopupRequest &r = host.opened[0];
    EXPECT_EQ(r.window, kPanelWindow);
    EXPECT_EQ(r.anchor, box->box_rect());
    EXPECT_EQ(r.client, host.popup);
    EXPECT_GE(r.wanted.h, kItems * metrics.line_height()) << "room for every item";
    EXPECT_GE(r.wanted.w, box->box_rect().w);
    EXPECT_TRUE(box->is_open());
    EXPECT_EQ(ui.focus(), box);
    expect_unchanged(12);
}

TEST_F(ListboxTest, ClickOnAnItemChoosesItAndClosesTheList)
{
    struct Case {
        int row;
        int id;
        bool change;
    };
    const Case cases[] = {
        {0, 1, true}, {8, 9, true}, {12, 13, true}, {3, 4, true},
        {11, 12, false},  // the current item: closes, no callback
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        box->set_int_val(12);
        host.calls.clear();
        seen.clear();
        GLUI_Internal::PopupClient *list = open_list();
        click_row(c.row);
        EXPECT_FALSE(box->is_open());
        EXPECT_EQ(host.popup, nullptr);
        ASSERT_FALSE(host.closed.empty());
        EXPECT_EQ(host.closed.back(), list);
        EXPECT_EQ(box->get_int_val(), c.id);
        EXPECT_EQ(color, c.id);
        EXPECT_STREQ(box->current_text(), kColours[c.id - 1]);
        if (c.change) {
            EXPECT_EQ(host.callback_ids(), std::vector<int>{kListId});
            // Stored before the call, made with the graphics window current.
            EXPECT_EQ(seen, (std::vector<Seen>{{c.id, kMainWindow}}));
        } else {
            EXPECT_EQ(callbacks(), 0);
        }
    }
}

TEST_F(ListboxTest, ListClosedWithoutChoosingChangesNothing)
{
    struct Way {
        const char *name;
        std::function<void(ListboxTest &)> close;
    };
    const Way ways[] = {
        {"Escape in the list",
         [](ListboxTest &t) { t.popup_send(Event::key_press(GLUI_Internal::KEY_ESCAPE)); }},
        {"Escape to the subwindow", [](ListboxTest &t) { t.key(GLUI_Internal::KEY_ESCAPE); }},
        {"click on the box again", [](ListboxTest &t) { t.click_in(t.box->box_rect()); }},
        {"click on another control", [](ListboxTest &t) { t.click_in(t.other->get_rect()); }},
        {"click on an empty spot", [](ListboxTest &t) { t.click_empty_spot(); }},
        {"click outside the library's windows",
         [](ListboxTest &t) { t.host.click_outside_popup(); }},
        {"right click outside",
         [](ListboxTest &t) {
             t.send(Event::press(-50, 3, GLUT_RIGHT_BUTTON));
             t.send(Event::release(-50, 3, GLUT_RIGHT_BUTTON));
         }},
        {"wheel outside",
         [](ListboxTest &t) {
             t.send(Event::press(-50, 3, 4));
             t.send(Event::release(-50, 3, 4));
         }},
        {"Tab to the next control", [](ListboxTest &t) { t.key(GLUI_Internal::KEY_TAB); }},
        {"the window hidden or the focus lost", [](ListboxTest &t) { t.host.take_popup_away(); }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        ui.set_focus(nullptr);
        open_list();
        EXPECT_EQ(host.holder, box_list()) << "the open list does not hold the pointer";
        // Move the highlight away from the current item first, by pointer
        // and by keys, so that closing cannot pass for choosing it.
        popup_send(Event::motion(5, row_y(2)));
        popup_send(Event::special(GLUT_KEY_DOWN));
        w.close(*this);
        EXPECT_FALSE(box->is_open());
        EXPECT_EQ(host.popup, nullptr);
        EXPECT_EQ(host.holder, nullptr) << "the pointer is still held";
        expect_unchanged(12);
        EXPECT_EQ(other_value, 0) << "the click that closed the list reached another control";
    }
}

// A press anywhere outside the open list closes it at once, unchanged; the
// list keeps the pointer until that press's release, so that the release
// reaches no window either, and then lets it go.
TEST_F(ListboxTest, PressOutsideClosesTheListAndItsReleaseLandsNowhere)
{
    open_list();
    GLUI_Internal::PopupClient *list = host.popup;
    const GLUI_Internal::Rect o = other->get_rect();
    send(Event::press(center_x(o), center_y(o)));
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(host.popup, nullptr);
    EXPECT_EQ(host.holder, list) << "let go before the release";
    EXPECT_EQ(ui.capture(), nullptr);
    // Other buttons meanwhile change nothing and keep the hold.
    send(Event::press(center_x(o), center_y(o), GLUT_RIGHT_BUTTON));
    send(Event::release(center_x(o), center_y(o), GLUT_RIGHT_BUTTON));
    EXPECT_EQ(host.holder, list);
    send(Event::release(center_x(o), center_y(o)));
    EXPECT_EQ(host.holder, nullptr);
    EXPECT_EQ(other_value, 0);
    expect_unchanged(12);
    // The next click is the control's own.
    click_in(o);
    EXPECT_EQ(other_value, 1);
    EXPECT_FALSE(box->is_open());
}

TEST_F(ListboxTest, ChoosingLetsThePointerGo)
{
    struct Way {
        const char *name;
        std::function<void(ListboxTest &)> choose;
        int id;
    };
    const Way ways[] = {
        {"click on an item", [](ListboxTest &t) { t.click_row(2); }, 3},
        {"click through the panel, as the host sends it",
         [](ListboxTest &t) {
             const GLUI_Internal::Rect at = t.host.popup_at;
             t.send(Event::motion(at.x + at.w / 2, at.y + t.row_y(4)));
             t.click_at(at.x + at.w / 2, at.y + t.row_y(4));
         },
         5},
        {"Down and Enter in the list",
         [](ListboxTest &t) {
             t.popup_send(Event::special(GLUT_KEY_DOWN));
             t.popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
         },
         6},
        {"Up and Enter to the subwindow",
         [](ListboxTest &t) {
             t.special(GLUT_KEY_UP);
             t.key(GLUI_Internal::KEY_ENTER);
         },
         5},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        open_list();
        EXPECT_NE(host.holder, nullptr);
        w.choose(*this);
        EXPECT_FALSE(box->is_open());
        EXPECT_EQ(host.holder, nullptr) << "the pointer is still held";
        EXPECT_EQ(color, w.id);
    }
}

// While the pointer is held the list hears of it everywhere: only a point
// over an item highlights or chooses it, not one beside the list at an
// item's height.
TEST_F(ListboxTest, PointerBesideTheListNeitherHighlightsNorChooses)
{
    open_list();
    const int w = host.popup_at.w;
    for (int x : {-3, w, w + 40}) {
        SCOPED_TRACE(x);
        popup_send(Event::motion(x, row_y(2)));
        popup_send(Event::press(5, row_y(5)));  // pressed on an item, released beside it
        popup_send(Event::release(x, row_y(5)));
        EXPECT_TRUE(box->is_open());
    }
    popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
    expect_unchanged(12);
}

TEST_F(ListboxTest, UpAndDownWithFocusStepThroughTheItems)
{
    struct Case {
        int start;
        std::vector<int> keys;
        int end;
        int calls;
    };
    const Case cases[] = {
        {12, {GLUT_KEY_DOWN}, 13, 1},
        {12, {GLUT_KEY_DOWN, GLUT_KEY_DOWN}, 13, 1},  // the last item stays
        {1, {GLUT_KEY_UP}, 1, 0},                     // the first too
        {12, {GLUT_KEY_UP, GLUT_KEY_UP, GLUT_KEY_UP}, 9, 3},
        {5, {GLUT_KEY_DOWN, GLUT_KEY_UP}, 5, 2},
        {5, {GLUT_KEY_LEFT, GLUT_KEY_RIGHT}, 5, 0},   // not steps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        ui.set_focus(nullptr);
        box->set_int_val(c.start);
        host.calls.clear();
        key(GLUI_Internal::KEY_TAB);
        ASSERT_EQ(ui.focus(), box);
        EXPECT_FALSE(box->is_open()) << "focus alone opens nothing";
        for (int k : c.keys)
            special(k);
        EXPECT_EQ(box->get_int_val(), c.end);
        EXPECT_EQ(color, c.end);
        EXPECT_STREQ(box->current_text(), kColours[c.end - 1]);
        EXPECT_EQ(callbacks(), c.calls);
        EXPECT_FALSE(box->is_open());
    }
}

TEST_F(ListboxTest, UpAndDownWithoutFocusDoNothing)
{
    ui.set_focus(other);
    special(GLUT_KEY_DOWN);
    special(GLUT_KEY_UP);
    expect_unchanged(12);
}

TEST_F(ListboxTest, KeysInTheOpenListMoveTheHighlightAndEnterChooses)
{
    open_list();
    for (int i = 0; i < 3; ++i)
        popup_send(Event::special(GLUT_KEY_UP));
    EXPECT_TRUE(box->is_open());
    expect_unchanged(12);  // moving the highlight changes nothing yet
    popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(color, 9);
    EXPECT_EQ(host.callback_ids(), std::vector<int>{kListId});
}

// Home, End, Page Up and Page Down in an open list cut to five rows: the
// highlight moves (a page is four rows), stays in view, and Enter chooses
// it; the view scrolls as little as keeps it there.
TEST_F(ListboxTest, HomeEndAndPageKeysMoveTheHighlightInView)
{
    const int rows = 5;
    host.max_popup_height = rows * (metrics.line_height() + 2) + 2;
    struct Case {
        const char *name;
        int start;
        std::vector<int> keys;
        int chosen;  // by Enter after the keys
        int top;     // the item in the first row then
    };
    const Case cases[] = {
        {"End", 1, {GLUT_KEY_END}, 13, 9},
        {"Home", 13, {GLUT_KEY_HOME}, 1, 1},
        {"End then Home", 5, {GLUT_KEY_END, GLUT_KEY_HOME}, 1, 1},
        {"Page Down: the row last in view comes first", 1, {GLUT_KEY_PAGE_DOWN}, 5, 1},
        {"Page Down twice", 1, {GLUT_KEY_PAGE_DOWN, GLUT_KEY_PAGE_DOWN}, 9, 5},
        {"Page Down stops at the last", 11, {GLUT_KEY_PAGE_DOWN}, 13, 9},
        {"Page Up", 13, {GLUT_KEY_PAGE_UP}, 9, 9},
        {"Page Up twice", 13, {GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_UP}, 5, 5},
        {"Page Up stops at the first", 3, {GLUT_KEY_PAGE_UP}, 1, 1},
        {"Page Down then Up: back", 1, {GLUT_KEY_PAGE_DOWN, GLUT_KEY_PAGE_UP}, 1, 1},
        {"Down then Page Down", 1, {GLUT_KEY_DOWN, GLUT_KEY_PAGE_DOWN}, 6, 2},
    };
    for (const Case &c : cases) {
        for (bool top_row : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (top_row ? ": the top row" : ""));
            box->set_int_val(c.start);
            open_list();
            host.calls.clear();
            for (int k : c.keys)
                special(k);  // through the panel, to the listbox with the focus
            EXPECT_TRUE(box->is_open());
            EXPECT_EQ(callbacks(), 0) << "moving the highlight chooses nothing";
            // The pointer over the first row lights what is there.
            if (top_row)
                popup_send(Event::motion(5, row_y(0)));
            popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
            EXPECT_FALSE(box->is_open());
            EXPECT_EQ(color, top_row ? c.top : c.chosen);
        }
    }
    // The whole list in view: a page is twelve rows, the whole way.
    host.max_popup_height = 10000;
    box->set_int_val(2);
    open_list();
    popup_send(Event::special(GLUT_KEY_PAGE_DOWN));
    popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
    EXPECT_EQ(color, 13);
}

// Characters typed in the open list light the item whose text starts with
// them: one character the next such after the one lit, several typed
// within a second of each other the whole prefix; Enter chooses, Escape
// closes with no change. Times are the host's clock.
TEST_F(ListboxTest, TypingInTheOpenListFindsAnItemByItsStart)
{
    struct Key {
        int key;
        double after;  // seconds after the key before
    };
    struct Case {
        const char *name;
        int start;
        std::vector<Key> keys;
        int chosen;  // by Enter; the start: nothing found
    };
    const Case cases[] = {
        {"y", 12, {{'y', 0}}, 13},
        {"Y", 12, {{'Y', 0}}, 13},
        {"b: wraps round to Black", 12, {{'b', 0}}, 1},
        {"b, l, u quickly: Blue", 12, {{'b', 0}, {'l', 0.3}, {'u', 0.3}}, 2},
        {"b, l, u slowly: Blue is no l", 12, {{'b', 0}, {'l', 1.5}, {'u', 1.5}}, 7},
        {"g, r, e, e quickly: Green", 12, {{'g', 0}, {'r', 0.2}, {'e', 0.2}, {'e', 0.2}}, 6},
        {"g, g, g quickly: through the g's", 1, {{'g', 0}, {'g', 0.2}, {'g', 0.2}}, 5},
        {"dark space g: Dark Grey",
         1,
         {{'d', 0}, {'a', 0.1}, {'r', 0.1}, {'k', 0.1}, {' ', 0.1}, {'g', 0.1}},
         4},
        {"l then a Space: still Light Grey", 12, {{'l', 0}, {' ', 0.5}}, 7},
        {"z: nothing", 12, {{'z', 0}}, 12},
        {"Ctrl+y (a control code): nothing", 12, {{25, 0}}, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box->set_int_val(c.start);
        open_list();
        host.calls.clear();
        for (const Key &k : c.keys) {
            host.clock += k.after;
            key(k.key);
        }
        EXPECT_TRUE(box->is_open()) << "typing chooses nothing";
        EXPECT_EQ(callbacks(), 0);
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_FALSE(box->is_open());
        EXPECT_EQ(color, c.chosen);
        EXPECT_EQ(callbacks(), c.chosen == c.start ? 0 : 1);
        host.clock += 5.0;
    }

    // Typed over the list itself (the keys reach it through the pop-up)
    // the same; Escape then closes it unchanged.
    box->set_int_val(12);
    open_list();
    host.calls.clear();
    popup_send(Event::key_press('c'));
    popup_send(Event::key_press(GLUI_Internal::KEY_ESCAPE));
    expect_unchanged(12);
    // A Space with nothing typed just before is the list's key: it closes.
    open_list();
    host.clock += 5.0;
    popup_send(Event::key_press('c'));
    host.clock += 1.5;
    popup_send(Event::key_press(' '));
    EXPECT_FALSE(box->is_open());
    expect_unchanged(12);
}

// Found by typing, an item out of view is scrolled into it.
TEST_F(ListboxTest, TypingScrollsTheFoundItemIntoView)
{
    host.max_popup_height = 5 * (metrics.line_height() + 2) + 2;
    open_list();  // White shown in the last row
    key('b');
    popup_send(Event::motion(5, row_y(0)));
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(color, 1) << "Black in the first row";
    open_list();
    key('y');
    popup_send(Event::motion(5, row_y(4)));
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(color, 13) << "Yellow in the last row";
}

// Items in UTF-8: typed keys above 127 arrive as their Latin-1 code, which
// is the character's code point; only ASCII letters fold.
TEST_F(PanelTest, TypingInAListOfUtf8ItemsComparesCharacters)
{
    int value = 1;
    GLUI_Listbox *list = ui.add_listbox("Word", &value);
    const char *const words[] = {"Zebra", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "etc"};
    for (int i = 0; i < 4; ++i)
        list->add_item(i + 1, words[i]);
    fit();
    struct Case {
        std::vector<int> keys;
        int chosen;
    };
    const Case cases[] = {
        {{0xE9}, 3},       // é
        {{0xC9}, 2},       // É
        {{'e'}, 4},        // e is not é
        {{0xE9, 'T'}, 3},  // é then T: T folds to t
        {{'Z'}, 1},
    };
    for (const Case &c : cases) {
        list->set_int_val(1);
        ui.set_focus(list);
        key(GLUI_Internal::KEY_SPACE);
        ASSERT_TRUE(list->is_open());
        for (int k : c.keys)
            key(k);
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_EQ(value, c.chosen) << "key " << c.keys[0];
        host.clock += 5.0;
    }
}

TEST_F(ListboxTest, PointerOverTheListHighlightsOnly)
{
    open_list();
    int redraws = host.popup_redraws;
    popup_send(Event::motion(5, row_y(2)));
    EXPECT_GT(host.popup_redraws, redraws);
    EXPECT_TRUE(box->is_open());
    expect_unchanged(12);
    popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
    EXPECT_EQ(color, 3);
    EXPECT_EQ(callbacks(), 1);
}

TEST_F(ListboxTest, ReleaseOffTheItemsLeavesTheListOpen)
{
    open_list();
    int x = box->box_rect().w / 2;
    popup_send(Event::press(x, 0));
    popup_send(Event::release(x, 0));  // on the frame above the first item
    popup_send(Event::press(x, row_y(1)));
    popup_send(Event::release(x, row_y(1), GLUT_RIGHT_BUTTON));
    EXPECT_TRUE(box->is_open());
    expect_unchanged(12);
}

// A host that cannot give the list all the room it asks for: the list
// scrolls so that every item can still be reached and the current one shows.
TEST_F(ListboxTest, ListCutShortByTheHostScrolls)
{
    const int rows = 5;
    host.max_popup_height = rows * (metrics.line_height() + 2) + 2;

    // The rows of a fresh list show consecutive items around the current.
    std::vector<int> shown;
    for (int row = 0; row < rows; ++row)
        shown.push_back(item_at_row(row));
    for (int row = 1; row < rows; ++row)
        EXPECT_EQ(shown[row], shown[row - 1] + 1) << "row " << row;
    EXPECT_LE(shown.front(), 12);
    EXPECT_GE(shown.back(), 12);
    EXPECT_EQ(host.opened.back().given.h, host.max_popup_height);

    // Below the pop-up's height there is no item: a click there is outside
    // the list, and closes it unchanged.
    open_list();
    click_row(rows);
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(host.holder, nullptr);
    EXPECT_EQ(color, 12);

    // Keys move the view along with the highlight.
    box->set_int_val(1);
    open_list();
    for (int i = 0; i < 6; ++i)
        popup_send(Event::special(GLUT_KEY_DOWN));
    click_row(rows - 1);
    EXPECT_EQ(color, 7) << "the highlighted item sits in the last row";

    // The wheel scrolls by one item a click, and not past either end.
    box->set_int_val(1);
    open_list();
    popup_send(Event::press(5, row_y(0), 3));  // wheel up at the top
    for (int i = 0; i < 3; ++i)
        popup_send(Event::press(5, row_y(0), 4));
    EXPECT_TRUE(box->is_open());
    click_row(0);
    EXPECT_EQ(color, 4);

    box->set_int_val(1);
    open_list();
    for (int i = 0; i < 40; ++i)
        popup_send(Event::press(5, row_y(0), 4));
    click_row(rows - 1);
    EXPECT_EQ(color, kItems);
}

// Cut to a height that is not whole rows, the list asks for the rows that
// fit and no more, so that no part row shows; its last row is the current
// item, and the wheel then brings the first item into reach.
TEST_F(ListboxTest, ListCutShortShowsWholeRowsOnly)
{
    const int row = metrics.line_height() + 2;
    for (int spare : {1, row / 2, row - 1}) {
        SCOPED_TRACE(::testing::Message() << spare << " pixels over 4 rows");
        host.max_popup_height = 4 * row + 2 + spare;
        host.opened.clear();
        open_list();
        EXPECT_EQ(host.opened.back().given.h, 4 * row + 2);
        EXPECT_EQ(host.opened.back().wanted.h, 4 * row + 2);
        EXPECT_EQ(host.popup, box_list());
        box->handle(Event::key_press(GLUI_Internal::KEY_ESCAPE));
        EXPECT_EQ(item_at_row(3), 12);
        EXPECT_EQ(item_at_row(0), 9);
    }
    open_list();
    for (int i = 0; i < kItems; ++i)
        popup_send(Event::press(5, row_y(0), 3));
    click_row(0);
    EXPECT_EQ(color, 1);
}

TEST_F(ListboxTest, OpeningAnotherListClosesTheFirst)
{
    int second_value = 2;
    ui.add_column(false);  // beside the first, out of its list's way
    GLUI_Listbox *second = ui.add_listbox("Second", &second_value, 8, Callbacks::record);
    second->add_item(1, "one");
    second->add_item(2, "two");
    fit(kRoom);
    // A click on the other box only closes the open list; the next one
    // opens the other.
    open_list();
    ASSERT_FALSE(host.popup_at.contains(center_x(second->box_rect()), center_y(second->box_rect())));
    click_in(second->box_rect());
    EXPECT_FALSE(second->is_open());
    EXPECT_FALSE(box->is_open());
    click_in(second->box_rect());
    EXPECT_TRUE(second->is_open());
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(host.popup, host.opened.back().client);
    EXPECT_EQ(host.holder, host.popup);
    expect_unchanged(12);

    // A list opened by keys in another subwindow while one is open: the
    // host closes the first and the pointer is held for the second.
    GLUI other_panel(host, metrics, kPanelWindow + 1);
    int third_value = 1;
    GLUI_Listbox *third = other_panel.add_listbox("Third", &third_value, 9, Callbacks::record);
    third->add_item(1, "one");
    GLUI_Internal::Size size = other_panel.content_size();
    other_panel.set_size(size.w, size.h);
    other_panel.set_focus(third);
    other_panel.dispatch(Event::key_press(GLUI_Internal::KEY_SPACE));
    EXPECT_TRUE(third->is_open());
    EXPECT_FALSE(second->is_open());
    EXPECT_EQ(host.holder, host.popup);
    other_panel.dispatch(Event::key_press(GLUI_Internal::KEY_ESCAPE));
    EXPECT_EQ(host.holder, nullptr);
    EXPECT_EQ(second_value, 2);
    EXPECT_EQ(third_value, 1);
}

// A list whose ids are neither its places nor in order: whatever chooses an
// item, the value stored and seen by the callback is the item's id.
TEST_F(ListboxTest, ChoosingStoresTheItemsIdNotItsPlace)
{
    int value = 30;
    std::vector<int> values_seen;
    ui.add_column(false);  // beside the colour box, out of its list's way
    GLUI_Listbox *odd = ui.add_listbox("Odd", &value, 8, Callbacks::record);
    struct Item {
        int id;
        const char *text;
    };
    const Item items[] = {{10, "ten"}, {30, "thirty"}, {20, "twenty"}};  // rows 0, 1, 2
    for (const Item &i : items)
        ASSERT_TRUE(odd->add_item(i.id, i.text));
    fit(kRoom);
    Callbacks::probe = [&](int) { values_seen.push_back(value); };
    const int x = odd->box_rect().w / 2;
    struct Case {
        const char *how;
        int start;
        std::function<void()> choose;
        int id;
    };
    const Case cases[] = {
        {"a click on the last row", 30,
         [&] {
             click_in(odd->box_rect());
             popup_send(Event::press(x, row_y(2)));
             popup_send(Event::release(x, row_y(2)));
         },
         20},
        {"a click on the first row", 20,
         [&] {
             click_in(odd->box_rect());
             popup_send(Event::press(x, row_y(0)));
             popup_send(Event::release(x, row_y(0)));
         },
         10},
        {"Down from the first item", 10, [&] { special(GLUT_KEY_DOWN); }, 30},
        {"Up from the last item", 20, [&] { special(GLUT_KEY_UP); }, 30},
        {"Down in the open list, then Enter", 10,
         [&] {
             key(GLUI_Internal::KEY_SPACE);
             popup_send(Event::special(GLUT_KEY_DOWN));
             popup_send(Event::special(GLUT_KEY_DOWN));
             popup_send(Event::key_press(GLUI_Internal::KEY_ENTER));
         },
         20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        odd->set_int_val(c.start);
        ui.set_focus(odd);
        host.calls.clear();
        values_seen.clear();
        c.choose();
        EXPECT_FALSE(odd->is_open());
        EXPECT_EQ(odd->get_int_val(), c.id);
        EXPECT_EQ(value, c.id);
        EXPECT_EQ(values_seen, std::vector<int>{c.id}) << "the callback saw another value";
        for (const Item &i : items) {
            if (i.id == c.id) {
                EXPECT_STREQ(odd->current_text(), i.text);
            }
        }
    }
}

TEST_F(PanelTest, ListInARolloutThatClosesIsClosed)
{
    int value = 1;
    GLUI_Rollout *roll = ui.add_rollout("More", true);
    GLUI_Listbox *box = ui.add_listbox_to_panel(roll, "Pick", &value, 3, Callbacks::record);
    box->add_item(1, "one");
    box->add_item(2, "two");
    fit(kRoom);
    click_in(box->box_rect());
    ASSERT_TRUE(box->is_open());
    ASSERT_NE(host.holder, nullptr);
    roll->close();
    ui.ensure_layout();
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(host.popup, nullptr);
    EXPECT_EQ(host.holder, nullptr) << "the pointer is still held";
    EXPECT_EQ(value, 1);
    EXPECT_EQ(callbacks(), 0);
}

TEST(ListboxPanelGone, OpenListIsClosedWithThePanel)
{
    FakeHost host;
    FixedMetrics metrics;
    {
        GLUI ui(host, metrics, kPanelWindow);
        GLUI_Listbox *box = ui.add_listbox("Pick");
        box->add_item(1, "one");
        GLUI_Internal::Size s = ui.content_size();
        ui.set_size(s.w, s.h);
        ui.ensure_layout();
        GLUI_Internal::Rect r = box->box_rect();
        ui.dispatch(Event::press(center_x(r), center_y(r)));
        ui.dispatch(Event::release(center_x(r), center_y(r)));
        ASSERT_NE(host.popup, nullptr);
        ASSERT_NE(host.holder, nullptr);
    }
    EXPECT_EQ(host.popup, nullptr) << "the host would call a destroyed list";
    EXPECT_EQ(host.holder, nullptr) << "the pointer is still held for a destroyed list";
}

TEST_F(PanelTest, EmptyListboxOpensNothing)
{
    int value = 4;
    GLUI_Listbox *box = ui.add_listbox("Empty", &value, 3, Callbacks::record);
    fit(kRoom);
    EXPECT_STREQ(box->current_text(), "");
    click_in(box->box_rect());
    special(GLUT_KEY_DOWN);
    key(' ');
    box->set_int_val(1);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_FALSE(box->is_open());
    EXPECT_EQ(value, 4);
    EXPECT_EQ(callbacks(), 0);
}

}  // namespace

// --- A list longer than its room: its scroll bar ---------------------------

// 150 items (ids 1 .. 150, the first shown) in a list the host cuts to ten
// rows: a scroll bar along its right edge, inside the border, scrolls it.
class LongListTest : public PanelTest {
public:
    static constexpr int kLong = 150, kRows = 10;
    LongListTest()
    {
        box = ui.add_listbox("Long", &value, kListId, Callbacks::record);
        for (int i = 0; i < kLong; ++i)
            box->add_item(i + 1, ("Item " + std::to_string(i + 1)).c_str());
        box->set_int_val(1);
        fit(kRoom);
        host.max_popup_height = kRows * row() + 2;
    }
    int row() const { return metrics.line_height() + 2; }
    void open()
    {
        click_in(box->box_rect());
        ASSERT_TRUE(box->is_open());
    }
    GLUI_Internal::Size size() const { return host.opened.back().given; }
    // The list's bar, as the model puts it for the list's size and first row.
    GLUI_Internal::ScrollBar bar(int first = 0) const
    {
        GLUI_Internal::ScrollBar b;
        const int bw = GLUI_Internal::look::scroll_bar_width;
        b.set_rect(Rect{size().w - 1 - bw, 1, bw, size().h - 2});
        b.set_lengths(kLong, kRows, 1);
        b.set_offset(first);
        return b;
    }
    void send(const Event &e)
    {
        GLUI_Internal::PopupClient *to = host.holder ? host.holder : host.popup;
        ASSERT_NE(to, nullptr);
        to->popup_event(e);
    }
    void click_list(int x, int y)
    {
        send(Event::press(x, y));
        send(Event::release(x, y));
    }
    // The id chosen by a click on `row`'s middle; 0 if the click chose
    // nothing (the list stays open).
    int choose_row(int r)
    {
        const int before = box->get_int_val();
        click_list(size().w / 3, 1 + r * row() + row() / 2);
        if (box->is_open())
            return 0;
        const int chosen = box->get_int_val();
        box->set_int_val(before);
        return chosen;
    }

    int value = 0;
    GLUI_Listbox *box = nullptr;
};

// The rows are hit exactly where they are drawn: from a row's first pixel
// row to its last, and across to the bar, which is no row's.
TEST_F(LongListTest, RowsAreHitWhereDrawnAndTheBarIsNoRow)
{
    open();
    ASSERT_EQ(size().h, kRows * row() + 2);
    const GLUI_Internal::ScrollBar b = bar();
    ASSERT_TRUE(b.needed());
    const int last_row_x = b.rect().x - 1;
    const struct {
        const char *name;
        int x, y;
        int chosen;  // 0: nothing, the list stays open
    } cases[] = {
        {"row 2's first pixel", 5, 1 + 2 * row(), 3},
        {"row 1's last pixel", 5, 1 + 2 * row() - 1, 2},
        {"the last row's last pixel", 5, 1 + kRows * row() - 1, kRows},
        {"a row's last pixel before the bar", last_row_x, 1 + 4 * row(), 5},
        {"the bar's first pixel", b.rect().x, 1 + 4 * row() + 1, 0},
        {"the border at the left", 0, 1 + 4 * row(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!box->is_open())
            open();
        box->set_int_val(1);
        click_list(c.x, c.y);
        if (c.chosen == 0) {
            EXPECT_TRUE(box->is_open());
            EXPECT_EQ(value, 1);
        } else {
            EXPECT_FALSE(box->is_open());
            EXPECT_EQ(value, c.chosen);
        }
        value = 1;
    }
}

// Dragged to its end the thumb shows the last ten items: the last row is
// item 150, chosen with one callback. The drag itself chooses nothing.
TEST_F(LongListTest, TheThumbDraggedToTheEndReachesTheLastItem)
{
    open();
    const Rect t = bar().thumb();
    send(Event::press(center_x(t), t.y + 2));
    send(Event::motion(center_x(t), t.y + 500));
    send(Event::release(center_x(t), t.y + 500));
    EXPECT_TRUE(box->is_open());
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(choose_row(kRows - 1), kLong);
    EXPECT_EQ(callbacks(), 1);
    // Halfway down the trough, the view is halfway down the list.
    open();
    const GLUI_Internal::ScrollBar b = bar();
    const Rect t2 = b.thumb();
    const int free = b.trough().h - t2.h;
    send(Event::press(center_x(t2), t2.y));
    send(Event::motion(center_x(t2), t2.y + free / 2));
    send(Event::release(center_x(t2), t2.y + free / 2));
    const int first = choose_row(0) - 1;
    EXPECT_NEAR(first, (kLong - kRows) / 2, 1);
}

// The arrows step a row, the trough a page of nine, the wheel a row a
// click (over the bar too); a held arrow repeats from the idle calls.
TEST_F(LongListTest, ArrowsTroughAndWheelScrollIt)
{
    const struct {
        const char *name;
        std::function<void(LongListTest &)> steps;
        int first;  // the item in row 0 afterwards, from 0
    } cases[] = {
        {"down arrow",
         [](LongListTest &t) {
             const Rect a = t.bar().forward_arrow();
             t.click_list(center_x(a), center_y(a));
         },
         1},
        {"down then up arrow",
         [](LongListTest &t) {
             const Rect d = t.bar().forward_arrow(), u = t.bar().back_arrow();
             t.click_list(center_x(d), center_y(d));
             t.click_list(center_x(d), center_y(d));
             t.click_list(center_x(u), center_y(u));
         },
         1},
        {"trough below the thumb",
         [](LongListTest &t) {
             const Rect tr = t.bar().trough();
             t.click_list(center_x(tr), tr.y + tr.h - 2);
         },
         kRows - 1},
        {"wheel over the rows and over the bar",
         [](LongListTest &t) {
             t.send(Event::press(5, 5, 4));
             t.send(Event::press(t.bar().rect().x + 3, 40, 4));
         },
         2},
        {"a held arrow",
         [](LongListTest &t) {
             const Rect a = t.bar().forward_arrow();
             t.send(Event::press(center_x(a), center_y(a)));
             EXPECT_EQ(t.host.idle_balance, 1);
             t.host.clock += GLUI_Internal::RepeatBehavior::delay + 0.001;
             t.ui.idle();
             t.host.clock += GLUI_Internal::RepeatBehavior::interval + 0.001;
             t.ui.idle();
             t.send(Event::release(center_x(a), center_y(a)));
             EXPECT_EQ(t.host.idle_balance, 0);
             t.host.clock += 1.0;
             t.ui.idle();
         },
         3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.steps(*this);
        EXPECT_TRUE(box->is_open()) << "the bar chooses nothing";
        EXPECT_EQ(choose_row(0), c.first + 1);
    }
}

// After the wheel scrolls the list under a still pointer, the lit row is
// the one under the pointer, which a click there would choose (Enter shows
// which is lit); over the bar the light stays on its item.
TEST_F(LongListTest, TheWheelOverTheRowsLightsTheRowUnderThePointer)
{
    open();  // the list's size, for a point over its rows
    const int x = size().w / 3;
    box->handle(Event::key_press(GLUI_Internal::KEY_ESCAPE));
    auto at_row = [this](int r) { return 1 + r * row() + row() / 2; };
    const struct {
        const char *name;
        std::function<void(LongListTest &)> steps;
        int lit;  // the id Enter then chooses
    } cases[] = {
        {"five clicks down over row 3",
         [&](LongListTest &t) {
             t.send(Event::motion(x, at_row(3)));
             for (int i = 0; i < 5; ++i)
                 t.send(Event::press(x, at_row(3), 4));
         },
         5 + 3 + 1},
        {"five down and two up over row 3",
         [&](LongListTest &t) {
             t.send(Event::motion(x, at_row(3)));
             for (int i = 0; i < 5; ++i)
                 t.send(Event::press(x, at_row(3), 4));
             t.send(Event::press(x, at_row(3), 3));
             t.send(Event::press(x, at_row(3), 3));
         },
         3 + 3 + 1},
        {"keys light an item, then a click down over row 6",
         [&](LongListTest &t) {
             t.send(Event::special(GLUT_KEY_DOWN));
             t.send(Event::special(GLUT_KEY_DOWN));
             t.send(Event::press(x, at_row(6), 4));
         },
         1 + 6 + 1},
        {"over the bar the light stays on its item",
         [&](LongListTest &t) {
             t.send(Event::motion(x, at_row(3)));
             for (int i = 0; i < 5; ++i)
                 t.send(Event::press(t.bar().rect().x + 3, at_row(3), 4));
         },
         4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box->set_int_val(1);
        open();
        c.steps(*this);
        ASSERT_TRUE(box->is_open());
        send(Event::key_press(GLUI_Internal::KEY_ENTER));
        EXPECT_FALSE(box->is_open());
        EXPECT_EQ(value, c.lit);
    }
}

// A list that fits shows no bar: its rows run to its border.
TEST_F(ListboxTest, AListThatFitsHasNoBar)
{
    open_list();
    const GLUI_Internal::Size s = host.opened.back().given;
    box->set_int_val(12);
    const int y = 1 + 3 * (metrics.line_height() + 2) + 2;
    popup_send(Event::press(s.w - 2, y));
    popup_send(Event::release(s.w - 2, y));
    EXPECT_EQ(color, 4);
}

namespace {

using namespace glui_testing;

// The box is as wide as its widest item, measured once per change of the
// items: adding a longer item widens it, deleting the widest narrows it,
// sorting keeps it, and the current item is found wherever it is.
TEST_F(PanelTest, TheBoxFollowsItsWidestItemAsItemsComeAndGo)
{
    GLUI_Listbox *box = ui.add_listbox("L");
    box->add_item(1, "ab");
    box->add_item(2, "abcd");
    const int w0 = ui.content_size().w;
    box->add_item(3, "abcdefghij");
    const int w1 = ui.content_size().w;
    EXPECT_EQ(w1 - w0, 6 * metrics.char_w());
    box->sort_items();
    EXPECT_EQ(ui.content_size().w, w1);
    EXPECT_TRUE(box->delete_item(3));
    EXPECT_EQ(ui.content_size().w, w0);
    EXPECT_FALSE(box->add_item(2, "taken"));
    EXPECT_TRUE(box->delete_item(2));
    EXPECT_TRUE(box->add_item(2, "a"));  // an id given back may come again
    box->set_int_val(2);
    EXPECT_STREQ(box->current_text(), "a");
    box->set_int_val(1);
    EXPECT_STREQ(box->current_text(), "ab");
    box->sort_items();  // "a" "ab": the current item moved
    EXPECT_STREQ(box->current_text(), "ab");
    EXPECT_EQ(box->get_int_val(), 1);
}

}  // namespace
