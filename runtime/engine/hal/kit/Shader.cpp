/*
 * Builds the immutable sources a paint can draw from and hands back null when the input cannot
 * make one. Both gradient factories send their stops through one private helper, which checks and
 * normalises them, and then add their own geometry; the image factory fills its object directly.
 * Each object is filled through a non-const pointer and becomes const on return, so it needs no
 * lock when shared.
 */
#include "hal/kit/Shader.h"

#include <algorithm>

namespace Vexa_runtimecore::Kit {

std::shared_ptr<Shader> Shader::gradient(Kind kind, std::vector<Colour> colours, std::vector<float> positions, Tile_mode tile)
{
    if (colours.size() < 2 || (!positions.empty() && positions.size() != colours.size()))
        return nullptr;
    if (positions.empty()) {
        // At least two colours are present here, so the divisor is never zero; three colours get
        // 0, 0.5 and 1.
        const std::size_t last = colours.size() - 1;
        for (std::size_t i = 0; i <= last; ++i)
            positions.push_back(static_cast<float>(i) / static_cast<float>(last));
    }
    // Stops out of order or outside 0..1 are clamped into a rising sequence.
    float previous = 0;
    for (float& position : positions) {
        // Each stop is held between its predecessor and 1, so 0.5, 0.2, 1.4 becomes 0.5, 0.5, 1.
        position = std::clamp(position, previous, 1.0f);
        previous = position;
    }
    std::shared_ptr<Shader> shader(new Shader);
    shader->kind_ = kind;
    shader->colours_ = std::move(colours);
    shader->positions_ = std::move(positions);
    shader->tile_x_ = tile;
    shader->tile_y_ = tile;
    return shader;
}

std::shared_ptr<const Shader> Shader::linear_gradient(Point p0, Point p1, std::vector<Colour> colours,
    std::vector<float> positions, Tile_mode tile)
{
    auto shader = gradient(Kind::linear_gradient, std::move(colours), std::move(positions), tile);
    if (shader) {
        shader->p0_ = p0;
        shader->p1_ = p1;
    }
    return shader;
}

std::shared_ptr<const Shader> Shader::radial_gradient(Point centre, float radius, std::vector<Colour> colours,
    std::vector<float> positions, Tile_mode tile)
{
    // The negated test refuses a NaN radius along with zero and negative ones.
    if (!(radius > 0))
        return nullptr;
    auto shader = gradient(Kind::radial_gradient, std::move(colours), std::move(positions), tile);
    if (shader) {
        shader->p0_ = centre;
        shader->p1_ = centre;
        shader->radius_ = radius;
    }
    return shader;
}

std::shared_ptr<const Shader> Shader::image_shader(std::shared_ptr<const Bitmap> bitmap, Tile_mode tile_x,
    Tile_mode tile_y, const Matrix& local)
{
    if (!bitmap || !bitmap->has_pixels() || bitmap->format() != Pixel_format::argb_32)
        return nullptr;
    std::shared_ptr<Shader> shader(new Shader);
    shader->kind_ = Kind::image;
    shader->bitmap_ = std::move(bitmap);
    shader->tile_x_ = tile_x;
    shader->tile_y_ = tile_y;
    shader->local_ = local;
    return shader;
}

} // namespace Vexa_runtimecore::Kit
