// The X side of the selections service (selections.h), by the ICCCM's
// rules for selections: ownership with a server timestamp, conversions
// answered in a property of the requestor's and a SelectionNotify, large
// texts in parts (INCR) both ways.
//
// Its own X connection. freeglut 3.4's event loop reads every event of its
// connection and drops those it has no callback for, SelectionRequest,
// SelectionNotify, SelectionClear and PropertyNotify among them, in the
// same pass that read them: over freeglut's connection another program's
// request would be lost before the library saw it, and there is no hook to
// see events first. So the service opens a connection of its own, on first
// use, with an unmapped input-only window that owns the selections and
// receives the answers; freeglut's connection and events are untouched (the
// pointer grab and focus watch of x11.cpp stay on freeglut's, where their
// events must go). freeglut's loop sleeps on its own connection only, so
// this one is looked at from GLUT timers (SelectionHost::wake_in), and
// only while a selection is owned or a paste or transfer is on its way:
// a program that owns nothing costs nothing. While it owns, a look every
// owned_interval; while a paste or a large transfer goes on, every
// busy_interval, and a look that finds the other program answering stays
// with it for a few milliseconds.
#include "selections.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "x11.h"
#include "x11_quiet.h"

namespace GLUI_Internal {

using selection::Clock;
using selection::Fetch;
using selection::Pasted;

namespace {

constexpr int owned_interval_ms = 50;
constexpr int busy_interval_ms = 5;
// How long one look may stay with a conversation that is answering.
constexpr selection::Millis linger{4};
// The largest part of an INCR transfer, and the largest text sent in one
// piece: above it, INCR. Smaller where the server takes smaller requests.
constexpr std::size_t largest_part = 256 * 1024;

constexpr int index_of(Selection s)
{
    return s == Selection::clipboard ? 0 : 1;
}

// Server time `a` is not before `b` (it wraps after 49 days).
bool not_before(Time a, Time b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a - b)) >= 0;
}

}  // namespace

struct Selections::X {
    // The atoms the service uses, interned in one round trip.
    enum Name {
        clipboard,
        targets,
        timestamp,
        utf8_string,
        text,
        incr,
        multiple,
        // Where answers arrive on the service's window: two per selection,
        // taken in turn after a paste that ended before its owner did (see
        // leave_transfer).
        clipboard_answer_0,
        clipboard_answer_1,
        primary_answer_0,
        primary_answer_1,
        // Written empty to learn the server's time.
        stamp,
        name_count
    };

