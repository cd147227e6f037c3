// The library's own definitions of what GL/glui.h only declares: the size
// its layout works in, the binding of a control's value to its live
// variable, the controls' parts records and the containers' insets. Not
// installed: GL/glui.h is what programs see, and it names these only in
// declarations. The library's sources, its stand-ins (glui_testing) and the
// tests that reach its internals include this header for GL/glui.h.
#pragma once

#include <GL/glui.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace GLUI_Internal {

struct Size {
    int w = 0;
    int h = 0;
};

// The layout's rectangles are the interface's own (GLUI_Control::get_rect).
using Rect = GLUI_Rect;

// How a control's value goes into its live variable and back, for each
// pair of types that occurs: the same type, a float or a double in an int
// (the nearest int, INT_MIN or INT_MAX beyond them, as an int control keeps
// it), a double in a float (the nearest float: a spinner's or a number
// field's value, which holds every int exactly), and an array in the
// floats it points at.
inline void live_write(int *var, int v) { *var = v; }
inline void live_write(float *var, float v) { *var = v; }
void live_write(int *var, float v);
void live_write(int *var, double v);
void live_write(float *var, double v);
template <std::size_t N>
void live_write(float *var, const std::array<float, N> &v)
{
    for (std::size_t i = 0; i < N; ++i)
        var[i] = v[i];
}
inline void live_write(std::string *var, const std::string &v) { *var = v; }
inline void live_read(const int *var, int &v) { v = *var; }
inline void live_read(const float *var, float &v) { v = *var; }
inline void live_read(const int *var, float &v) { v = static_cast<float>(*var); }
inline void live_read(const int *var, double &v) { v = *var; }
inline void live_read(const float *var, double &v) { v = *var; }
inline void live_read(const std::string *var, std::string &v) { v = *var; }
template <std::size_t N>
void live_read(const float *var, std::array<float, N> &v)
{
    for (std::size_t i = 0; i < N; ++i)
        v[i] = var[i];
}

// A control's value and the program's variable bound to it, its live
// variable (or none). The value changes only through set(), which writes
// the variable too: this is the one place where controls write their live
// variables, and variable() the one where they read them.
//
//   call                 value            variable
//   LiveValue(var)       var's content    untouched
//   LiveValue(var, v)    v                untouched
//   set(v)               v                v (converted to its type)
//   take(v)              v                untouched: v came from it
//   variable()           unchanged        read, converted to the value's type
//
// A control follows a variable the program wrote itself in sync_live():
// it reads variable(), makes it valid by its own rules and take()s it.
// Controls hold theirs through a std::unique_ptr (GL/glui.h declares the
// template only), made with the control and never null.
template <class T>
class LiveValue {
public:
    LiveValue() = default;
    // Bound to `var` (null: no variable), starting from what it holds.
    template <class V>
    explicit LiveValue(V *var) : LiveValue(var, T{})
    {
        value_ = variable();
    }
    // Bound to `var` (null: no variable), starting from `initial`.
    template <class V>
    LiveValue(V *var, const T &initial)
        : var_(var), write_(&write_as<V>), read_(&read_as<V>), value_(initial)
    {
    }

    const T &get() const { return value_; }
    void set(const T &v)
    {
        value_ = v;
        if (var_)
            write_(var_, value_);
    }
    void take(const T &v) { value_ = v; }
    // What the variable holds now; the value itself when there is none.
    T variable() const
    {
        if (!var_)
            return value_;
        return read_(var_);
    }

private:
    template <class V>
    static void write_as(void *var, const T &v)
    {
        live_write(static_cast<V *>(var), v);
    }
    template <class V>
    static T read_as(const void *var)
    {
        T v{};
        live_read(static_cast<const V *>(var), v);
        return v;
    }

    void *var_ = nullptr;
    void (*write_)(void *, const T &) = nullptr;
    T (*read_)(const void *) = nullptr;
    T value_{};
};

// What GLUI_Control::fold() empties: a control's parts record.
class PartsBase {
public:
    virtual void clear() = 0;

protected:
    PartsBase() = default;
    ~PartsBase() = default;
    PartsBase(const PartsBase &) = delete;
    PartsBase &operator=(const PartsBase &) = delete;
};

// Where a control's parts sit (label, field, arrows ...) as its place()
// works them out: a T, the control's own record of rectangles (its nested
// Parts, defined in its own .cpp beside place() and draw(), or below).
// Made with its control, it tells the control where
// it is, so that fold() sets every control's parts back to an empty T{}
// without the control doing anything.
template <class T>
class PartsRecord final : public T, public PartsBase {
public:
    explicit PartsRecord(GLUI_Control *owner) { owner->parts_record_ = this; }
    PartsRecord &operator=(const T &parts)
    {
        static_cast<T &>(*this) = parts;
        return *this;
    }
    void clear() override { static_cast<T &>(*this) = T{}; }
};

// A control's parts record, for its constructor.
template <class T>
std::unique_ptr<PartsRecord<T>> parts_of(GLUI_Control *owner)
{
    return std::make_unique<PartsRecord<T>>(owner);
}

}  // namespace GLUI_Internal

// The frame around a container's columns: space taken at each side.
struct GLUI_Container::Insets {
    int left, top, right, bottom;
};

// The listbox's parts record (see GLUI_Internal::PartsRecord).
struct GLUI_Listbox::Parts {
    GLUI_Rect label;
    GLUI_Rect box;
    GLUI_Rect text_clip;  // what of the box the item's text may cover
    GLUI_Rect text;       // where the item's text starts
    GLUI_Rect drop;       // the drop marker at the box's right end
    GLUI_Rect drop_arrow;
    GLUI_Rect focus;
};
