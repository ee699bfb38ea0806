/*
 * Reads a point or polyline table once into flat arrays and answers rectangle searches from them
 * as the table's own search would. build collects one row per usable shape, with its box and its
 * coordinates, and then calls pack, which lays a tree of boxes over the rows. rows_meeting walks
 * that tree and returns row numbers, which point and shape turn back into geometry. Row numbers
 * follow the order in which the table returned the rows, and the answers are sorted by them. Where
 * the same results cannot be assured, build returns null instead of an index.
 */
#include "network_analyst/locations/Source_index.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Polyline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// The spatial index that the table search reads through a MATCH of its own.
constexpr const char* virtual_index = "VIRTUALXY";
// The most children a tree node has. 1000 rows need 63 nodes above them, then 4, then a single
// root.
constexpr std::size_t node_size = 16;

// The search shape stays as it is: one of the references is missing, a
// local system, or both are the same (what the table's search projects).
bool search_stays(
    const std::shared_ptr<Geometry::Spatial_reference>& from, const std::shared_ptr<Geometry::Spatial_reference>& to)
{
    // The null tests come first because the later operands dereference both references.
    return !from || !to || from->equals(*to) || from->get_coordinate_system_type() == Geometry::Spatial_reference::local
        || to->get_coordinate_system_type() == Geometry::Spatial_reference::local;
}

// The index's boxes by row id, sorted by id.
std::vector<std::pair<std::int64_t, Geometry::Envelope_2D>> index_boxes(
    Gdb::Database& database, const std::string& index)
{
    std::vector<std::pair<std::int64_t, Geometry::Envelope_2D>> boxes;
    const auto command
        = database.create_command("select _rowid_, minx, maxx, miny, maxy from " + Gdb::quote_identifier(index));
    // The columns follow the select's order, in which both x bounds come before the y bounds.
    while (command->next_row()) {
        Geometry::Envelope_2D box;
        box.xmin = command->get_double(1);
        box.xmax = command->get_double(2);
        box.ymin = command->get_double(3);
        box.ymax = command->get_double(4);
        boxes.emplace_back(command->get_int64(0), box);
    }
    // build finds boxes by binary search, which needs them in id order.
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return boxes;
}

// A polyline of straight paths without closing flags, which its vertices
// rebuild as it was.
bool is_plain_polyline(const Geometry::Geometry& shape)
{
    if (shape.get_type() != Geometry::Geometry_type::Polyline)
        return false;
    const auto& path = static_cast<const Geometry::Multi_path&>(shape);
    const auto* impl = static_cast<const Geometry::Multi_path_impl*>(path.get_impl());
    // Only vertices are stored, so a curved segment would come back as a straight one.
    if (impl == nullptr || impl->get_curve_count() != 0)
        return false;
    // A closing flag would be lost in the rebuilding, and a path without vertices would vanish, as
    // shape starts a path at its first vertex.
    for (int p = 0; p < path.get_path_count(); ++p)
        if (path.has_closed_flag(p) || path.get_path_size(p) < 1)
            return false;
    return true;
}

} // namespace

