/*
 * Turns the layout printouts that a program mixes into its output into Layout values, and looks
 * controls and subwindows up in them. Reading has two stages: one finds the next line that begins
 * with "layout ", the other goes on from there line by line until "end", splitting the lines it
 * knows into key=value fields. A printout without its "end" line counts as not there yet, so a
 * caller can try again on longer output, while a malformed line throws. The lookups of a single
 * item throw when it is missing.
 */
#include "vtest/layout.h"

#include <algorithm>

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace vtest {

Rect Control::part(const std::string &which) const
{
    const auto found = parts.find(which);
    if (found == parts.end())
        throw std::runtime_error("the layout printout has no " + which + " for " + kind + " \"" +
                                 name + "\"");
    return found->second;
}

const Control &Layout::control(const std::string &kind, const std::string &name) const
{
    // With duplicates, the first in the list's order wins.
    for (const Control &c : controls)
        if (c.kind == kind && c.name == name)
            return c;
    throw std::runtime_error("the layout printout has no " + kind + " \"" + name + "\"");
}

const Control &Layout::named(const std::string &name) const
{
    for (const Control &c : controls)
        if (c.name == name)
            return c;
    throw std::runtime_error("the layout printout has no control named \"" + name + "\"");
}

// The pointers lead into this Layout's own controls, so they hold while it lives and its list is
// not changed. No match gives an empty list.
std::vector<const Control *> Layout::all(const std::string &kind) const
{
    std::vector<const Control *> found;
    for (const Control &c : controls)
        if (c.kind == kind)
            found.push_back(&c);
    return found;
}

const Subwindow &Layout::subwindow(int id) const
{
    for (const Subwindow &s : subwindows)
        if (s.id == id)
            return s;
    throw std::runtime_error("the layout printout has no subwindow " + std::to_string(id));
}

// Finds the furthest right and bottom edges of the shown controls and adds the margin: one at
// x=10, 100 wide, asks for 10 + 100 + 4 = 114. With nothing shown the result is 0x0.
Rect Layout::shown_size(int id) const
{
    constexpr int margin = 4;
    Rect s{0, 0, 0, 0};
    for (const Control &c : controls)
        if (c.window == id && c.shown) {
            s.width = std::max(s.width, c.rect.x + c.rect.width + margin);
            s.height = std::max(s.height, c.rect.y + c.rect.height + margin);
        }
    return s;
}

Point centre(Rect r)
{
    // Whole-number division drops the half of an odd size: x=10 and width 5 give 12.
    return {r.x + r.width / 2, r.y + r.height / 2};
}

namespace {

// The "key=value" fields of one line after its first word; a value in
// double quotes may hold blanks.
std::map<std::string, std::string> fields(const std::string &line)
{
    std::map<std::string, std::string> out;
    // For `control name="a b" x=5` the walk starts at the blank after "control" and stores `a b`
    // under name and 5 under x. A line without a blank gives an empty map.
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        const std::size_t eq = line.find('=', at);
        if (eq == std::string::npos)
            break;
        const std::string key = line.substr(at, eq - at);
        std::size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            // A quoted value runs to the next double quote; a backslash does not escape one.
            end = line.find('"', eq + 2);
            if (end == std::string::npos)
                throw std::runtime_error("unclosed quote");
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        out[key] = value;
        at = end;
    }
    return out;
}

int number(const std::map<std::string, std::string> &f, const std::string &key)
{
    const auto found = f.find(key);
    if (found == f.end())
        throw std::runtime_error("no " + key + "=");
    std::size_t used = 0;
    const int v = std::stoi(found->second, &used);
    // std::stoi stops at the first character it cannot use, so 12px would pass as 12 without this
    // check.
    if (used != found->second.size())
        throw std::runtime_error(key + "=" + found->second + " is not a number");
    return v;
}

Rect rect_of(const std::map<std::string, std::string> &f)
{
    return {number(f, "x"), number(f, "y"), number(f, "w"), number(f, "h")};
}

Rect four_numbers(const std::string &text)
{
    Rect r;
    char tail = 0;
    // The extra %c catches text after the fourth number: 1,2,3,4x converts five items and is
    // refused, just as 1,2,3 is with three.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &r.x, &r.y, &r.width, &r.height, &tail) != 4)
        throw std::runtime_error("\"" + text + "\" is not x,y,w,h");
    return r;
}

bool starts_with(const std::string &s, const std::string &prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Reads the printout whose "layout" line starts at byte `at`; none if it
// has no "end" yet.
std::optional<Layout> read_from(const std::string &text, std::size_t at)
{
    Layout layout;
    while (at < text.size()) {
        const std::size_t eol = text.find('\n', at);
        if (eol == std::string::npos)
            return std::nullopt;  // the line is not whole yet
        const std::string line = text.substr(at, eol - at);
        at = eol + 1;
        try {
            if (line == "end") {
                // `at` is already past the line break here, so a search from `end` starts on the
                // line after this printout.
                layout.end = at;
                return layout;
            }
            if (starts_with(line, "layout ")) {
                const auto f = fields(line);
                layout.main = number(f, "main");
                layout.width = number(f, "w");
                layout.height = number(f, "h");
            } else if (starts_with(line, "subwindow ")) {
                const auto f = fields(line);
                layout.subwindows.push_back({number(f, "id"), rect_of(f)});
            } else if (starts_with(line, "control ")) {
                const auto f = fields(line);
                Control c;
                c.window = number(f, "window");
                c.kind = f.at("kind");
                c.name = f.at("name");
                c.shown = number(f, "shown") != 0;
                c.rect = rect_of(f);
                // A key outside the fixed ones is taken as the name of a part, and its value must
                // be four numbers. A new plain field in the printout therefore has to be added to
                // this condition, or reading throws.
                for (const auto &[key, value] : f)
                    if (key != "window" && key != "kind" && key != "name" && key != "shown" &&
                        key != "x" && key != "y" && key != "w" && key != "h")
                        c.parts[key] = four_numbers(value);
                layout.controls.push_back(c);
            }
            // Anything else is the program's own output.
        } catch (const std::exception &e) {
            throw std::runtime_error("cannot read the layout printout's line \"" + line +
                                     "\": " + e.what());
        }
    }
    return std::nullopt;
}

// Where the next "layout" line at or after `from` starts; npos if none.
std::size_t next_start(const std::string &text, std::size_t from)
{
    for (std::size_t at = from; at < text.size();) {
        // `from` may fall in the middle of a line; a match there does not count, and the search
        // moves on to the start of the next line.
        if ((at == 0 || text[at - 1] == '\n') && text.compare(at, 7, "layout ") == 0)
            return at;
        const std::size_t eol = text.find('\n', at);
        if (eol == std::string::npos)
            return std::string::npos;
        at = eol + 1;
    }
    return std::string::npos;
}

}  // namespace

std::optional<Layout> find_layout(const std::string &text, std::size_t from)
{
    const std::size_t start = next_start(text, from);
    if (start == std::string::npos)
        return std::nullopt;
    return read_from(text, start);
}

std::vector<Layout> all_layouts(const std::string &text)
{
    std::vector<Layout> out;
    // `end` lies past the printout just read, so each round moves forward. A last printout that is
    // not whole ends the loop and is left out.
    for (std::optional<Layout> l = find_layout(text); l; l = find_layout(text, l->end))
        out.push_back(*l);
    return out;
}

Layout parse_layout(const std::string &text)
{
    std::optional<Layout> l = find_layout(text);
    if (!l)
        throw std::runtime_error("no whole layout printout in:\n" + text);
    return *l;
}

}  // namespace vtest
