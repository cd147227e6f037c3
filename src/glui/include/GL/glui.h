// Vellumor's panel library: control panels in GLUT windows with the GLUI
// programming interface. Controls are bound to live variables (the
// library stores each change in them) and report to callbacks that take
// the control's id or the control.
//
// Usage: create subwindows with GLUI_Master.create_glui_subwindow, add
// controls to them with the GLUI's add_ functions or make them with `new
// GLUI_X(parent, ...)`, and enter glutMainLoop. The library owns every
// control either way; the pointers stay valid for the life of the process,
// or until the program closes their window (GLUI::close), and programs
// never delete them. docs/panel-library.md is the reference.
//
// The header reads in this order: the constants, GLUI_Master_Object (the
// one GLUI_Master), GLUI (one panel window), then the controls. In each
// class what programs call comes first; what follows a line
//   // --- Library internals: not for programs ---
// is the library's own (its layout, event and drawing machinery, reached by
// its tests too), which may change in any release. The header declares at
// global scope only the interface's names (GLUI, GLUI_*, and the macros
// GLUI_* and VELLUMOR_*): the library's own types are only declared here,
// in namespace GLUI_Internal, and defined in its sources, not installed.
#pragma once

#include <GL/glut.h>
#include <GL/vellumor_glui_version.h>  // VELLUMOR_GLUI_VERSION_MAJOR, ...

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Where create_glui_subwindow puts a subwindow in its parent window.
enum {
    GLUI_SUBWINDOW_TOP = 1,
    GLUI_SUBWINDOW_BOTTOM = 2,
    GLUI_SUBWINDOW_LEFT = 3,
    GLUI_SUBWINDOW_RIGHT = 4,
};

// A panel's frame: none, an etched line round it with the name on top, or
// a raised edge (no name shown).
enum { GLUI_PANEL_NONE = 0, GLUI_PANEL_EMBOSSED = 1, GLUI_PANEL_RAISED = 2 };

// GLUI_Control::set_alignment.
enum { GLUI_ALIGN_CENTER = 1, GLUI_ALIGN_RIGHT = 2, GLUI_ALIGN_LEFT = 3 };

// A spinner's number: whole (live variable an int) or not (a float).
enum { GLUI_SPINNER_INT = 2, GLUI_SPINNER_FLOAT = 3 };

// A text field's content: text (a char buffer or a GLUI_String), an int or
// a float.
enum { GLUI_EDITTEXT_TEXT = 1, GLUI_EDITTEXT_INT = 2, GLUI_EDITTEXT_FLOAT = 3 };

// set_int_limits / set_float_limits: no limits, clamp to them, or wrap
// round them as an angle does.
enum { GLUI_LIMIT_NONE = 0, GLUI_LIMIT_CLAMP = 1, GLUI_LIMIT_WRAP = 2 };

// The version of the GLUI programming interface this library offers, as
// GLUI_Master.get_version() gives it.
#define GLUI_VERSION 2.36f

// A scroll bar (GLUI_Scrollbar): lying left to right or top to bottom,
// and the type of its value and live variable.
enum { GLUI_SCROLL_HORIZONTAL = 0, GLUI_SCROLL_VERTICAL = 1 };
enum { GLUI_SCROLL_INT = 0, GLUI_SCROLL_FLOAT = 1 };

// What chooses an item of a GLUI_List (set_click_type): a click, or a
// double click.
enum { GLUI_SINGLE_CLICK = 0, GLUI_DOUBLE_CLICK = 1 };

// A translation control: the XY pad (a float[2]), or one value (a float)
// moved up and down (Z, Y) or left and right (X).
enum { GLUI_TRANSLATION_XY = 0, GLUI_TRANSLATION_Z = 1, GLUI_TRANSLATION_X = 2, GLUI_TRANSLATION_Y = 3 };

// A tree's format (GLUI_TreePanel::set_format, GLUI_Tree::set_format), a
// sum of flags: show the tree panel's own root as a branch; stripe the
// branches' headers row by row; turn every branch's bar on or off; no bar
// for a branch that holds no branch; the bar only as long as the branches
// it connects; the branch's place in the hierarchy before its name, as
// numbers with dots (1.2.1) or as its level alone (3).
enum {
    GLUI_TREEPANEL_DEFAULT = 0,
    GLUI_TREEPANEL_SHOW_ROOT = 1,
    GLUI_TREEPANEL_ALTERNATE_COLOR = 2,
    GLUI_TREEPANEL_ENABLE_BAR = 4,
    GLUI_TREEPANEL_DISABLE_BAR = 8,
    GLUI_TREEPANEL_DISABLE_DEEPEST_BAR = 16,
    GLUI_TREEPANEL_CONNECT_CHILDREN_ONLY = 32,
    GLUI_TREEPANEL_DISPLAY_HIERARCHY = 64,
    GLUI_TREEPANEL_HIERARCHY_NUMERICDOT = 128,
    GLUI_TREEPANEL_HIERARCHY_LEVEL_ONLY = 256,
};

class GLUI;
class GLUI_Control;
class GLUI_Container;
class GLUI_Panel;
class GLUI_Rollout;
class GLUI_Tree;
class GLUI_TreePanel;
class GLUI_Column;
class GLUI_Separator;
class GLUI_Checkbox;
class GLUI_RadioGroup;
class GLUI_RadioButton;
class GLUI_Button;
class GLUI_Listbox;
class GLUI_Translation;
class GLUI_Rotation;
class GLUI_Spinner;
class GLUI_StaticText;
class GLUI_EditText;
class GLUI_Scrollbar;
class GLUI_List;
class GLUI_FileBrowser;
class GLUI_TextBox;
class GLUI_CommandLine;

// The interface's name for the text a text field binds through its own
// form (GLUI_EditText's and add_edittext's GLUI_String & arguments).
typedef std::string GLUI_String;

// The two forms of a control's callback: called with the control's id, or
// with the control itself.
typedef void (*GLUI_Update_CB)(int id);
typedef void (*GLUI_Control_CB)(GLUI_Control *control);

// A control's callback, made from either form (a function, a captureless
// lambda, `(GLUI_Update_CB)exit`) or empty (default, nullptr, NULL or 0).
// An empty one tests false. Calling it with a control calls the function
// with that control's id (-1 for no control) or with the control, as its
// form says; calling an empty one does nothing. The library calls it after
// storing the value in the live variable (see GLUI::set_main_gfx_window).
class GLUI_CB {
public:
    GLUI_CB() = default;
    GLUI_CB(std::nullptr_t) {}
    // A template, so that a plain 0 or NULL picks the empty form above
    // rather than being ambiguous between the two function forms.
    template <class F, class = std::enable_if_t<std::is_convertible_v<F, GLUI_Update_CB> ||
                                                std::is_convertible_v<F, GLUI_Control_CB>>>
    GLUI_CB(F arg_f)
    {
        if constexpr (std::is_convertible_v<F, GLUI_Update_CB>)
            by_id_ = arg_f;
        else
            by_control_ = arg_f;
    }

    explicit operator bool() const { return by_id_ || by_control_; }
    void operator()(GLUI_Control *control) const;

private:
    GLUI_Update_CB by_id_ = nullptr;
    GLUI_Control_CB by_control_ = nullptr;
};

// Where a control made with `new` goes: into a panel window's main panel
// (a GLUI *), or into a panel or a rollout. Never null.
class GLUI_Parent {
public:
    GLUI_Parent(GLUI *glui);
    GLUI_Parent(GLUI_Panel *panel);
    GLUI_Panel *panel() const { return panel_; }
    GLUI *glui() const { return glui_; }

private:
    GLUI_Panel *panel_;
    GLUI *glui_;
};

// A rectangle in window pixels, origin at the top left, y growing downward
// (the coordinates GLUT gives mouse events in): what GLUI_Control::get_rect
// and GLUI_Master.subwindow_rect give.
struct GLUI_Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const GLUI_Rect &o) const
    {
        return x == o.x && y == o.y && w == o.w && h == o.h;
    }
    bool operator!=(const GLUI_Rect &o) const { return !(*this == o); }
};

// --- Library internals: not for programs ---
// The library's own types, named by the internals below and defined in its
// own headers.
namespace GLUI_Internal {

struct Size;
struct Event;
struct PressBehavior;
struct DragBehavior;
struct RepeatBehavior;
class Host;
class Metrics;
enum class Font : int;
class Painter;
struct Color;
class Master;
Master &the_master();
class Arcball;
class Spin;
class TextField;
class NumberEntry;
struct TextBuffer;
struct Limits;
struct Stepping;
template <class T>
class LiveValue;
class PartsBase;
template <class T>
class PartsRecord;
class ScrollBar;
class Directory;

}  // namespace GLUI_Internal

// The one master object: makes the subwindows, lays them out along the
// edges of their parent window, and runs the idle and reshape glue.
class GLUI_Master_Object {
public:
    // Takes the parent's window-status and position callbacks
    // (glutWindowStatusFunc, glutPositionFunc): a parent hidden with a
    // button held ends the captures in its subwindows, and a parent moved
    // on the screen under a still pointer moves no drag in them. With no
    // flags (or none of GLUI_SUBWINDOW_*) the subwindow goes on top.
    // Before the first frame after it is made, the subwindow takes its
    // place and size from its content and the parent's size, whether or
    // not the program gave its reshape callback through
    // set_glutReshapeFunc. Later resizes of the parent reach the layout
    // only through set_glutReshapeFunc's callback or a call of reshape()
    // from the program's own.
    GLUI *create_glui_subwindow(int parent_window, long flags = 0);
    // A panel in a top-level window of its own titled `name`, at `x`, `y`
    // on the screen if given, sized to its content (closed rollouts count
    // as open, so it keeps its size as they open and close). `flags` is
    // for compatibility and unused. Its controls behave as in a subwindow.
    GLUI *create_glui(const char *name, long flags = 0, int x = -1, int y = -1);
    // The library's idle does its own per-window work, then calls `f`.
    void set_glutIdleFunc(void (*f)());
    // For the current window: each reshape first lays its subwindows out
    // for the new size, then calls `f` with that window current. `f` also
    // runs, once, whenever the drawing area changes under the same window
    // size: a subwindow hidden, shown, closed or made, or grown or shrunk
    // by its content (a label, a width, a font, a control added or hidden).
    void set_glutReshapeFunc(void (*f)(int, int));
    // The current window's area less its subwindows, in OpenGL window
    // coordinates (origin at the bottom left); never a negative size.
    void get_viewport_area(int *x, int *y, int *w, int *h);
    // glViewport of that area.
    void auto_set_viewport();
    // Lays the current window's subwindows out again for its size now, for
    // a program whose own reshape callback (set with glutReshapeFunc) calls
    // it. Calls no reshape callback.
    void reshape();

