#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Alignment;
class Text_placement;

// The second base of marker, text and group layers: where the layer is
// placed, what it aligns to, and its extent as last drawn.
class Boxed_layer
{
public:
    virtual ~Boxed_layer() = default;

    const std::shared_ptr<Text_placement>& get_text_placement() const { return text_placement_; }
    void set_text_placement(std::shared_ptr<Text_placement> placement) { text_placement_ = std::move(placement); }
    const std::shared_ptr<Alignment>& get_alignment() const { return alignment_; }
    void set_alignment(std::shared_ptr<Alignment> alignment) { alignment_ = std::move(alignment); }

    // Empty until the drawing helper measures the layer.
    Geometry::Envelope_2D box;

protected:
    Boxed_layer() = default;
    Boxed_layer(const Boxed_layer&) = delete;
    Boxed_layer& operator=(const Boxed_layer&) = delete;

    // Clones of the placement and alignment where this layer has them (the
    // target's stay otherwise), and the box.
    void copy_boxed_to(Boxed_layer& target) const;

private:
    std::shared_ptr<Text_placement> text_placement_;
    std::shared_ptr<Alignment> alignment_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
