/*
 * Implements the rectangle geometry as a 2D box in bounds_ plus one flat array, intervals_, with
 * the minima and then the maxima of the non-position components. The array's layout follows from
 * description_, so the two change together: code that takes another description also remaps,
 * copies or swaps the array, and an index worked out before that is stale. Merging therefore
 * widens the description first, then finds its slots through minimum_index, then writes. Emptiness
 * is read from bounds_ alone, so an empty envelope can still hold interval values; equality and
 * hash ignore them.
 */
#include "geometry/model/Envelope.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/model/attribute_values.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

void check_ordinate(int semantics, int ordinate)
{
    check_semantics(semantics);
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
}

// NaN is unequal to itself, so without the second test two envelopes with the same NaN attribute
// would differ.
bool same_or_both_nan(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool within_or_both_nan(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance || (std::isnan(a) && std::isnan(b));
}
} // namespace

Envelope::Envelope()
    : description_(get_default_vertex_description())
{ }

Envelope::Envelope(const Envelope_2D& bounds)
    : Envelope()
{
    bounds_.assign_normalized(bounds);
}

Envelope::Envelope(double xmin, double ymin, double xmax, double ymax)
    : Envelope()
{
    bounds_.set_coords(xmin, ymin, xmax, ymax);
}

// Null is rejected before share, which dereferences its argument. The intervals are then sized for
// this description, one set of defaults for the minima and one for the maxima.
Envelope::Envelope(const Vertex_description* description)
    : description_(nullptr)
{
    if (!description)
        throw_invalid_argument();
    description_.share(description);
    intervals_ = default_attribute_values(description, 2);
}

// Starts from the default description so that copy_to finds a valid reference to replace.
Envelope::Envelope(const Envelope& other)
    : Geometry(other)
    , description_(get_default_vertex_description())
{
    other.copy_to(*this);
}

// Component offsets count x and y first, but intervals_ leaves them out, hence the - 2. With
// position, z and one more single-component attribute, in that order, z has offset 2 and its
// minimum is at 0; the other's is at 1. The maxima lie component_count() further on, here at 2 and
// 3. Position itself has no slot, so callers handle it separately.
int Envelope::minimum_index(int semantics, int ordinate) const
{
    const int index = description_->get_attribute_index(semantics);
    if (index < 0)
        return -1;
    return description_->get_component_offset(index) - 2 + ordinate;
}

void Envelope::set_coords(double xmin, double ymin, double xmax, double ymax)
{
    touch();
    bounds_.set_coords(xmin, ymin, xmax, ymax);
}

void Envelope::set_envelope_2D(const Envelope_2D& bounds)
{
    touch();
    bounds_.assign_normalized(bounds);
}

void Envelope::set_envelope_3D(const Envelope_3D& box)
{
    // z needs a slot before it can be written: without the attribute minimum_index returns -1.
    // Adding it can also change component_count(), so both are read afterwards.
    add_attribute(Semantics::z);
    touch();
    bounds_.set_coords(box.xmin, box.ymin, box.xmax, box.ymax);
    const Envelope_1D z(box.zmin, box.zmax);
    const int at = minimum_index(Semantics::z, 0);
    intervals_[std::size_t(at)] = z.vmin;
    intervals_[std::size_t(at + component_count())] = z.vmax;
}

// An empty envelope throws whatever the semantics. An attribute the description lacks is no error:
// its default value is returned as both minimum and maximum.
double Envelope::query_interval_bound(int which, int semantics, int ordinate) const
{
    if (is_empty())
        throw_empty_geometry();
    check_semantics(semantics);
    if (semantics == Semantics::position) {
        if (which == 0)
            return ordinate == 0 ? bounds_.xmin : bounds_.ymin;
        return ordinate == 0 ? bounds_.xmax : bounds_.ymax;
    }
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
    const int at = minimum_index(semantics, ordinate);
    if (at < 0)
        return Vertex_description::get_default_value(semantics);
    return intervals_[std::size_t(which == 0 ? at : at + component_count())];
}