    // The program's callbacks for the current window, installed as the
    // GLUT calls of the same names would, with the library still hearing
    // what it needs: while a text field or spinner of a panel serving this
    // window (its subwindow, or one whose main graphics window it is) has
    // the focus, keys typed in the window go to that field, not to `f`,
    // and a click in the window commits the field and takes its focus
    // before `f` runs. A visibility callback is called from the library's
    // own window-status callback (freeglut makes one from the other).
    void set_glutDisplayFunc(void (*f)());
    void set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y));
    void set_glutSpecialFunc(void (*f)(int key, int x, int y));
    void set_glutMouseFunc(void (*f)(int button, int state, int x, int y));
    void set_glutMotionFunc(void (*f)(int x, int y));
    void set_glutPassiveMotionFunc(void (*f)(int x, int y));
    void set_glutEntryFunc(void (*f)(int state));
    void set_glutVisibilityFunc(void (*f)(int state));
    // glutTimerFunc; after `f` every control follows its live variable.
    void set_glutTimerFunc(unsigned int millis, void (*f)(int value), int value);

    // Every panel window closes (see GLUI::close).
    void close_all();
    // The panel window with this GLUT window id, or null.
    GLUI *find_glui_by_window_id(int window_id);
    // GLUI_VERSION: the version of the programming interface, 2.36.
    float get_version() const { return GLUI_VERSION; }
    // Whether, since the last call for the current window, a press in one
    // of its panels carried the pointer over its drawing area (a drag out
    // of the panel, or its release there). The window itself sees no motion
    // then, only crossings: an entry callback can tell by this that such a
    // crossing was real. The answer goes with the call.
    bool pointer_carried_into_viewport_area();

    // Every panel window made so far, subwindows and top-level ones, in
    // creation order.
    std::vector<GLUI *> subwindows() const;
    // Every control of every subwindow follows its live variable now. The
    // library does this itself on each pass of the event loop it sees.
    void sync_live_all();
    // Where a subwindow was last put, in its parent window's pixels (a
    // top-level one: at 0, 0, its size).
    GLUI_Rect subwindow_rect(const GLUI *glui) const;

    // --- Library internals: not for programs ---
    GLUI_Master_Object();
    ~GLUI_Master_Object();
    GLUI_Master_Object(const GLUI_Master_Object &) = delete;
    GLUI_Master_Object &operator=(const GLUI_Master_Object &) = delete;

private:
    // The library's own state behind the master object.
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend GLUI_Internal::Master &GLUI_Internal::the_master();
};

extern GLUI_Master_Object GLUI_Master;

// One panel window: a tree of controls under its main panel, with the
// keyboard focus and the pointer capture of that window.
class GLUI {
public:
    // After a change in one of its controls, the library posts a redisplay
    // of this window and runs the callback with it current.
    void set_main_gfx_window(int window_id) { main_gfx_window_ = window_id; }
    int get_main_gfx_window() const { return main_gfx_window_; }
    int get_glut_window_id() const { return window_id_; }
    // The whole panel window off the screen and back. A hidden subwindow
    // takes no edge: the drawing area grows and the parent's reshape
    // callback runs, so that the program sets its viewport again. Hiding
    // takes the focus from its controls (see drop_focus_quietly).
    void hide();
    void show();
    bool is_shown() const { return shown_; }
    // The window and its controls go: every pointer the program holds to
    // them is dead afterwards. The parent's drawing area grows as for
    // hide(). Closed from one of its own controls' callbacks, the window
    // leaves the screen at once and is destroyed when that callback has
    // returned to the library.
    void close();
    // The whole window greyed and taking no input, and back (as the
    // main panel's enable and disable).
    void enable();
    void disable();

