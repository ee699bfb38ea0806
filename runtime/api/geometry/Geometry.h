#pragma once

#include "geometry/GeometryType.h"
#include "geometry/SpatialReference.h"

#include "core/Impl_handle.h"

namespace VexaRuntimeQt {

class Envelope;
class Geometry_impl;

// A public geometry: a small value sharing its implementation with its copies
// until one of them changes (copy-on-write). A value may be null (no
// implementation: moved from, or made over none), a null geometry (no engine
// geometry) or engine-backed; every query has a fixed answer for the first
// two.
//
// The class of a value and its geometry type are two things: a Geometry may
// hold a polygon, and a converted value (Polygon(point)) may hold an
// implementation of another class, whose operations then answer the class's
// defaults and whose edits do nothing.
class Geometry
{
public:
    // A null geometry with an empty spatial reference.
    Geometry();
    // Takes ownership; a null impl gives a null value.
    explicit Geometry(Geometry_impl* impl);
    Geometry(const Geometry& other);
    Geometry(Geometry&& other) noexcept;
    Geometry& operator=(const Geometry& other);
    Geometry& operator=(Geometry&& other) noexcept;
    virtual ~Geometry();

    virtual bool isEmpty() const;
    // Empties this value (copies sharing the implementation keep theirs) and
    // clears its spatial reference.
    virtual void setEmpty();
    // Not empty, with a spatial reference.
    virtual bool isValid() const;
    virtual bool isNull() const;
    // Of the same class, with exactly equal engine geometries (or neither
    // with one) and equal spatial references; two null values are equal.
    virtual bool equals(const Geometry& other) const;
    virtual GeometryType geometryType() const;
    virtual GeometryType type() const;
    virtual int dimension() const;
    // The 2D bounds with a copy of the spatial reference.
    virtual Envelope queryEnvelope() const;

    SpatialReference spatialReference() const;
    // Only a geometry without a spatial reference takes one.
    void setSpatialReference(const SpatialReference& spatialReference);
    double calculateArea2D() const;
    double calculateLength2D() const;

    // For the API's other packages.
    Geometry_impl* get_impl() const { return m_handle.get(); }

protected:
    // The implementation when it is of class Impl, else null.
    template <typename Impl>
    const Impl* impl_as() const
    {
        return Impl::of(m_handle.get());
    }
    // The implementation of that class made this value's own for a change,
    // or null when the value holds none of that class.
    template <typename Impl>
    Impl* own_impl_as()
    {
        return impl_as<Impl>() ? static_cast<Impl*>(own_impl()) : nullptr;
    }
    // The implementation made this value's own: cloned while other values
    // share it, or while it wraps an engine geometry another owner holds.
    Geometry_impl* own_impl();
    // The exact equality of the engine geometries and spatial references.
    bool same_geometry(const Geometry& other) const;

private:
    Impl_handle<Geometry_impl> m_handle;
};

} // namespace VexaRuntimeQt
