// The keys that end a one-line field's edit: what its owner does with each,
// and that the field hands back exactly those, leaving its text, caret and
// selection as they were.
#include "field_keys.h"

#include <gtest/gtest.h>

#include <GL/glut.h>

#include <optional>

#include "text_field.h"

namespace GLUI_Internal {
namespace {

const Modifiers kShift{true, false, false};
const Modifiers kCtrl{false, true, false};
const Modifiers kAlt{false, false, true};

constexpr FieldEnd kCommit{FieldEnd::Act::commit, true};
constexpr FieldEnd kCommitAndPass{FieldEnd::Act::commit, false};
constexpr FieldEnd kRevert{FieldEnd::Act::revert, true};

struct Case {
    const char *name;
    Event e;
    std::optional<FieldEnd> end;
};

const Case kCases[] = {
    {"Enter commits", Event::key_press(KEY_ENTER), kCommit},
    {"Ctrl+Enter commits", Event::key_press(KEY_ENTER, kCtrl), kCommit},
    {"Alt+Enter commits", Event::key_press(KEY_ENTER, kAlt), kCommit},
    {"Tab commits and passes the key on", Event::key_press(KEY_TAB), kCommitAndPass},
    {"Shift+Tab commits and passes the key on", Event::key_press(KEY_TAB, kShift), kCommitAndPass},
    {"Escape reverts", Event::key_press(KEY_ESCAPE), kRevert},
    {"Shift+Escape reverts", Event::key_press(KEY_ESCAPE, kShift), kRevert},
    {"a character", Event::key_press('x'), std::nullopt},
    {"Space", Event::key_press(KEY_SPACE), std::nullopt},
    {"Backspace", Event::key_press(KEY_BACKSPACE), std::nullopt},
    {"a special key numbered as Enter", Event::special(KEY_ENTER), std::nullopt},
    {"a special key numbered as Tab", Event::special(KEY_TAB), std::nullopt},
    {"a special key numbered as Escape", Event::special(KEY_ESCAPE), std::nullopt},
    {"Up", Event::special(GLUT_KEY_UP), std::nullopt},
    {"a press", Event::press(3, 3), std::nullopt},
};

TEST(FieldKeys, WhatTheOwnerDoesWithEachKey)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(field_end(c.e), c.end);
    }
}

// The field answers Ends for exactly the keys of the table, and such a key
// changes nothing in it: the owner's commit or revert is all it does.
TEST(FieldKeys, TheFieldHandsBackExactlyTheKeysThatEndTheEdit)
{
    for (const Case &c : kCases) {
        if (c.e.type != EventType::Key && c.e.type != EventType::Special)
            continue;
        SCOPED_TRACE(c.name);
        TextField f(64);
        f.begin("12.5", false);
        bool look_changed = false;
        f.key(Event::special(GLUT_KEY_LEFT, kShift), &look_changed);  // "5" selected
        const TextField::Key k = f.key(c.e, &look_changed);
        EXPECT_EQ(k == TextField::Key::Ends, c.end.has_value());
        if (k == TextField::Key::Ends) {
            EXPECT_EQ(f.text(), "12.5");
            EXPECT_EQ(f.edit().selection_begin(), 3u);
            EXPECT_EQ(f.edit().selection_end(), 4u);
            EXPECT_FALSE(f.edited());
            EXPECT_TRUE(f.editing());
        }
    }
}

}  // namespace
}  // namespace GLUI_Internal
