#pragma once

#include "geometry/GeometryType.h"
#include "geometry/SpatialReference.h"

#include "core/Shared_impl.h"

#include <memory>
#include <typeinfo>

namespace Vexa_runtimecore::Geometry {
class Envelope;
class Geometry;
class Line;
class Multi_path;
class Multi_point;
class Point;
class Polygon;
class Polyline;
class Segment;
} // namespace Vexa_runtimecore::Geometry

namespace VexaRuntimeQt {

class Envelope;
class Geometry;
class Multipath_impl;
class Segment_impl;

// The implementation behind a public geometry value: one engine geometry
// (none for a null geometry) and one spatial reference. Values share it until
// one of them changes (Impl_handle); the subclasses answer by their class.
//
// An implementation wrapping an engine geometry that another owner holds (a
// graphic's, a feature's, a result's) is marked engine-shared: the values
// clone it before their first change, so no edit reaches the owner's object
// behind its back.
class Geometry_impl : public Shared_impl
{
public:
    Geometry_impl();
    explicit Geometry_impl(const SpatialReference& spatial_reference);
    // Deep: a copy of the reference and the engine's clone of the geometry.
    Geometry_impl(const Geometry_impl& other);
    Geometry_impl& operator=(const Geometry_impl&) = delete;
    virtual ~Geometry_impl();

    // Becomes a deep copy of other (nothing when other is this one).
    virtual void assign(const Geometry_impl& other);
    virtual Geometry_impl* clone() const;
    virtual GeometryType type() const;
    virtual int dimension() const;
    virtual double calculate_area_2d() const;
    virtual double calculate_length_2d() const;
    virtual Envelope query_envelope() const;
    virtual bool is_empty() const;
    // Clears the spatial reference and empties the engine geometry.
    virtual void set_empty();
    virtual bool is_valid() const;
    virtual bool is_null() const;

    SpatialReference spatial_reference() const { return spatial_reference_; }
    const SpatialReference& spatial_reference_ref() const { return spatial_reference_; }
    // Only a geometry without a spatial reference takes one.
    void set_spatial_reference(const SpatialReference& spatial_reference);
    // The spatial reference of g, when this one has none.
    void adopt_spatial_reference(const Geometry& g);

    // The implementation seen as one of the two classes with subclasses, null
    // when it is of another: the value classes ask on every call, which a
    // virtual call answers faster than a dynamic_cast.
    virtual const Segment_impl* as_segment() const { return nullptr; }
    virtual const Multipath_impl* as_multipath() const { return nullptr; }

    bool is_engine_shared() const { return engine_shared_; }
    void mark_engine_shared() { engine_shared_ = true; }

    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> get_geometry() const { return geometry_; }
    // The engine geometry of that class; null when there is none or it is of
    // another class.
    std::shared_ptr<Vexa_runtimecore::Geometry::Point> get_point_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Envelope> get_envelope_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Multi_point> get_multi_point_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Segment> get_segment_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Line> get_line_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Multi_path> get_multi_path_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Polyline> get_polyline_geometry() const;
    std::shared_ptr<Vexa_runtimecore::Geometry::Polygon> get_polygon_geometry() const;

    // The same, unshared, for the implementations' own calls.
    Vexa_runtimecore::Geometry::Point* point() const;
    Vexa_runtimecore::Geometry::Envelope* envelope() const;
    Vexa_runtimecore::Geometry::Multi_point* multi_point() const;
    Vexa_runtimecore::Geometry::Segment* segment() const;
    Vexa_runtimecore::Geometry::Line* line() const;
    Vexa_runtimecore::Geometry::Multi_path* multi_path() const;

protected:
    Geometry_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);
    // A point needs no look-up of its engine class (the engine's Point is
    // final): new points are made by the hundred thousand (view conversions).
    Geometry_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Point> point, const SpatialReference& spatial_reference);

    // A point with `spatial_reference_` and the engine point's x, y, z and
    // m (their defaults where it lacks them).
    Point point_from_vertex(const Vexa_runtimecore::Geometry::Point& vertex) const;
    // The engine point of p's x and y, with z and m where p has them.
    static Vexa_runtimecore::Geometry::Point engine_point(const Point& p);

private:
    // The engine class of the held geometry, found when the geometry is set
    // (an engine object never changes its class): the typed accessors run on
    // every call of the value classes.
    enum class Engine_class : unsigned char {
        none,
        point,
        envelope,
        multi_point,
        line,
        segment,
        polyline,
        polygon,
        other
    };
    static Engine_class engine_class_of(const Vexa_runtimecore::Geometry::Geometry* geometry);
    void set_geometry(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry);

    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry_;
    Engine_class engine_class_ = Engine_class::none;
    SpatialReference spatial_reference_;
    bool engine_shared_ = false;
};

// impl as the final implementation class Exact, null when it is of another.
template <typename Exact>
const Exact* exact_impl(const Geometry_impl* impl)
{
    return impl && typeid(*impl) == typeid(Exact) ? static_cast<const Exact*>(impl) : nullptr;
}

} // namespace VexaRuntimeQt