void Envelope::set_interval(int semantics, int ordinate, const Envelope_1D& interval)
{
    touch();
    check_ordinate(semantics, ordinate);
    // Position lives in bounds_ and not in intervals_. The ordinate has been checked, so the else
    // branch can only mean y.
    if (semantics == Semantics::position) {
        if (ordinate == 0) {
            bounds_.xmin = interval.vmin;
            bounds_.xmax = interval.vmax;
        } else {
            bounds_.ymin = interval.vmin;
            bounds_.ymax = interval.vmax;
        }
        return;
    }
    // May replace the description and rearrange intervals_, so the index is worked out after it.
    add_attribute(semantics);
    const int at = minimum_index(semantics, ordinate);
    intervals_[std::size_t(at)] = interval.vmin;
    intervals_[std::size_t(at + component_count())] = interval.vmax;
}

void Envelope::set_interval(int semantics, int ordinate, double vmin, double vmax)
{
    set_interval(semantics, ordinate, Envelope_1D(vmin, vmax));
}

void Envelope::merge(const Point& point)
{
    touch();
    if (point.is_empty())
        return;
    const Vertex_description* pd = point.get_description();
    // Once the descriptions are merged, each attribute of the point has a slot here, and the
    // indexes below cannot be -1. Attributes only the envelope has keep their intervals.
    merge_vertex_description(pd);
    const std::vector<double>& values = point.attribute_values();
    const int n = component_count();
    // Has to be read before bounds_.merge, which takes in the point and so ends the emptiness.
    const bool was_empty = is_empty();
    bounds_.merge(point.get_xy());
    for (int i = 1; i < pd->get_attribute_count(); ++i) {
        const int semantics = pd->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k) {
            const double v = values[std::size_t(pd->get_component_offset(i) - 2 + k)];
            const auto at = std::size_t(minimum_index(semantics, k));
            double& lo = intervals_[at];
            double& hi = intervals_[at + std::size_t(n)];
            // Defaults of an empty envelope and a NaN minimum are no real range, so the value
            // replaces both ends. Otherwise the interval grows: [2, 5] with 7 becomes [2, 7], and
            // a NaN value fails both comparisons and changes nothing.
            if (was_empty || std::isnan(lo)) {
                lo = hi = v;
            } else if (v < lo) {
                lo = v;
            } else if (v > hi) {
                hi = v;
            }
        }
    }
}

void Envelope::merge(const Envelope& other)
{
    touch();
    if (other.is_empty())
        return;
    const Vertex_description* od = other.get_description();
    merge_vertex_description(od);
    const int n = component_count();
    // The two arrays can have different layouts, so each is read with its own count. If the other
    // has only z, its ends are at 0 and 1; if this one has z and a further component after it, its
    // z ends are at 0 and 2.
    const int on = other.component_count();
    // The intervals of an empty envelope are its defaults, not values: it
    // takes the other's intervals as they are.
    const bool was_empty = is_empty();
    bounds_.merge(other.bounds_);
    for (int i = 1; i < od->get_attribute_count(); ++i) {
        const int semantics = od->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k) {
            const auto from = std::size_t(od->get_component_offset(i) - 2 + k);
            const Envelope_1D theirs(other.intervals_[from], other.intervals_[from + std::size_t(on)]);
            const auto at = std::size_t(minimum_index(semantics, k));
            Envelope_1D ours(intervals_[at], intervals_[at + std::size_t(n)]);
            if (was_empty)
                ours = theirs;
            else
                ours.merge(theirs);
            intervals_[at] = ours.vmin;
            intervals_[at + std::size_t(n)] = ours.vmax;
        }
    }
}

void Envelope::inflate(double dx, double dy)
{
    touch();
    bounds_.inflate(dx, dy);
}

void Envelope::center_at(const Point_2D& center)
{
    touch();
    if (is_empty())
        return;
    // Both sides move by the same amount, so the size is kept: x from 0 to 4 centred at 10 has dx
    // = 8 and becomes 8 to 12. The attribute intervals stay as they are.
    const Point_2D current = bounds_.get_center();
    const double dx = center.x - current.x;
    const double dy = center.y - current.y;
    bounds_.xmin += dx;
    bounds_.xmax += dx;
    bounds_.ymin += dy;
    bounds_.ymax += dy;
}

// Tests x and y only; attributes such as z play no part.
bool Envelope::contains(const Point& point) const
{
    if (point.is_empty())
        return false;
    return bounds_.contains(point.get_xy());
}

