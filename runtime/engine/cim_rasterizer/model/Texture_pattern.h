/*
 * Describes a fill whose texture comes from a marker; the family's cloning makes an empty instance
 * through the two factory methods, then fills it with copy_to.
 */
#pragma once

#include "cim_rasterizer/model/Pattern.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker;

// A texture made from a marker's image, turned by `rotation` degrees.
class Texture_pattern : public Pattern
{
public:
    Texture_pattern() = default;
    Texture_pattern(std::shared_ptr<Marker> marker, double rotation_)
        : rotation(rotation_)
        , marker_(std::move(marker))
    { }

    std::unique_ptr<Pattern> new_instance() const override { return std::make_unique<Texture_pattern>(); }
    std::shared_ptr<Pattern> new_shared_instance() const override { return std::make_shared<Texture_pattern>(); }
    // Throws "not a texture pattern".
    void copy_to(Pattern& target) const override;
    int pattern_type() const override { return texture; }

    const std::shared_ptr<Marker>& get_marker() const { return marker_; }
    // The marker passed in is shared with the caller, not cloned, so a change made through either
    // pointer shows in both; copy_to is what separates them.
    void set_marker(std::shared_ptr<Marker> marker) { marker_ = std::move(marker); }

    double rotation = 0;

private:
    std::shared_ptr<Marker> marker_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
