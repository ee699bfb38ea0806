#pragma once

#include "geodatabase/shapefile/V_file.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Envelope;
}

namespace Vexa_runtimecore::Geodatabase {

// The bin-tree spatial index of a shapefile, the .sbn with its .sbx: a
// V_file whose record 1 lists the tree's nodes (first bin record, feature
// count), numbered from 1 in heap order (the children of n are 2n and
// 2n + 1), and whose later records are bins of 8-byte entries: a box on the
// extent's 0-255 grid (xmin, ymin, xmax, ymax bytes) and a shape id from 1.
// Node boxes halve their parent's in x at odd depths and in y at even ones.
class Sbn_index : public Shape_file::V_file
{
public:
    // Opens the index of a table of table_shapes shapes; one that cannot be
    // read finds nothing. A tree that cannot be read, or a header whose
    // shape count is not table_shapes, leaves the index without nodes.
    Sbn_index(const std::string& path, std::int32_t table_shapes);

    // The shape ids (from 1) whose grid boxes overlap the query's, in the
    // order the tree holds them; every shape when the query contains the
    // extent, and for any query when the index has no nodes (a full scan).
    // Throws the V_file texts for a damaged bin. A bin is read at most once
    // per search, so a damaged tree whose nodes share bins costs no more
    // than a sound one.
    std::vector<std::int32_t> search(const Geometry::Envelope& query);

    std::int32_t shape_count() const { return shape_count_; }
    std::size_t node_count() const { return nodes_.size(); }

private:
    struct Grid_box
    {
        int xmin, ymin, xmax, ymax;
        bool overlaps(const Grid_box& other) const;
    };

    void visit(std::int64_t node, int depth, Grid_box box, const Grid_box& query, std::vector<std::int32_t>& ids);
    void collect(std::int64_t node, const Grid_box& query, std::vector<std::int32_t>& ids);
    // The query's range on one axis of the grid; the whole grid on an axis
    // whose extent has no width (every shape then lies on it).
    static std::pair<int, int> grid_range(double low, double high, double extent_low, double scale);

    std::int32_t shape_count_ = 0;
    double xmin_ = 0, ymin_ = 0, xmax_ = 0, ymax_ = 0;
    double x_scale_ = 0, y_scale_ = 0;
    // (first bin record, feature count) of nodes 1, 2, ...
    std::vector<std::pair<std::int32_t, std::int32_t>> nodes_;
    std::vector<std::uint8_t> bin_;
    std::vector<bool> bins_read_;
};

} // namespace Vexa_runtimecore::Geodatabase