void Envelope::query_center(Point& center) const
{
    // Done before the empty test, so that even an empty result carries this envelope's attributes.
    if (center.get_description() != description_.get())
        center.assign_vertex_description(description_.get());
    if (is_empty()) {
        center.set_empty();
        return;
    }
    const int n = component_count();
    for (int i = 1; i < description_->get_attribute_count(); ++i) {
        const int semantics = description_->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k) {
            const auto at = std::size_t(minimum_index(semantics, k));
            // Each attribute gets the middle of its interval, so [2, 5] gives 3.5.
            center.set_attribute(semantics, k, (intervals_[at] + intervals_[at + std::size_t(n)]) * 0.5);
        }
    }
    center.set_xy(bounds_.get_center());
}

void Envelope::query_corner(int index, Point& corner) const
{
    if (index < 0 || index > 3)
        throw_out_of_range();
    if (corner.get_description() != description_.get())
        corner.assign_vertex_description(description_.get());
    const int n = component_count();
    // Emptiness is an error only when there are attributes to fill in; with position alone the
    // corner takes the coordinates of bounds_ as they stand.
    if (n > 0 && is_empty())
        throw_empty_geometry();
    const bool low_y = index == 0 || index == 3;
    const bool low_x = index < 2;
    corner.set_xy(low_x ? bounds_.xmin : bounds_.xmax, low_y ? bounds_.ymin : bounds_.ymax);
    // Attributes alternate around the rectangle: corners 0 and 2 get the minima, 1 and 3 the
    // maxima. Any two neighbouring corners thus span the full intervals.
    const bool minimum = index == 0 || index == 2;
    for (int i = 1; i < description_->get_attribute_count(); ++i) {
        const int semantics = description_->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k) {
            const auto at = std::size_t(minimum_index(semantics, k));
            corner.set_attribute(semantics, k, intervals_[minimum ? at : at + std::size_t(n)]);
        }
    }
}

int Envelope::get_type() const
{
    return Geometry_type::Envelope;
}

void Envelope::assign_vertex_description(const Vertex_description* description)
{
    if (description == description_.get())
        return;
    if (!description)
        throw_invalid_argument();
    // The remapping reads the old description, so it comes before share, which releases the
    // reference to it.
    intervals_ = remap_attribute_values(description_.get(), description, intervals_, 2);
    description_.share(description);
    touch();
}

void Envelope::merge_vertex_description(const Vertex_description* description)
{
    merge_description_into(*this, description);
}

bool Envelope::has_attribute(int semantics) const
{
    check_semantics(semantics);
    return description_->has_attribute(semantics);
}

void Envelope::add_attribute(int semantics)
{
    add_attribute_to(*this, semantics);
}

void Envelope::drop_attribute(int semantics)
{
    drop_attribute_from(*this, semantics);
}

void Envelope::drop_all_attributes()
{
    drop_all_attributes_of(*this);
}

Envelope_1D Envelope::query_interval(int semantics, int ordinate) const
{
    return Envelope_1D(query_interval_bound(0, semantics, ordinate), query_interval_bound(1, semantics, ordinate));
}

void Envelope::query_envelope_3D(Envelope_3D& box) const
{
    if (is_empty())
        throw_empty_geometry();
    double zmin = 0.0;
    double zmax = 0.0;
    // Without a z attribute the box is flat at z = 0.
    const int at = minimum_index(Semantics::z, 0);
    if (at >= 0) {
        zmin = intervals_[std::size_t(at)];
        zmax = intervals_[std::size_t(at + component_count())];
    }
    box = { bounds_.xmin, bounds_.ymin, zmin, bounds_.xmax, bounds_.ymax, zmax };
    // set_interval can store ends in the order given, so they may be reversed here.
    box.normalize();
}

void Envelope::set_empty()
{
    touch();
    bounds_.set_empty();
    // Only the values go back to defaults; the description and its attributes remain.
    intervals_ = default_attribute_values(description_.get(), 2);
}

void Envelope::apply_transformation(const Transformation_2D& transformation)
{
    touch();
    transformation.transform_envelope(bounds_);
}

// Works on the 3D box and writes it back through set_envelope_3D, so an envelope without z has the
// attribute afterwards. The empty case returns early because query_envelope_3D would throw.
void Envelope::apply_transformation(const Transformation_3D& transformation)
{
    touch();
    if (is_empty())
        return;
    Envelope_3D box;
    query_envelope_3D(box);
    transformation.transform_envelope(box);
    set_envelope_3D(box);
}

