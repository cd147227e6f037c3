// The panel library's layout fed random control trees built from the fuzz
// bytes: nested panels and rollouts, columns, every kind of control, empty
// labels and very long ones, then a window of some size, layout, hit tests
// and a few events. After each layout every visible control has a
// non-negative size and lies inside its visible parent, and a hit test
// answers a visible control that holds the point.
#include <vector>

#include "fuzz_common.h"

namespace {

// Sixteen floats to a slot, so that a rotation's sixteen fit whichever slot it gets. Static
// storage keeps the pointers handed to the controls valid for the whole run.
int ints[64];
float floats[64 * 16];
int next_int = 0;
int next_float = 0;

// Live variables for the controls; reused round robin (a translation
// takes two floats, a rotation sixteen).
int *an_int()
{
    // Wraps after 64 requests, so with more controls than that two of them share one live
    // variable.
    return &ints[next_int++ % 64];
}
float *some_floats()
{
    // The counter picks a slot, not a float: slot 63 starts at 1008 and its last float is 1023,
    // the end of the array.
    return &floats[(next_float++ % 64) * 16];
}

// Gives half of the controls a callback that is not null, so that both ways through the callback
// code are run.
void no_op(int) {}

bool inside(const GLUI_Internal::Rect &in, const GLUI_Internal::Rect &out)
{
    // Edges may touch: an empty rectangle at x 10 lies inside one that spans 0 to 10, since 10 + 0
    // <= 0 + 10.
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
}

// Called by for_each for the controls under the main panel. The size is checked even for a hidden
// control; the place is checked only where both the control and its parent are visible.
void check_control(GLUI_Control *c, void *)
{
    const GLUI_Internal::Rect r = c->get_rect();
    FUZZ_CHECK(r.w >= 0 && r.h >= 0, "a %dx%d rectangle for \"%.40s\"", r.w, r.h,
               c->get_name());
    GLUI_Container *parent = c->get_parent();
    if (c->is_visible() && parent && parent->is_visible())
        FUZZ_CHECK(inside(r, parent->get_rect()),
                   "\"%.40s\" at %d,%d %dx%d sticks out of its parent at %d,%d %dx%d",
                   c->get_name(), r.x, r.y, r.w, r.h, parent->get_rect().x,
                   parent->get_rect().y, parent->get_rect().w, parent->get_rect().h);
}

void check_layout(GLUI &ui, fuzz::Bytes &in)
{
    // Must come first: the rectangles read below are those that the layout sets.
    ui.ensure_layout();
    ui.get_main_panel()->for_each(check_control, nullptr);
    for (int i = 0; i < 8; ++i) {
        // The range starts below zero and goes far past most window sizes, so points outside the
        // window are tried as well.
        const int x = in.number(-20, 3000), y = in.number(-20, 3000);
        GLUI_Control *hit = ui.hit(x, y);
        if (hit) {
            // No hit at all is a fair answer. The main panel is let off the test for holding the
            // point, so it may answer for places beyond its own rectangle.
            FUZZ_CHECK(hit->get_rect().contains(x, y) || hit == ui.get_main_panel(),
                       "hit at %d,%d answered \"%.40s\" at %d,%d %dx%d", x, y,
                       hit->get_name(), hit->get_rect().x, hit->get_rect().y,
                       hit->get_rect().w, hit->get_rect().h);
            FUZZ_CHECK(hit->is_visible(), "hit answered a hidden control");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    fuzz::NullHost host;
    fuzz::FixedMetrics metrics;
    GLUI ui(host, metrics, 1);
    ui.set_main_gfx_window(2);
    // Each input starts from the first slot again, so the same bytes give the same sharing of
    // variables.
    next_int = next_float = 0;

    // The top of the stack is the panel that takes the next control. The null at the bottom is
    // never popped, so back() always has an element.
    std::vector<GLUI_Panel *> stack{nullptr};  // null: the main panel
    std::vector<GLUI_Rollout *> rollouts;
    int made = 0;
    // The limit bounds the work for a long input. It counts operations, so closing a panel or
    // adding a column uses it up too.
    while (!in.empty() && made < 300) {
        GLUI_Panel *at = stack.back();
        const int op = in.byte() % 14;
        // Operations 2, 3 and 4 have no label and read no bytes for one; the callback's byte is
        // read for every operation. Changing these reads shifts the meaning of all bytes after
        // them, and so of saved inputs.
        const std::string name = op == 2 || op == 3 || op == 4 ? "" : in.label();
        const GLUI_CB cb = in.byte() & 1 ? no_op : nullptr;
        ++made;
        switch (op) {
        case 0:
            // At most eleven panels or rollouts are open inside one another, the null at the
            // bottom being the twelfth entry.
            if (stack.size() < 12)
                stack.push_back(ui.add_panel_to_panel(at, name.c_str(),
                                                      in.byte() & 1 ? GLUI_PANEL_EMBOSSED : GLUI_PANEL_NONE));
            break;
        case 1:
            if (stack.size() < 12) {
                GLUI_Rollout *r = ui.add_rollout_to_panel(at, name.c_str(), in.byte() & 1);
                // Kept apart from the stack, since the rounds below open and close rollouts long
                // after they were popped.
                rollouts.push_back(r);
                stack.push_back(r);
            }
            break;
        case 2:
            if (stack.size() > 1)
                stack.pop_back();
            break;
        case 3: ui.add_column_to_panel(at, in.byte() & 1); break;
        case 4: ui.add_separator_to_panel(at); break;
        case 5: ui.add_checkbox_to_panel(at, name.c_str(), an_int(), 1, cb); break;
        case 6: {
            GLUI_RadioGroup *g = ui.add_radiogroup_to_panel(at, an_int(), 2, cb);
            // From none to five buttons, so an empty group is laid out too.
            for (int n = in.byte() % 6; n > 0; --n)
                ui.add_radiobutton_to_group(g, in.label().c_str());
            break;
        }
        case 7: {
            GLUI_Listbox *l = ui.add_listbox_to_panel(at, name.c_str(), an_int(), 3, cb);
            // Up to seven items with ids from a small range, so the same id may turn up twice.
            for (int n = in.byte() % 8; n > 0; --n)
                l->add_item(in.number(-3, 20), in.label().c_str());
            // The value set need not be the id of an item in the list.
            if (in.byte() & 1)
                l->set_int_val(in.number(-3, 20));
            break;
        }
        case 8:
            ui.add_translation_to_panel(at, name.c_str(), in.byte() % 5, some_floats(), 4, cb);
            break;
        case 9: ui.add_rotation_to_panel(at, name.c_str(), some_floats(), 5, cb); break;
        case 10: {
            const bool i = in.byte() & 1;
            // The cast gives both arms of the conditional the type void *; int * and float * have
            // no common type of their own.
            GLUI_Spinner *sp = ui.add_spinner_to_panel(
                at, name.c_str(), i ? GLUI_SPINNER_INT : GLUI_SPINNER_FLOAT,
                i ? static_cast<void *>(an_int()) : some_floats(), 6, cb);
            // The two limits are drawn independently, so the first may be the greater.
            if (in.byte() & 1)
                sp->set_float_limits(static_cast<float>(in.number(-50, 50)), static_cast<float>(in.number(-50, 50)));
            break;
        }
        case 11: ui.add_button_to_panel(at, name.c_str(), 7, cb); break;
        // Splits the main panel even while a nested panel is the one being filled.
        case 12: ui.add_column_to_panel(nullptr, in.byte() & 1); break;
        default: {
            // The controls so far laid out now and then, as the program may
            // ask for sizes while it builds.
            const GLUI_Internal::Size c = ui.content_size();
            FUZZ_CHECK(c.w >= 0 && c.h >= 0, "content size %dx%d", c.w, c.h);
            ui.set_size(c.w, c.h);
            check_layout(ui, in);
            break;
        }
        }
    }

    // Taken once the tree is complete, and the measure for each round below.
    const GLUI_Internal::Size want = ui.content_size();
    FUZZ_CHECK(want.w >= 0 && want.h >= 0, "content size %dx%d", want.w, want.h);
    for (int round = 0; round < 4; ++round) {
        const int mode = in.byte() % 3;
        // Mode 0 gives the window exactly the size asked for, mode 1 one far too small for most
        // trees, mode 2 anything up to 4000.
        const int w = mode == 0 ? want.w : mode == 1 ? in.number(0, 40) : in.number(0, 4000);
        const int h = mode == 0 ? want.h : mode == 1 ? in.number(0, 40) : in.number(0, 4000);
        ui.set_size(w, h);
        check_layout(ui, in);
        // A few events: clicks (which may fold rollouts), keys, Tab.
        for (int i = in.byte() % 6; i > 0; --i) {
            const int x = in.number(-5, want.w + 20), y = in.number(-5, want.h + 20);
            switch (in.byte() % 4) {
            case 0:
                // The buttons of the press and of the release are drawn separately, so a release
                // may come for a button that was not pressed.
                ui.dispatch(GLUI_Internal::Event::press(x, y, in.byte() % 5));
                ui.dispatch(
                    GLUI_Internal::Event::motion(x + in.number(-30, 30), y + in.number(-30, 30)));
                ui.dispatch(GLUI_Internal::Event::release(x, y, in.byte() % 5));
                break;
            case 1: ui.dispatch(GLUI_Internal::Event::key_press(in.byte())); break;
            case 2: ui.dispatch(GLUI_Internal::Event::key_press(GLUI_Internal::KEY_TAB)); break;
            default: ui.dispatch(GLUI_Internal::Event::special(GLUT_KEY_DOWN)); break;
            }
            check_layout(ui, in);
        }
        if (!rollouts.empty()) {
            // The modulo needs a list that is not empty, hence the test around it.
            GLUI_Rollout *r = rollouts[static_cast<std::size_t>(in.byte()) % rollouts.size()];
            if (in.byte() & 1)
                r->open();
            else
                r->close();
            check_layout(ui, in);
        }
        // The content's size does not depend on which rollouts are open.
        const GLUI_Internal::Size again = ui.content_size();
        FUZZ_CHECK(again.w == want.w && again.h == want.h, "content size %dx%d became %dx%d",
                   want.w, want.h, again.w, again.h);
    }
    return 0;
}
