/*
 * Stores a point as two coordinates plus a flat array of doubles whose layout is fixed by the
 * current vertex description, so the two have to change together. Reads ask the description for a
 * slot and fall back to the semantics' default when there is none; attribute writes add the
 * missing semantics first, then touch the state flag and store. Adding, merging and dropping
 * semantics go to shared helpers, which call back into assign_vertex_description, where the array
 * is remapped. Emptiness is no separate flag but NaN in the coordinates.
 */
#include "geometry/model/Point.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/math/numeric_conversion.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/attribute_values.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// NaN matches NaN here; with plain == a point holding a NaN attribute would differ from its own
// clone.
bool point_same_or_both_nan(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// A NaN against a number fails, since the difference is NaN and no comparison with it holds.
bool point_within_or_both_nan(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance || (std::isnan(a) && std::isnan(b));
}
} // namespace

Point::Point()
    : description_(get_default_vertex_description())
    , xy_(nan, nan)
{ }

Point::Point(const Vertex_description* description)
    : description_(nullptr)
    , xy_(nan, nan)
{
    if (!description)
        throw_invalid_argument("null argument");
    description_.share(description);
    values_ = default_attribute_values(description, 1);
}

Point::Point(const Point_2D& xy)
    : Point(xy.x, xy.y)
{ }

// A NaN passed for either coordinate yields an empty point.
Point::Point(double x, double y)
    : description_(get_default_vertex_description())
    , xy_(x, y)
{
    touch();
}

Point::Point(double x, double y, double z)
    : description_(get_default_vertex_description_3D())
    , xy_(x, y)
    , values_ { z }
{
    touch();
}

// Starts as an empty point with the default description and lets copy_to do the rest. The change
// state of other is not taken over.
Point::Point(const Point& other)
    : Geometry(other)
    , description_(get_default_vertex_description())
    , xy_(nan, nan)
{
    other.copy_to(*this);
}

void Point::check_not_empty() const
{
    if (is_empty())
        throw_empty_geometry();
}

// The reference points into this object, so later setters show through it.
const Point_2D& Point::get_xy() const
{
    check_not_empty();
    return xy_;
}

void Point::set_xy(double x, double y)
{
    touch();
    xy_ = { x, y };
}

// On a point emptied by set_empty this alone is not enough: y is still NaN, so the point stays
// empty until set_y follows.
void Point::set_x(double x)
{
    touch();
    xy_.x = x;
}

void Point::set_y(double y)
{
    touch();
    xy_.y = y;
}

// Returns the first component of the semantics, without an emptiness check; callers do that.
// Offsets count x and y, which values_ leaves out, hence the 2 taken off: with only position and
// z, z has offset 2 and sits in values_[0].
double Point::stored_or_default(int semantics) const
{
    const int index = description_->get_attribute_index(semantics);
    if (index < 0)
        return Vertex_description::get_default_value(semantics);
    return values_[std::size_t(description_->get_component_offset(index) - 2)];
}

Point_3D Point::get_xyz() const
{
    check_not_empty();
    return { xy_.x, xy_.y, stored_or_default(Semantics::z) };
}

void Point::set_xyz(const Point_3D& xyz)
{
    // Must precede the store below, as a point without z has no slot for it. The call touches only
    // when it really adds something, so touch follows in either case.
    add_attribute(Semantics::z);
    touch();
    xy_ = { xyz.x, xyz.y };
    values_[std::size_t(description_->get_component_offset(description_->get_attribute_index(Semantics::z)) - 2)]
        = xyz.z;
}

double Point::get_z() const
{
    check_not_empty();
    return stored_or_default(Semantics::z);
}

double Point::get_m() const
{
    check_not_empty();
    return stored_or_default(Semantics::m);
}

int Point::get_id() const
{
    check_not_empty();
    return truncate_to_int(stored_or_default(Semantics::id));
}

void Point::set_z(double z)
{
    set_attribute(Semantics::z, 0, z);
}

void Point::set_m(double m)
{
    set_attribute(Semantics::m, 0, m);
}