    // Each add_X adds to the main panel, each add_X_to_panel to `parent`
    // (a panel, a rollout or the main panel; null: the main panel), after
    // what is there. Each is the same as `new GLUI_X(parent, ...)` with the
    // same arguments (see GLUI_Control).
    GLUI_Panel *add_panel(const char *name, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Panel *add_panel_to_panel(GLUI_Panel *parent, const char *name,
                                   int type = GLUI_PANEL_EMBOSSED);
    // `type`: the frame round the open rollout's content, as a panel's.
    GLUI_Rollout *add_rollout(const char *name, int open = true, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Rollout *add_rollout_to_panel(GLUI_Panel *parent, const char *name, int open = true,
                                       int type = GLUI_PANEL_EMBOSSED);
    void add_column(int draw_bar = true);
    void add_column_to_panel(GLUI_Panel *parent, int draw_bar = true);
    void add_separator();
    void add_separator_to_panel(GLUI_Panel *parent);
    GLUI_Checkbox *add_checkbox(const char *name, int *live_var = nullptr, int id = -1,
                                GLUI_CB callback = GLUI_CB());
    GLUI_Checkbox *add_checkbox_to_panel(GLUI_Panel *parent, const char *name,
                                         int *live_var = nullptr, int id = -1,
                                         GLUI_CB callback = GLUI_CB());
    GLUI_RadioGroup *add_radiogroup(int *live_var = nullptr, int id = -1,
                                    GLUI_CB callback = GLUI_CB());
    GLUI_RadioGroup *add_radiogroup_to_panel(GLUI_Panel *parent, int *live_var = nullptr,
                                             int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_RadioButton *add_radiobutton_to_group(GLUI_RadioGroup *group, const char *name);
    GLUI_Listbox *add_listbox(const char *name, int *live_var = nullptr, int id = -1,
                              GLUI_CB callback = GLUI_CB());
    GLUI_Listbox *add_listbox_to_panel(GLUI_Panel *parent, const char *name,
                                       int *live_var = nullptr, int id = -1,
                                       GLUI_CB callback = GLUI_CB());
    // `live_var`: a float[2] for GLUI_TRANSLATION_XY, a float otherwise.
    GLUI_Translation *add_translation(const char *name, int type, float *live_var = nullptr,
                                      int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Translation *add_translation_to_panel(GLUI_Panel *parent, const char *name, int type,
                                               float *live_var = nullptr, int id = -1,
                                               GLUI_CB callback = GLUI_CB());
    // `live_var`: a float[16], set to the identity here.
    GLUI_Rotation *add_rotation(const char *name, float *live_var = nullptr, int id = -1,
                                GLUI_CB callback = GLUI_CB());
    GLUI_Rotation *add_rotation_to_panel(GLUI_Panel *parent, const char *name,
                                         float *live_var = nullptr, int id = -1,
                                         GLUI_CB callback = GLUI_CB());
    // `live_var`: an int * for GLUI_SPINNER_INT, a float * for
    // GLUI_SPINNER_FLOAT (or null).
    GLUI_Spinner *add_spinner(const char *name, int data_type = GLUI_SPINNER_FLOAT,
                              void *live_var = nullptr, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Spinner *add_spinner_to_panel(GLUI_Panel *parent, const char *name,
                                       int data_type = GLUI_SPINNER_FLOAT, void *live_var = nullptr,
                                       int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Button *add_button(const char *name, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Button *add_button_to_panel(GLUI_Panel *parent, const char *name, int id = -1,
                                     GLUI_CB callback = GLUI_CB());
    GLUI_StaticText *add_statictext(const char *name);
    GLUI_StaticText *add_statictext_to_panel(GLUI_Panel *parent, const char *name);
    // `live_var` by the data type: GLUI_EDITTEXT_TEXT, a char buffer (an
    // array is seen whole, a bare char * is taken to hold
    // GLUI_EditText::assumed_buffer_size bytes); GLUI_EDITTEXT_INT, an
    // int *; GLUI_EDITTEXT_FLOAT, a float * (or null for each). A
    // GLUI_String binds through the form without a data type.
    GLUI_EditText *add_edittext(const char *name, int data_type = GLUI_EDITTEXT_TEXT,
                                void *live_var = nullptr, int id = -1,
                                GLUI_CB callback = GLUI_CB());
    template <std::size_t N>
    GLUI_EditText *add_edittext(const char *name, int data_type, char (&live_var)[N],
                                int id = -1, GLUI_CB callback = GLUI_CB());
    template <class S, std::enable_if_t<std::is_same_v<S, GLUI_String>, int> = 0>
    GLUI_EditText *add_edittext(const char *name, int data_type, S *live_var, int id = -1,
                                GLUI_CB callback = GLUI_CB());
    GLUI_EditText *add_edittext(const char *name, GLUI_String &live_var, int id = -1,
                                GLUI_CB callback = GLUI_CB());
    GLUI_EditText *add_edittext_to_panel(GLUI_Panel *parent, const char *name,
                                         int data_type = GLUI_EDITTEXT_TEXT,
                                         void *live_var = nullptr, int id = -1,
                                         GLUI_CB callback = GLUI_CB());
    template <std::size_t N>
    GLUI_EditText *add_edittext_to_panel(GLUI_Panel *parent, const char *name, int data_type,
                                         char (&live_var)[N], int id = -1,
                                         GLUI_CB callback = GLUI_CB());
    template <class S, std::enable_if_t<std::is_same_v<S, GLUI_String>, int> = 0>
    GLUI_EditText *add_edittext_to_panel(GLUI_Panel *parent, const char *name, int data_type,
                                         S *live_var, int id = -1,
                                         GLUI_CB callback = GLUI_CB());
    GLUI_EditText *add_edittext_to_panel(GLUI_Panel *parent, const char *name,
                                         GLUI_String &live_var, int id = -1,
                                         GLUI_CB callback = GLUI_CB());

    // Every control of the window follows its live variable now (see
    // GLUI_Control::sync_live).
    void sync_live();

    GLUI_Panel *get_main_panel() const { return main_panel_.get(); }

    // --- Library internals: not for programs ---
    // Subwindows are made by GLUI_Master.create_glui_subwindow. Tests build
    // one on a stand-in host with window id 0.
    GLUI(GLUI_Internal::Host &host, const GLUI_Internal::Metrics &metrics, int window_id);
    GLUI(const GLUI &) = delete;
    GLUI &operator=(const GLUI &) = delete;
    ~GLUI();

    // The size the content asks for (closed rollouts counted as open).
    GLUI_Internal::Size content_size();
    // The size of what the content shows now (closed rollouts closed): what
    // the window scrolls through when it is smaller.
    GLUI_Internal::Size shown_content_size();
    // Lay the controls out for a window of this size.
    void set_size(int width, int height);
    GLUI_Internal::Size size() const;
    // Lays out again if anything changed since the last layout.
    void ensure_layout();
    // An input event in window pixels; says whether a control used it.
    bool dispatch(const GLUI_Internal::Event &e);
    void draw(GLUI_Internal::Painter &p);
    void idle();

    GLUI_Control *focus() const { return focus_; }
    GLUI_Control *capture() const { return capture_; }
    // A control was disabled, hidden or (a rollout) closed: it gives up
    // the focus and the capture if it (or something in it) had them.
    void control_state_changed(GLUI_Control *control);
    void set_focus(GLUI_Control *control, bool by_keyboard = false);
    // The focus goes because of the program's own call (a control disabled
    // or hidden, a rollout closed, the window hidden): a field being edited
    // stores its typing as a commit does, but nothing calls back.
    void drop_focus_quietly();
    // Move the focus to the next (or previous) focusable control.
    void move_focus(bool backward);
    GLUI_Control *hit(int x, int y);
    // Scrolling, for a window smaller than its content: where the controls
    // show (the window less its scroll bars), the bars (null while not
    // shown), and the control brought into view as the focus comes to it
    // by the keyboard.
    GLUI_Rect view_rect();
    const GLUI_Internal::ScrollBar *scroll_bar(bool vertical);
    void scroll_into_view(const GLUI_Control *control);
    // Scrolls to this offset of the content (clamped), as a drag of the
    // bars does.
    void scroll_to(int x, int y);

    // Called by controls.
    void request_redraw();
    void layout_changed();
    void notify_changed(GLUI_Control *control);
    void want_idle(bool wanted);
    // A control that needs idle calls while it holds nothing (a rotation
    // still spinning after its release) asks for them, and stops.
    void idle_for(GLUI_Control *control, bool wanted);
    // The window moved by (dx, dy) in its parent: a drag in progress keeps
    // following the pointer on the screen.
    void moved_by(int dx, int dy);
    GLUI_Internal::Host &host() const { return host_; }
    const GLUI_Internal::Metrics &metrics() const { return metrics_; }

private:
    GLUI_Internal::Host &host_;
    const GLUI_Internal::Metrics &metrics_;
    int window_id_;
    int main_gfx_window_ = -1;
    std::unique_ptr<GLUI_Panel> main_panel_;
    int width_ = 0;  // the size the controls were laid out for
    int height_ = 0;
    bool layout_dirty_ = true;
    GLUI_Control *focus_ = nullptr;
    GLUI_Control *capture_ = nullptr;
    int capture_button_ = 0;  // the button whose press took the capture
    bool shown_ = true;
    std::vector<GLUI_Control *> idle_controls_;  // see idle_for
    int quiet_ = 0;  // inside drop_focus_quietly: changes call nothing back
    // The scroll bars of a window smaller than its content (see
    // ensure_layout); while one holds the pointer, bar_held_ (and the
    // window has the idle calls of its repeats).
    std::unique_ptr<GLUI_Internal::ScrollBar> vbar_, hbar_;
    bool vbar_shown_ = false, hbar_shown_ = false;
    bool bar_held_ = false;
    GLUI_Internal::ScrollBar *held_bar() const;
    GLUI_Internal::ScrollBar *bar_at(int x, int y);
    bool wheel(const GLUI_Internal::Event &e);
    void end_bar_hold();
    void scrolled();
};

// Base of every control. A program makes a control with the GLUI's
// add_X calls or with `new GLUI_X(parent, ...)` (the add_X_to_panel
// arguments less the window, `parent` a GLUI *, a panel or a rollout; for
// a radio button its group): the two build the same tree and may be mixed.
// The control joins its parent as it is made, after what the parent holds,
// and the library owns it from then on: its pointer stays valid for the
// life of the process, and the program must never delete it (the library
// frees it once, at exit).
//
// The library calls, in this order for every event:
// the layout gives the control its rectangle, the window works out focus and
// pointer capture, handle() says whether the control consumed the event, and
// draw() paints the control from its state without changing it.
class GLUI_Control {
public:
    // The panel window the control is in (the same as get_glui()).
    GLUI *const glui;

    int get_id() const { return id_; }
    // The id the callback receives from now on.
    void set_id(int id) { id_ = id; }
    // The label, as a C string: valid until the control's name next changes
    // (set_name, or set_text where the text is the name).
    const char *get_name() const { return name_.c_str(); }
    GLUI *get_glui() const { return glui; }
    GLUI_Container *get_parent() const { return parent_; }

    // The value, for controls that have one (0 and nothing done otherwise).
    // Setting it shows it and stores it in the live variable, without a
    // callback. A control with a whole value (check box, radio group,
    // listbox) gives it as a float too and takes a float rounded to the
    // nearest int; one with a float value takes an int as that float.
    virtual int get_int_val() const { return 0; }
    virtual void set_int_val(int) {}
    virtual float get_float_val() const { return static_cast<float>(get_int_val()); }
    virtual void set_float_val(float v);
    // The values of a control that has several (a rotation's 16 floats,
    // an XY pad's two, any other pad's one), copied out or in; set_ takes
    // them as set_float_val does, without a callback. Nothing for others.
    virtual void get_float_array_val(float *values) const;
    virtual void set_float_array_val(const float *values);

    // Where the control sits in its column: GLUI_ALIGN_LEFT (the default),
    // GLUI_ALIGN_CENTER or GLUI_ALIGN_RIGHT.
    void set_alignment(int alignment);
    int get_alignment() const { return alignment_; }

    // The rectangle from the last layout, in the subwindow's pixels. Hidden
    // controls, and those folded away in a closed rollout, have an empty
    // rectangle.
    GLUI_Rect get_rect() const { return rect_; }
    bool is_visible() const { return !rect_.empty(); }

    // A disabled control is drawn greyed and takes no input: no clicks,
    // keys or drags, no focus (it loses it, and Tab passes it by), and a
    // press or drag it holds ends as if its window had been hidden. A
    // disabled container disables everything in it.
    void enable();
    void disable();
    // Enabled itself and inside enabled containers.
    bool enabled() const;

    // A hidden control is not drawn, takes no space in the layout and no
    // input (as disabled); hiding a container hides what it holds.
    void hide();
    void show();
    // Hidden itself or inside a hidden container.
    bool hidden() const;

    // At least this wide (fields and boxes grow to fill it); 0 for the
    // natural width.
    void set_w(int width);
    int get_w() const { return min_w_; }
    // At least this high (the field or box grows, the label stays centred);
    // 0 for the natural height.
    void set_h(int height);
    int get_h() const { return min_h_; }
    // The label; the layout follows its new size.
    void set_name(const char *name);
    // The text the control shows: its label (the same as set_name and
    // get_name), or for a text field, static text and spinner the text in
    // it. get_text's is valid until the control's text next changes.
    virtual void set_text(const char *text) { set_name(text); }
    virtual const char *get_text() const { return name_.c_str(); }
    // The font of the label (a button's, a static text's text): one of
    // GLUT's bitmap fonts, GLUT_BITMAP_HELVETICA_10, _12 (the default) or
    // _18, GLUT_BITMAP_TIMES_ROMAN_10 or _24, GLUT_BITMAP_8_BY_13 or
    // GLUT_BITMAP_9_BY_15. Anything else changes nothing.
    void set_font(void *font);
    void *get_font() const;

    // Follows the live variable: when the program has written it, the
    // control shows the new value (if its own rules take it), without a
    // callback and without writing the variable. The library does this for
    // every control once per pass of the event loop; programs need not.
    virtual void sync_live() {}

    // --- Library internals: not for programs ---
    GLUI_Control(const GLUI_Control &) = delete;
    GLUI_Control &operator=(const GLUI_Control &) = delete;
    virtual ~GLUI_Control();

    // Natural size. `all_open` measures closed rollouts as if open, so a
    // subwindow's size does not depend on them.
    virtual GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const = 0;
    // The size the layout gives: the natural one widened to set_w's, and
    // none while hidden.
    GLUI_Internal::Size layout_size(const GLUI_Internal::Metrics &m, bool all_open) const;
    // Stretch to the column's width (panels, separators) or keep the
    // natural width and follow the alignment.
    virtual bool fills_column() const { return false; }
    // Ends the column it is in: the controls after it go in the next one.
    virtual bool starts_column() const { return false; }
    // Give the control its rectangle and work out where its parts sit in
    // it (label, field, arrows ...), once: drawing and hit-testing read
    // them. Containers place their children.
    virtual void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m);
    // Fold the control and everything in it away (a closed rollout, a
    // hidden control): its rectangle and its parts record become empty.
    virtual void fold();
    // Inside a closed rollout: folded away at the next layout, and out of
    // reach of the user from the moment the rollout closed.
    bool folded() const;
    // The innermost control under a point, or null.
    virtual GLUI_Control *hit(int x, int y);
    virtual bool handle(const GLUI_Internal::Event &e);
    // A wheel click over the control (a press of GLUT button 3 or 4, see
    // press.h's wheel_clicks) while nothing holds the pointer: no click, so
    // it has moved no focus. Says whether the control used it; most do not.
    virtual bool wheel(const GLUI_Internal::Event & /*e*/) { return false; }
    virtual void draw(GLUI_Internal::Painter &p) const = 0;
    // The kind's name ("checkbox", "spinner", ...), as the layout printout
    // of the library's tests shows it.
    virtual const char *kind() const = 0;
    // Where the parts a test or a probe looks for sit (a field, the arrows,
    // a pad ...): `visit` once for each, with its name and its rectangle
    // from the last layout, as the layout printout of the library's tests
    // shows them. Controls with none name none.
    using PartVisit = void (*)(const char *name, const GLUI_Rect &r, void *data);
    virtual void each_part(PartVisit /*visit*/, void * /*data*/) const {}
    virtual bool focusable() const { return false; }
    // Takes typed text while it has the focus (a text field, a spinner):
    // keys typed in the graphics window it serves come to it.
    virtual bool takes_text() const { return false; }
    // Focus arrives or leaves; `by_keyboard` when it came by Tab.
    virtual void focus_changed(bool gained, bool by_keyboard);
    // Per-window idle work while the control holds the pointer.
    virtual void idle() {}
    // The window moved by (dx, dy) in its parent while the control holds
    // the pointer: a pointer still on the same spot of the screen is now
    // (dx, dy) less in the window's pixels.
    virtual void window_moved(int /*dx*/, int /*dy*/) {}
    // Visit this control and the controls inside it, depth first.
    virtual void for_each(void (*visit)(GLUI_Control *, void *), void *data);

protected:
    GLUI_Control(GLUI *window, GLUI_Container *parent, const char *name, int id, GLUI_CB callback);
    // The last step of a constructor that makes a control for programs:
    // the parent takes it. Nothing may throw after it.
    void join();

    bool has_focus() const;
    // The font of the label (set_font), and its metrics among the window's.
    GLUI_Internal::Font label_font() const;
    const GLUI_Internal::Metrics &label_metrics(const GLUI_Internal::Metrics &m) const;
    // Ask for this subwindow to be drawn again.
    void redraw() const;
    // The user changed the value: the control has already stored it in its
    // live variable; this posts the main graphics window's redisplay and
    // runs the callback there.
    void value_changed();
    // enable, disable, hide or show: the window drops its focus or capture
    // if the control can no longer have it.
    void state_changed();
    // The control's own scroll bar (a list's, a text box's): feeds it a
    // pointer event (a press on it, or anything while it is held) and says
    // whether its offset changed. While the bar is held the control has
    // the window's idle calls, for the arrows' and the trough's repeats;
    // `*held` says so. let_go_of_bar ends a hold (the control folded away).
    bool feed_own_bar(GLUI_Internal::ScrollBar &bar, bool *held, const GLUI_Internal::Event &e);
    void let_go_of_bar(GLUI_Internal::ScrollBar &bar, bool *held);

    GLUI_Container *parent_;
    std::string name_;
    int id_;
    GLUI_CB callback_;
    int alignment_ = GLUI_ALIGN_LEFT;
    GLUI_Rect rect_;
    bool enabled_ = true;
    bool hidden_ = false;
    int min_w_ = 0;
    int min_h_ = 0;
    int font_ = 0;  // GLUI_Internal::Font, the default one

    friend class GLUI;

private:
    // The control's parts record, if it has one (GLUI_Internal::PartsRecord):
    // it tells the control where it is when it is made.
    GLUI_Internal::PartsBase *parts_record_ = nullptr;
    template <class T>
    friend class GLUI_Internal::PartsRecord;
};

// A control that holds other controls in columns.
class GLUI_Container : public GLUI_Control {
public:
    // --- Library internals: not for programs ---
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    void fold() override;
    GLUI_Control *hit(int x, int y) override;
    void draw(GLUI_Internal::Painter &p) const override;
    void for_each(void (*visit)(GLUI_Control *, void *), void *data) override;

    // Takes ownership of a new child, at the end. If there is no room for
    // it, throws before taking it.
    void adopt(GLUI_Control *child);
    // Gives up a child (a tree's deleted branch): it leaves the layout and
    // the caller owns it. Null if `child` is not one of this container's.
    std::unique_ptr<GLUI_Control> release(GLUI_Control *child);
    const std::vector<std::unique_ptr<GLUI_Control>> &children() const { return children_; }
    // Whether the children are laid out and shown.
    virtual bool children_shown(bool all_open) const;

protected:
    using GLUI_Control::GLUI_Control;
    // The frame around the columns: space taken at each side.
    struct Insets;
    virtual Insets insets(const GLUI_Internal::Metrics &m) const;
    void draw_children(GLUI_Internal::Painter &p) const;
    void child_added() const;

    std::vector<std::unique_ptr<GLUI_Control>> children_;
};

// Controls grouped in columns of their own, in an etched frame with the
// panel's name on its top edge (GLUI_PANEL_EMBOSSED), in a raised frame
// (GLUI_PANEL_RAISED, the name not shown) or with no frame
// (GLUI_PANEL_NONE).
class GLUI_Panel : public GLUI_Container {
public:
    int get_type() const { return type_; }

    GLUI_Panel(GLUI_Parent parent, const char *name, int type = GLUI_PANEL_EMBOSSED);

    // --- Library internals: not for programs ---
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    bool fills_column() const override { return true; }
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "panel"; }

protected:
    // A panel that joins nothing yet (the main panel: no parent).
    GLUI_Panel(GLUI *window, GLUI_Panel *parent, const char *name, int type);
    Insets insets(const GLUI_Internal::Metrics &m) const override;
    int type_;
    friend class GLUI;
};

// A panel whose contents can be shown or hidden by clicking its header.
class GLUI_Rollout : public GLUI_Panel {
public:
    bool is_open() const { return open_; }
    void open();
    void close();

    GLUI_Rollout(GLUI_Parent parent, const char *name, int open = true,
                 int type = GLUI_PANEL_EMBOSSED);

    // --- Library internals: not for programs ---
    ~GLUI_Rollout() override;
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    GLUI_Control *hit(int x, int y) override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "rollout"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("header", header_rect(), data);
    }
    bool focusable() const override { return true; }
    // The clickable header strip, and the title's box in it.
    GLUI_Rect header_rect() const;
    GLUI_Rect title_rect() const;
    bool children_shown(bool all_open) const override { return open_ || all_open; }

protected:
    // A rollout that joins nothing yet (see GLUI_Tree).
    GLUI_Rollout(GLUI *window, GLUI_Panel *parent, const char *name, int open, int type);
    Insets insets(const GLUI_Internal::Metrics &m) const override;
    // Room in the header between the marker and the title (a tree's
    // level name goes there).
    virtual int title_indent(const GLUI_Internal::Metrics &) const { return 0; }
    // The header as every rollout draws it, on `ground`.
    void draw_header(GLUI_Internal::Painter &p, const GLUI_Internal::Color &ground) const;

private:
    void toggle();
    bool open_;
    std::unique_ptr<GLUI_Internal::PressBehavior> press_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};

// A branch of a tree: a rollout whose header shows its place in the
// hierarchy before its name, and whose content (the branches and controls
// it holds) sits indented beneath it along a bar. open(), close() and
// is_open() are the rollout's; a closed branch shows only its header.
// Made in a GLUI_TreePanel (directly or inside one of its branches), it
// takes the panel's format and colours and the panel's next id, as the
// panel's ab() makes one; made elsewhere, it has the default format and
// id -1. A branch has no callback and no value.
class GLUI_Tree : public GLUI_Rollout {
public:
    GLUI_Tree(GLUI_Parent parent, const char *name, int open = false, int inset = 0);

    // Its depth: 1 for a branch of the tree panel itself, one more for each
    // branch round it (a tree panel is at 0).
    int get_level() const;
    // Its number among the branches of its parent, from 1.
    int get_child_number() const;
    // A sum of GLUI_TREEPANEL_* flags: the bar flags turn the bar on or off
    // as enable_bar and disable_bar do; the others say how it shows.
    void set_format(int format);
    int get_format() const { return format_; }
    void enable_bar();
    void disable_bar();
    bool bar_enabled() const { return bar_; }
    // The bar's colour and the level name's, each component from 0 to 1.
    void set_color(float r, float g, float b);
    void set_level_color(float r, float g, float b);

    // --- Library internals: not for programs ---
    ~GLUI_Tree() override;
    // The rollout's input, and with the focus Right opens, Left closes.
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "tree"; }
    // What the header shows before the name: "1.2.1", "3" or nothing.
    std::string level_name() const;
    // The branch headers striped by ALTERNATE_COLOR: every other one as the
    // tree panel shows them, from its first.
    bool striped() const;

protected:
    // A tree that joins nothing yet (the tree panel).
    GLUI_Tree(GLUI *window, GLUI_Panel *parent, const char *name, int open, int inset, int type);
    Insets insets(const GLUI_Internal::Metrics &m) const override;
    int title_indent(const GLUI_Internal::Metrics &m) const override;
    // The tree's own drawing (header, level name, bar, content).
    void draw_tree(GLUI_Internal::Painter &p) const;

private:
    int inset_;
    int format_;
    bool bar_ = true;
    float bar_color_[3];
    float level_color_[3];
    int row_ = 0;  // its header's row in the tree panel's last layout
    friend class GLUI_TreePanel;
};

// A panel holding a tree of GLUI_Tree branches, with the calls that build
// it: ab() adds a branch to the current root and makes it the current
// root, fb() finishes it (its parent is the current root again), so that
//   tp->ab("A"); tp->ab("A1"); tp->fb(); tp->ab("A2"); tp->fb(); tp->fb();
//   tp->ab("B");
// builds A (holding A1 and A2) and B. Without GLUI_TREEPANEL_SHOW_ROOT it
// is an etched frame with its name, always showing its branches; with it,
// its root is a branch header of its own (level 0) that opens and closes
// the whole tree, starting as `open` says.
class GLUI_TreePanel : public GLUI_Tree {
public:
    GLUI_TreePanel(GLUI_Parent parent, const char *name, bool open = false, int inset = 0);

    // A new branch, closed, at the end of `root` (a branch of this tree)
    // or else of the current root, with the panel's format, colours and
    // next id; it becomes the current root.
    GLUI_Tree *ab(const char *name, GLUI_Tree *root = nullptr);
    // Finishes the current root (or `branch`): its parent becomes the
    // current root. At the panel itself, nothing.
    void fb(GLUI_Tree *branch = nullptr);
    // Takes the current root (or `branch`) and all it holds out of the
    // tree; its parent becomes the current root. The pointers stay valid
    // (the library keeps the branch until the window closes) but show
    // nothing. The panel itself is never deleted.
    void db(GLUI_Tree *branch = nullptr);
    // The deepest last branch under `root` (a branch of this tree or the
    // panel; else the current root) becomes the current root.
    void descendBranch(GLUI_Panel *root = nullptr);
    // `new_root` (a branch of this tree; else the panel) becomes the
    // current root.
    void resetToRoot(GLUI_Panel *new_root = nullptr);
    // The branch after the current root, depth first, becomes the current
    // root; after the last one, the panel.
    void next();
    // Lays the tree out again (the numbering always follows the tree).
    void refresh();
    // Every branch open (the shown root too), or closed (not the root).
    void expand_all();
    void collapse_all();
    // Every branch takes the panel's format and colours again.
    void update_all();
    // A branch made elsewhere takes the panel's next id, and its format
    // and colours (initNode), or only the format and colours (formatNode).
    void initNode(GLUI_Tree *branch);
    void formatNode(GLUI_Tree *branch);

    // This library's own: the current root (the panel or a branch), and
    // the branch fb() last finished (null after any other call).
    GLUI_Panel *current_root() const { return curr_root_; }
    GLUI_Tree *current_branch() const { return curr_branch_; }

    // --- Library internals: not for programs ---
    ~GLUI_TreePanel() override;
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    GLUI_Control *hit(int x, int y) override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "treepanel"; }
    bool focusable() const override { return shows_root(); }
    bool children_shown(bool all_open) const override;
    bool shows_root() const { return (get_format() & GLUI_TREEPANEL_SHOW_ROOT) != 0; }
    // Whether `c` is this panel or inside it.
    bool holds(const GLUI_Control *c) const;

protected:
    Insets insets(const GLUI_Internal::Metrics &m) const override;

private:
    GLUI_Panel *curr_root_;
    GLUI_Tree *curr_branch_ = nullptr;
    int next_id_ = 0;
    // Deleted branches, kept so that the program's pointers stay valid.
    std::vector<std::unique_ptr<GLUI_Control>> removed_;
};

// A break between two columns of a panel, with an optional vertical bar.
class GLUI_Column : public GLUI_Control {
public:
    bool draws_bar() const { return draw_bar_ != 0; }

    explicit GLUI_Column(GLUI_Parent parent, int draw_bar = true);

    // --- Library internals: not for programs ---
    bool starts_column() const override { return true; }
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "column"; }

private:
    int draw_bar_;
};

// A horizontal line across its column.
class GLUI_Separator : public GLUI_Control {
public:
    explicit GLUI_Separator(GLUI_Parent parent);

