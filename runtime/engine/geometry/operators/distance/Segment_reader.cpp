/*
 * Supplies the curve handling and the delayed making of a Line behind the inline read. The other
 * calls answer for the segment read last, so read has to come first.
 */
#include "geometry/operators/distance/Segment_reader.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

namespace Vexa_runtimecore::Geometry {

// Keeps references to the multipath and its positions, so the multipath must outlive the reader.
Segment_reader::Segment_reader(const Multi_path_impl& multipath)
    : multipath_(multipath)
    , xy_(static_cast<const Attribute_stream_of_dbl&>(*multipath.get_attribute_stream(Semantics::position))
              .get_block_array())
    , has_curves_(multipath.get_curve_count() > 0)
{ }

bool Segment_reader::is_curve_segment(int v) const
{
    return multipath_.is_curve_segment(v);
}

void Segment_reader::load_curve(int v)
{
    multipath_.get_segment(v, curve_);
    loaded_ = curve_.get();
    loaded_->query_envelope_2D(envelope_);
}

const Segment& Segment_reader::segment()
{
    // read sets loaded_ to null for a straight segment, so the Line is filled at most once per
    // read.
    if (!loaded_) {
        line_.set_start_xy(start_.x, start_.y);
        line_.set_end_xy(end_.x, end_.y);
        loaded_ = &line_;
    }
    return *loaded_;
}

double Segment_reader::closest_parameter(const Point_2D& point)
{
    // A straight segment is worked out from its two ends, without making the Line.
    return is_curve_ ? loaded_->get_closest_coordinate(point, false)
                     : Line::closest_parameter(start_, end_, point, false);
}

Point_2D Segment_reader::coordinate_at(double t)
{
    return is_curve_ ? loaded_->get_coord_2D(t) : Line::coordinate_at(start_, end_, t);
}

} // namespace Vexa_runtimecore::Geometry
