#pragma once

#include "hal/kit/Bitmap.h"
#include "hal/kit/Colour.h"
#include "hal/kit/Matrix.h"
#include "hal/kit/Point.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {

// What a shader does beyond its extent: hold the edge colour, repeat, or
// repeat mirrored.
enum class Tile_mode { clamp, repeat, mirror };

// The source of a paint in place of its colour: a gradient or a bitmap.
// Immutable once made; paints share it.
class Shader
{
public:
    enum class Kind { linear_gradient, radial_gradient, image };

    // Colours at positions 0..1 along p0 → p1; empty positions spread them
    // evenly. Null with fewer than two colours or mismatched positions.
    static std::shared_ptr<const Shader> linear_gradient(Point p0, Point p1, std::vector<Colour> colours,
        std::vector<float> positions, Tile_mode tile);
    static std::shared_ptr<const Shader> radial_gradient(Point centre, float radius, std::vector<Colour> colours,
        std::vector<float> positions, Tile_mode tile);
    // The bitmap laid out by `local` (bitmap pixels to drawing units), tiled
    // beyond its edges. Cairo extends both directions alike: `tile_y` is
    // honoured where it equals `tile_x`, otherwise `tile_x` is used for both.
    static std::shared_ptr<const Shader> image_shader(std::shared_ptr<const Bitmap> bitmap, Tile_mode tile_x,
        Tile_mode tile_y, const Matrix& local = Matrix());

    Kind kind() const { return kind_; }
    Point start() const { return p0_; }
    Point end() const { return p1_; }
    float radius() const { return radius_; }
    const std::vector<Colour>& colours() const { return colours_; }
    // One position per colour.
    const std::vector<float>& positions() const { return positions_; }
    Tile_mode tile_x() const { return tile_x_; }
    Tile_mode tile_y() const { return tile_y_; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    const Matrix& local_matrix() const { return local_; }

private:
    Shader() = default;
    static std::shared_ptr<Shader> gradient(Kind kind, std::vector<Colour> colours, std::vector<float> positions, Tile_mode tile);

    Kind kind_ = Kind::linear_gradient;
    Point p0_;
    Point p1_;
    float radius_ = 0;
    std::vector<Colour> colours_;
    std::vector<float> positions_;
    Tile_mode tile_x_ = Tile_mode::clamp;
    Tile_mode tile_y_ = Tile_mode::clamp;
    std::shared_ptr<const Bitmap> bitmap_;
    Matrix local_;
};

} // namespace Vexa_runtimecore::Kit
