/*
 * Keeps a picture as one packed byte buffer, three bytes a pixel and row after row, and writes
 * pictures out as PNG files. Reading and setting a pixel share one bounds-checked index
 * calculation, so the two cannot disagree about where a pixel lies. The PNG writer is told of rows
 * without padding, which is how that calculation lays them out.
 */
#include "vtest/image.h"

#include <png.h>

#include <filesystem>
#include <stdexcept>

namespace vtest {

std::ostream &operator<<(std::ostream &out, Rgb c)
{
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

std::ostream &operator<<(std::ostream &out, const Rect &r)
{
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

Image::Image(int width, int height)
    : width_(width), height_(height),
      bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("negative image size");
}

std::size_t Image::offset(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside a " + std::to_string(width_) + "x" +
                                std::to_string(height_) + " image");
    // In an image 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) * 3;
}

Rgb Image::at(int x, int y) const
{
    const std::size_t i = offset(x, y);
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

void Image::set(int x, int y, Rgb c)
{
    const std::size_t i = offset(x, y);
    bytes_[i] = c.r;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.b;
}

void write_png(const Image &image, const std::string &path)
{
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGB;
    const png_int_32 stride = static_cast<png_int_32>(image.width()) * 3;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.data(), stride, nullptr)) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("cannot write " + path + ": " + reason);
    }
}

std::string artifact_path(const std::string &name)
{
    const std::filesystem::path dir = VTEST_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

}  // namespace vtest
