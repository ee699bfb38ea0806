/*
 * Keeps the state that segment kinds share: two end points, one flat array holding both ends'
 * attribute values, and the description that lays the array out. Copying, comparison, hashing,
 * envelopes and end access are built on these, while whatever depends on the curve goes to virtual
 * slots such as query_envelope_2D, get_attribute_at and copy_curve_to. The array's length and
 * order follow from the description, so the two have to change together. Operations on two
 * segments check the types before casting down to a kind.
 */
#include "geometry/segments/Segment.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/attribute_values.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// A NaN is unequal to itself, so without the second test a segment with a NaN attribute would not
// equal its own copy.
bool same_or_both_nan(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The bound is inclusive: 1.0 and 1.5 match at tolerance 0.5. A NaN against a number never
// matches, whatever the tolerance.
bool within_or_both_nan(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance || (std::isnan(a) && std::isnan(b));
}

double distance_between(const Point_2D& a, const Point_2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// The attribute array stays empty here, which fits a description with no components beyond x and
// y.
Segment::Segment()
    : start_(0.0, 0.0)
    , end_(0.0, 0.0)
    , description_(get_default_vertex_description())
{ }

Segment::Segment(const Vertex_description* description)
    : start_(0.0, 0.0)
    , end_(0.0, 0.0)
    , description_(nullptr)
{
    // Checked before sharing, because other methods dereference the description without testing
    // it.
    if (!description)
        throw_invalid_argument();
    description_.share(description);
    // Defaults at both ends rather than values nobody wrote.
    attributes_ = default_attribute_values(description, 2);
}

void Segment::assign_vertex_description(const Vertex_description* description)
{
    if (description == description_.get())
        return;
    if (!description)
        throw_invalid_argument();
    touch();
    // The old description is still needed to read the present layout, so the values are remapped
    // before the new one is shared. The 2 is the number of ends.
    attributes_ = remap_attribute_values(description_.get(), description, attributes_, 2);
    description_.share(description);
}

void Segment::merge_vertex_description(const Vertex_description* description)
{
    merge_description_into(*this, description);
}

bool Segment::has_attribute(int semantics) const
{
    check_semantics(semantics);
    return description_->has_attribute(semantics);
}

void Segment::add_attribute(int semantics)
{
    add_attribute_to(*this, semantics);
}

void Segment::drop_attribute(int semantics)
{
    drop_attribute_from(*this, semantics);
}

void Segment::drop_all_attributes()
{
    drop_all_attributes_of(*this);
}

double Segment::get_end_attribute(int end, int semantics, int ordinate) const
{
    check_semantics(semantics);
    if (semantics == Semantics::position) {
        const Point_2D& p = end == 0 ? start_ : end_;
        return ordinate == 0 ? p.x : p.y;
    }
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
    const int index = description_->get_attribute_index(semantics);
    // A missing semantics is not an error, but the ordinate was checked first, so a bad ordinate
    // throws even when the attribute is absent.
    if (index < 0)
        return Vertex_description::get_default_value(semantics);
    // Position is not stored in the array, hence the - 2 for x and y. With z as the sole attribute
    // at component offset 2, values_per_end is 1, so the start's z is at 2 - 2 + 0 + 0 = 0 and the
    // end's at 1.
    const int at = description_->get_component_offset(index) - 2 + ordinate + (end == 0 ? 0 : values_per_end());
    return attributes_[std::size_t(at)];
}

void Segment::set_end_attribute(int end, int semantics, int ordinate, double value)
{
    check_semantics(semantics);
    if (ordinate < 0 || ordinate >= Vertex_description::get_component_count(semantics))
        throw_out_of_range();
    touch();
    if (semantics == Semantics::position) {
        Point_2D& p = end == 0 ? start_ : end_;
        (ordinate == 0 ? p.x : p.y) = value;
        return;
    }
    // Comes before the index and offset are looked up, since adding an attribute can replace the
    // description and lay the array out anew.
    add_attribute(semantics);
    const int index = description_->get_attribute_index(semantics);
    const int at = description_->get_component_offset(index) - 2 + ordinate + (end == 0 ? 0 : values_per_end());
    attributes_[std::size_t(at)] = value;
}

// Attributes vary between the end values; a curve's position may bulge past
// its ends, so it comes from the kind's own 2D extent.
Envelope_1D Segment::query_interval(int semantics, int ordinate) const
{
    if (semantics != Semantics::position)
        return Envelope_1D(get_end_attribute(0, semantics, ordinate), get_end_attribute(1, semantics, ordinate));
    Envelope_2D box;
    query_envelope_2D(box);
    return ordinate == 0 ? box.query_interval_x() : box.query_interval_y();
}

void Segment::query_envelope(Envelope& envelope) const
{
    envelope.set_empty();
    // The envelope takes over the segment's description before any interval is set, so both hold
    // the same attributes.
    if (envelope.get_description() != description_.get())
        envelope.assign_vertex_description(description_.get());
    Envelope_2D rectangle;
    query_envelope_2D(rectangle);
    envelope.set_envelope_2D(rectangle);
    // Index 0 is the position, already covered by the rectangle; this loop and the similar ones
    // below start at 1 for that reason.
    for (int i = 1; i < description_->get_attribute_count(); ++i) {
        const int semantics = description_->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k)
            envelope.set_interval(semantics, k, query_interval(semantics, k));
    }
}

void Segment::copy_to(Geometry& destination) const
{
    // A mismatch throws before the destination is changed, and the cast below relies on the match.
    if (destination.get_type() != get_type())
        throw_invalid_argument();
    if (&destination == this)
        return;
    auto& d = static_cast<Segment&>(destination);
    // Goes before the array copy: assigning a description remaps the destination's old values,
    // which the copy then overwrites with an array of the right length.
    d.assign_vertex_description(description_.get());
    d.attributes_ = attributes_;
    d.start_ = start_;
    d.end_ = end_;
    d.touch();
    copy_curve_to(d);
}

bool Segment::equals(const Geometry& other) const
{
    if (other.get_type() != get_type())
        return false;
    const auto& o = static_cast<const Segment&>(other);
    // Descriptions are compared by address. A shared description also means equally long arrays,
    // so the loop below can index both with one counter.
    if (o.description_.get() != description_.get())
        return false;
    if (!(start_.x == o.start_.x && end_.x == o.end_.x && start_.y == o.start_.y && end_.y == o.end_.y))
        return false;
    for (std::size_t i = 0; i < attributes_.size(); ++i)
        if (!same_or_both_nan(attributes_[i], o.attributes_[i]))
            return false;
    return equals_curve(o);
}

bool Segment::equals(const Geometry& other, double tolerance) const
{
    if (other.get_type() != get_type())
        return false;
    const auto& o = static_cast<const Segment&>(other);
    if (o.description_.get() != description_.get())
        return false;
    // Written as a negated conjunction so that a NaN coordinate, which fails each comparison,
    // makes the segments unequal. The tolerance applies to x and y separately, not to the distance
    // between the ends.
    if (!(std::fabs(start_.x - o.start_.x) <= tolerance && std::fabs(start_.y - o.start_.y) <= tolerance
            && std::fabs(end_.x - o.end_.x) <= tolerance && std::fabs(end_.y - o.end_.y) <= tolerance))
        return false;
    for (std::size_t i = 0; i < attributes_.size(); ++i)
        if (!within_or_both_nan(attributes_[i], o.attributes_[i], tolerance))
            return false;
    return equals_curve(o, tolerance);
}

void Segment::swap(Geometry& other)
{
    // Runs ahead of the other tests, so this segment is touched even when it is swapped with
    // itself or the types differ and the call throws.
    touch();
    if (&other == this)
        return;
    if (other.get_type() != get_type())
        throw_invalid_argument("wrong geometry type");
    auto& o = static_cast<Segment&>(other);
    o.touch();
    std::swap(start_, o.start_);
    std::swap(end_, o.end_);
    description_.swap(o.description_);
    attributes_.swap(o.attributes_);
    swap_curve(o);
}

int Segment::estimate_memory_size() const
{
    // Each attribute component costs 16 bytes, one 8-byte double at each of the two ends.
    const int base = attributes_.empty() ? 56 : 56 + 16 * values_per_end();
    return base + estimate_extra_memory_size();
}

// Draws on what exact equals compares: the description (through its mask), the end points, the
// attribute values and the kind's own curve.
int Segment::hash() const
{
    int h = description_->get_mask();
    h = hash_step(h, start_.x);
    h = hash_step(h, start_.y);
    h = hash_step(h, end_.x);
    h = hash_step(h, end_.y);
    for (double v : attributes_)
        h = hash_step(h, v);
    return h ^ hash_curve();
}

double Segment::calculate_chord_length_2D() const
{
    return distance_between(start_, end_);
}

void Segment::set_start_xy(double x, double y)
{
    touch();
    start_ = { x, y };
}

void Segment::set_end_xy(double x, double y)
{
    touch();
    end_ = { x, y };
}

void Segment::set_start_xyz(double x, double y, double z)
{
    // Adds z first, which gives the other end a z value as well. No touch is needed here because
    // set_end_attribute does it.
    add_attribute(Semantics::z);
    start_ = { x, y };
    set_end_attribute(0, Semantics::z, 0, z);
}

void Segment::query_endpoint(int index, Point& point) const
{
    if (point.get_description() != description_.get())
        point.assign_vertex_description(description_.get());
    const int end = index == 0 ? 0 : 1;
    point.set_xy(end == 0 ? start_ : end_);
    for (int i = 1; i < description_->get_attribute_count(); ++i) {
        const int semantics = description_->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k)
            point.set_attribute(semantics, k, get_end_attribute(end, semantics, k));
    }
}