    // --- Library internals: not for programs ---
    bool fills_column() const override { return true; }
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "separator"; }
};

// A mark at the left and its label after it, pressed as one: the shape of
// check boxes and radio buttons.
class GLUI_MarkedControl : public GLUI_Control {
public:
    // --- Library internals: not for programs ---
    ~GLUI_MarkedControl() override;
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    // Where the focus outline goes: round the label.
    GLUI_Rect focus_rect() const;

protected:
    GLUI_MarkedControl(GLUI *window, GLUI_Container *parent, const char *name, int id,
                       GLUI_CB callback);

    std::unique_ptr<GLUI_Internal::PressBehavior> press_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};

// A box ticked or not: its value is 1 or 0.
class GLUI_Checkbox : public GLUI_MarkedControl {
public:
    int get_int_val() const override;
    // Nonzero ticks the box (and stores 1).
    void set_int_val(int v) override;
    void sync_live() override;

    GLUI_Checkbox(GLUI_Parent parent, const char *name, int *live_var = nullptr, int id = -1,
                  GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_Checkbox() override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "checkbox"; }
    bool focusable() const override { return true; }

private:
    void toggle();
    std::unique_ptr<GLUI_Internal::LiveValue<int>> value_;  // 0 or 1
};

// A set of radio buttons of which exactly one is selected; its value is the
// selected button's number, counted from 0 in creation order.
class GLUI_RadioGroup : public GLUI_Container {
public:
    int get_int_val() const override;
    // Selects button number `v`; a number that is no button's changes
    // nothing.
    void set_int_val(int v) override;
    // The same as set_int_val.
    void set_selected(int v) { set_int_val(v); }
    int count() const { return (int)children_.size(); }
    // A number that is no button's changes nothing.
    void sync_live() override;

