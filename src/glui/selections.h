// The X selections, CLIPBOARD and PRIMARY: the library owns one with a
// text and serves it to other programs while it owns it, and asks the
// current owner, this program or another, for its text. The decisions are
// selection_rules.h's; this is the X side, in selections.cpp (why it has an
// X connection of its own is said there). Xlib stays in selections.cpp.
//
// The text fields copy with offer() and paste with request(); nothing here
// blocks: a request's answer comes through the event loop, by a time limit
// (selection::paste_silence, selection::paste_limit) at the latest.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "selection_rules.h"

namespace GLUI_Internal {

enum class Selection {
    clipboard,  // CLIPBOARD: Ctrl+C, Ctrl+X, Ctrl+V
    primary,    // PRIMARY: the text last selected; a middle click pastes it
};

// What the service asks of the program around it.
class SelectionHost {
public:
    virtual ~SelectionHost() = default;
    // The X display the program's windows are on ("" for $DISPLAY); false
    // when the program has no display to use (GLUT not started).
    virtual bool display_name(std::string *name) = 0;
    // Selections::tick() is to run about `ms` milliseconds from now, from
    // the event loop.
    virtual void wake_in(int ms) = 0;
};

using PasteDone = std::function<void(const selection::Pasted &)>;

class Selections {
public:
    explicit Selections(SelectionHost &host);
    // Closes the service's X connection (another program asking then finds
    // no owner); the host's own connection is not touched.
    ~Selections();
    Selections(const Selections &) = delete;
    Selections &operator=(const Selections &) = delete;

    // Owns `which` with `utf8` (invalid bytes replaced, cut to
    // selection::max_text). False when there is no X display or the server
    // gave the selection to another program.
    bool offer(Selection which, std::string_view utf8);
    // Lets go of `which` if this program owns it.
    void give_up(Selection which);
    // Whether this program still owns `which`: another program taking it
    // ends the ownership.
    bool owns(Selection which);

    // The current owner's text of `which`, valid UTF-8 of at most `room`
    // bytes, goes to `done`: at once (before request returns) when this
    // program owns it or there is no display, otherwise from tick() when the
    // owner answers or the time limit passes. A request while one for the
    // same selection is on its way joins it.
    void request(Selection which, std::size_t room, PasteDone done);

    // Serves other programs' requests, takes answers in, ends what is
    // overdue, and asks the host for the next tick while anything is owned
    // or on its way. Never blocks on another program.
    void tick();

private:
    struct X;
    X *connect();
    // The pastes that have ended go to their callbacks.
    void deliver();
    // Asks the host for the next tick, if anything needs one.
    void tick_soon();

    SelectionHost &host_;
    std::unique_ptr<X> x_;      // the connection, opened on first use
    bool unavailable_ = false;  // no display: not tried again
    std::optional<selection::Clock::time_point> wake_at_;  // the tick asked for
};

// The service of the program's GLUT windows: it ticks from GLUT timers and
// uses the display GLUT's windows are on. Kept with the master's window
// system (glut_windows.cpp).
class GlutSelectionHost final : public SelectionHost {
public:
    bool display_name(std::string *name) override;
    void wake_in(int ms) override;
};

Selections &the_selections();

}  // namespace GLUI_Internal