std::unique_ptr<Geometry> Envelope::create_instance() const
{
    // Passes on the description only, not the bounds or intervals; the new envelope adds its own
    // reference.
    return std::make_unique<Envelope>(description_.get());
}

void Envelope::copy_to(Geometry& destination) const
{
    if (&destination == this)
        return;
    // Checked before the cast below, which does not verify the type itself.
    if (destination.get_type() != Geometry_type::Envelope)
        throw_invalid_argument();
    auto& d = static_cast<Envelope&>(destination);
    if (d.description_.get() != description_.get())
        d.description_.share(description_.get());
    d.intervals_ = intervals_;
    d.bounds_ = bounds_;
}

double Envelope::calculate_area_2D() const
{
    if (is_empty())
        return 0.0;
    return bounds_.get_width() * bounds_.get_height();
}

double Envelope::calculate_length_2D() const
{
    if (is_empty())
        return 0.0;
    return 2.0 * (bounds_.get_width() + bounds_.get_height());
}

// Descriptions are compared by address. Once they match, both interval arrays have the same layout
// and can be compared index by index. Two empty envelopes with the same description are equal
// whatever their intervals hold.
bool Envelope::equals(const Geometry& other) const
{
    if (&other == this)
        return true;
    if (other.get_type() != Geometry_type::Envelope)
        return false;
    const auto& o = static_cast<const Envelope&>(other);
    if (o.description_.get() != description_.get() || o.is_empty() != is_empty())
        return false;
    if (is_empty())
        return true;
    if (!(bounds_.xmin == o.bounds_.xmin && bounds_.ymin == o.bounds_.ymin && bounds_.xmax == o.bounds_.xmax
            && bounds_.ymax == o.bounds_.ymax))
        return false;
    for (std::size_t i = 0; i < intervals_.size(); ++i)
        if (!same_or_both_nan(intervals_[i], o.intervals_[i]))
            return false;
    return true;
}

bool Envelope::equals(const Geometry& other, double tolerance) const
{
    if (&other == this)
        return true;
    if (other.get_type() != Geometry_type::Envelope)
        return false;
    const auto& o = static_cast<const Envelope&>(other);
    if (o.description_.get() != description_.get() || o.is_empty() != is_empty())
        return false;
    if (is_empty())
        return true;
    // The tolerance applies to each coordinate separately: with 0.5, xmin 1.0 matches 1.4 but not
    // 1.75. The negated <= also makes a NaN difference count as unequal, which a plain > would let
    // through.
    if (!(std::fabs(bounds_.xmin - o.bounds_.xmin) <= tolerance && std::fabs(bounds_.ymin - o.bounds_.ymin) <= tolerance
            && std::fabs(bounds_.xmax - o.bounds_.xmax) <= tolerance
            && std::fabs(bounds_.ymax - o.bounds_.ymax) <= tolerance))
        return false;
    for (std::size_t i = 0; i < intervals_.size(); ++i)
        if (!within_or_both_nan(intervals_[i], o.intervals_[i], tolerance))
            return false;
    return true;
}

void Envelope::swap(Geometry& other)
{
    // Both envelopes are touched because both change; the state flags themselves are not
    // exchanged. The description references trade places without any change to their counts.
    touch();
    if (&other == this)
        return;
    if (other.get_type() != Geometry_type::Envelope)
        throw_invalid_argument("wrong geometry type");
    auto& o = static_cast<Envelope&>(other);
    o.touch();
    description_.swap(o.description_);
    std::swap(bounds_, o.bounds_);
    intervals_.swap(o.intervals_);
}

int Envelope::estimate_memory_size() const
{
    // Counts the stored values, not the vector's spare capacity, and leaves out the description,
    // which other geometries can share.
    return int(sizeof(Envelope) + intervals_.size() * sizeof(double));
}

int Envelope::hash() const
{
    int h = description_->get_mask();
    // Stops at the mask to agree with equals, which ignores the intervals of empty envelopes.
    if (is_empty())
        return h;
    h = hash_step(h, bounds_.xmin);
    h = hash_step(h, bounds_.ymin);
    h = hash_step(h, bounds_.xmax);
    h = hash_step(h, bounds_.ymax);
    for (double v : intervals_)
        h = hash_step(h, v);
    return h;
}

} // namespace Vexa_runtimecore::Geometry
