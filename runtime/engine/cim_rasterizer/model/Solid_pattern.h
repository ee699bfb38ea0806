/*
 * Defines the pattern that consists of one colour, which strokes also use as their default when no
 * pattern was set.
 */
#pragma once

#include "cim_rasterizer/model/Pattern.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// One colour.
class Solid_pattern : public Pattern
{
public:
    Solid_pattern() = default;
    explicit Solid_pattern(std::uint32_t color_)
        : color(color_)
    { }

    std::unique_ptr<Pattern> new_instance() const override { return std::make_unique<Solid_pattern>(); }
    std::shared_ptr<Pattern> new_shared_instance() const override { return std::make_shared<Solid_pattern>(); }
    // Throws "not a solid pattern".
    void copy_to(Pattern& target) const override;
    int pattern_type() const override { return solid; }

    // Packed with alpha in the top byte, so the initial 0 is fully transparent.
    std::uint32_t color = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
