#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <array>
#include <exception>
#include <map>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Merges all geometries of its input into one: the union of those of the
// highest dimension present. Geometries wait in bins by dimension and by
// size class (the base-4 logarithm of their vertex count); a bin is merged
// once it holds at least two geometries of more than 10000 vertices in
// all, and the merge goes back into the bin of its own size. So many small
// geometries are merged in batches of similar size rather than folded one
// by one into an ever larger result.
class OperatorUnionCursor final : public Geometry_cursor
{
public:
    // Nothing is read before the first next() or tick(). The tracker is
    // borrowed: it must outlive the cursor.
    OperatorUnionCursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> spatial_reference,
        Progress_tracker* progress_tracker);

    // The union on the first call, then the end. A geometry that was never
    // merged comes back as the very object the input gave.
    std::shared_ptr<Geometry> next() override;
    // -1 until the union has been returned, then 0.
    int get_geometry_id() override;
    // Reads one input geometry and merges the bins that are ready; true once
    // the input is exhausted and everything is merged. A failed merge would
    // leave a union without the geometries it had taken out of the bins, so
    // the failure stays: every later tick() and next() throws it again.
    bool tick() override;

private:
    struct Entry
    {
        std::shared_ptr<Geometry> geometry;
        int vertex_count;
        bool unioned;
    };
    struct Bin_type
    {
        int sum = 0;
        std::vector<Entry> entries;
    };
    // Size class to bin, smallest first.
    using Bins = std::map<int, std::shared_ptr<Bin_type>>;
    static constexpr int dimension_count = 4;

    void add(std::shared_ptr<Geometry> geometry, int dimension, bool unioned);
    void drop_below(int dimension);
    std::vector<std::shared_ptr<Geometry>> collect_ready(int dimension);
    void merge_ready_bins();
    std::shared_ptr<Geometry> finish_result(Entry entry) const;
    void rethrow_failure() const;

    std::shared_ptr<Geometry_cursor> input_;
    Progress_tracker* progress_tracker_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    int geometry_id_ = -1;
    int current_dimension_ = -1;
    bool done_ = false;
    std::array<Bins, dimension_count> bins_;
    std::array<int, dimension_count> held_per_dimension_ {};
    int held_in_all_ = 0;
    int highest_dimension_ = -1;
    std::exception_ptr failure_;
};

} // namespace Vexa_runtimecore::Geometry
