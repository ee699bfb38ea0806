/*
 * Reduces a stream of geometries to one union by merging them in batches of similar size. Each
 * tick() takes one geometry, files it by dimension and size class, and dissolves the bins that
 * have grown large enough; next() ticks until the input is used up and hands out the one entry
 * left. The held counters must follow every change to the bins, since they decide when merging
 * goes on and when it stops.
 */
#include "geometry/topology_operators/union/OperatorUnionCursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/overlay/dissolve.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// A bin is worth merging once its geometries hold more vertices than this.
constexpr int merge_threshold = 10000;

// Only a weight for choosing bins: an envelope counts its four corners and a segment its two ends.
int vertex_count_of(const Geometry& geometry)
{
    const int type = geometry.get_type();
    if (type & Geometry_kind::multi_vertex)
        return geometry.get_impl()->get_point_count();
    if (type == Geometry_type::Point)
        return 1;
    if (type == Geometry_type::Envelope)
        return 4;
    if (type & Geometry_kind::segment)
        return 2;
    throw_internal_error();
}

// Class k holds the counts from 2 * 4^(k - 1) to 2 * 4^k - 1; class 0 the
// counts 0 and 1.
int size_class_of(int vertex_count)
{
    if (vertex_count < 1)
        return 0;
    // Adding 0.5 rounds to the nearest power of 4: 100 vertices give 3.32, so class 3, which spans
    // 32 to 127.
    return int(std::log(double(vertex_count)) / std::log(4.0) + 0.5);
}

} // namespace

OperatorUnionCursor::OperatorUnionCursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , progress_tracker_(progress_tracker)
    , spatial_reference_(std::move(spatial_reference))
{ }

std::shared_ptr<Geometry> OperatorUnionCursor::next()
{
    rethrow_failure();
    // The dimensions are also equal (-1) on a fresh cursor, so done_ is needed to tell it from a
    // finished one.
    if (done_ && current_dimension_ == highest_dimension_)
        return nullptr;
    while (!tick()) { }
    if (highest_dimension_ == -1)
        return nullptr;
    geometry_id_ = 0;
    current_dimension_ = highest_dimension_;
    Bins& bins = bins_[std::size_t(highest_dimension_)];
    // The last tick merged this dimension down to one entry, so the first bin is the only one.
    const auto first = bins.begin();
    Entry entry = std::move(first->second->entries.back());
    bins.erase(first);
    --held_per_dimension_[std::size_t(highest_dimension_)];
    --held_in_all_;
    return finish_result(std::move(entry));
}

int OperatorUnionCursor::get_geometry_id()
{
    return geometry_id_;
}

bool OperatorUnionCursor::tick()
{
    rethrow_failure();
    if (done_)
        return true;
    // A null input counts as an empty one.
    if (auto g = input_ ? input_->next() : nullptr) {
        const int dimension = g->get_dimension();
        // A polygon after points raises the highest dimension from 0 to 2 and discards the points;
        // a point after that is skipped.
        if (dimension > highest_dimension_)
            drop_below(dimension);
        if (dimension >= highest_dimension_)
            add(std::move(g), dimension, false);
    } else {
        done_ = true;
        input_.reset();
    }
    if (held_in_all_ > 0) {
        try {
            merge_ready_bins();
        } catch (...) {
            failure_ = std::current_exception();
            throw;
        }
    }
    return done_;
}

void OperatorUnionCursor::add(std::shared_ptr<Geometry> geometry, int dimension, bool unioned)
{
    const int count = vertex_count_of(*geometry);
    auto& bin = bins_[std::size_t(dimension)][size_class_of(count)];
    if (!bin)
        bin = std::make_shared<Bin_type>();
    bin->sum += count;
    bin->entries.push_back(Entry { std::move(geometry), count, unioned });
    ++held_per_dimension_[std::size_t(dimension)];
    ++held_in_all_;
    if (dimension > highest_dimension_)
        highest_dimension_ = dimension;
}

// Leaves highest_dimension_ alone; the add() that follows raises it.
void OperatorUnionCursor::drop_below(int dimension)
{
    for (int d = 0; d < dimension; ++d) {
        bins_[std::size_t(d)].clear();
        held_in_all_ -= held_per_dimension_[std::size_t(d)];
        held_per_dimension_[std::size_t(d)] = 0;
    }
}

std::vector<std::shared_ptr<Geometry>> OperatorUnionCursor::collect_ready(int dimension)
{
    std::vector<std::shared_ptr<Geometry>> ready;
    Bins& bins = bins_[std::size_t(dimension)];
    for (auto it = bins.begin(); it != bins.end();) {
        Bin_type& bin = *it->second;
        // The size test keeps a lone geometry of 20000 vertices in place. Otherwise, with another
        // waiting in a different bin, it would be taken out, merged alone and put back without
        // end.
        if (!done_ && (bin.sum <= merge_threshold || bin.entries.size() < 2)) {
            ++it;
            continue;
        }
        for (auto entry = bin.entries.rbegin(); entry != bin.entries.rend(); ++entry)
            ready.push_back(std::move(entry->geometry));
        const int taken = int(bin.entries.size());
        held_per_dimension_[std::size_t(dimension)] -= taken;
        held_in_all_ -= taken;
        it = bins.erase(it);
    }
    return ready;
}

void OperatorUnionCursor::merge_ready_bins()
{
    for (int d = 0; d <= highest_dimension_; ++d) {
        // A merged result may fill its new bin past the threshold, so the bins are looked at
        // again. Each pass takes at least two entries and adds one, so the loop ends. Once the
        // input is done, one pass takes all bins.
        while (held_per_dimension_[std::size_t(d)] > 1) {
            const auto ready = collect_ready(d);
            if (ready.empty())
                break;
            auto merged = dissolve_geometries(ready.data(), int(ready.size()), spatial_reference_, progress_tracker_);
            add(std::move(merged), d, true);
        }
    }
}

// Relies on next() having set current_dimension_ before the call.
std::shared_ptr<Geometry> OperatorUnionCursor::finish_result(Entry entry) const
{
    if (!entry.unioned)
        return std::move(entry.geometry);
    std::shared_ptr<Geometry> result = std::move(entry.geometry);
    // A union of points is returned as a multipoint even when it came down to a single point; an
    // empty point becomes an empty multipoint.
    if (current_dimension_ == 0 && result->get_type() == Geometry_type::Point) {
        const auto& point = static_cast<const Point&>(*result);
        auto points = std::make_shared<Multi_point>(point.get_description());
        if (!point.is_empty())
            points->add(point);
        return points;
    }
    return result;
}

void OperatorUnionCursor::rethrow_failure() const
{
    if (failure_)
        std::rethrow_exception(failure_);
}

} // namespace Vexa_runtimecore::Geometry
