#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// What the area of a fill or the band of a stroke is painted with. The kinds
// copy only into their own kind and clone deeply.
class Pattern
{
public:
    enum Kind : int {
        solid = 0,
        hatch = 1,
        marker = 2,
        gradient = 3,
        tiled = 4,
        texture = 5,
    };

    Pattern() = default;
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    virtual ~Pattern() = default;

    virtual std::unique_ptr<Pattern> new_instance() const = 0;
    // The same in a shared pointer, made with its count in one allocation.
    virtual std::shared_ptr<Pattern> new_shared_instance() const = 0;
    // Throws std::invalid_argument ("not a solid pattern" and the like) and
    // changes nothing when the target is of another kind.
    virtual void copy_to(Pattern& target) const = 0;
    virtual int pattern_type() const = 0;

    std::unique_ptr<Pattern> clone() const;
    // The clone for a shared holder: one allocation for pattern and count.
    std::shared_ptr<Pattern> clone_shared() const;
    // True, with the colour, for a solid pattern; `color` is left alone
    // otherwise.
    bool get_solid_color(std::uint32_t& color) const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
