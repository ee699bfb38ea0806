#pragma once

#include "cim_rasterizer/model/Pattern.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

// A tiled picture, from a URL and, when its creator has them, the encoded
// bytes, both handed on to drawing.
class Tiled_pattern : public Pattern
{
public:
    enum Texture_filter : int { draft = 0, picture = 1, text = 2 };
    enum Wrap : int { repeat = 0, clamp = 1, flip = 2 };

    std::unique_ptr<Pattern> new_instance() const override { return std::make_unique<Tiled_pattern>(); }
    std::shared_ptr<Pattern> new_shared_instance() const override { return std::make_shared<Tiled_pattern>(); }
    // Throws "not a tiled pattern".
    void copy_to(Pattern& target) const override;
    int pattern_type() const override { return tiled; }

    std::string url;
    double offsetX = 0;
    double offsetY = 0;
    double rotation = 0;
    double scaleX = 1;
    double height = 10;
    double shearX = 0;
    double shearY = 0;
    int textureFilter = draft;
    int wrapX = repeat;
    int wrapY = repeat;
    std::vector<std::uint8_t> image_data;
    std::uint32_t tintColor = 0;
    double textureColorMixRatio = 0;
    // (old colour, new colour) as read; carried and copied, not written.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> colorSubstitutions;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
