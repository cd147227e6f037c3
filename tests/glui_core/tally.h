// A control kind made outside the library on the same internal interface
// as the library's own controls (docs/panel-library.md, Adding a control,
// walks through it): a tally. It shows its label and a count in a sunken
// box; a left click on the box, or Space or Enter while it has the focus,
// adds one, stores it in the live variable and calls back. The program's
// set_int_val and a variable it writes set the count with no callback.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "glui_internal.h"
#include "look.h"
#include "metrics.h"
#include "press.h"

class Tally : public GLUI_Control {
public:
    Tally(GLUI_Parent parent, const char *name, int *live_var = nullptr, int id = -1,
          GLUI_CB callback = GLUI_CB())
        : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
          count_(live_var),
          parts_(GLUI_Internal::parts_of<Parts>(this))
    {
        join();  // last: the parent takes it, and nothing may throw after
    }

    // The value calls every control has, and the live variable.
    int get_int_val() const override { return count_.get(); }
    void set_int_val(int v) override
    {
        count_.set(v);
        redraw();
    }
    void sync_live() override
    {
        const int v = count_.variable();
        if (v == count_.get())
            return;
        count_.take(v);
        redraw();
    }

    // 1. The layout: the natural size, then the rectangle and the parts in it.
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool) const override
    {
        const GLUI_Internal::Metrics &lm = label_metrics(m);
        return {GLUI_Internal::label_room(lm, name_) + box_width(m),
                std::max(GLUI_Internal::field_height(m), lm.line_height())};
    }
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override
    {
        GLUI_Control::place(r, m);
        const GLUI_Internal::Metrics &lm = label_metrics(m);
        const GLUI_Rect box{r.x + r.w - box_width(m), r.y, box_width(m), r.h};
        *parts_ =
            Parts{GLUI_Internal::text_box(r.x, GLUI_Internal::text_top(r, lm), name_, lm), box,
                  GLUI_Internal::inset(box, GLUI_Internal::look::field_text_inset,
                                       GLUI_Internal::look::bevel_inset),
                  GLUI_Internal::text_top(box, m)};
    }
    GLUI_Rect box_rect() const { return parts_->box; }

    // 2. Hover and focus: pressed in while held with the pointer over the
    // box; Tab and a click give it the focus.
    bool pressed() const { return press_.shows_pressed(); }
    bool focusable() const override { return true; }

    // 3. Input: a click on the box or an activation key adds one. Says
    // whether it used the event (a press it holds until the release).
    bool handle(const GLUI_Internal::Event &e) override
    {
        return GLUI_Internal::activate(press_, e, parts_->box, glui, [this] {
            count_.set(count_.get() + 1);  // stored first ...
            redraw();
            value_changed();  // ... then the main window's redisplay and the callback
        });
    }

    // 4. Drawing: const, through the Painter, in the look's colours.
    void draw(GLUI_Internal::Painter &p) const override
    {
        namespace look = GLUI_Internal::look;
        if (!name_.empty())
            p.text(parts_->label.x, parts_->label.y, name_, look::text, label_font());
        p.fill(parts_->box, pressed() ? look::active : look::field);
        p.bevel(parts_->box, false);
        p.text(parts_->number.x, parts_->text_y, std::to_string(count_.get()));
        if (has_focus())
            p.focus_mark(parts_->box);
    }

    // The layout printout's name for the kind, and the parts it shows.
    const char *kind() const override { return "tally"; }
    void each_part(PartVisit visit, void *data) const override { visit("box", parts_->box, data); }

private:
    static int box_width(const GLUI_Internal::Metrics &m)
    {
        return m.text_width("00000") + 2 * GLUI_Internal::look::field_text_inset;
    }

    struct Parts {
        GLUI_Rect label;
        GLUI_Rect box;
        GLUI_Rect number;  // inside the box
        int text_y = 0;
    };
    GLUI_Internal::LiveValue<int> count_;
    GLUI_Internal::PressBehavior press_;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};
