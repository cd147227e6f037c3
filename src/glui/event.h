// Input events as the library's controls see them.
#pragma once

namespace GLUI_Internal {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class EventType {
    Press,    // a mouse button went down
    Release,  // a mouse button came up
    Motion,   // the pointer moved with a button held
    Key,      // a character key (GLUT keyboard callback)
    Special,  // a special key (GLUT special callback), GLUT_KEY_* code
    Cancel,   // the pointer capture ended without a release (its window was hidden)
};

struct Event {
    EventType type = EventType::Motion;
    int x = 0;  // window pixels, origin top left
    int y = 0;
    int button = 0;  // GLUT_LEFT_BUTTON ... for Press and Release
    int key = 0;     // character for Key, GLUT_KEY_* for Special
    Modifiers mods;

    static Event press(int x, int y, int button = 0, Modifiers m = {})
    {
        Event e;
        e.type = EventType::Press;
        e.x = x;
        e.y = y;
        e.button = button;
        e.mods = m;
        return e;
    }
    static Event release(int x, int y, int button = 0)
    {
        Event e = press(x, y, button);
        e.type = EventType::Release;
        return e;
    }
    static Event motion(int x, int y)
    {
        Event e;
        e.x = x;
        e.y = y;
        return e;
    }
    static Event cancel()
    {
        Event e;
        e.type = EventType::Cancel;
        return e;
    }
    static Event key_press(int key, Modifiers m = {})
    {
        Event e;
        e.type = EventType::Key;
        e.key = key;
        e.mods = m;
        return e;
    }
    static Event special(int key, Modifiers m = {})
    {
        Event e = key_press(key, m);
        e.type = EventType::Special;
        return e;
    }
};

// Character codes of the keys the controls use.
enum : int {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_DELETE = 127,
};

}  // namespace GLUI_Internal