// The result is null for other shape types, for searches that would have to project, for a spatial
// index that cannot be read here and for a point source holding other shapes.
std::unique_ptr<Source_index> Source_index::build(Gdb::Table& table, const std::string& object_id_field,
    const std::string& shape_field, const std::shared_ptr<Geometry::Spatial_reference>& search_reference)
{
    const Gdb::Table_definition& definition = table.definition();
    const std::int32_t shape_type = definition.field(shape_field).geometry_type();
    if (shape_type != Geometry::Geometry_type::Point && shape_type != Geometry::Geometry_type::Polyline)
        return nullptr;
    std::shared_ptr<Geometry::Spatial_reference> shape_reference;
    try {
        shape_reference = definition.field(shape_field).spatial_reference();
    } catch (const std::exception&) {
        // Such shapes are never projected: the search stays as it is.
    }
    if (!search_stays(search_reference, shape_reference))
        return nullptr;

    std::unique_ptr<Source_index> index(new Source_index);
    index->polylines_ = shape_type == Geometry::Geometry_type::Polyline;
    const std::string spatial_index = definition.spatial_index_name();
    std::vector<std::pair<std::int64_t, Geometry::Envelope_2D>> boxes;
    // With a spatial index the table's search goes by the boxes stored there, which may differ
    // from the shapes' own envelopes, so those are read; without one each shape's envelope is
    // taken.
    if (!spatial_index.empty()) {
        if (spatial_index == virtual_index || !table.database())
            return nullptr;
        try {
            boxes = index_boxes(*table.database(), spatial_index);
        } catch (const std::exception&) {
            return nullptr;
        }
        // Decides both where the rows' boxes come from and which test meets applies.
        index->by_spatial_index_ = true;
        // The grid is kept only outside a GeoPackage; rows_meeting then widens its rectangle by
        // it.
        if (!table.database()->is_geopackage())
            index->index_grid_ = definition.field(shape_field).spatial_ref();
    }

    Gdb::Query_filter filter;
    filter.set_subfields(Gdb::quote_identifier(shape_field) + ", " + Gdb::quote_identifier(object_id_field));
    Gdb::Row_cursor cursor = table.search(filter);
    while (cursor->next_row()) {
        const std::int64_t object_id = cursor->get_object_id();
        const Gdb::Row_value value(cursor->bound_value(shape_field));
        const auto shape = value.is_null() ? nullptr : value.get_geometry();
        // The search returns no row without a shape.
        if (!shape)
            continue;
        // The row starts where the shared arrays end now, so this must come before its coordinates
        // are added. A vertex takes two doubles, hence the division by 2.
        Row row { object_id, {}, static_cast<std::int32_t>(index->coordinates_.size() / 2),
            static_cast<std::int32_t>(index->path_ends_.size()), 0 };
        if (index->by_spatial_index_) {
            // A row that the spatial index does not know would not be found through it, so it is
            // left out here too. This happens before any coordinates are added, so none are left
            // without a row.
            const auto known = std::lower_bound(boxes.begin(), boxes.end(), object_id,
                [](const auto& entry, std::int64_t id) { return entry.first < id; });
            if (known == boxes.end() || known->first != object_id)
                continue;
            row.box = known->second;
        } else {
            shape->query_envelope_2D(row.box);
            if (row.box.is_empty())
                continue;
        }
        if (!index->polylines_) {
            // A point source's other shapes are read as the table gives them.
            if (shape->get_type() != Geometry::Geometry_type::Point)
                return nullptr;
            // An empty point keeps its row with path_count 0, by which point tells that there is
            // no coordinate.
            if (!shape->is_empty()) {
                const Geometry::Point_2D at = static_cast<const Geometry::Point&>(*shape).get_xy();
                index->coordinates_.push_back(at.x);
                index->coordinates_.push_back(at.y);
                row.path_count = 1;
            }
        } else if (is_plain_polyline(*shape)) {
            const auto& path = static_cast<const Geometry::Multi_path&>(*shape);
            for (int p = 0; p < path.get_path_count(); ++p) {
                for (int i = path.get_path_start(p); i < path.get_path_end(p); ++i) {
                    const Geometry::Point_2D at = path.get_xy(i);
                    index->coordinates_.push_back(at.x);
                    index->coordinates_.push_back(at.y);
                }
                // Path ends are counted from the row's first vertex: paths of 3 and 2 vertices
                // store 3 and 5.
                index->path_ends_.push_back(
                    static_cast<std::int32_t>(index->coordinates_.size() / 2) - row.first_vertex);
            }
            row.path_count = path.get_path_count();
        } else {
            // Shapes that vertices alone cannot rebuild are kept whole, and a negative
            // first_vertex tells where: -1 is kept_[0], -2 is kept_[1]. The shift by one is needed
            // because 0 is a valid first vertex.
            row.first_vertex = -1 - static_cast<std::int32_t>(index->kept_.size());
            index->kept_.push_back(shape);
        }
        index->rows_.push_back(row);
    }
    // The tree is built last, from the complete rows; rows added later would not be found.
    index->pack();
    return index;
}