    explicit X(Display *display) : d(display)
    {
        static const char *names[name_count] = {
            "CLIPBOARD", "TARGETS", "TIMESTAMP", "UTF8_STRING", "TEXT", "INCR", "MULTIPLE",
            "_VELLUMOR_CLIPBOARD_0", "_VELLUMOR_CLIPBOARD_1", "_VELLUMOR_PRIMARY_0",
            "_VELLUMOR_PRIMARY_1", "_VELLUMOR_STAMP"};
        XInternAtoms(d, const_cast<char **>(names), name_count, False, atoms.data());
        XSetWindowAttributes a{};
        a.event_mask = PropertyChangeMask;
        window = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent,
                               InputOnly, CopyFromParent, CWEventMask, &a);
        long max_request = XExtendedMaxRequestSize(d);
        if (max_request == 0)
            max_request = XMaxRequestSize(d);
        // In 4-byte units, less room for the request's own header.
        const std::size_t request_bytes = static_cast<std::size_t>(max_request) * 4;
        part_size = std::min(largest_part, request_bytes > 2048 ? request_bytes - 1024 : 1024);
    }
    ~X()
    {
        // Ending from inside an X error handler, a failed request may hold
        // Xlib's locks; the server cleans up after the process anyway.
        if (x11::in_error_handler())
            return;
        XDestroyWindow(d, window);
        XCloseDisplay(d);
    }
    X(const X &) = delete;
    X &operator=(const X &) = delete;

    Atom selection_atom(Selection s) const
    {
        return s == Selection::clipboard ? atoms[clipboard] : XA_PRIMARY;
    }
    std::optional<Selection> selection_of(Atom a) const
    {
        if (a == atoms[clipboard])
            return Selection::clipboard;
        if (a == XA_PRIMARY)
            return Selection::primary;
        return std::nullopt;
    }

    // The name of one of the atoms the rules know; "" for any other.
    std::string_view name_of(Atom a) const
    {
        if (a == XA_STRING)
            return "STRING";
        if (a == XA_ATOM)
            return "ATOM";
        if (a == XA_INTEGER)
            return "INTEGER";
        for (int n : {targets, timestamp, utf8_string, text, incr, multiple})
            if (a == atoms[n])
                return name_text(n);
        return "";
    }
    Atom atom_named(std::string_view name) const
    {
        if (name == "STRING")
            return XA_STRING;
        if (name == "ATOM")
            return XA_ATOM;
        if (name == "INTEGER")
            return XA_INTEGER;
        for (int n : {targets, timestamp, utf8_string, text, incr, multiple})
            if (name == name_text(n))
                return atoms[n];
        return None;
    }
    static std::string_view name_text(int n)
    {
        switch (n) {
        case targets: return "TARGETS";
        case timestamp: return "TIMESTAMP";
        case utf8_string: return "UTF8_STRING";
        case text: return "TEXT";
        case incr: return "INCR";
        case multiple: return "MULTIPLE";
        default: return "";
        }
    }

    // The server's time now: an empty append to a property of our window
    // and the PropertyNotify it causes, which the server sends at once.
    Time server_time()
    {
        XChangeProperty(d, window, atoms[stamp], XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent e;
        XIfEvent(d, &e, is_stamp, reinterpret_cast<XPointer>(this));
        return e.xproperty.time;
    }
    static Bool is_stamp(Display *, XEvent *e, XPointer self)
    {
        const X *x = reinterpret_cast<const X *>(self);
        return e->type == PropertyNotify && e->xproperty.window == x->window &&
               e->xproperty.atom == x->atoms[stamp];
    }

    // At most `max_bytes` (rounded up to whole 4-byte units) of a property.
    struct Property {
        Atom type = None;
        int format = 0;
        std::string bytes;      // format 8: the bytes; format 32: unused
        long first_long = 0;    // format 32: the first item
        bool complete = false;  // nothing of it left unread
    };
    Property read(Window w, Atom property, std::size_t max_bytes)
    {
        Property p;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        const long units = static_cast<long>((max_bytes + 3) / 4);
        if (XGetWindowProperty(d, w, property, 0, units, False, AnyPropertyType, &p.type,
                               &p.format, &items, &after, &data) != Success) {
            p.type = None;
            return p;
        }
        if (data) {
            if (p.format == 8)
                p.bytes.assign(reinterpret_cast<const char *>(data), items);
            else if (p.format == 32 && items > 0)
                p.first_long = *reinterpret_cast<const long *>(data);
            XFree(data);
        }
        p.complete = after == 0;
        return p;
    }

    Display *d;
    Window window = None;
    std::array<Atom, name_count> atoms{};
    std::size_t part_size = 0;

    // What this program owns.
    struct Owned {
        std::shared_ptr<const std::string> text;  // null: not owned
        Time acquired = CurrentTime;
    };
    std::array<Owned, 2> owned;

    // A paste from another program, and the requests that wait for it.
    struct Pending {
        std::optional<Fetch> fetch;
        std::vector<std::pair<std::size_t, PasteDone>> waiters;
        int generation = 0;  // which of the two answer properties
        // A transfer still coming after its paste was cut: its parts are
        // taken and thrown away to its end, so that the owner, which may
        // serve one transfer at a time, is free for the next paste.
        struct Drain {
            Atom property;
            Clock::time_point heard;
        };
        std::optional<Drain> drain;
    };
    std::array<Pending, 2> pending;

    Atom answer_property(Selection s) const
    {
        const int base = s == Selection::clipboard ? clipboard_answer_0 : primary_answer_0;
        return atoms[base + pending[index_of(s)].generation];
    }

    // A large transfer to another program.
    struct Outgoing {
        Window requestor;
        Atom property;
        Atom type;
        selection::Send send;
    };
    std::vector<Outgoing> sends;

    bool in_flight() const
    {
        for (const Pending &p : pending)
            if (p.fetch || p.drain)
                return true;
        return !sends.empty();
    }
    bool owns_any() const { return owned[0].text || owned[1].text; }

    // --- Pasting
    void ask(Selection s)
    {
        const Atom property = answer_property(s);
        XDeleteProperty(d, window, property);
        XConvertSelection(d, selection_atom(s), atom_named(pending[index_of(s)].fetch->target()),
                          property, window, CurrentTime);
        XFlush(d);
    }

    void answered(const XSelectionEvent &n, Clock::time_point now)
    {
        const std::optional<Selection> s = selection_of(n.selection);
        if (!s || n.requestor != window)
            return;
        Pending &p = pending[index_of(*s)];
        if (!p.fetch || p.fetch->state() != Fetch::State::asking ||
            n.target != atom_named(p.fetch->target()))
            return;
        if (n.property == None) {
            p.fetch->refused(now);
            if (p.fetch->state() == Fetch::State::asking)
                ask(*s);
            return;
        }
        const Atom property = answer_property(*s);
        if (n.property != property)
            return;  // a late answer to a paste given up
        const Property got = read(window, property, p.fetch->raw_wanted());
        if (got.type == atoms[incr]) {
            p.fetch->incr_started(now);
        } else {
            const bool bytes = got.format == 8;
            p.fetch->arrived(bytes ? name_of(got.type) : "", got.bytes, got.complete, now);
        }
        // Deleting it starts an INCR transfer, and ends any other answer.
        XDeleteProperty(d, window, property);
    }

    void part_arrived(Atom property, Clock::time_point now)
    {
        for (Selection s : {Selection::clipboard, Selection::primary}) {
            Pending &p = pending[index_of(s)];
            if (p.drain && property == p.drain->property) {
                // Only its length: an empty part ends the transfer.
                const Property got = read(window, property, 0);
                if (got.type == None)
                    return;
                p.drain->heard = now;
                if (got.complete)
                    p.drain.reset();
                XDeleteProperty(d, window, property);
                return;
            }
            if (!p.fetch || p.fetch->state() != Fetch::State::receiving ||
                property != answer_property(s))
                continue;
            const Property got = read(window, property, p.fetch->raw_wanted());
            if (got.type == None)
                return;
            p.fetch->part(got.format == 8 ? name_of(got.type) : "", got.bytes, now);
            // Asks for the next part, or ends the transfer after the last.
            XDeleteProperty(d, window, property);
            if (p.fetch->state() == Fetch::State::done &&
                p.fetch->result().status == selection::Paste::cut) {
                p.drain = Pending::Drain{property, now};
                leave_transfer(s);
            }
            return;
        }
    }

    // A paste that ended before its transfer did (cut, or timed out): a late
    // part or answer may still come to its property, so the next paste
    // takes the other one.
    void leave_transfer(Selection s)
    {
        int &g = pending[index_of(s)].generation;
        g = 1 - g;
    }

    // --- Serving
    void serve(const XSelectionRequestEvent &r, Clock::time_point now)
    {
        XSelectionEvent out{};
        out.type = SelectionNotify;
        out.display = d;
        out.requestor = r.requestor;
        out.selection = r.selection;
        out.target = r.target;
        out.time = r.time;
        out.property = None;
        // Clients of old conventions name no property: the target's.
        const Atom property = r.property != None ? r.property : r.target;
        const std::optional<Selection> s = selection_of(r.selection);
        const Owned *o = s ? &owned[index_of(*s)] : nullptr;
        if (o && o->text && r.owner == window &&
            (r.time == CurrentTime || not_before(r.time, o->acquired))) {
            const selection::Reply reply =
                selection::reply_to(name_of(r.target), o->text, o->acquired);
            if (put(r.requestor, property, reply, now))
                out.property = property;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&out));
    }

    // Writes `reply` to the requestor's property; false for a refusal.
    bool put(Window requestor, Atom property, const selection::Reply &reply,
             Clock::time_point now)
    {
        using Kind = selection::Reply::Kind;
        switch (reply.kind) {
        case Kind::refuse:
            return false;
        case Kind::atoms: {
            std::vector<long> list;
            for (const std::string &name : reply.atoms)
                list.push_back(static_cast<long>(atom_named(name)));
            XChangeProperty(d, requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(list.data()),
                            static_cast<int>(list.size()));
            return true;
        }
        case Kind::integer: {
            const long number = static_cast<long>(reply.number);
            XChangeProperty(d, requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&number), 1);
            return true;
        }
        case Kind::text:
            break;
        }
        const std::string &bytes = *reply.bytes;
        const Atom type = atom_named(reply.type);
        if (bytes.size() <= part_size) {
            XChangeProperty(d, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(bytes.data()),
                            static_cast<int>(bytes.size()));
            return true;
        }
        if (sends.size() >= selection::max_sends)
            return false;
        // Its deletions of the property pace the parts.
        XSelectInput(d, requestor, PropertyChangeMask);
        const long size = static_cast<long>(bytes.size());
        XChangeProperty(d, requestor, property, atoms[incr], 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&size), 1);
        sends.push_back(Outgoing{requestor, property, type,
                                 selection::Send(reply.bytes, part_size, now)});
        return true;
    }

    void taken(Window requestor, Atom property, Clock::time_point now)
    {
        auto it = std::find_if(sends.begin(), sends.end(), [&](const Outgoing &o) {
            return o.requestor == requestor && o.property == property;
        });
        if (it == sends.end())
            return;
        const std::string_view part = it->send.next(now);
        XChangeProperty(d, requestor, property, it->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(part.data()),
                        static_cast<int>(part.size()));
        if (it->send.finished())
            drop_send(it);
    }

    void drop_send(std::vector<Outgoing>::iterator it)
    {
        const Window requestor = it->requestor;
        sends.erase(it);
        const bool more = std::any_of(sends.begin(), sends.end(),
                                      [&](const Outgoing &o) { return o.requestor == requestor; });
        if (!more)
            XSelectInput(d, requestor, NoEventMask);
    }

    // --- Events
    void handle(XEvent &e, Clock::time_point now)
    {
        switch (e.type) {
        case SelectionRequest:
            serve(e.xselectionrequest, now);
            break;
        case SelectionClear:
            if (const std::optional<Selection> s = selection_of(e.xselectionclear.selection))
                if (e.xselectionclear.window == window)
                    owned[index_of(*s)] = Owned{};
            break;
        case SelectionNotify:
            answered(e.xselection, now);
            break;
        case PropertyNotify:
            if (e.xproperty.window == window && e.xproperty.state == PropertyNewValue)
                part_arrived(e.xproperty.atom, now);
            else if (e.xproperty.window != window && e.xproperty.state == PropertyDelete)
                taken(e.xproperty.window, e.xproperty.atom, now);
            break;
        default:
            break;
        }
    }

    // Handles every event that has come; says whether there were any.
    bool pump()
    {
        bool any = false;
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            handle(e, Clock::now());
            any = true;
        }
        return any;
    }

    void expire(Clock::time_point now)
    {
        for (Selection s : {Selection::clipboard, Selection::primary}) {
            Pending &p = pending[index_of(s)];
            if (p.fetch && p.fetch->expire(now))
                leave_transfer(s);
            if (p.drain && now - p.drain->heard >= selection::paste_silence)
                p.drain.reset();
        }
        for (auto it = sends.begin(); it != sends.end();) {
            if (it->send.expired(now)) {
                drop_send(it);
                it = sends.begin();
            } else {
                ++it;
            }
        }
    }

    bool anything_overdue(Clock::time_point now) const
    {
        for (const Pending &p : pending) {
            if (p.fetch && p.fetch->state() != Fetch::State::done && now >= p.fetch->deadline())
                return true;
            if (p.drain && now - p.drain->heard >= selection::paste_silence)
                return true;
        }
        return std::any_of(sends.begin(), sends.end(),
                           [&](const Outgoing &o) { return o.send.expired(now); });
    }

    // Every event that has come handled, errors from other programs'
    // windows ignored.
    void look()
    {
        if (XPending(d) == 0 && !anything_overdue(Clock::now()))
            return;
        x11::QuietErrors quiet(d);
        pump();
        expire(Clock::now());
    }
};

