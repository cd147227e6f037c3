// Pictures read back from windows, and their PNG files.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vtest {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(Rgb p, Rgb q) { return p.r == q.r && p.g == q.g && p.b == q.b; }
    friend bool operator!=(Rgb p, Rgb q) { return !(p == q); }
};

// Whether each channel of `p` lies within `tolerance` of `q`'s.
inline bool within(Rgb p, Rgb q, int tolerance)
{
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    return d(p.r, q.r) <= tolerance && d(p.g, q.g) <= tolerance && d(p.b, q.b) <= tolerance;
}

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

std::ostream &operator<<(std::ostream &out, Rgb c);  // "(255, 255, 255)"

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

// A rectangle in image coordinates: x to the right, y downwards, from the
// top-left pixel.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }

    friend bool operator==(const Rect &a, const Rect &b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const Rect &a, const Rect &b) { return !(a == b); }
};

std::ostream &operator<<(std::ostream &out, const Rect &r);  // "400x300+0+0"

// 8-bit RGB pixels, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    Rgb at(int x, int y) const;  // throws std::out_of_range outside the picture
    void set(int x, int y, Rgb c);
    const std::uint8_t *data() const { return bytes_.data(); }

private:
    std::size_t offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// How many pixels of `image` within `r` (inside the picture) `is` holds for.
template <class Pred>
int count_pixels(const Image &image, const Rect &r, Pred is)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += is(image.at(x, y)) ? 1 : 0;
    return n;
}

// Writes `image` as an 8-bit RGB PNG; throws std::runtime_error on failure.
void write_png(const Image &image, const std::string &path);

// Where a picture named `name` is kept for a developer to look at after a
// failed check: test-artifacts/<name>.png under the build tree. The folder
// is created if needed.
std::string artifact_path(const std::string &name);

}  // namespace vtest