void Segment::set_endpoint(int index, const Point& point)
{
    if (point.is_empty())
        throw_empty_geometry();
    const int end = index == 0 ? 0 : 1;
    touch();
    (end == 0 ? start_ : end_) = point.get_xy();
    // Only the point's own attributes are written; those the segment has and the point lacks keep
    // their values at this end.
    const Vertex_description* pd = point.get_description();
    for (int i = 1; i < pd->get_attribute_count(); ++i) {
        const int semantics = pd->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k)
            set_end_attribute(end, semantics, k, point.get_attribute_as_dbl(semantics, k));
    }
}

Point_2D Segment::get_coord_2D(double t) const
{
    Point_2D p;
    query_coord_2D(t, p);
    return p;
}

// Unlike query_endpoint, this does not assign the segment's description to the point, so the
// attributes are set one by one on whatever description it has.
void Segment::query_coord(double t, Point& point) const
{
    point.set_xy(get_coord_2D(t));
    for (int i = 1; i < description_->get_attribute_count(); ++i) {
        const int semantics = description_->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k)
            point.set_attribute(semantics, k, get_attribute_at(t, semantics, k));
    }
}

void Segment::reverse()
{
    reverse_curve();
    std::swap(start_, end_);
    const int n = values_per_end();
    // Swaps the array's two halves: with two values per end, a b c d becomes c d a b. The empty
    // test keeps the loop from indexing an array without elements.
    for (int i = 0; i < n && !attributes_.empty(); ++i)
        std::swap(attributes_[std::size_t(i)], attributes_[std::size_t(i + n)]);
    touch();
}