    explicit GLUI_RadioGroup(GLUI_Parent parent, int *live_var = nullptr, int id = -1,
                             GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_RadioGroup() override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "radiogroup"; }
    bool focusable() const override { return true; }

    // A button of the group was clicked: select it, reporting a real change.
    void choose(int index);

protected:
    Insets insets(const GLUI_Internal::Metrics &m) const override;

private:
    std::unique_ptr<GLUI_Internal::LiveValue<int>> value_;
};

// One button of a radio group.
class GLUI_RadioButton : public GLUI_MarkedControl {
public:
    // Its number in the group, from 0 in creation order.
    int index() const { return index_; }
    bool selected() const;

    // The group's next button (never null).
    GLUI_RadioButton(GLUI_RadioGroup *group, const char *name);

    // --- Library internals: not for programs ---
    ~GLUI_RadioButton() override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "radiobutton"; }

private:
    GLUI_RadioGroup *group_;
    int index_;
};

// A push button: calls back when released over it (or on Space or Enter).
class GLUI_Button : public GLUI_Control {
public:
    GLUI_Button(GLUI_Parent parent, const char *name, int id = -1, GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_Button() override;
    bool pressed() const;

    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "button"; }
    bool focusable() const override { return true; }

private:
    void fire();
    std::unique_ptr<GLUI_Internal::PressBehavior> press_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};

// A label, then a box showing the current item; a click opens the list of
// items. The value is the chosen item's id.
class GLUI_Listbox : public GLUI_Control {
public:
    // Adds an item; returns false (and adds nothing) if the id is taken.
    bool add_item(int id, const char *text);
    // Removes the item with this id, or the first with this text; false if
    // there is none. The item shown going, the box shows the one that took
    // its place (the next, else the one before) and stores its id, without
    // a callback; with no item left the box is empty and the variable
    // keeps its value. An open list closes.
    bool delete_item(int id);
    bool delete_item(const char *text);
    // Puts the items in the order of their texts (byte by byte; equal texts
    // keep their order), each keeping its id; the item shown stays shown.
    void sort_items();
    int get_int_val() const override;
    // Shows the item with this id. An id that was never added changes
    // nothing: the box keeps its item and the variable its value.
    void set_int_val(int id) override;
    // The text shown in the box: the current item's, or empty if no item
    // has the current id.
    const char *current_text() const;
    int item_count() const { return (int)items_.size(); }
    // An id that is no item's changes nothing.
    void sync_live() override;

    struct Item {
        int id;
        std::string text;
    };
    const std::vector<Item> &items() const { return items_; }

    GLUI_Listbox(GLUI_Parent parent, const char *name, int *live_var = nullptr, int id = -1,
                 GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_Listbox() override;
    // The list of items is open.
    bool is_open() const;

    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    void fold() override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "listbox"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("box", box_rect(), data);
    }
    bool focusable() const override { return true; }
    void focus_changed(bool gained, bool by_keyboard) override;
    // The open list's scroll bar held down repeats from here.
    void idle() override;
    // The box that opens the list.
    GLUI_Rect box_rect() const;

private:
    class List;
    int index_of(int id) const;
    void choose_index(int index);

    std::unique_ptr<GLUI_Internal::LiveValue<int>> value_;  // the current item's id
    std::vector<Item> items_;
    std::unique_ptr<GLUI_Internal::PressBehavior> press_;
    std::unique_ptr<List> list_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
    // What is worked out once per change of the items: their ids, the
    // widest text, where the current item was last found.
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// A scroll bar with a value of its own: lying left to right
// (GLUI_SCROLL_HORIZONTAL) or top to bottom (GLUI_SCROLL_VERTICAL), its
// value an int or a float (GLUI_SCROLL_INT / GLUI_SCROLL_FLOAT, or the type
// of its live variable) between its limits, the low one at the left or the
// top. Its arrows step it (held, they repeat), the trough before or after
// the thumb pages it, the thumb is dragged, and the wheel over it steps
// it. A bar given an object (set_object_callback) moves a list it is given
// (GLUI_List::set_start) and calls the object callback after its own.
// Its name is not shown. Made with new only.
class GLUI_Scrollbar : public GLUI_Control {
public:
    GLUI_Scrollbar(GLUI_Parent parent, const char *name, int horz_vert = GLUI_SCROLL_HORIZONTAL,
                   int data_type = GLUI_SCROLL_INT, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Scrollbar(GLUI_Parent parent, const char *name, int horz_vert, int *live_var,
                   int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Scrollbar(GLUI_Parent parent, const char *name, int horz_vert, float *live_var,
                   int id = -1, GLUI_CB callback = GLUI_CB());

    // The limits, in either order (default 0 and 100). GLUI_LIMIT_CLAMP
    // (the default, and for GLUI_LIMIT_NONE: a bar has ends) or
    // GLUI_LIMIT_WRAP: an arrow stepping past one end comes round to the
    // other, as a spinner wraps. The value is brought within them.
    void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP);
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    // Each arrow step worth `speed` times the usual one (an int bar's stays
    // whole, at least 1); not positive and finite: nothing changes.
    void set_speed(float speed);
    float get_speed() const { return speed_; }
    int get_int_val() const override;
    void set_int_val(int v) override;
    float get_float_val() const override;
    void set_float_val(float v) override;
    int get_data_type() const { return data_type_; }
    int get_horz_vert() const { return horz_vert_; }
    // After each change by the user, `cb` is called (with the bar, or its
    // id) once the bar's own callback has run; `object` becomes
    // associated_object. A list as the object follows the bar: its first
    // row shown is the bar's value, and the bar takes the list's range.
    void set_object_callback(GLUI_CB cb = GLUI_CB(), GLUI_Control *object = nullptr);
    GLUI_Control *associated_object = nullptr;
    void sync_live() override;

    // --- Library internals: not for programs ---
    ~GLUI_Scrollbar() override;
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    bool handle(const GLUI_Internal::Event &e) override;
    bool wheel(const GLUI_Internal::Event &e) override;
    void idle() override;
    void window_moved(int dx, int dy) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "scrollbar"; }
    const GLUI_Internal::ScrollBar &bar() const { return *bar_; }
    // The program's call of a list it drives: a new range (0 .. last) and
    // value, with no callback.
    void follow_list(int last, int value);

private:
    void init(int horz_vert);
    // The program's number (set_*_val) and limits (set_*_limits): whole for
    // an int bar, then within the limits; nothing called back.
    void program_number(double number);
    void set_limits(double low, double high, int limit_type);
    // What the program sees for the number: the int itself, or the float
    // nearest it.
    double seen() const;
    // The number as the bar's offset, and back.
    void show_number();
    double number_at_offset() const;
    // The user moved it: within the limits, stored, called back, passed on.
    void user_number(double number);
    bool apply_steps();
    double step() const;
    double page_step() const;