// Kept as a double like every other component, which holds each 32-bit integer exactly, so get_id
// returns the same number.
void Point::set_id(int id)
{
    set_attribute(Semantics::id, 0, double(id));
}

double Point::get_attribute_as_dbl(int semantics, int ordinate) const
{
    // Arguments are checked before emptiness, so a bad semantics or ordinate is reported even on
    // an empty point. Reading an attribute the description lacks gives its default and does not
    // add it.
    check_semantics(semantics);
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
    check_not_empty();
    if (semantics == Semantics::position)
        return ordinate == 0 ? xy_.x : xy_.y;
    const int index = description_->get_attribute_index(semantics);
    if (index < 0)
        return Vertex_description::get_default_value(semantics);
    return values_[std::size_t(description_->get_component_offset(index) - 2 + ordinate)];
}

void Point::set_attribute(int semantics, int ordinate, double value)
{
    check_semantics(semantics);
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
    if (semantics == Semantics::position) {
        // The coordinate setters touch by themselves, and position is never missing from the
        // description.
        ordinate == 0 ? set_x(value) : set_y(value);
        return;
    }
    add_attribute(semantics);
    touch();
    // Looked up only now, because add_attribute may have replaced both the description and the
    // array.
    const int index = description_->get_attribute_index(semantics);
    values_[std::size_t(description_->get_component_offset(index) - 2 + ordinate)] = value;
}

void Point::reset_attributes_to_default()
{
    values_ = default_attribute_values(description_.get(), 1);
}

int Point::get_type() const
{
    return Geometry_type::Point;
}

void Point::assign_vertex_description(const Vertex_description* description)
{
    // Descriptions are compared by address, so the same object means no remap and no touch.
    if (description == description_.get())
        return;
    if (!description)
        throw_invalid_argument();
    // The remap reads the old layout through description_, so it has to run before the new
    // description is shared in.
    values_ = remap_attribute_values(description_.get(), description, values_, 1);
    description_.share(description);
    touch();
}

void Point::merge_vertex_description(const Vertex_description* description)
{
    merge_description_into(*this, description);
}

bool Point::has_attribute(int semantics) const
{
    check_semantics(semantics);
    return description_->has_attribute(semantics);
}

void Point::add_attribute(int semantics)
{
    add_attribute_to(*this, semantics);
}

void Point::drop_attribute(int semantics)
{
    drop_attribute_from(*this, semantics);
}

void Point::drop_all_attributes()
{
    drop_all_attributes_of(*this);
}

Envelope_1D Point::query_interval(int semantics, int ordinate) const
{
    // Answered here because the getter below throws on an empty point.
    if (is_empty())
        return {};
    const double v = get_attribute_as_dbl(semantics, ordinate);
    Envelope_1D interval;
    interval.vmin = interval.vmax = v;
    return interval;
}

void Point::query_envelope_3D(Envelope_3D& box) const
{
    if (is_empty()) {
        box.set_empty();
        return;
    }
    // A point without z gets a box at the default z, flat in that direction.
    const double z = stored_or_default(Semantics::z);
    box = { xy_.x, xy_.y, z, xy_.x, xy_.y, z };
}

void Point::query_envelope_2D(Envelope_2D& rectangle) const
{
    if (is_empty()) {
        rectangle.set_empty();
        return;
    }
    rectangle.xmin = rectangle.xmax = xy_.x;
    rectangle.ymin = rectangle.ymax = xy_.y;
}

void Point::query_envelope(Envelope& envelope) const
{
    // Emptied first so that the envelope's former extent does not survive the merge, then given
    // this point's description so that both cover the same attributes.
    envelope.set_empty();
    if (envelope.get_description() != description_.get())
        envelope.assign_vertex_description(description_.get());
    envelope.merge(*this);
}

void Point::set_empty()
{
    touch();
    xy_ = { nan, nan };
    if (!values_.empty())
        values_ = default_attribute_values(description_.get(), 1);
}

// Only x and y are mapped; a stored z keeps its value. An empty point is still marked as changed.
void Point::apply_transformation(const Transformation_2D& transformation)
{
    touch();
    if (is_empty())
        return;
    xy_ = transformation.transform_xy(xy_.x, xy_.y);
}

