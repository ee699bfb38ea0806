#pragma once

#include "geometry/formats/json/Map_geometry.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_iterator;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_of_dbl;
class Multi_path;
class Multi_point;

// The element readers of geometry JSON, written against the pull iterator so
// that text, a caller's parser and a value tree all go through them. Each one
// starts on the current token and leaves the iterator on the last token of
// what it read.

// A coordinate: null and the string "NaN" are NaN; anything else goes to the
// iterator's current_double, which refuses what is not a number.
double read_json_number(Common::JSON_iterator& iterator);

// The third and fourth numbers of the vertices of one "rings", "paths" or
// "points" member; a stream exists only when some vertex carried its number,
// and then holds one value per vertex (NaN where a vertex had none).
struct Json_vertex_streams
{
    std::shared_ptr<Attribute_stream_of_dbl> third;
    std::shared_ptr<Attribute_stream_of_dbl> fourth;
};

// The geometry object the iterator stands on (its start token), read up to its
// end token. expected_type is 0 or the one geometry type whose members are
// read. Without read_spatial_reference the "spatialReference" member is
// skipped unseen.
Map_geometry import_json_geometry(Common::JSON_iterator& iterator, int expected_type, bool read_spatial_reference);

// The value of "rings" (polygon) or "paths": closing vertices of rings are
// dropped, short paths padded by their last vertex; the streams receive the
// third and fourth numbers.
std::shared_ptr<Multi_path> import_json_multi_path(
    Common::JSON_iterator& iterator, bool polygon, Json_vertex_streams& streams);

// The value of "points".
std::shared_ptr<Multi_point> import_json_multi_point(Common::JSON_iterator& iterator, Json_vertex_streams& streams);

// The members of a spatial-reference object by which one is made: ids of -1
// and an empty text where absent.
struct Json_spatial_reference_members
{
    int wkid = -1;
    int latest_wkid = -1;
    int vcs_wkid = -1;
    int latest_vcs_wkid = -1;
    std::string wkt;

    // The latest vertical id when set, else the vertical id when set, else the
    // latest vertical id as given (-1 when absent).
    int vertical_id() const;
};

// The spatial-reference object the iterator stands on: ids only from 32-bit
// integer tokens, the text only from a string; the first of each member
// counts.
Json_spatial_reference_members read_json_spatial_reference_members(Common::JSON_iterator& iterator);

} // namespace Vexa_runtimecore::Geometry
