#pragma once

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Envelope_3D.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/base/Transformation_3D.h"
#include "geometry/base/Vertex_description.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Envelope;
class Multi_vertex_geometry_impl;

// The abstract geometry: every concrete class keeps its own description
// reference and state flag. The slots below are in their fixed order;
// subclasses append theirs after get_impl.
class Geometry
{
public:
    virtual ~Geometry() = default;

    virtual int get_type() const = 0;
    virtual int get_dimension() const = 0;
    // No reference added.
    virtual const Vertex_description* get_description() const = 0;
    // Values of semantics in both survive, new ones take their default.
    virtual void assign_vertex_description(const Vertex_description* description) = 0;
    virtual void merge_vertex_description(const Vertex_description* description) = 0;
    virtual bool has_attribute(int semantics) const = 0;
    virtual void add_attribute(int semantics) = 0;
    virtual void drop_attribute(int semantics) = 0;
    virtual void drop_all_attributes() = 0;
    virtual Envelope_1D query_interval(int semantics, int ordinate) const = 0;
    virtual void query_envelope_3D(Envelope_3D& box) const = 0;
    virtual void query_envelope_2D(Envelope_2D& rectangle) const = 0;
    virtual void query_envelope(Envelope& envelope) const = 0;
    virtual void query_loose_envelope_3D(Envelope_3D& box) const = 0;
    virtual void query_loose_envelope_2D(Envelope_2D& rectangle) const = 0;
    virtual bool is_empty() const = 0;
    virtual void set_empty() = 0;
    virtual void apply_transformation(const Transformation_3D& transformation) = 0;
    virtual void apply_transformation(const Transformation_2D& transformation) = 0;
    // A new empty geometry of the same type and description.
    virtual std::unique_ptr<Geometry> create_instance() const = 0;
    // The destination must be of the same type.
    virtual void copy_to(Geometry& destination) const = 0;
    virtual double calculate_area_2D() const = 0;
    virtual double calculate_length_2D() const = 0;
    virtual std::unique_ptr<Geometry> get_boundary() const = 0;
    // A new instance of the same type with this one's values.
    virtual std::unique_ptr<Geometry> clone() const
    {
        auto copy = create_instance();
        copy_to(*copy);
        return copy;
    }
    virtual bool equals(const Geometry& other, double tolerance) const = 0;
    // Same type, the very same description object, same emptiness, equal values.
    virtual bool equals(const Geometry& other) const = 0;
    virtual void swap(Geometry& other) = 0;
    virtual int estimate_memory_size() const = 0;
    // Clears the changed mark and returns the change counter.
    virtual int get_state_flag() = 0;
    // Marks a change and returns the raw flag.
    virtual int touch() = 0;
    // 31 bits of description and values.
    virtual int hash() const = 0;
    virtual Multi_vertex_geometry_impl* get_impl() = 0;
    virtual const Multi_vertex_geometry_impl* get_impl() const = 0;

protected:
    Geometry() = default;
    Geometry(const Geometry&) = default;
    Geometry& operator=(const Geometry&) = delete;
};

// A geometry's 2D envelope as a value.
inline Envelope_2D envelope_2D_of(const Geometry& geometry)
{
    Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    return envelope;
}

} // namespace Vexa_runtimecore::Geometry
