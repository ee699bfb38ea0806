/*
 * Declares the layer that pairs a marker with the placement that positions it. Both are held by
 * shared pointer and either may be null. The setters and getters share the objects with the
 * caller, whereas copy_to gives the target clones.
 */
#pragma once

#include "cim_rasterizer/model/Boxed_layer.h"
#include "cim_rasterizer/model/Symbol_layer.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

// Declarations are enough for the shared pointers here; the source file that clones the objects
// includes the full types.
class Marker;
class Marker_placement;

// Sets its marker at the positions its placement yields.
class Marker_layer : public Symbol_layer, public Boxed_layer
{
public:
    // Needed by new_instance and new_shared_instance, which make an empty layer.
    Marker_layer() = default;
    explicit Marker_layer(std::shared_ptr<Marker> marker)
        : marker_(std::move(marker))
    { }

    std::unique_ptr<Symbol_layer> new_instance() const override { return std::make_unique<Marker_layer>(); }
    std::shared_ptr<Symbol_layer> new_shared_instance() const override { return std::make_shared<Marker_layer>(); }
    // Throws "not a marker layer".
    void copy_to(Symbol_layer& target) const override;
    int layer_type() const override { return marker; }

    const std::shared_ptr<Marker>& get_marker() const { return marker_; }
    // The layer keeps the caller's object, so later changes to that marker show in the layer too.
    void set_marker(std::shared_ptr<Marker> marker) { marker_ = std::move(marker); }
    const std::shared_ptr<Marker_placement>& get_marker_placement() const { return marker_placement_; }
    void set_marker_placement(std::shared_ptr<Marker_placement> placement) { marker_placement_ = std::move(placement); }

    // The name property overrides refer to.
    std::string primitive_name;

private:
    std::shared_ptr<Marker> marker_;
    std::shared_ptr<Marker_placement> marker_placement_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
