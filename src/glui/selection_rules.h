// The decisions behind the X selections service (selections.cpp), apart
// from X: the text conversions, which target gets which answer, cutting a
// text to the room a caller has, and the time limits of a paste and of a
// large transfer to another program. Targets and types go by their atom
// names; the service maps atoms to names. Nothing here needs a display.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"

namespace GLUI_Internal::selection {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// --- Bounds and time limits
// The most text the library offers or takes, in bytes of UTF-8: a longer
// offer is cut to it, and a paste never asks for more, whatever room its
// caller has.
constexpr std::size_t max_text = std::size_t{16} << 20;
// A paste ends empty (timed out) when the owner has said nothing for this
// long: no answer to the conversion, or no next part of a large transfer.
constexpr Millis paste_silence{1000};
// And whatever the owner does, a paste ends by this long after it began.
constexpr Millis paste_limit{5000};
// A large transfer to another program (INCR) is dropped when that program
// has not taken the last part for this long.
constexpr Millis send_silence{5000};
// At most this many large transfers to other programs at once; a
// conversion asked for beyond it is refused.
constexpr std::size_t max_sends = 8;

// --- Text: the UTF-8 and Latin-1 helpers of utf8.h.

// --- A paste
enum class Paste {
    whole,      // the owner's whole text
    cut,        // the owner had more than the room: the start that fits
    none,       // no owner, or it has no text in a type taken here
    timed_out,  // the owner did not answer in time
};
const char *name_of(Paste p);  // "whole", "cut", "none", "timed out"

struct Pasted {
    std::string text;  // valid UTF-8
    Paste status = Paste::none;
};

// What the library reads of a property of `room` bytes of room: a text
// converts to at least as many bytes as it had, so `room` + 3 raw bytes
// decide the first `room` bytes of text exactly (a UTF-8 sequence is at
// most 4 bytes long), and fewer is never enough.
std::size_t raw_bytes_for(std::size_t room);

// The text of a property of type `type` whose first bytes are `raw`
// (`complete`: all of it), cut to `room`: UTF8_STRING validated, STRING
// from Latin-1; any other type gives none.
Pasted decode(std::string_view type, std::string_view raw, bool complete, std::size_t room);

// The text this program offers itself, cut to `room`.
Pasted local_paste(std::string_view utf8, std::size_t room);

// One paste from another program, as it goes: the conversion is asked for
// in UTF8_STRING, then STRING if the owner refuses that; a large answer
// comes in parts (INCR). The service does what target() and the state say,
// and tells it what the owner did; `now` is the time each thing happened.
class Fetch {
public:
    enum class State {
        asking,     // a conversion to target() is asked for
        receiving,  // a large transfer is coming in parts
        done,       // result() holds the outcome
    };

    Fetch(std::size_t room, Clock::time_point now);

    State state() const { return state_; }
    // The target to ask the owner for while asking.
    const char *target() const;
    // The most raw bytes worth reading now.
    std::size_t raw_wanted() const;
    std::size_t room() const { return room_; }

    // The owner refused the conversion (property None): the next target is
    // asked for, or the paste ends with none.
    void refused(Clock::time_point now);
    // The owner put its answer, of `type`, in the property: `raw` its first
    // bytes (`complete`: all of them).
    void arrived(std::string_view type, std::string_view raw, bool complete, Clock::time_point now);
    // The owner answered INCR: the text comes in parts.
    void incr_started(Clock::time_point now);
    // One part of `type` (empty: the end of the transfer). The paste ends
    // once there is more than the room.
    void part(std::string_view type, std::string_view raw, Clock::time_point now);
    // Ends the paste, timed out, once a limit has passed; says whether it did.
    bool expire(Clock::time_point now);
    // When the paste will time out if nothing comes.
    Clock::time_point deadline() const;

    const Pasted &result() const { return result_; }

private:
    void finish(std::string_view type, std::string_view raw, bool complete);

    std::size_t room_;
    State state_ = State::asking;
    int target_ = 0;  // index into the targets asked for in turn
    Clock::time_point began_;
    Clock::time_point heard_;  // the owner's last sign of life
    std::string type_;         // of the parts so far
    std::string raw_;          // the parts so far
    Pasted result_;
};

// --- Serving
// The targets this program answers, in the order TARGETS lists them.
const std::vector<std::string> &served_targets();

// The answer to a conversion of an offered text.
struct Reply {
    enum class Kind {
        refuse,  // property None
        text,    // `type`, format 8, `bytes`
        atoms,   // type ATOM, format 32, the atoms named in `atoms`
        integer  // `type` INTEGER, format 32, `number`
    };
    Kind kind = Kind::refuse;
    std::string type;
    std::shared_ptr<const std::string> bytes;
    std::vector<std::string> atoms;
    unsigned long number = 0;
};

// What an offer of `utf8` (valid) made at server time `acquired` answers
// to `target`: UTF8_STRING as it is, STRING in Latin-1 ('?' for the rest),
// TEXT as STRING when the text fits Latin-1 and as UTF8_STRING otherwise,
// TARGETS, TIMESTAMP; anything else (MULTIPLE included) is refused.
Reply reply_to(std::string_view target, const std::shared_ptr<const std::string> &utf8,
               unsigned long acquired);

// One large transfer (INCR) of `data` to another program, in parts of at
// most `part_size` bytes, each written when the other program has deleted
// the last: then the closing empty part.
class Send {
public:
    Send(std::shared_ptr<const std::string> data, std::size_t part_size, Clock::time_point now);

    // The other program took the last part (deleted the property): the
    // next to write, empty for the closing part, after which finished().
    std::string_view next(Clock::time_point now);
    bool finished() const { return finished_; }
    // The other program has been silent too long.
    bool expired(Clock::time_point now) const { return now - heard_ >= send_silence; }
    std::size_t size() const { return data_->size(); }

private:
    std::shared_ptr<const std::string> data_;
    std::size_t part_size_;
    std::size_t sent_ = 0;
    bool finished_ = false;
    Clock::time_point heard_;
};

}  // namespace GLUI_Internal::selection