namespace {

// What a paste of `room` gets of a result fetched for some room.
Pasted for_room(const Pasted &got, std::size_t room)
{
    using selection::Paste;
    if (got.status != Paste::whole && got.status != Paste::cut)
        return got;
    Pasted p = selection::local_paste(got.text, room);
    if (got.status == Paste::cut)
        p.status = Paste::cut;
    return p;
}

}  // namespace

Selections::Selections(SelectionHost &host) : host_(host) {}

Selections::~Selections() = default;

Selections::X *Selections::connect()
{
    if (x_ || unavailable_)
        return x_.get();
    std::string name;
    if (!host_.display_name(&name))
        return nullptr;  // perhaps later
    Display *d = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!d) {
        unavailable_ = true;
        return nullptr;
    }
    x_ = std::make_unique<X>(d);
    return x_.get();
}

bool Selections::offer(Selection which, std::string_view utf8)
{
    X *x = connect();
    if (!x)
        return false;
    auto text = std::make_shared<const std::string>(
        utf8_prefix(utf8_sanitized(utf8), selection::max_text));
    const Time now = x->server_time();
    const Atom atom = x->selection_atom(which);
    XSetSelectionOwner(x->d, atom, x->window, now);
    X::Owned &o = x->owned[index_of(which)];
    if (XGetSelectionOwner(x->d, atom) != x->window) {
        o = X::Owned{};
        return false;
    }
    o = X::Owned{std::move(text), now};
    tick_soon();
    return true;
}

