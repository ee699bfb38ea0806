#pragma once

#include "core/Object_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace VexaRuntimeQt {

class Unit;

// The implementation of a SpatialReference: the engine's immutable
// coordinate-system object (none when the reference is empty) and the public
// unit, made on first request. Values share an implementation without a unit
// (copy-on-write, by the shared pointer's count); one with a unit belongs to
// one value. The unit is always this object's own (its Qt child), so no
// caller's unit can dangle here.
class Spatial_reference_impl : public Object_impl
{
public:
    explicit Spatial_reference_impl(std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine = nullptr);
    ~Spatial_reference_impl() override;

    // A new implementation over the same engine object, with a clone of the
    // unit when this one has a unit.
    std::shared_ptr<Spatial_reference_impl> copy() const;

    const std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>& get_spatial_reference() const
    {
        return engine_;
    }
    void set_spatial_reference(std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine);

    // The unit object, made from the engine's horizontal unit on the first
    // call and the same object on every later one; null without an engine
    // object or when the engine has no unit with a well-known id.
    Unit* unit();
    // The unit made or given so far (null for none), without making one.
    Unit* held_unit() const { return unit_; }
    // Takes ownership of `unit` (null for none), replacing any unit held.
    void set_unit(Unit* unit);

private:
    std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine_;
    Unit* unit_ = nullptr;
};

} // namespace VexaRuntimeQt