    int horz_vert_ = GLUI_SCROLL_HORIZONTAL;
    int data_type_ = GLUI_SCROLL_INT;
    double number_ = 0.0;
    std::unique_ptr<GLUI_Internal::LiveValue<double>> value_;
    std::unique_ptr<GLUI_Internal::Limits> limits_;
    float speed_ = 1.0f;
    std::unique_ptr<GLUI_Internal::ScrollBar> bar_;
    GLUI_CB object_cb_;
};

// A list of items in a frame, rows of text with the current item lit,
// scrolled by a bar along its right edge when they do not fit, by the
// wheel and by the keys. Its value is the current item's id (an int live
// variable holds it; a GLUI_String one the item's text); a click makes an
// item current, and the callback runs as set_click_type says. Made with
// new only.
class GLUI_List : public GLUI_Control {
public:
    // `scroll` is taken for compatibility: the bar shows whenever the
    // items do not fit.
    GLUI_List(GLUI_Parent parent, bool scroll = false, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_List(GLUI_Parent parent, int *live_var, bool scroll = false, int id = -1,
              GLUI_CB callback = GLUI_CB());
    GLUI_List(GLUI_Parent parent, GLUI_String &live_var, bool scroll = false, int id = -1,
              GLUI_CB callback = GLUI_CB());

    // Adds an item at the end; false (and nothing added) if the id is taken.
    bool add_item(int id, const char *text);
    // Removes the item with this id, or the first with this text; false if
    // there is none. The current item going, the one that took its place
    // (the next, else the one before) becomes current and is stored, with
    // no callback.
    bool delete_item(int id);
    bool delete_item(const char *text);
    void delete_all();
    // The current item's place in the list (from 0), or -1 with no item.
    int get_current_item() const { return current_; }
    int get_int_val() const override;
    // Makes the item with this id current (an id that is no item's changes
    // nothing) and scrolls it into view.
    void set_int_val(int id) override;
    // The current item's text ("" with no item).
    const char *current_text() const;
    // GLUI_SINGLE_CLICK (the default): each click on an item chooses it;
    // GLUI_DOUBLE_CLICK: a click makes it current, a double click chooses.
    void set_click_type(int type);
    int get_click_type() const { return click_type_; }
    // The first row shown (clamped to the items), and back.
    void set_start(int line);
    int get_start() const { return start_; }
    // After each choice, `cb` runs (with the list, or its id) once the
    // list's own callback has; `object` becomes associated_object.
    void set_object_callback(GLUI_CB cb = GLUI_CB(), GLUI_Control *object = nullptr);
    GLUI_Control *associated_object = nullptr;
    void sync_live() override;

    struct Item {
        int id;
        std::string text;
    };
    const std::vector<Item> &items() const { return items_; }
    int item_count() const { return (int)items_.size(); }

    // --- Library internals: not for programs ---
    ~GLUI_List() override;
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    void fold() override;
    bool handle(const GLUI_Internal::Event &e) override;
    bool wheel(const GLUI_Internal::Event &e) override;
    void idle() override;
    void window_moved(int dx, int dy) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "list"; }
    bool focusable() const override { return true; }
    // The rows in view, the item under a point (-1: none), a row's
    // rectangle, and the bar (needed() while the items do not fit).
    int rows() const;
    int item_at(int x, int y) const;
    GLUI_Rect row_rect(int index) const;
    const GLUI_Internal::ScrollBar &bar() const { return *bar_; }
    // The bar that drives this list (set_object_callback of that bar).
    void driven_by(GLUI_Scrollbar *bar);

private:
    void init(bool scroll);
    int index_of(int id) const;
    // Item `index` current (and stored), brought into view.
    void make_current(int index);
    // The user made `index` current: stored, and a callback in single-click
    // mode when it changed.
    void user_current(int index);
    void choose();
    void scroll_to(int index);
    void items_changed();
    void bar_moved();
    void tell_driver();
    std::vector<std::string_view> texts() const;

    std::vector<Item> items_;
    struct Index;  // the ids taken
    std::unique_ptr<Index> index_;
    int current_ = -1;
    int start_ = 0;
    int click_type_ = GLUI_SINGLE_CLICK;
    std::unique_ptr<GLUI_Internal::LiveValue<int>> value_;
    GLUI_String *text_var_ = nullptr;
    std::string text_shown_;
    GLUI_CB object_cb_;
    GLUI_Scrollbar *driver_ = nullptr;
    std::unique_ptr<GLUI_Internal::ScrollBar> bar_;
    bool bar_held_ = false;
    struct Clicks;
    std::unique_ptr<Clicks> clicks_;
    GLUI_Rect inside_;  // the rows' room (less the bar while there is one)
};

// A file browser: a panel holding a list of a folder's entries (folders
// first, marked with a "/", then files; ".." goes up). Enter or a double
// click opens a folder or chooses a file, which calls back; get_file()
// gives the file chosen. A folder that cannot be read leaves the list as
// it was and shows why below it. Starts in the current folder. Made with
// new only.
class GLUI_FileBrowser : public GLUI_Panel {
public:
    GLUI_FileBrowser(GLUI_Parent parent, const char *name, int frame_type = GLUI_PANEL_EMBOSSED,
                     int id = -1, GLUI_CB callback = GLUI_CB());
    // Reads this folder and shows it.
    void fbreaddir(const char *dir);
    // The file last chosen, its full path ("" until one is).
    const char *get_file() const;
    // Whether the user may move to other folders (default 1); files are
    // chosen either way.
    void set_allow_change_dir(int allow);
    // The list's size (see GLUI_List).
    void set_w(int w);
    void set_h(int h);

    GLUI_List *list;          // the entries
    GLUI_String current_dir;  // the folder shown, absolute

    // --- Library internals: not for programs ---
    ~GLUI_FileBrowser() override;
    const char *kind() const override { return "filebrowser"; }
    // What the message line shows ("" when all is well).
    const char *message() const;
    const GLUI_Internal::Directory &directory() const { return *dir_; }

private:
    static void list_chose(GLUI_Control *list);
    void enter(int index);
    void show_folder();

    std::unique_ptr<GLUI_Internal::Directory> dir_;
    GLUI_StaticText *message_ = nullptr;
    std::string file_;
};

// A pad dragged with the mouse to move one or two values: the XY pad moves
// X and Y together (right is +X, up is +Y), the Z control moves its value
// up and down. Each motion of a drag sets the values to those at the press
// plus the speed (times the modifiers' factor) times the pixels travelled
// since the press, worked out as decimals so that long drags do not drift
// and a return to the start gives the start again.
class GLUI_Translation : public GLUI_Control {
public:
    void set_speed(float speed) { speed_ = speed; }
    float get_speed() const { return speed_; }
    int get_type() const { return type_; }
    // The value of each axis the pad moves (0 for one it does not): an XY
    // pad's x and y, an X, Y or Z pad's one value.
    float get_x() const;
    float get_y() const;
    float get_z() const;
    // Set the value of an axis the pad moves (nothing for one it does not),
    // stored in the live variable, without a callback.
    void set_x(float x);
    void set_y(float y);
    void set_z(float z);
    // The first value: an XY pad's x, another pad's one value.
    float get_float_val() const override;
    void set_float_val(float v) override;
    int get_int_val() const override;
    void set_int_val(int v) override { set_float_val(static_cast<float>(v)); }
    // An XY pad's two values, another pad's one; non-finite ones are kept out.
    void get_float_array_val(float *values) const override;
    void set_float_array_val(const float *values) override;
    // Finite values only; a drag in progress keeps its own.
    void sync_live() override;

    // `live_var`: a float[2] for GLUI_TRANSLATION_XY, a float otherwise.
    GLUI_Translation(GLUI_Parent parent, const char *name, int type, float *live_var = nullptr,
                     int id = -1, GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_Translation() override;
    bool dragging() const;

    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    bool handle(const GLUI_Internal::Event &e) override;
    void window_moved(int dx, int dy) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "translation"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("pad", pad_rect(), data);
    }
    // The square that takes drags.
    GLUI_Rect pad_rect() const;

private:
    int axes() const { return type_ == GLUI_TRANSLATION_XY ? 2 : 1; }
    // Where the value of an axis is kept: its index in values_, or -1 if the
    // pad does not move it.
    int slot_of(int type) const;
    void set_axis(int type, float v);
    bool moves_x() const { return type_ == GLUI_TRANSLATION_XY || type_ == GLUI_TRANSLATION_X; }
    bool moves_up() const { return type_ != GLUI_TRANSLATION_X; }  // Y or Z
    int type_;
    // Each bound to its element of the live variable.
    std::unique_ptr<GLUI_Internal::LiveValue<float>> values_[2];
    float speed_ = 1.0f;
    std::unique_ptr<GLUI_Internal::DragBehavior> drag_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
    // Where the drag started and the values then.
    int press_x_ = 0;
    int press_y_ = 0;
    float at_press_[2] = {0.0f, 0.0f};
};

// A label, a text field with the value and up and down arrows. The arrows
// step the value, repeat while held (pausing while the pointer is off the
// arrow) and change it continuously when dragged up or down; the field
// takes typed numbers, committed by Enter, Tab or a click elsewhere and
// refused unless the whole text is a finite number.
//
// The value is the number the user gave: the one typed, or one reached from
// it by steps and drags, kept as a decimal (the program sees the float
// nearest it). The field only shows it, rounded to three decimals with
// trailing zeros dropped (1.0, 1.25, 1.235), and its text is read back only
// when the user has edited it. The callback runs only when the float the
// program sees changes.
class GLUI_Spinner : public GLUI_Control {
public:
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP);
    float get_float_val() const override;
    void set_float_val(float v) override;
    int get_int_val() const override;
    void set_int_val(int v) override;
    int get_data_type() const { return data_type_; }
    // What the field shows now (the text being edited while editing);
    // valid until the field's text next changes.
    const char *get_text() const override;
    // A number in the field, as set_float_val (text that is not entirely
    // a finite number changes nothing).
    void set_text(const char *text) override;
    // How fast arrows and drags change the value: each step and each pixel
    // of a drag is worth `speed` times the usual amount (an int spinner's
    // step stays a whole number, at least 1). 1 is the default; a speed
    // that is not positive and finite changes nothing.
    void set_speed(float speed);
    float get_speed() const { return speed_; }
    // A number the program wrote shows in the field (within the limits;
    // not a finite number: kept out). While the user is editing the text,
    // the text stays: the variable is followed once the edit ends.
    void sync_live() override;