// Builds the tree from the bottom up: levels_[0] has one node per row, each further level has the
// boxes of up to node_size nodes below, and the last is the root. The first pass runs whatever the
// count, so even a single row gets a leaf level and a root.
void Source_index::pack()
{
    levels_.clear();
    std::vector<Node> level;
    for (std::size_t r = 0; r < rows_.size(); ++r)
        level.push_back({ rows_[r].box, static_cast<std::int32_t>(r), 1 });
    // Sort-tile-recursive packing: the entries in vertical slices by their
    // centres' x, each slice by y, packed node_size to a node.
    for (bool rows = true; rows || level.size() > 1; rows = false) {
        // For 1000 rows this gives 63 nodes, 8 slices and 8 * 16 = 128 rows per slice. Without
        // rows all three are 0, and the test for zero slices avoids the division.
        const std::size_t nodes = (level.size() + node_size - 1) / node_size;
        const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
        const std::size_t per_slice = slices == 0 ? 0 : ((nodes + slices - 1) / slices) * node_size;
        // The sum of the bounds is twice the centre and sorts the same, so it is not halved.
        const auto centre_x = [](const Node& n) { return n.box.xmin + n.box.xmax; };
        const auto centre_y = [](const Node& n) { return n.box.ymin + n.box.ymax; };
        std::vector<std::int32_t> order(level.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::int32_t>(i);
        std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            return centre_x(level[static_cast<std::size_t>(a)]) < centre_x(level[static_cast<std::size_t>(b)]);
        });
        // Sorting by y within each slice keeps the neighbours that share a node close in both
        // directions; the last slice may be shorter.
        for (std::size_t s = 0; s < order.size(); s += per_slice) {
            const auto end = order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), s + per_slice));
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(s), end, [&](std::int32_t a, std::int32_t b) {
                return centre_y(level[static_cast<std::size_t>(a)]) < centre_y(level[static_cast<std::size_t>(b)]);
            });
        }
        std::vector<Node> sorted;
        sorted.reserve(level.size());
        for (const std::int32_t i : order)
            sorted.push_back(level[static_cast<std::size_t>(i)]);
        // The level is stored in its final order before the parents are made, because a parent
        // refers to its children by position. Sorting the parents in the next pass moves their
        // first and count with them and leaves those positions valid.
        levels_.push_back(std::move(sorted));
        std::vector<Node> parents;
        const std::vector<Node>& children = levels_.back();
        for (std::size_t first = 0; first < children.size(); first += node_size) {
            Node parent { {}, static_cast<std::int32_t>(first),
                static_cast<std::int32_t>(std::min(node_size, children.size() - first)) };
            // Starting from an empty box, the parent covers its children and nothing more.
            parent.box.set_empty();
            for (std::size_t c = first; c < first + static_cast<std::size_t>(parent.count); ++c)
                parent.box.merge(children[c].box);
            parents.push_back(parent);
        }
        level = std::move(parents);
    }
    levels_.push_back(std::move(level));
}

bool Source_index::meets(
    const Row& row, const Geometry::Envelope_2D& rectangle, const Geometry::Envelope_2D& widened) const
{
    // Without a spatial index the widened rectangle is tested against the shape's envelope. With
    // one, the caller has already put any grid widening into rectangle, and boxes that just touch
    // count as meeting.
    if (!by_spatial_index_)
        return row.box.intersects(widened);
    // The index's test, as the table's query states it.
    return row.box.xmax >= rectangle.xmin && row.box.xmin <= rectangle.xmax && row.box.ymax >= rectangle.ymin
        && row.box.ymin <= rectangle.ymax;
}

