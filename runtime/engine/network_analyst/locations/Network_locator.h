#pragma once

#include "network_analyst/locations/Candidate_scan.h"
#include "network_analyst/locations/Source_index.h"
#include "network_analyst/records/Line_barrier.h"
#include "network_analyst/records/Network_location.h"
#include "network_analyst/records/Point_barrier.h"
#include "network_analyst/records/Route_stop.h"
#include "network_analyst/view/Transportation_network_view.h"

#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/tables/Table.h"
#include "geometry/base/Point_2D.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Places stops and point barriers on the nearest usable place of a
// locatable source feature of the network, widening the search until one is
// found or the sources' extent is searched. Made for one solve; the view
// outlives it. Input geometries in another spatial reference than the
// network's are projected into it first.
class Network_locator
{
public:
    // bearing and bearing_tolerance apply to the first stop (-1: none); the
    // product of the look-ahead values is the distance in metres the first
    // stop is moved ahead.
    Network_locator(Geodatabase::Transportation_network_view& view, const std::string& impedance_attribute_name,
        std::shared_ptr<Geometry::Spatial_reference> input_spatial_reference,
        std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference, double bearing, double bearing_tolerance,
        std::pair<double, double> look_ahead);
    ~Network_locator();
    Network_locator(const Network_locator&) = delete;
    Network_locator& operator=(const Network_locator&) = delete;

    // True when any stop was processed.
    bool locate_stops(std::vector<Route_stop>& stops, bool relocate);
    bool locate_point_barriers(std::vector<Point_barrier>& barriers, bool relocate);
    // Fills each barrier's junctions, whole directed edges and stretches of
    // edges that it covers (polygons) or meets (lines; a crossing point is a
    // stretch of zero length in both directions).
    bool locate_line_and_polygon_barriers(std::vector<Line_barrier>& barriers, bool relocate);

    struct Point_location
    {
        Network_location location;
        std::int32_t located = 0;
        // Metres; -1 when nothing was found.
        double distance = -1;
        std::shared_ptr<Geometry::Point> located_point;
        std::string source_name;
        bool bearing_matched = false;
    };
    Point_location locate_point(
        const Geometry::Point_2D& point, std::int32_t curb_approach, double bearing, double tolerance);

    struct Traversability
    {
        bool untraversable = true;
        // -1 when the place cannot be used.
        double position = -1;
    };
    Traversability is_untraversable_at(std::int32_t source, std::int64_t object_id, bool along, double position);

    // The location moved `metres` ahead in the direction of travel (along
    // the digitized direction or against it), on straight on from edge to
    // edge; unmoved when its edge is not open whole. A runtime error when
    // the network has no length attribute.
    Network_location move_ahead(const Network_location& location, bool along, double metres);
    // The open edge leaving eid's end junction that turns least from it; -1
    // when none.
    std::int64_t next_straight_edge(std::int64_t eid);

    // Holds the rows of every locatable source in memory for the searches
    // that follow, where the table allows it (Source_index): one read of
    // each table instead of a query per point and round, for locating many
    // stops; what they find is unchanged.
    void index_sources();

    bool geographic() const noexcept { return geographic_; }
    std::int32_t impedance_attribute() const noexcept { return impedance_; }
    double bearing() const noexcept { return bearing_; }
    double bearing_tolerance() const noexcept { return bearing_tolerance_; }

private:
    // A locatable edge or junction source and its table.
    struct Source_table
    {
        std::int32_t index;
        std::int32_t element_type;
        std::string name;
        std::shared_ptr<Geodatabase::Table> table;
        std::string object_id_field;
        std::string shape_field;
        std::int32_t shape_type = 0;
        Geometry::Envelope_2D extent;
        // The rows in memory, once index_sources made them.
        std::shared_ptr<const Source_index> in_memory;
    };
    struct Candidate
    {
        Point_location found;
        double distance = 0;
    };

    double map_units_per_metre() const;
    // The geometry in the network's spatial reference: itself when the
    // input reference is the network's.
    std::shared_ptr<Geometry::Geometry> in_network_reference(const std::shared_ptr<Geometry::Geometry>& geometry) const;
    // The first stop's location moved ahead by the look-ahead distance.
    void look_ahead(Point_location& found);
    // One source table's rows around a point, as they are considered in
    // the table's order.
    struct Row_search
    {
        const Source_table& source;
        const Geometry::Point_2D& point;
        std::int32_t curb_approach;
        double bearing;
        double tolerance;
        Candidate_scan rows;
        Candidate& best;
    };
    void consider_point(Row_search& search, std::int64_t object_id, const Geometry::Point_2D& at);
    void consider_polyline(Row_search& search, std::int64_t object_id, const Geometry::Geometry& geometry);
    // The rows of the source whose envelope meets the rectangle, with their
    // object id and shape.
    Geodatabase::Row_cursor search_rows(const Source_table& source, const Geometry::Envelope_2D& rectangle);
    // geometry: the barrier's, in the network's spatial reference.
    void cover_with_barrier(const Source_table& source, std::int64_t object_id, const Geometry::Geometry& feature,
        const std::shared_ptr<Geometry::Geometry>& geometry, Line_barrier& barrier);
    // Adds the stretch (a, b) of an edge feature in both directions.
    void add_covered_edges(std::int32_t source, std::int64_t object_id, double a, double b, Line_barrier& barrier);
    // The source's nearest usable row within h map units; the nearest seen
    // in scan.
    bool find_candidate_in_source(Source_table& source, const Geometry::Point_2D& point, double h,
        std::int32_t curb_approach, double bearing, double tolerance, Candidate& best, double& nearest_seen);
    bool place_by_source_object(const std::string& source_name, const Network_location& given, Point_location& out);
    Point_location locate_record(
        const Geometry::Point& point, std::int32_t curb_approach, double bearing, double tolerance);

    Geodatabase::Transportation_network_view& view_;
    std::int32_t impedance_ = -1;
    bool geographic_ = false;
    // Map units per metre of a projected network reference.
    double unit_factor_ = 1;
    // The last attribute in linear units, and its metres per unit.
    std::int32_t length_attribute_ = -1;
    double length_metres_per_unit_ = -1;
    double bearing_;
    double bearing_tolerance_;
    std::pair<double, double> look_ahead_;
    std::shared_ptr<Geometry::Spatial_reference> network_spatial_reference_;
    // Where the network's spatial reference is valid, joined with the
    // sources' extents; empty when the reference gives none.
    Geometry::Envelope_2D domain_;
    std::shared_ptr<Geometry::Spatial_reference> input_spatial_reference_;
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference_;
    // From the input reference to the network's; null when they agree.
    std::shared_ptr<Geometry::Projection_transformation> input_transformation_;
    std::vector<Source_table> sources_;
    std::vector<std::int32_t> indexed_rows_;
};

} // namespace Vexa_runtimecore::Network_analyst
