/*
 * Turns what a selection owner sends into bounded UTF-8 text, and offered text into replies and
 * parts. Fetch is a small state machine: refusals advance it through the targets, and one whole
 * answer, or parts gathered in raw_, go through finish to decode, which sets the outcome. Events
 * that do not fit the current state are ignored, so a late answer cannot change a finished result.
 * The caller supplies the time to Fetch and Send and has to call expire itself, since nothing here
 * runs a timer.
 */
#include "selection_rules.h"

#include <algorithm>

namespace GLUI_Internal::selection {
namespace {

// The targets a paste asks for, in turn.
constexpr const char *asked[] = {"UTF8_STRING", "STRING"};

}  // namespace

const char *name_of(Paste p)
{
    switch (p) {
    case Paste::whole: return "whole";
    case Paste::cut: return "cut";
    case Paste::none: return "none";
    case Paste::timed_out: return "timed out";
    }
    return "?";
}

// Capping before adding keeps the sum from overflowing when a caller passes the largest size_t as
// its room.
std::size_t raw_bytes_for(std::size_t room)
{
    return std::min(room, max_text) + 3;
}

Pasted decode(std::string_view type, std::string_view raw, bool complete, std::size_t room)
{
    room = std::min(room, max_text);
    std::string text;
    if (type == "UTF8_STRING")
        text = utf8_sanitized(raw.substr(0, std::min(raw.size(), raw_bytes_for(room))));
    else if (type == "STRING")
        text = utf8_from_latin1(raw.substr(0, std::min(raw.size(), raw_bytes_for(room))));
    else
        return Pasted{};
    // The text is measured after conversion because Latin-1 can grow: four bytes of 0xE9 become
    // eight bytes of UTF-8, so with a room of 4 a complete answer is still cut.
    const bool cut = !complete || raw.size() > raw_bytes_for(room) || text.size() > room;
    if (!cut)
        return Pasted{std::move(text), Paste::whole};
    return Pasted{std::string(utf8_prefix(text, room)), Paste::cut};
}

Pasted local_paste(std::string_view utf8, std::size_t room)
{
    room = std::min(room, max_text);
    const std::string_view kept = utf8_prefix(utf8, room);
    return Pasted{std::string(kept), kept.size() == utf8.size() ? Paste::whole : Paste::cut};
}

// --- Fetch ---------------------------------------------------------------

Fetch::Fetch(std::size_t room, Clock::time_point now)
    : room_(std::min(room, max_text)), began_(now), heard_(now)
{
}

const char *Fetch::target() const
{
    // After the last refusal target_ equals the number of targets, so the index is held at the
    // last one to stay inside the array.
    return asked[std::min<std::size_t>(static_cast<std::size_t>(target_), std::size(asked) - 1)];
}

std::size_t Fetch::raw_wanted() const
{
    const std::size_t all = raw_bytes_for(room_);
    return all > raw_.size() ? all - raw_.size() : 0;
}

void Fetch::refused(Clock::time_point now)
{
    if (state_ != State::asking)
        return;
    // A refusal counts as a sign of life, so the next target gets a fresh silence period, still
    // within the overall limit.
    heard_ = now;
    if (static_cast<std::size_t>(++target_) >= std::size(asked)) {
        result_ = Pasted{};
        state_ = State::done;
    }
}

void Fetch::arrived(std::string_view type, std::string_view raw, bool complete,
                    Clock::time_point now)
{
    if (state_ != State::asking)
        return;
    heard_ = now;
    finish(type, raw, complete);
}

void Fetch::incr_started(Clock::time_point now)
{
    if (state_ != State::asking)
        return;
    heard_ = now;
    state_ = State::receiving;
}

void Fetch::part(std::string_view type, std::string_view raw, Clock::time_point now)
{
    if (state_ != State::receiving)
        return;
    heard_ = now;
    // An empty part ends the transfer whatever its type. If no part came before it, type_ is still
    // empty and decode gives none.
    if (raw.empty()) {
        finish(type_, raw_, true);
        return;
    }
    if (raw_.empty())
        type_ = std::string(type);
    else if (type != type_) {
        // A transfer whose parts change type is no text.
        result_ = Pasted{};
        state_ = State::done;
        return;
    }
    raw_.append(raw.substr(0, std::min(raw.size(), raw_wanted())));
    // With a room of 10 this stops at 13 raw bytes, already more text than fits, so the result is
    // cut without waiting for the closing part.
    if (raw_.size() >= raw_bytes_for(room_))
        finish(type_, raw_, false);
}

bool Fetch::expire(Clock::time_point now)
{
    if (state_ == State::done || now < deadline())
        return false;
    result_ = Pasted{std::string(), Paste::timed_out};
    state_ = State::done;
    raw_.clear();
    return true;
}

Clock::time_point Fetch::deadline() const
{
    // Each sign of life moves only the first term: a part heard 4.5 s after the start still leaves
    // the deadline at 5 s, not 5.5 s.
    return std::min(heard_ + paste_silence, began_ + paste_limit);
}

void Fetch::finish(std::string_view type, std::string_view raw, bool complete)
{
    // Decoding comes before the clear below because raw may be a view of raw_ itself.
    result_ = decode(type, raw, complete, room_);
    state_ = State::done;
    raw_.clear();
}

// --- Serving -------------------------------------------------------------

const std::vector<std::string> &served_targets()
{
    static const std::vector<std::string> targets{"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING",
                                                  "TEXT"};
    return targets;
}

Reply reply_to(std::string_view target, const std::shared_ptr<const std::string> &utf8,
               unsigned long acquired)
{
    Reply r;
    const auto text = [&](const char *type, std::shared_ptr<const std::string> bytes) {
        r.kind = Reply::Kind::text;
        r.type = type;
        r.bytes = std::move(bytes);
    };
    if (target == "UTF8_STRING") {
        text("UTF8_STRING", utf8);
    } else if (target == "STRING") {
        text("STRING", std::make_shared<const std::string>(latin1_from_utf8(*utf8)));
    } else if (target == "TEXT") {
        if (fits_latin1(*utf8))
            text("STRING", std::make_shared<const std::string>(latin1_from_utf8(*utf8)));
        else
            text("UTF8_STRING", utf8);
    } else if (target == "TARGETS") {
        r.kind = Reply::Kind::atoms;
        r.atoms = served_targets();
    } else if (target == "TIMESTAMP") {
        r.kind = Reply::Kind::integer;
        r.type = "INTEGER";
        r.number = acquired;
    }
    // A target that matched no branch leaves the default kind, refuse.
    return r;
}

// A part size of 0 is raised to 1, as an empty first part would end the transfer before any data.
Send::Send(std::shared_ptr<const std::string> data, std::size_t part_size, Clock::time_point now)
    : data_(std::move(data)), part_size_(std::max<std::size_t>(1, part_size)), heard_(now)
{
}

std::string_view Send::next(Clock::time_point now)
{
    heard_ = now;
    const std::string_view all(*data_);
    // Ten bytes in parts of 4 go out as 4, 4, 2, then empty. The view points into data_, so it
    // must not outlive that string.
    const std::string_view part = all.substr(std::min(sent_, all.size()), part_size_);
    sent_ += part.size();
    if (part.empty())
        finished_ = true;
    return part;
}

}  // namespace GLUI_Internal::selection
