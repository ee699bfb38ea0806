/*
 * Holds one engine geometry with its spatial reference and answers the questions of a public
 * geometry from the two. The exact class of the engine object is worked out when the pointer is
 * stored and kept as a tag, which the typed accessors read before a static_cast, so pointer and
 * tag must change together. Copying and assigning clone the engine object, while the methods that
 * return typed shared pointers share it. Without an engine object the queries answer neutrally,
 * with empty, zero or null.
 */
#include "geometry/Geometry_impl.h"

#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "geometry/Point.h"
#include "geometry/Point_impl.h"
#include "geometry/geometry_operation_support.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include <limits>
#include <typeinfo>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

namespace {

// g as the engine class Exact when it is exactly of that (final) class: its
// type code alone could also be an engine implementation object's.
template <typename Exact>
bool is_exactly(const Engine::Geometry& g)
{
    // typeid looks at the object's dynamic type, so an object of a derived class does not match,
    // where a dynamic_cast would accept it.
    return typeid(g) == typeid(Exact);
}

std::shared_ptr<Engine::Geometry> engine_clone(const std::shared_ptr<Engine::Geometry>& geometry)
{
    return geometry ? std::shared_ptr<Engine::Geometry>(geometry->clone()) : nullptr;
}

// The typed shared pointer of a raw typed pointer into the same object.
template <typename T>
std::shared_ptr<T> typed(const std::shared_ptr<Engine::Geometry>& geometry, T* typed_pointer)
{
    // The aliasing constructor shares the owner count of geometry while pointing at T, so the
    // object outlives this implementation if a caller keeps the pointer. The null test matters:
    // aliasing a null pointer would give a pointer that reads as null yet still keeps the object
    // alive.
    return typed_pointer ? std::shared_ptr<T>(geometry, typed_pointer) : nullptr;
}

} // namespace

Geometry_impl::Geometry_impl() = default;

Geometry_impl::Geometry_impl(const SpatialReference& spatial_reference)
    : spatial_reference_(spatial_reference)
{ }

Geometry_impl::Geometry_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : spatial_reference_(spatial_reference)
{
    set_geometry(std::move(geometry));
}

// The tag follows from the parameter's type, so engine_class_of is not needed. Its initializer
// reads geometry_ and not point, which has been moved from by then; this relies on geometry_ being
// declared before engine_class_.
Geometry_impl::Geometry_impl(std::shared_ptr<Engine::Point> point, const SpatialReference& spatial_reference)
    : geometry_(std::move(point))
    , engine_class_(geometry_ ? Engine_class::point : Engine_class::none)
    , spatial_reference_(spatial_reference)
{ }

// The copy gets its own clone of the engine object, so a change to one does not show in the other.
Geometry_impl::Geometry_impl(const Geometry_impl& other)
    : Shared_impl(other)
    , spatial_reference_(other.spatial_reference_)
{
    set_geometry(engine_clone(other.geometry_));
}

Geometry_impl::~Geometry_impl() = default;

void Geometry_impl::assign(const Geometry_impl& other)
{
    // Assigning to itself would replace the engine object with a clone and cut off the shared
    // pointers handed out earlier.
    if (&other == this)
        return;
    spatial_reference_ = other.spatial_reference_;
    set_geometry(engine_clone(other.geometry_));
    // The clone has just been made and has no other holder, whatever was true of the object it
    // replaces.
    engine_shared_ = false;
}

Geometry_impl::Engine_class Geometry_impl::engine_class_of(const Engine::Geometry* geometry)
{
    if (!geometry)
        return Engine_class::none;
    if (is_exactly<Engine::Point>(*geometry))
        return Engine_class::point;
    if (is_exactly<Engine::Envelope>(*geometry))
        return Engine_class::envelope;
    if (is_exactly<Engine::Multi_point>(*geometry))
        return Engine_class::multi_point;
    if (is_exactly<Engine::Line>(*geometry))
        return Engine_class::line;
    if (is_exactly<Engine::Polyline>(*geometry))
        return Engine_class::polyline;
    if (is_exactly<Engine::Polygon>(*geometry))
        return Engine_class::polygon;
    // A Line is a Segment too, so it has to be caught by its own test above; otherwise it would be
    // tagged as segment and line() would answer null for it.
    if (dynamic_cast<const Engine::Segment*>(geometry))
        return Engine_class::segment;
    return Engine_class::other;
}

// The two writes belong together: a tag left over from the previous object would make the
// accessors cast the new one to the wrong class.
void Geometry_impl::set_geometry(std::shared_ptr<Engine::Geometry> geometry)
{
    geometry_ = std::move(geometry);
    engine_class_ = engine_class_of(geometry_.get());
}

Geometry_impl* Geometry_impl::clone() const
{
    return new Geometry_impl(*this);
}

// Goes by the engine's type code and not by the tag. An object tagged other can therefore report a
// public type while the typed accessors answer null for it.
GeometryType Geometry_impl::type() const
{
    return geometry_ ? geometry_type_from_engine_code(geometry_->get_type()) : GeometryTypeGeometry;
}

int Geometry_impl::dimension() const
{
    return geometry_ ? geometry_->get_dimension() : 0;
}

double Geometry_impl::calculate_area_2d() const
{
    return geometry_ ? area_without_nan(geometry_->calculate_area_2D(), *geometry_) : 0.0;
}

double Geometry_impl::calculate_length_2d() const
{
    return geometry_ ? geometry_->calculate_length_2D() : 0.0;
}