    // Longest text the field takes; a key that would make it longer is
    // refused (see key_refused).
    static constexpr std::size_t max_text = 64;

    // `live_var`: an int * for GLUI_SPINNER_INT, a float * for
    // GLUI_SPINNER_FLOAT (or null); or typed, the data type following it.
    GLUI_Spinner(GLUI_Parent parent, const char *name, int data_type = GLUI_SPINNER_FLOAT,
                 void *live_var = nullptr, int id = -1, GLUI_CB callback = GLUI_CB());
    GLUI_Spinner(GLUI_Parent parent, const char *name, int *live_var, int id = -1,
                 GLUI_CB callback = GLUI_CB());
    GLUI_Spinner(GLUI_Parent parent, const char *name, float *live_var, int id = -1,
                 GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_Spinner() override;
    bool editing() const;
    // The last key was refused because the field is full; the field shows
    // it in the refusal colour until the next key or the end of the edit.
    bool key_refused() const;

    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    bool handle(const GLUI_Internal::Event &e) override;
    // One step up or down, as one click of that arrow with the same
    // modifiers, over any part of the spinner. It starts and ends no edit:
    // over a field being edited the step is taken from the value stored
    // (the typing is dropped, as a program's set_float_val drops it) and
    // the edit goes on from the new value, selected.
    bool wheel(const GLUI_Internal::Event &e) override;
    void window_moved(int dx, int dy) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "spinner"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("field", field_rect(), data);
        visit("up", up_rect(), data);
        visit("down", down_rect(), data);
    }
    bool focusable() const override { return true; }
    bool takes_text() const override { return true; }
    void focus_changed(bool gained, bool by_keyboard) override;
    void idle() override;
    // Ends a press on an arrow (its repeat or drag) as a release does,
    // without changing the value; nothing if no arrow is held.
    void end_hold();

    GLUI_Rect field_rect() const;
    GLUI_Rect up_rect() const;
    GLUI_Rect down_rect() const;

private:
    enum class Arrow { None, Up, Down };
    void start_editing(bool select_all);
    void commit();
    void abandon();
    // The user's number (an arrow, a drag, the wheel), then the field shows
    // the value; calls back on a change.
    void set_number_from_user(double number);
    // How arrows and drags move the number: by tenths, or whole numbers.
    const GLUI_Internal::Stepping &stepping() const;
    bool route(const GLUI_Internal::Event &e);
    bool handle_key(const GLUI_Internal::Event &e);
    bool handle_arrow(const GLUI_Internal::Event &e);
    GLUI_Rect arrow_rect(Arrow a) const;
    // Drawn pressed in: held, and dragged or with the pointer on it.
    bool shows_held(Arrow a) const;
    // One step up (direction 1) or down (-1), as an arrow click with these
    // modifiers takes it: the one rule of arrows, Up and Down and the wheel.
    void step(int direction, bool shift, bool ctrl);
    // One step up or down for the held arrow, with the modifiers of its press.
    void step_held();

    int data_type_;
    float speed_ = 1.0f;
    std::unique_ptr<GLUI_Internal::Stepping> stepping_;  // the data type's, at speed_
    std::unique_ptr<GLUI_Internal::TextField> field_;
    // The number, its float in the live variable and its limits, shown in field_.
    std::unique_ptr<GLUI_Internal::NumberEntry> entry_;

    Arrow held_ = Arrow::None;
    std::unique_ptr<GLUI_Internal::RepeatBehavior> repeat_;  // of the held arrow
    bool dragged_ = false;
    int press_y_ = 0;
    double number_at_press_ = 0.0;
    bool shift_ = false;
    bool ctrl_ = false;

    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};

// A line of text that is not input: a label on its own.
class GLUI_StaticText : public GLUI_Control {
public:
    // Its text is its name: set_text and get_text are set_name's and
    // get_name's (see GLUI_Control).
    GLUI_StaticText(GLUI_Parent parent, const char *name);

    // --- Library internals: not for programs ---
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "statictext"; }
};

// A label and a one-line field the user types in. A GLUI_EDITTEXT_TEXT
// field holds one line of UTF-8 text, at most text_room() bytes (a key
// past that is refused, as the spinner refuses one; a Latin-1 key such as
// é goes in as its two bytes of UTF-8). A GLUI_EDITTEXT_INT
// or _FLOAT field holds a number under the spinner's rules: typed text is
// read when the user commits it (Enter, Tab, a click elsewhere) and only if
// edited; text that is not entirely a finite number is refused (the field
// shows the value again) and limits clamp. The value goes to the live
// variable before the callback, which runs only when the value changed.
//
// A text field's live variable is a char buffer or a GLUI_String. The
// library never writes past a buffer: one passed as an array (`char
// text[200]`) is seen whole, so the field takes 199 characters and the
// NUL; one passed as a bare `char *` is taken to hold
// assumed_buffer_size bytes. Whatever it writes ends in its NUL.
class GLUI_EditText : public GLUI_Control {
public:
    // With a data type: `live_var` as add_edittext says.
    GLUI_EditText(GLUI_Parent parent, const char *name, int data_type = GLUI_EDITTEXT_TEXT,
                  void *live_var = nullptr, int id = -1, GLUI_CB callback = GLUI_CB());
    // A char array: a text field on all of it (another data type: a number
    // field with no variable). (The templates' parameters have names no
    // program's globals have, for programs built with -Wshadow.)
    template <std::size_t N>
    GLUI_EditText(GLUI_Parent arg_parent, const char *arg_name, int arg_type,
                  char (&arg_var)[N], int arg_id = -1, GLUI_CB arg_cb = GLUI_CB())
        : GLUI_EditText(arg_parent, arg_name, arg_type, Var{arg_var, N, Var::Chars}, arg_id, arg_cb)
    {
    }
    template <class S, std::enable_if_t<std::is_same_v<S, GLUI_String>, int> = 0>
    GLUI_EditText(GLUI_Parent arg_parent, const char *arg_name, int arg_type, S *arg_var,
                  int arg_id = -1, GLUI_CB arg_cb = GLUI_CB())
        : GLUI_EditText(arg_parent, arg_name, arg_type, Var{arg_var, 0, Var::String}, arg_id, arg_cb)
    {
    }
    // Typed: the variable says the data type.
    template <std::size_t N>
    GLUI_EditText(GLUI_Parent arg_parent, const char *arg_name, char (&arg_var)[N],
                  int arg_id = -1, GLUI_CB arg_cb = GLUI_CB())
        : GLUI_EditText(arg_parent, arg_name, GLUI_EDITTEXT_TEXT, Var{arg_var, N, Var::Chars},
                        arg_id, arg_cb)
    {
    }
    // A bare char * (a template only so that an array takes the form above).
    template <class P, std::enable_if_t<std::is_same_v<P, char *>, int> = 0>
    GLUI_EditText(GLUI_Parent arg_parent, const char *arg_name, P arg_var, int arg_id = -1,
                  GLUI_CB arg_cb = GLUI_CB())
        : GLUI_EditText(arg_parent, arg_name, GLUI_EDITTEXT_TEXT, arg_var, arg_id, arg_cb)
    {
    }
    GLUI_EditText(GLUI_Parent parent, const char *name, GLUI_String &live_var, int id = -1,
                  GLUI_CB callback = GLUI_CB());
    GLUI_EditText(GLUI_Parent parent, const char *name, int *live_var, int id = -1,
                  GLUI_CB callback = GLUI_CB());
    GLUI_EditText(GLUI_Parent parent, const char *name, float *live_var, int id = -1,
                  GLUI_CB callback = GLUI_CB());

    int get_data_type() const { return data_type_; }
    // Number fields only.
    void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP);
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    int get_int_val() const override;
    void set_int_val(int v) override;
    float get_float_val() const override;
    void set_float_val(float v) override;
    // A text field's text, stored in its variable; a text longer than the
    // room, not well-formed UTF-8 or more than one line changes nothing. A number field takes
    // the text as a number, as the spinner's set_text: within the limits
    // (clamped or wrapped) and whole for an int field, as set_float_val;
    // text that is not entirely a finite number changes nothing. Taken,
    // during an edit the edit ends and the typing is dropped: the field
    // shows the new value (a write to the live variable instead leaves the
    // typing until the user ends the edit). No callback.
    void set_text(const char *text) override;
    // What the field shows now (the text being edited while editing);
    // valid until this field's text next changes.
    const char *get_text() const override;
    // As the spinner's: valid values only, and not while the user edits.
    void sync_live() override;

    // The longest text a text field takes; number fields take the
    // spinner's GLUI_Spinner::max_text.
    static constexpr std::size_t max_text = 1024;
    // The size a char buffer passed as a bare `char *` is taken to have:
    // a text field on one takes one character less.
    static constexpr std::size_t assumed_buffer_size = 100;
    // The characters this field takes: max_text, less for a small buffer.
    std::size_t text_room() const;

    // --- Library internals: not for programs ---
    ~GLUI_EditText() override;
    bool editing() const;
    bool key_refused() const;

    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    bool handle(const GLUI_Internal::Event &e) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "edittext"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("field", field_rect(), data);
    }
    bool focusable() const override { return true; }
    bool takes_text() const override { return true; }
    void focus_changed(bool gained, bool by_keyboard) override;

    GLUI_Rect field_rect() const;

protected:
    // The live variable as given: through a void * (what it is follows
    // the data type), a char array of `bytes` bytes, or a GLUI_String.
    struct Var {
        void *at;
        std::size_t bytes;
        enum Kind { Untyped, Chars, String } kind;
    };
    GLUI_EditText(GLUI_Parent parent, const char *name, int data_type, Var text_var, int id,
                  GLUI_CB callback);
    bool is_number() const { return data_type_ != GLUI_EDITTEXT_TEXT; }
    // Scrolls the field's text so that its caret is in view.
    void field_follows_caret();
    std::string formatted() const;
    // Shows the value in the field, selected or not.
    void show_value(bool select_all);
    void commit();
    bool handle_key(const GLUI_Internal::Event &e);

    int data_type_;
    // A text field's char buffer, if it has one, and its text (text fields).
    std::unique_ptr<GLUI_Internal::TextBuffer> buffer_;
    std::unique_ptr<GLUI_Internal::LiveValue<std::string>> text_value_;
    std::unique_ptr<GLUI_Internal::TextField> field_;
    // A number field's number, its float in the live variable and its
    // limits, shown in field_; null for a text field.
    std::unique_ptr<GLUI_Internal::NumberEntry> number_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};

