// The spinner control itself, in a panel on a host that does nothing, fed
// arbitrary keys, clicks, arrow holds, drags and focus changes. After every
// event its value is finite, inside clamping limits, the same as its live
// variable, and the field shows at most its maximum length; it calls back
// only with a changed value that is already stored.
#include <cmath>

#include "fuzz_common.h"
#include "value_rules.h"

namespace {

GLUI_Spinner *spinner = nullptr;
float live_float = 0.0f;
int live_int = 0;
bool is_int = false;
double last_reported = 0.0;

// The live variable and the value, exactly: an int spinner's as its int.
double live()
{
    return is_int ? static_cast<double>(live_int) : static_cast<double>(live_float);
}
double value()
{
    return is_int ? static_cast<double>(spinner->get_int_val())
                  : static_cast<double>(spinner->get_float_val());
}

void changed(int id)
{
    FUZZ_CHECK(id == 5, "callback with id %d", id);
    const double v = value();
    FUZZ_CHECK(live() == v, "callback before the live variable was set");
    FUZZ_CHECK(v != last_reported, "callback without a change (%.17g)", v);
    last_reported = v;
}

GLUI_Internal::Rect part(const GLUI_Internal::Rect &r, fuzz::Bytes &in)
{
    return GLUI_Internal::Rect{r.x + in.number(0, std::max(0, r.w - 1)),
                      r.y + in.number(0, std::max(0, r.h - 1)), 1, 1};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    fuzz::NullHost host;
    fuzz::FixedMetrics metrics;
    GLUI ui(host, metrics, 1);
    ui.set_main_gfx_window(2);

    is_int = in.byte() & 1;
    live_float = 1.0f;
    live_int = 1;
    GLUI_Panel *panel = ui.add_panel("", GLUI_PANEL_EMBOSSED);
    spinner = ui.add_spinner_to_panel(panel, "Scale", is_int ? GLUI_SPINNER_INT : GLUI_SPINNER_FLOAT,
                                      is_int ? static_cast<void *>(&live_int) : &live_float, 5,
                                      changed);
    const bool clamp = !(in.byte() & 3) ? false : true;
    float low = static_cast<float>(static_cast<int>(in.byte()) - 128) / 16.0f;
    float high = low + static_cast<float>(in.byte()) / 8.0f;
    if (in.byte() & 1) {
        low = -4.0f;
        high = 4.0f;
    }
    spinner->set_float_limits(low, high, clamp ? GLUI_LIMIT_CLAMP : GLUI_LIMIT_NONE);
    spinner->set_alignment(GLUI_ALIGN_CENTER);
    GLUI_Checkbox *other = ui.add_checkbox("Other");
    last_reported = value();

    const GLUI_Internal::Size s = ui.content_size();
    ui.set_size(s.w + in.number(0, 40), s.h + in.number(0, 40));
    ui.ensure_layout();

    static const int specials[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_HOME, GLUT_KEY_END,
                                   GLUT_KEY_UP,   GLUT_KEY_DOWN,  GLUT_KEY_F1,  GLUT_KEY_INSERT};
    int held_y = 0;
    while (!in.empty()) {
        const int op = in.byte() % 14;
        GLUI_Internal::Modifiers mods{(op & 1) != 0 && in.byte() % 5 == 0, in.byte() % 7 == 0,
                                      false};
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: ui.dispatch(GLUI_Internal::Event::key_press(in.byte(), mods)); break;
        case 4: ui.dispatch(GLUI_Internal::Event::special(specials[in.byte() % 8], mods)); break;
        case 5: {  // a click in the field
            const GLUI_Internal::Rect p = part(spinner->field_rect(), in);
            ui.dispatch(GLUI_Internal::Event::press(p.x, p.y, GLUT_LEFT_BUTTON, mods));
            ui.dispatch(GLUI_Internal::Event::release(p.x, p.y, GLUT_LEFT_BUTTON));
            break;
        }
        case 6: {  // an arrow pressed, held or dragged
            const GLUI_Internal::Rect p =
                part(in.byte() & 1 ? spinner->up_rect() : spinner->down_rect(), in);
            held_y = p.y;
            ui.dispatch(GLUI_Internal::Event::press(
                p.x, p.y, in.byte() % 4 ? GLUT_LEFT_BUTTON : in.byte() % 5, mods));
            break;
        }
        case 7:
            held_y += in.number(-60, 60);
            ui.dispatch(GLUI_Internal::Event::motion(spinner->up_rect().x, held_y));
            break;
        case 8:
            ui.dispatch(GLUI_Internal::Event::release(spinner->up_rect().x, held_y, in.byte() % 5));
            break;
        case 9:
            host.clock += in.byte() / 50.0;
            ui.idle();
            break;
        case 10: ui.dispatch(GLUI_Internal::Event::key_press(GLUI_Internal::KEY_TAB, mods)); break;
        case 11: {  // focus elsewhere: the typed text is committed
            const GLUI_Internal::Rect r = other->get_rect();
            ui.dispatch(GLUI_Internal::Event::press(r.x + 1, r.y + 1));
            ui.dispatch(GLUI_Internal::Event::release(r.x + 1, r.y + 1));
            break;
        }
        case 12: {
            const float v = in.real();
            spinner->set_float_val(v);
            last_reported = value();  // set by the program: no callback due
            break;
        }
        default: {  // a press anywhere
            const int x = in.number(-10, s.w + 50), y = in.number(-10, s.h + 50);
            ui.dispatch(GLUI_Internal::Event::press(x, y, in.byte() % 5, mods));
            ui.dispatch(GLUI_Internal::Event::release(x, y, in.byte() % 5));
            break;
        }
        }
        const float v = spinner->get_float_val();
        FUZZ_CHECK(std::isfinite(v), "value %g", (double)v);
        if (clamp && !is_int)
            FUZZ_CHECK(v >= std::min(low, high) && v <= std::max(low, high), "%g outside %g..%g",
                       (double)v, (double)low, (double)high);
        if (clamp && is_int) {
            // The whole numbers within the limits, or the one nearest both.
            double lo = std::ceil(std::min(low, high)), hi = std::floor(std::max(low, high));
            if (lo > hi)
                lo = hi = std::round((static_cast<double>(low) + high) / 2);
            FUZZ_CHECK(value() >= lo && value() <= hi, "%.17g outside %g..%g", value(), lo, hi);
        }
        FUZZ_CHECK(live() == value(), "live variable %.17g, value %.17g", live(), value());
        // While editing, the field holds at most the longest text it takes
        // (a key past that is refused, and shown to be).
        const std::string text = spinner->get_text();
        if (spinner->editing())
            FUZZ_CHECK(text.size() <= GLUI_Spinner::max_text, "field text of %zu characters",
                       text.size());
        if (!spinner->editing() && !is_int)
            FUZZ_CHECK(text == GLUI_Internal::format_value(v), "field shows \"%s\" for %g",
                       text.c_str(), (double)v);
    }
    spinner = nullptr;
    return 0;
}