void Point::apply_transformation(const Transformation_3D& transformation)
{
    touch();
    if (is_empty())
        return;
    // The result always has z: a point without one enters the transformation with the default z.
    // An empty point has already returned and gains no attribute.
    add_attribute(Semantics::z);
    // Taken after add_attribute, which can replace the array and would leave an earlier reference
    // dangling.
    double& z
        = values_[std::size_t(description_->get_component_offset(description_->get_attribute_index(Semantics::z)) - 2)];
    const Point_3D mapped = transformation.transform(Point_3D { xy_.x, xy_.y, z });
    xy_ = { mapped.x, mapped.y };
    z = mapped.z;
}

std::unique_ptr<Geometry> Point::create_instance() const
{
    return std::make_unique<Point>(description_.get());
}

void Point::copy_to(Geometry& destination) const
{
    if (&destination == this)
        return;
    if (destination.get_type() != Geometry_type::Point)
        throw_invalid_argument();
    auto& d = static_cast<Point&>(destination);
    d.xy_ = xy_;
    if (!values_.empty()) {
        // Goes before the copy of the values: it remaps whatever the destination held to the new
        // layout, and those values are then overwritten.
        if (d.description_.get() != description_.get())
            d.assign_vertex_description(description_.get());
        d.values_ = values_;
    } else {
        // No values means only position is described, so there is nothing to remap and the
        // description can be shared directly.
        d.values_.clear();
        if (d.description_.get() != description_.get())
            d.description_.share(description_.get());
    }
}

bool Point::equals(const Geometry& other) const
{
    if (&other == this)
        return true;
    if (other.get_type() != Geometry_type::Point)
        return false;
    const auto& o = static_cast<const Point&>(other);
    // Two points with equal coordinates but different description objects are unequal. Two empty
    // points with the same description are equal whatever attribute values they still hold.
    if (o.description_.get() != description_.get() || o.is_empty() != is_empty())
        return false;
    if (is_empty())
        return true;
    if (!(xy_.x == o.xy_.x && xy_.y == o.xy_.y) || values_.size() != o.values_.size())
        return false;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (!point_same_or_both_nan(values_[i], o.values_[i]))
            return false;
    return true;
}

bool Point::equals(const Geometry& other, double tolerance) const
{
    if (&other == this)
        return true;
    if (other.get_type() != Geometry_type::Point)
        return false;
    const auto& o = static_cast<const Point&>(other);
    if (o.description_.get() != description_.get() || o.is_empty() != is_empty())
        return false;
    if (is_empty())
        return true;
    // Each axis is tested on its own, not the distance: with tolerance 1, offsets of 0.9 in both x
    // and y pass although the points lie about 1.27 apart.
    if (!(std::fabs(xy_.x - o.xy_.x) <= tolerance && std::fabs(xy_.y - o.xy_.y) <= tolerance)
        || values_.size() != o.values_.size())
        return false;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (!point_within_or_both_nan(values_[i], o.values_[i], tolerance))
            return false;
    return true;
}

void Point::swap(Geometry& other)
{
    touch();
    if (&other == this)
        return;
    if (other.get_type() != Geometry_type::Point)
        throw_invalid_argument("wrong geometry type");
    auto& o = static_cast<Point&>(other);
    // The flags are not exchanged; each object keeps its own counter and both are marked as
    // changed. Description and values move together so that the offsets still fit.
    o.touch();
    std::swap(xy_, o.xy_);
    description_.swap(o.description_);
    values_.swap(o.values_);
}

int Point::estimate_memory_size() const
{
    // The description is shared and not counted, nor is spare capacity of the array.
    return int(sizeof(Point) + values_.size() * sizeof(double));
}

int Point::hash() const
{
    // An empty point hashes to its description mask alone, because equals ignores leftover
    // attribute values there too.
    int h = description_->get_mask();
    if (is_empty())
        return h;
    h = hash_step(h, xy_.x);
    h = hash_step(h, xy_.y);
    for (double v : values_)
        h = hash_step(h, v);
    return h;
}

} // namespace Vexa_runtimecore::Geometry