bool Segment::is_intersecting(const Segment& other, double tolerance, bool exclude_touching) const
{
    if (get_type() != Geometry_type::Line || other.get_type() != Geometry_type::Line)
        throw_internal_error();
    return Line::lines_intersection_class(
               static_cast<const Line&>(*this), static_cast<const Line&>(other), tolerance, exclude_touching)
        != 0;
}

double Segment::distance(const Segment& other, bool skip_intersection_test, double* t_this, double* t_other) const
{
    if (!skip_intersection_test) {
        if (get_type() != Geometry_type::Line || other.get_type() != Geometry_type::Line)
            throw_internal_error();
        const auto& a = static_cast<const Line&>(*this);
        const auto& b = static_cast<const Line&>(other);
        // The exact intersector has the last word: the classification's
        // collinear and end-on-line tests round, and lines it calls meeting
        // that the intersector finds apart are measured below.
        double ta[2];
        // intersect_lines may report two intersections, so both arrays need room for two. They
        // come ordered by ta, so entry 0 is the one nearest this segment's start.
        double tb[2];
        if (Line::lines_intersection_class(a, b, 0.0, false) != 0
            && Line::intersect_lines(a, b, nullptr, ta, tb, 0.0) != 0) {
            if (t_this)
                *t_this = ta[0];
            if (t_other)
                *t_other = tb[0];
            return 0.0;
        }
    }
    // The four end-to-segment candidates; a later one wins only when
    // strictly nearer.
    double best = std::numeric_limits<double>::infinity();
    double best_this = 0.0;
    double best_other = 0.0;
    // For the lines (0,0)-(4,0) and (2,3)-(2,5), the first loop finds about 3.61 from (0,0). The
    // second projects (2,3) to t = 0.5 at distance 3, which wins, giving parameters 0.5 and 0.
    auto consider = [&](double d, double tt, double to) {
        if (d < best) {
            best = d;
            best_this = tt;
            best_other = to;
        }
    };
    for (int end = 0; end < 2; ++end) {
        const Point_2D& p = end == 0 ? start_ : end_;
        const double t = other.get_closest_coordinate(p, false);
        consider(distance_between(p, other.get_coord_2D(t)), double(end), t);
    }
    for (int end = 0; end < 2; ++end) {
        const Point_2D& p = end == 0 ? other.start_ : other.end_;
        const double t = get_closest_coordinate(p, false);
        consider(distance_between(p, get_coord_2D(t)), t, double(end));
    }
    if (t_this)
        *t_this = best_this;
    if (t_other)
        *t_other = best_other;
    return best;
}

