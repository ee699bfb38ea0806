#pragma once

#include "geodatabase/tables/Table.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The rows of one point or polyline source table held in memory, for a
// locator that searches it around many points: the rows a search of the
// table with an envelope-intersects filter returns, in the order it returns
// them, without a query per point. A table with a spatial index answers
// with the boxes the index stores (single-precision, rounded outwards) and
// the rectangle out by the grid's slack as the table's search widens it,
// one without it with each shape's envelope widened as the table widens the
// search rectangle, so both answer the rows the table would.
//
// Points keep their coordinates, plain polylines their vertices; any other
// shape of a polyline source (curves, closed paths, another type) is kept
// whole.
// Built once; read by any number of threads.
class Source_index
{
public:
    // Reads every row of the table; null when the table's search cannot be
    // reproduced here: a virtual spatial index, an index that cannot be
    // read, or shapes the search would project (search_reference differs
    // from the shape field's).
    static std::unique_ptr<Source_index> build(Geodatabase::Table& table, const std::string& object_id_field,
        const std::string& shape_field, const std::shared_ptr<Geometry::Spatial_reference>& search_reference);

    // The rows a table search with an envelope-intersects filter of the
    // rectangle returns, in its order.
    void rows_meeting(const Geometry::Envelope_2D& rectangle, std::vector<std::int32_t>& rows) const;

    std::int64_t object_id(std::int32_t row) const { return rows_[static_cast<std::size_t>(row)].object_id; }
    // A point row: its coordinates; false for an empty point.
    bool point(std::int32_t row, Geometry::Point_2D& at) const;
    // The row's shape as the table gives it (a point's or a polyline's
    // rebuilt from what is kept).
    std::shared_ptr<Geometry::Geometry> shape(std::int32_t row) const;

    std::size_t row_count() const noexcept { return rows_.size(); }
    std::size_t bytes() const noexcept;

private:
    struct Row
    {
        std::int64_t object_id;
        // What the search tests: the index's box or the shape's envelope.
        Geometry::Envelope_2D box;
        // Into coordinates_ (x, y pairs) and path_ends_; a kept shape's
        // index into kept_ is -1 - first_vertex.
        std::int32_t first_vertex;
        std::int32_t first_path;
        std::int32_t path_count;
    };
    // A node of the packed tree over the rows' boxes: children
    // [first, first + count) of the level below (rows on the leaves).
    struct Node
    {
        Geometry::Envelope_2D box;
        std::int32_t first;
        std::int32_t count;
    };

    Source_index() = default;
    // The row's box meets the rectangle the way the table's search tests it.
    bool meets(const Row& row, const Geometry::Envelope_2D& rectangle, const Geometry::Envelope_2D& widened) const;
    void pack();

    // Whether the index's boxes answer (else the shapes' envelopes).
    bool by_spatial_index_ = false;
    // The grid of a geodatabase's shapes, whose slack the table's indexed
    // search adds to its rectangle; null for a GeoPackage.
    std::shared_ptr<Geodatabase::Spatial_ref> index_grid_;
    bool polylines_ = false;
    std::vector<Row> rows_;
    std::vector<double> coordinates_;
    // Vertex count at the end of each path.
    std::vector<std::int32_t> path_ends_;
    std::vector<std::shared_ptr<Geometry::Geometry>> kept_;
    // Levels from the leaves up; the last holds the root alone.
    std::vector<std::vector<Node>> levels_;
};

} // namespace Vexa_runtimecore::Network_analyst
