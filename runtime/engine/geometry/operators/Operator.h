#pragma once

#include "geometry/operators/Operator_type.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Operator_factory;
class Spatial_reference;

// How much accelerator data to build for a geometry: 0, 1 or 2, more for a
// higher degree.
using Acceleration_degree = std::int32_t;

// The base of every geometry operator. The factory makes one of each and
// shares it with every caller and thread for the life of the process, so an
// operator holds no state of its own beyond the factory that made it.
class Operator
{
public:
    virtual ~Operator();

    virtual Operator_type get_type() const = 0;
    // Only the relations and the intersection build accelerators; the others
    // answer false and leave the geometry alone.
    virtual bool accelerate_geometry(Geometry& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference,
        Acceleration_degree degree) const;
    virtual bool can_accelerate_geometry(const Geometry& geometry) const;

    // The factory that made this operator, for an operator that needs another
    // one of the same factory.
    std::shared_ptr<Operator_factory> get_factory() const;

protected:
    explicit Operator(Operator_factory* factory);
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

private:
    Operator_factory* factory_;
};

} // namespace Vexa_runtimecore::Geometry
