#pragma once

#include "cim_rasterizer/model/Property_set.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// Anchors a layer to the extent of the layer below it.
class Alignment final : public Property_set
{
public:
    enum Kind : int {
        anchor = 300,
    };

    struct Offset
    {
        double dx = 0;
        double dy = 0;
    };

    static std::shared_ptr<Alignment> create() { return std::make_shared<Alignment>(); }

    std::unique_ptr<Property_set> new_instance() const override { return std::make_unique<Alignment>(); }
    std::unique_ptr<Alignment> clone() const { return clone_as(*this); }

    // Written while drawing aligns the layer; a copy starts again at (0, 0),
    // as Property_set::copy_to copies only the values.
    Offset offset;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
