/*
 * Converts between MGRS texts and points in WGS84. The forward method fills a set of text pieces
 * in layers (built-in values, then configured or remembered ones, then the arguments), joins them
 * and converts the text to a candidate. Each accepted text leaves its leading pieces in the object
 * for a later call. The reverse method takes one point from a geometry and attaches its grid text
 * to a candidate.
 */
#include "geocoding/methods/Plugin_MGRS.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/mgrs_text.h"
#include "geocoding/methods/trim_wide_text.h"

#include "common/text/utf_text.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/make_wgs84_spatial_reference.h"

#include <cmath>
#include <new>

namespace Vexa_runtimecore::Geocoding {
namespace {

// The point of an MGRS text, or none when the conversion rejects it.
bool point_of_mgrs(const Geometry::Spatial_reference& wgs84, const std::u16string& text, Geometry::Point_2D& point)
{
    std::string narrow;
    Common::wide_to_utf8(text, narrow);
    try {
        const auto points = wgs84.from_military_grid({ narrow }, 0);
        // Anything but exactly one finite point counts as a rejected text.
        if (points.size() != 1 || !std::isfinite(points[0].x) || !std::isfinite(points[0].y))
            return false;
        point = points[0];
        return true;
    } catch (const std::bad_alloc&) {
        // Running out of memory is passed on so that it is not mistaken for a text that cannot be
        // converted.
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

Plugin_MGRS::Plugin_MGRS()
{
    Geometry::make_wgs84_spatial_reference(wgs84);
}

void Plugin_MGRS::set_parameters(
    Property_set& parameters, const Character_tables* /*tables*/, const Field_index_map* /*field_index*/)
{
    // An absent option reads as 0, which evaluate refuses, so the configuration has to give one.
    // The refusal comes at the first evaluation, not here.
    read_int_property(parameters, "GZDand100kmIDOption", 0, gzd_and_100km_id_option);
    read_string_property(parameters, "GZDDefaultValue", {}, default_gzd);
    read_string_property(parameters, "100kmIDDefaultValue", {}, default_100km_id);
    last_gzd.clear();
    last_100km_id.clear();
}

void Plugin_MGRS::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    // Cleared first, so the early returns below leave an empty result.
    result = Variant();
    const std::uint32_t count = arguments.get_count();
    if (count > 4)
        throw Invalid_locator_properties_exception();
    // These values stay for whatever neither the chosen option nor the arguments replace.
    Mgrs_pieces pieces { u"32", u"N", u"AA", u"000000000000", false };
    // Must be known before the defaults are taken, because a polar request keeps its zone piece
    // untouched.
    pieces.polar = count > 0 && read_argument(arguments, 0).to_wstring() == u"_UPS_";
    // Splits a three-character text by position: "33U" gives zone "33" and band "U". A text of two
    // characters or fewer leaves both as they were, but the square is replaced even by an empty
    // one.
    const auto take_defaults = [&](const std::u16string& gzd, const std::u16string& square) {
        if (gzd.size() > 2) {
            if (!pieces.polar)
                pieces.zone = gzd.substr(0, 2);
            pieces.band = gzd.substr(2, 1);
        }
        pieces.square = square;
    };
    switch (gzd_and_100km_id_option) {
    case 0:
        throw Invalid_locator_properties_exception();
    case 1:
        take_defaults(default_gzd, default_100km_id);
        break;
    case 2:
        take_defaults(last_gzd, last_100km_id);
        break;
    // Other option values add no defaults, so the starting pieces remain beneath the arguments.
    default:
        break;
    }
    // The row is picked by the argument count, and each row ends in the location: two arguments
    // are square and location, three add the band in front. Without arguments the loop below does
    // not run.
    std::u16string* const by_count[4][4] = {
        { &pieces.location },
        { &pieces.square, &pieces.location },
        { &pieces.band, &pieces.square, &pieces.location },
        { &pieces.zone, &pieces.band, &pieces.square, &pieces.location },
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::u16string piece = trim_wide_text(read_argument(arguments, static_cast<std::int32_t>(i)).to_wstring());
        // Only the four-argument form carries a zone. For a polar request that argument is the
        // marker, not a zone, and is skipped; otherwise "5" becomes "05", since the zone is cut
        // out later as two characters.
        if (count == 4 && i == 0) {
            if (pieces.polar)
                continue;
            if (piece.size() == 1)
                piece.insert(0, 1, u'0');
        }
        *by_count[count - 1][i] = std::move(piece);
    }
    // Arguments are trimmed already; this second pass covers pieces that came from the configured
    // defaults.
    pieces.zone = trim_wide_text(pieces.zone);
    pieces.band = trim_wide_text(pieces.band);
    pieces.square = trim_wide_text(pieces.square);
    pieces.location = trim_wide_text(pieces.location);

    const std::u16string text = build_mgrs_text(pieces);
    if (text.empty())
        return;
    Geometry::Point_2D point;
    if (!point_of_mgrs(*wgs84, text, point))
        return;
    // Reached only after the conversion succeeded, so a rejected text does not disturb what option
    // 2 reuses. A text starting "33UXP" is remembered as "33U" and "XP".
    if (text.size() >= 5) {
        last_gzd = text.substr(0, 3);
        last_100km_id = text.substr(3, 2);
    }
    auto candidate = make_shaped_candidate(std::make_shared<Geometry::Point>(point.x, point.y));
    candidate->set_match_address(text);
    candidate->set_score(1.0);
    result = Variant(std::move(candidate));
}

Plugin_MGRS_reverse::Plugin_MGRS_reverse()
{
    Geometry::make_wgs84_spatial_reference(wgs84);
}

void Plugin_MGRS_reverse::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    result = Variant();
    if (arguments.get_count() != 2)
        throw Invalid_locator_properties_exception();
    const Variant location = read_argument(arguments, 0);
    // A value that is not a geometry is an internal error here, not an empty result.
    if (location.kind() != Variant_kind::Geometry || !location.get_geometry())
        throw_internal_error();
    const auto geometry = location.get_geometry();
    Geometry::Point_2D point;
    if (const auto* single = dynamic_cast<const Geometry::Point*>(geometry.get())) {
        if (single->is_empty())
            throw Geometry::Empty_geometry_exception();
        point = single->get_xy();
    } else if (geometry->get_type() & Geometry::Geometry_kind::multi_path) {
        if (geometry->is_empty())
            throw Geometry::Empty_geometry_exception();
        const auto& path = static_cast<const Geometry::Multi_path&>(*geometry);
        // The emptiness check above guarantees a last vertex to index.
        point = path.get_xy(path.get_point_count() - 1);
    } else {
        throw_internal_error();
    }
    const std::vector<std::string> texts = wgs84->to_military_grid({ point }, 0, 5, true, true);
    auto candidate = make_shaped_candidate(std::make_shared<Geometry::Point>(point.x, point.y));
    // at() throws if the conversion returned no text, so a candidate without the property is not
    // handed out.
    candidate->set_property("MGRS", Variant(std::string_view(texts.at(0))));
    result = Variant(std::move(candidate));
}

} // namespace Vexa_runtimecore::Geocoding