void Source_index::rows_meeting(const Geometry::Envelope_2D& rectangle, std::vector<std::int32_t>& rows) const
{
    rows.clear();
    // Without rows the top level has no node, and the walk below would read past its end.
    if (rows_.empty())
        return;
    Geometry::Envelope_2D widened = rectangle;
    if (by_spatial_index_ && index_grid_)
        Geodatabase::widen_search_for_grid(widened, *index_grid_);
    // For a rectangle with all four coordinates near 1,000,000 the margin is about 9e-8 units. An
    // empty rectangle is not inflated.
    if (!by_spatial_index_ && !widened.is_empty()) {
        // The table's margin of a hundred units in the last place of the
        // rectangle's coordinates.
        const double t = 100.0 * std::ldexp(1.0, -52)
            * (std::fabs(widened.xmin) + std::fabs(widened.ymin) + std::fabs(widened.xmax) + std::fabs(widened.ymax)
                + 1.0);
        widened.inflate(t, t);
    }
    const Geometry::Envelope_2D& searched = by_spatial_index_ && !index_grid_ ? rectangle : widened;
    // Every box below a node lies inside the node's: a node that misses the
    // searched rectangle holds no row that meets it.
    const auto may_hold = [&](const Node& node) {
        return node.box.xmax >= searched.xmin && node.box.xmin <= searched.xmax && node.box.ymax >= searched.ymin
            && node.box.ymin <= searched.ymax;
    };
    // Depth first with a stack of its own, beginning at the root, the single node of the last
    // level.
    std::vector<std::pair<std::size_t, std::int32_t>> pending { { levels_.size() - 1, 0 } };
    while (!pending.empty()) {
        const auto [level, at] = pending.back();
        pending.pop_back();
        const Node& node = levels_[level][static_cast<std::size_t>(at)];
        if (!may_hold(node))
            continue;
        // On the lowest level first is a row number; above it, first and count give a run of nodes
        // one level down.
        if (level == 0) {
            const Row& row = rows_[static_cast<std::size_t>(node.first)];
            // The node's test only prunes; whether the row belongs to the answer is decided by
            // meets.
            if (meets(row, searched, widened))
                rows.push_back(node.first);
            continue;
        }
        for (std::int32_t c = node.first; c < node.first + node.count; ++c)
            pending.emplace_back(level - 1, c);
    }
    // The table answers in its own order, which the rows keep.
    std::sort(rows.begin(), rows.end());
}

// Meant for point sources. The row number is not range checked and must come from rows_meeting; at
// is left untouched when the result is false.
bool Source_index::point(std::int32_t row, Geometry::Point_2D& at) const
{
    const Row& entry = rows_[static_cast<std::size_t>(row)];
    if (entry.path_count == 0)
        return false;
    const auto first = static_cast<std::size_t>(2 * entry.first_vertex);
    at = { coordinates_[first], coordinates_[first + 1] };
    return true;
}

// A kept shape is handed out as the shared object itself, while the others are built anew on each
// call.
std::shared_ptr<Geometry::Geometry> Source_index::shape(std::int32_t row) const
{
    const Row& entry = rows_[static_cast<std::size_t>(row)];
    if (entry.first_vertex < 0)
        return kept_[static_cast<std::size_t>(-1 - entry.first_vertex)];
    if (!polylines_) {
        // An empty point comes back as an empty point, not as null.
        Geometry::Point_2D at;
        if (!point(row, at))
            return std::make_shared<Geometry::Point>();
        return std::make_shared<Geometry::Point>(at.x, at.y);
    }
    auto line = std::make_shared<Geometry::Polyline>();
    // Not reset between paths: the ends count from the row's first vertex, so each path goes on
    // where the one before stopped.
    std::int32_t vertex = 0;
    for (std::int32_t p = 0; p < entry.path_count; ++p) {
        const std::int32_t end = path_ends_[static_cast<std::size_t>(entry.first_path + p)];
        for (bool first = true; vertex < end; ++vertex, first = false) {
            const auto at = static_cast<std::size_t>(2 * (entry.first_vertex + vertex));
            if (first)
                line->start_path(coordinates_[at], coordinates_[at + 1]);
            else
                line->line_to(coordinates_[at], coordinates_[at + 1]);
        }
    }
    return line;
}

std::size_t Source_index::bytes() const noexcept
{
    // Counts reserved capacity, not just what is in use. Of the kept shapes only the pointers are
    // counted, not the geometries behind them.
    std::size_t nodes = 0;
    for (const std::vector<Node>& level : levels_)
        nodes += level.capacity() * sizeof(Node);
    return rows_.capacity() * sizeof(Row) + coordinates_.capacity() * sizeof(double)
        + path_ends_.capacity() * sizeof(std::int32_t) + kept_.capacity() * sizeof(kept_[0]) + nodes;
}

} // namespace Vexa_runtimecore::Network_analyst
