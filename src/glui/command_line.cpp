// GLUI_CommandLine: a text field that takes a line at a time.
//
//   key                 what it does
//   Enter               a line with something in it: stored in the live
//                       variable, called back (get_text() is the line), added
//                       to the history, then the field and the variable are
//                       emptied (unless the callback set a text of its own).
//                       An empty line: nothing
//   Up                  the line before in the history; leaving the line being
//                       typed keeps it
//   Down                the line after; past the newest, the line that was
//                       being typed
//   Escape              the field emptied, the walk back at the end
//   Tab, focus leaving  no callback: what is typed stays, and is stored in the
//                       variable quietly
//   anything else       as in a text field
//
// A line recalled and edited is not written back into the history: walking
// on shows the history's own line again. The history keeps HIST_SIZE lines,
// the oldest going first.
#include "glui_internal.h"

#include <deque>

#include "event.h"
#include "text_field.h"
#include "utf8.h"

struct GLUI_CommandLine::History {
    std::deque<std::string> lines;  // oldest first
    long first_number = 0;          // the command number of lines.front()
    std::size_t walk = 0;           // the line shown: lines.size() is the one being typed
    std::string draft;              // what was being typed when the walk left it
};

GLUI_CommandLine::GLUI_CommandLine(GLUI_Parent parent, const char *name, void *live_var, int id,
                                   GLUI_CB callback)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_TEXT, live_var, id, callback)
{
    init();
}

GLUI_CommandLine::GLUI_CommandLine(GLUI_Parent parent, const char *name, GLUI_String &live_var,
                                   int id, GLUI_CB callback)
    : GLUI_EditText(parent, name, live_var, id, callback)
{
    init();
}

GLUI_CommandLine::GLUI_CommandLine(GLUI_Parent parent, const char *name, Var var, int id,
                                   GLUI_CB callback)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_TEXT, var, id, callback)
{
    init();
}

void GLUI_CommandLine::init()
{
    history_ = std::make_unique<History>();
}

GLUI_CommandLine::~GLUI_CommandLine() = default;

void GLUI_CommandLine::add_to_history(const char *text)
{
    const std::string t = text ? text : "";
    if (t.empty() || t.size() > text_room() || !GLUI_Internal::utf8_valid(t) ||
        GLUI_Internal::one_line(t) != t)
        return;
    History &h = *history_;
    h.lines.push_back(t);
    if (h.lines.size() > HIST_SIZE) {
        h.lines.pop_front();
        ++h.first_number;
    }
    h.walk = h.lines.size();
}

void GLUI_CommandLine::reset_history()
{
    History &h = *history_;
    h.lines.clear();
    h.first_number = 0;
    h.walk = 0;
    h.draft.clear();
}

const char *GLUI_CommandLine::get_history(int command_number) const
{
    const History &h = *history_;
    const long i = (long)command_number - h.first_number;
    if (i < 0 || i >= (long)h.lines.size())
        return "";
    return h.lines[(std::size_t)i].c_str();
}

int GLUI_CommandLine::history_count() const
{
    return (int)history_->lines.size();
}

void GLUI_CommandLine::walk(int direction)
{
    History &h = *history_;
    if (!field_->editing())
        field_->begin(formatted(), false);
    const std::size_t n = h.lines.size();
    if (direction < 0) {
        if (h.walk == 0 || n == 0)
            return;
        if (h.walk >= n) {
            h.walk = n;
            h.draft = field_->text();
        }
        --h.walk;
    } else {
        if (h.walk >= n)
            return;
        ++h.walk;
    }
    field_->begin(h.walk < n ? h.lines[h.walk] : h.draft, false);
    field_follows_caret();
    redraw();
}

void GLUI_CommandLine::enter()
{
    History &h = *history_;
    if (!field_->editing())
        field_->begin(formatted(), false);
    const std::string line = field_->text();
    h.walk = h.lines.size();
    h.draft.clear();
    if (line.empty())
        return;
    text_value_->set(line);
    value_changed();
    add_to_history(line.c_str());
    // The program's own text, set from the callback, stays.
    if (field_->text() != line || text_value_->get() != line)
        return;
    text_value_->set(std::string());
    if (has_focus())
        field_->begin(std::string(), false);
    else
        field_->show(std::string());
    redraw();
}

bool GLUI_CommandLine::handle(const GLUI_Internal::Event &e)
{
    using GLUI_Internal::EventType;
    // Enter with any modifier held is Enter: an edit text's Enter would
    // call back and leave the line standing, kept nowhere.
    if (e.type == EventType::Key && e.key == GLUI_Internal::KEY_ENTER) {
        enter();
        redraw();
        return true;
    }
    if (e.type == EventType::Key && e.key == GLUI_Internal::KEY_TAB)
        return false;  // no commit: the window moves the focus on
    if (e.type == EventType::Key && e.key == GLUI_Internal::KEY_ESCAPE) {
        history_->walk = history_->lines.size();
        history_->draft.clear();
        field_->begin(std::string(), false);
        redraw();
        return true;
    }
    if (e.type == EventType::Special && !e.mods.ctrl && !e.mods.alt && !e.mods.shift &&
        (e.key == GLUT_KEY_UP || e.key == GLUT_KEY_DOWN)) {
        walk(e.key == GLUT_KEY_UP ? -1 : 1);
        return true;
    }
    return GLUI_EditText::handle(e);
}

void GLUI_CommandLine::focus_changed(bool gained, bool by_keyboard)
{
    if (gained) {
        GLUI_EditText::focus_changed(gained, by_keyboard);
        return;
    }
    // No callback: what is typed stays, in the variable too.
    if (field_->editing() && field_->text() != text_value_->get())
        text_value_->set(field_->text());
    field_->end();
    show_value(false);
    GLUI_Control::focus_changed(gained, by_keyboard);
}