// A command line: a one-line text field that, on Enter, calls back with the
// line (get_text() and the live variable hold it during the callback), adds
// it to its history and empties itself. Up and Down walk the history (what
// was being typed comes back after the newest line). The history keeps the
// last HIST_SIZE lines; an empty line is neither called back nor kept.
// Made with new only.
class GLUI_CommandLine : public GLUI_EditText {
public:
    enum { HIST_SIZE = 100 };
    // `live_var`: a char buffer (an array is seen whole, a bare pointer is
    // taken to hold GLUI_EditText::assumed_buffer_size bytes), or null.
    GLUI_CommandLine(GLUI_Parent parent, const char *name, void *live_var = nullptr, int id = -1,
                     GLUI_CB callback = GLUI_CB());
    template <std::size_t N>
    GLUI_CommandLine(GLUI_Parent arg_parent, const char *arg_name, char (&arg_var)[N],
                     int arg_id = -1, GLUI_CB arg_cb = GLUI_CB())
        : GLUI_CommandLine(arg_parent, arg_name, Var{arg_var, N, Var::Chars}, arg_id, arg_cb)
    {
    }
    GLUI_CommandLine(GLUI_Parent parent, const char *name, GLUI_String &live_var, int id = -1,
                     GLUI_CB callback = GLUI_CB());

    // A line at the newest end of the history, as if entered (no callback;
    // an empty text, or one the field could not hold, is not added); the
    // oldest goes when there are HIST_SIZE. A walk through the history
    // starts again from the newest.
    void add_to_history(const char *text);
    // Forgets every line; command numbers start again from 0.
    void reset_history();
    // The line with this command number (each line added takes the next,
    // from 0), or "" for one not kept.
    const char *get_history(int command_number) const;

    // --- Library internals: not for programs ---
    ~GLUI_CommandLine() override;
    bool handle(const GLUI_Internal::Event &e) override;
    void focus_changed(bool gained, bool by_keyboard) override;
    const char *kind() const override { return "commandline"; }
    int history_count() const;

private:
    GLUI_CommandLine(GLUI_Parent parent, const char *name, Var var, int id, GLUI_CB callback);
    void init();
    // Up (-1) or Down (+1) through the history.
    void walk(int direction);
    void enter();
    struct History;
    std::unique_ptr<History> history_;
};

// A box of text of several lines the user edits: a GLUI_String live
// variable (or none) holds the text, stored at each change the user makes,
// which calls back. The box edits as a text field does (selection, words,
// the clipboard and PRIMARY), and Enter starts a new line, Tab types a tab
// (drawn to the next stop every set_tab_w pixels), Up and Down move a line,
// Page Up and Page Down a box's height of lines. Lines are not wrapped: the
// view follows the caret both ways; the wheel scrolls it; `scroll` gives it
// a scroll bar along its right edge. Made with new only.
class GLUI_TextBox : public GLUI_Control {
public:
    GLUI_TextBox(GLUI_Parent parent, GLUI_String &live_var, bool scroll = false, int id = -1,
                 GLUI_CB callback = GLUI_CB());
    GLUI_TextBox(GLUI_Parent parent, bool scroll = false, int id = -1,
                 GLUI_CB callback = GLUI_CB());

    // The text, stored in the live variable, no callback: line breaks as
    // "\r\n" or "\r" become "\n", other control characters but tabs go,
    // malformed UTF-8 shows as U+FFFD, and past max_text it is cut.
    void set_text(const char *text) override;
    const char *get_text() const override;
    // The tab stops' spacing, in pixels (default GLUI_TextBox::tab_default).
    void set_tab_w(int w);
    int get_tab_w() const { return tab_w_; }
    // The first line shown (clamped), and back; the number of lines.
    void set_start(int line);
    int get_start() const { return (int)start_; }
    int get_num_lines() const;
    void sync_live() override;

    static constexpr std::size_t max_text = std::size_t(16) << 20;
    static constexpr int tab_default = 50;

    // --- Library internals: not for programs ---
    ~GLUI_TextBox() override;
    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    void fold() override;
    bool handle(const GLUI_Internal::Event &e) override;
    bool wheel(const GLUI_Internal::Event &e) override;
    void idle() override;
    void window_moved(int dx, int dy) override;
    void draw(GLUI_Internal::Painter &p) const override;
    const char *kind() const override { return "textbox"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("text", text_rect(), data);
    }
    bool focusable() const override { return true; }
    bool takes_text() const override { return true; }
    void focus_changed(bool gained, bool by_keyboard) override;
    // The lines in view, the caret's place, where a point falls in the
    // text, and the bar (shown with `scroll`).
    int rows() const;
    const GLUI_Internal::TextField &field() const { return *field_; }
    std::size_t position_at(int x, int y) const;
    GLUI_Rect text_rect() const { return inside_; }
    int first_x() const { return x_off_; }
    bool has_bar() const { return scroll_; }
    const GLUI_Internal::ScrollBar &bar() const { return *bar_; }

private:
    void init();
    // The text changed by the user: stored, called back.
    void user_changed();
    void follow_caret();
    void bar_moved();
    bool handle_key(const GLUI_Internal::Event &e);
    int line_height() const;
    // Takes text as set_text does: the live variable's, or the program's.
    void take_text(const std::string &raw, bool store);

    GLUI_String *var_ = nullptr;
    std::string seen_;  // what the variable held when last stored or followed
    unsigned long long stored_rev_ = 0;  // the edit's revision last stored
    bool scroll_ = false;
    int tab_w_ = tab_default;
    std::size_t start_ = 0;  // the first line shown
    int x_off_ = 0;          // the pixels scrolled off at the left
    std::unique_ptr<GLUI_Internal::TextField> field_;
    std::unique_ptr<GLUI_Internal::ScrollBar> bar_;
    bool bar_held_ = false;
    GLUI_Rect inside_;  // the text's room (less the bar while there is one)
};

// An arcball: dragging on the ball turns it, and the live variable holds
// the orientation as a 4 x 4 matrix in the order glMultMatrixf takes it.
class GLUI_Rotation : public GLUI_Control {
public:
    // The orientation matrix, column-major.
    const float *matrix() const;
    // Back to the identity, stored in the live variable, without a callback;
    // a spin stops.
    void reset();
    // Spin after a flick: released while moving, the ball keeps turning as
    // it was turned in the last tenth of a second, its speed multiplied by
    // `damping` every sixtieth of a second (1: it turns until stopped;
    // 0, the default: no spin). It calls back at each step of the turn, as
    // a drag does, and stops at a press on it, when it has slowed to a
    // crawl, at reset(), and when the program writes a new orientation.
    void set_spin(float damping);
    float get_spin() const { return damping_; }
    bool spinning() const;
    // The 16 floats of the matrix; set_ takes only a rotation matrix (as
    // sync_live does) and stops a spin.
    void get_float_array_val(float *values) const override;
    void set_float_array_val(const float *values) override;
    // A rotation matrix only (finite, orthonormal, no mirror); a drag in
    // progress keeps its own.
    void sync_live() override;

    // `live_var`: a float[16]; the control sets it to the identity.
    GLUI_Rotation(GLUI_Parent parent, const char *name, float *live_var = nullptr, int id = -1,
                  GLUI_CB callback = GLUI_CB());

    // --- Library internals: not for programs ---
    ~GLUI_Rotation() override;
    bool dragging() const;

    GLUI_Internal::Size measure(const GLUI_Internal::Metrics &m, bool all_open) const override;
    void place(const GLUI_Rect &r, const GLUI_Internal::Metrics &m) override;
    bool handle(const GLUI_Internal::Event &e) override;
    void window_moved(int dx, int dy) override;
    void draw(GLUI_Internal::Painter &p) const override;
    void idle() override;
    const char *kind() const override { return "rotation"; }
    void each_part(PartVisit visit, void *data) const override
    {
        visit("ball", ball_rect(), data);
    }
    // The square the ball is drawn in.
    GLUI_Rect ball_rect() const;

private:
    void store();
    void stop_spin();
    // Takes a matrix the program gave, if it is a rotation one.
    bool take_matrix(const std::array<float, 16> &m);
    std::unique_ptr<GLUI_Internal::LiveValue<std::array<float, 16>>> matrix_;
    std::unique_ptr<GLUI_Internal::Arcball> arcball_;
    std::unique_ptr<GLUI_Internal::DragBehavior> drag_;
    float damping_ = 0.0f;
    std::unique_ptr<GLUI_Internal::Spin> spin_;
    struct Parts;
    std::unique_ptr<GLUI_Internal::PartsRecord<Parts>> parts_;
};

// GLUI's add_edittext forms on a char array or a GLUI_String *: the
// constructors' own.
template <std::size_t N>
GLUI_EditText *GLUI::add_edittext(const char *arg_name, int arg_type, char (&arg_var)[N],
                                  int arg_id, GLUI_CB arg_cb)
{
    return new GLUI_EditText(this, arg_name, arg_type, arg_var, arg_id, arg_cb);
}

template <class S, std::enable_if_t<std::is_same_v<S, GLUI_String>, int>>
GLUI_EditText *GLUI::add_edittext(const char *arg_name, int arg_type, S *arg_var, int arg_id,
                                  GLUI_CB arg_cb)
{
    return new GLUI_EditText(this, arg_name, arg_type, arg_var, arg_id, arg_cb);
}

template <std::size_t N>
GLUI_EditText *GLUI::add_edittext_to_panel(GLUI_Panel *arg_parent, const char *arg_name,
                                           int arg_type, char (&arg_var)[N], int arg_id,
                                           GLUI_CB arg_cb)
{
    return new GLUI_EditText(arg_parent ? GLUI_Parent(arg_parent) : GLUI_Parent(this),
                             arg_name, arg_type, arg_var, arg_id, arg_cb);
}

template <class S, std::enable_if_t<std::is_same_v<S, GLUI_String>, int>>
GLUI_EditText *GLUI::add_edittext_to_panel(GLUI_Panel *arg_parent, const char *arg_name,
                                           int arg_type, S *arg_var, int arg_id, GLUI_CB arg_cb)
{
    return new GLUI_EditText(arg_parent ? GLUI_Parent(arg_parent) : GLUI_Parent(this),
                             arg_name, arg_type, arg_var, arg_id, arg_cb);
}
