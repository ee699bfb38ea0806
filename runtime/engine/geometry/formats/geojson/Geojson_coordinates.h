#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_iterator;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_of_dbl;
class Attribute_stream_of_int32;
class Attribute_stream_of_int_8;
class Geometry;
class Point;

// What one GeoJSON reader call gathers from "coordinates": positions straight
// into attribute streams, path starts and ring flags by the nesting depth,
// then the geometry the "type" member names. Made on the stack of one call.
class Geojson_coordinates
{
public:
    // The "coordinates" array the iterator stands on, read up to its end.
    // Arrays and numbers mixed at one level, more than four levels, a
    // position of other than two to four numbers or positions of different
    // lengths throw Invalid_argument; a coordinate that is no number throws
    // the iterator's invalid-token exception.
    void read(Common::JSON_iterator& iterator);

    // The geometry of the type read from what was gathered (an empty one when
    // nothing was); a type that does not fit the depth throws
    // Invalid_argument. Polygons get the engine's ring orientation and, unless
    // import_flags hold skip_simplicity_record, the weakly simple mark.
    std::shared_ptr<Geometry> build(const std::string& type, int import_flags);

    // Set by a "crs" member that orders latitude first.
    bool swap = false;

private:
    // Elements at `level` of the array the iterator stands on: numbers make
    // it a position, arrays lead one level down.
    void read_elements(Common::JSON_iterator& iterator, int level);
    void read_point(Common::JSON_iterator& iterator);
    // The position whose first number is current, at nesting depth `level`.
    void read_position(Common::JSON_iterator& iterator, int level);
    // The third or fourth number, when current, into its stream; decides on
    // the first position whether the geometry has that attribute.
    void read_attribute(Common::JSON_iterator& iterator, bool& decided, bool& present,
        std::shared_ptr<Attribute_stream_of_dbl>& stream);
    void start_path_if_new(int level);

    std::shared_ptr<Geometry> build_multi_point();
    std::shared_ptr<Geometry> build_polyline();
    std::shared_ptr<Geometry> build_polygon(int import_flags);
    // Doubles one-vertex paths and, for rings, drops a closing vertex that
    // equals the first exactly.
    void normalize_paths(bool closed);
    // Latitude-first positions turned to x first.
    void swap_positions();
    int position_count() const;

    std::shared_ptr<Attribute_stream_of_dbl> positions_;
    std::shared_ptr<Attribute_stream_of_dbl> third_values_;
    std::shared_ptr<Attribute_stream_of_dbl> fourth_values_;
    std::shared_ptr<Attribute_stream_of_int32> path_starts_;
    std::shared_ptr<Attribute_stream_of_int_8> path_flags_;
    std::shared_ptr<Point> point_;
    bool has_z_ = false;
    bool has_m_ = false;
    bool z_decided_ = false;
    bool m_decided_ = false;
    int depth_ = 1;
    // The shallowest level a number was met at; the depth may not pass it.
    int number_level_ = 4;
    // A serial for each array met at levels 1 and 2: a position under a new
    // one starts a new path (and, at depth 4, a new polygon).
    int serials_[3] = { 0, 0, 0 };
    int path_serial_ = -1;
    int polygon_serial_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