int Segment::intersection_with_axis(
    bool horizontal, double value, std::vector<double>* others, std::vector<double>* ts) const
{
    // The virtual slot writes through raw pointers and takes no capacity, so the vectors are given
    // their room beforehand and trimmed to the count afterwards.
    if (others)
        others->resize(9);
    if (ts)
        ts->resize(9);
    const int count
        = intersection_with_axis(horizontal, value, others ? others->data() : nullptr, ts ? ts->data() : nullptr);
    // A segment lying on the axis line answers -1; the vectors then end up empty, and -1 is still
    // returned.
    const std::size_t kept = count > 0 ? std::size_t(count) : 0;
    if (others)
        others->resize(kept);
    if (ts)
        ts->resize(kept);
    return count;
}

double Segment::interpolate_attribute(double f, int semantics, int ordinate) const
{
    const double a = get_end_attribute(0, semantics, ordinate);
    const double b = get_end_attribute(1, semantics, ordinate);
    switch (Vertex_description::get_interpolation(semantics)) {
    case Interpolation::linear:
        // Each half is measured from its nearer end, so f = 1 yields b without rounding. From 10
        // to 20, f = 0.75 gives 20 - 10 * 0.25 = 17.5.
        return f <= 0.5 ? a + (b - a) * f : b - (b - a) * (1.0 - f);
    case Interpolation::nearest_end:
        // The midpoint belongs to the end: f = 0.5 gives b.
        return f < 0.5 ? a : b;
    case Interpolation::unsupported:
        throw_not_implemented();
    default:
        throw_internal_error();
    }
}

// The buffer is local, so the piece has to be detached as an independent copy before it goes out
// of scope.
std::shared_ptr<Segment> Segment::cut(double t0, double t1) const
{
    Segment_buffer buffer;
    cut(t0, t1, buffer);
    return buffer.detach();
}

// Sets attributes only, leaving the piece's end points to the caller. If z runs linearly from 10
// to 20, a cut from 0.25 to 0.5 gets 12.5 and 15.
void Segment::set_piece_attributes(Segment& piece, double t0, double t1) const
{
    const Vertex_description* d = get_description();
    for (int i = 1; i < d->get_attribute_count(); ++i) {
        const int semantics = d->get_semantics(i);
        for (int k = 0; k < Vertex_description::get_component_count(semantics); ++k) {
            piece.set_end_attribute(0, semantics, k, get_attribute_at(t0, semantics, k));
            piece.set_end_attribute(1, semantics, k, get_attribute_at(t1, semantics, k));
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