Envelope Geometry_impl::query_envelope() const
{
    return Envelope();
}

bool Geometry_impl::is_empty() const
{
    return !geometry_ || geometry_->is_empty();
}

// The reference is cleared even when there is no engine object, which lets set_spatial_reference
// take effect again. The engine object is emptied in place, so it keeps its class and other
// holders of it see the change.
void Geometry_impl::set_empty()
{
    spatial_reference_.setEmpty();
    if (geometry_)
        geometry_->set_empty();
}

bool Geometry_impl::is_valid() const
{
    return !is_empty() && !spatial_reference_.isEmpty();
}

// Null and empty differ: an engine object that has been emptied is empty but not null.
bool Geometry_impl::is_null() const
{
    return !geometry_;
}

// The first reference stays. Once one is set, a later call is ignored without a message, and the
// coordinates are not projected.
void Geometry_impl::set_spatial_reference(const SpatialReference& spatial_reference)
{
    if (spatial_reference_.isEmpty())
        spatial_reference_ = spatial_reference;
}

void Geometry_impl::adopt_spatial_reference(const Geometry& g)
{
    if (spatial_reference_.isEmpty())
        spatial_reference_ = g.spatialReference();
}

Engine::Point* Geometry_impl::point() const
{
    return engine_class_ == Engine_class::point ? static_cast<Engine::Point*>(geometry_.get()) : nullptr;
}

Engine::Envelope* Geometry_impl::envelope() const
{
    return engine_class_ == Engine_class::envelope ? static_cast<Engine::Envelope*>(geometry_.get()) : nullptr;
}

Engine::Multi_point* Geometry_impl::multi_point() const
{
    return engine_class_ == Engine_class::multi_point ? static_cast<Engine::Multi_point*>(geometry_.get()) : nullptr;
}

// Answers for a line as well as for other segments, so a Line is reachable through both segment()
// and line().
Engine::Segment* Geometry_impl::segment() const
{
    if (engine_class_ == Engine_class::line)
        return static_cast<Engine::Line*>(geometry_.get());
    return engine_class_ == Engine_class::segment ? static_cast<Engine::Segment*>(geometry_.get()) : nullptr;
}

Engine::Line* Geometry_impl::line() const
{
    return engine_class_ == Engine_class::line ? static_cast<Engine::Line*>(geometry_.get()) : nullptr;
}

// Covers polylines and polygons, the two classes made of paths; get_polyline_geometry and
// get_polygon_geometry test the tag themselves to tell them apart.
Engine::Multi_path* Geometry_impl::multi_path() const
{
    if (engine_class_ == Engine_class::polyline)
        return static_cast<Engine::Polyline*>(geometry_.get());
    return engine_class_ == Engine_class::polygon ? static_cast<Engine::Polygon*>(geometry_.get()) : nullptr;
}

std::shared_ptr<Engine::Point> Geometry_impl::get_point_geometry() const
{
    return typed(geometry_, point());
}

std::shared_ptr<Engine::Envelope> Geometry_impl::get_envelope_geometry() const
{
    return typed(geometry_, envelope());
}

std::shared_ptr<Engine::Multi_point> Geometry_impl::get_multi_point_geometry() const
{
    return typed(geometry_, multi_point());
}

std::shared_ptr<Engine::Segment> Geometry_impl::get_segment_geometry() const
{
    return typed(geometry_, segment());
}

std::shared_ptr<Engine::Line> Geometry_impl::get_line_geometry() const
{
    return typed(geometry_, line());
}

std::shared_ptr<Engine::Multi_path> Geometry_impl::get_multi_path_geometry() const
{
    return typed(geometry_, multi_path());
}

std::shared_ptr<Engine::Polyline> Geometry_impl::get_polyline_geometry() const
{
    return typed(
        geometry_, engine_class_ == Engine_class::polyline ? static_cast<Engine::Polyline*>(geometry_.get()) : nullptr);
}

std::shared_ptr<Engine::Polygon> Geometry_impl::get_polygon_geometry() const
{
    return typed(
        geometry_, engine_class_ == Engine_class::polygon ? static_cast<Engine::Polygon*>(geometry_.get()) : nullptr);
}

Point Geometry_impl::point_from_vertex(const Engine::Point& vertex) const
{
    // A vertex without coordinates has no attribute values to read.
    const bool empty = vertex.is_empty();
    const double x = empty ? std::numeric_limits<double>::quiet_NaN() : vertex.get_x();
    const double y = empty ? std::numeric_limits<double>::quiet_NaN() : vertex.get_y();
    const double z = empty ? Engine::Vertex_description::get_default_value(Engine::Semantics::z) : vertex.get_z();
    const double m = empty ? Engine::Vertex_description::get_default_value(Engine::Semantics::m) : vertex.get_m();
    // A new engine point is built, so changing the returned Point does not touch the vertex it was
    // read from.
    auto engine = std::make_shared<Engine::Point>(x, y, z);
    engine->set_m(m);
    return Point(new Point_impl(std::move(engine), spatial_reference_));
}

// Z and M are set only when p has them, so a plain x, y point is not given values it never had.
// The reference of p is not carried over; the caller has to know which system the coordinates are
// in.
Engine::Point Geometry_impl::engine_point(const Point& p)
{
    Engine::Point engine(p.x(), p.y());
    if (p.hasZ())
        engine.set_z(p.z());
    if (p.hasM())
        engine.set_m(p.m());
    return engine;
}

} // namespace VexaRuntimeQt