void Selections::give_up(Selection which)
{
    if (!x_)
        return;
    X::Owned &o = x_->owned[index_of(which)];
    if (!o.text)
        return;
    // With the time it was taken: if another program has taken it since,
    // the server leaves it with that program.
    XSetSelectionOwner(x_->d, x_->selection_atom(which), None, o.acquired);
    XFlush(x_->d);
    o = X::Owned{};
}

bool Selections::owns(Selection which)
{
    if (!x_)
        return false;
    x_->look();
    return x_->owned[index_of(which)].text != nullptr;
}

void Selections::request(Selection which, std::size_t room, PasteDone done)
{
    X *x = connect();
    if (!x) {
        done(Pasted{});
        return;
    }
    x->look();  // a SelectionClear waiting says someone else owns it now
    const X::Owned &o = x->owned[index_of(which)];
    if (o.text) {
        done(selection::local_paste(*o.text, room));
        return;
    }
    X::Pending &p = x->pending[index_of(which)];
    p.waiters.emplace_back(room, std::move(done));
    if (!p.fetch) {
        p.fetch.emplace(room, Clock::now());
        x->ask(which);
    }
    tick_soon();
}

void Selections::tick()
{
    wake_at_.reset();
    X *x = x_.get();
    if (!x)
        return;
    x->look();
    // While the other program answers, stay with it a little: a large
    // transfer then takes a few looks, not one per part.
    const Clock::time_point until = Clock::now() + linger;
    while (x->in_flight() && Clock::now() < until) {
        pollfd fd{ConnectionNumber(x->d), POLLIN, 0};
        if (XPending(x->d) == 0 && poll(&fd, 1, 1) <= 0)
            break;
        x->look();
    }
    deliver();
    tick_soon();
}

void Selections::deliver()
{
    for (X::Pending &p : x_->pending) {
        if (!p.fetch || p.fetch->state() != Fetch::State::done)
            continue;
        const Pasted got = p.fetch->result();
        auto waiters = std::move(p.waiters);
        p.waiters.clear();
        p.fetch.reset();
        // Each may ask again, or offer: the service is in order by now.
        for (auto &[room, done] : waiters)
            done(for_room(got, room));
    }
}

void Selections::tick_soon()
{
    if (!x_)
        return;
    int ms = 0;
    if (x_->in_flight())
        ms = busy_interval_ms;
    else if (x_->owns_any())
        ms = owned_interval_ms;
    else
        return;
    // A tick already due by then does.
    const Clock::time_point at = Clock::now() + selection::Millis(ms);
    if (wake_at_ && *wake_at_ <= at)
        return;
    wake_at_ = at;
    host_.wake_in(ms);
}

}  // namespace GLUI_Internal
