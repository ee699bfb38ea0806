/*
 * Turns a configured method name into a new method object and hands methods their parameters. One
 * fixed table pairs names with maker functions; create_plugin_method walks it from the top, and
 * plugin_method_names lists its names in the same order. Creation and configuration are separate
 * steps: a method fresh from the factory has read no parameters until set_merged_parameters, or a
 * direct call of its set_parameters, supplies them.
 */
#include "geocoding/methods/Plugin_factory.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/Plugin_MGRS.h"
#include "geocoding/methods/Plugin_NOP.h"
#include "geocoding/methods/Plugin_boolean_op.h"
#include "geocoding/methods/Plugin_calculate_permutable_score.h"
#include "geocoding/methods/Plugin_calculate_polygon_centroid.h"
#include "geocoding/methods/Plugin_compare.h"
#include "geocoding/methods/Plugin_concatenate.h"
#include "geocoding/methods/Plugin_create_point.h"
#include "geocoding/methods/Plugin_directed_offset.h"
#include "geocoding/methods/Plugin_generate_houses_from_range.h"
#include "geocoding/methods/Plugin_interpolate.h"
#include "geocoding/methods/Plugin_intersection.h"
#include "geocoding/methods/Plugin_lat_long.h"
#include "geocoding/methods/Plugin_match_ZIP4_to_range.h"
#include "geocoding/methods/Plugin_match_house_to_range.h"
#include "geocoding/methods/Plugin_op_not.h"
#include "geocoding/methods/Plugin_operation.h"
#include "geocoding/methods/Plugin_reverse_geocode_intersections.h"
#include "geocoding/methods/Plugin_select.h"
#include "geocoding/methods/Plugin_substring.h"
#include "geocoding/methods/Plugin_translate.h"

#include <array>

namespace Vexa_runtimecore::Geocoding {
namespace {

using Method_maker = std::shared_ptr<Plugin_method> (*)();

// Gives every class in the table a maker of the same plain function pointer type. The class must
// derive from Plugin_method and be constructible without arguments, since its settings come later.
template <typename Method>
std::shared_ptr<Plugin_method> make_method()
{
    return std::make_shared<Method>();
}

struct Method_row
{
    // Views a string literal, which lives as long as the program, so the views may be handed out
    // and kept.
    std::string_view name;
    Method_maker make;
};

// The size is written by hand and has to grow with each new row. Too small a number does not
// compile, but too large a one compiles and leaves rows with an empty name and a null maker, which
// an empty name would then match and call.
const std::array<Method_row, 28> method_rows = { {
    { "MatchHouseToRange", &make_method<Plugin_match_house_to_range> },
    { "CalculateScore", &make_method<Plugin_calculate_score> },
    { "CalculatePermutableScore", &make_method<Plugin_calculate_permutable_score> },
    { "Select", &make_method<Plugin_select> },
    { "Interpolate", &make_method<Plugin_interpolate> },
    { "Intersection", &make_method<Plugin_intersection> },
    { "GenerateHousesFromRange", &make_method<Plugin_generate_houses_from_range> },
    { "ReverseGeocodeIntersections", &make_method<Plugin_reverse_geocode_intersections> },
    { "NoOp", &make_method<Plugin_NOP> },
    { "Concatenate", &make_method<Plugin_concatenate> },
    { "CreatePoint", &make_method<Plugin_create_point> },
    { "DirectedOffset", &make_method<Plugin_directed_offset> },
    { "CalculatePolygonCentroid", &make_method<Plugin_calculate_polygon_centroid> },
    { "MatchZipPlus4ToRange", &make_method<Plugin_match_ZIP4_to_range> },
    { "Substring", &make_method<Plugin_substring> },
    { "Translate", &make_method<Plugin_translate> },
    { "Compare", &make_method<Plugin_compare> },
    { "OpAdd", &make_method<Plugin_op_add> },
    { "OpSubtract", &make_method<Plugin_op_sub> },
    { "OpMultiply", &make_method<Plugin_op_mul> },
    { "OpDivide", &make_method<Plugin_op_div> },
    { "OpAnd", &make_method<Plugin_op_and> },
    { "OpOr", &make_method<Plugin_op_or> },
    { "OpXor", &make_method<Plugin_op_xor> },
    { "OpNot", &make_method<Plugin_op_not> },
    { "CreatePointMGRS", &make_method<Plugin_MGRS> },
    { "ReverseMGRS", &make_method<Plugin_MGRS_reverse> },
    { "LatLongPlugin", &make_method<Plugin_lat_long> },
} };

// Byte by byte: below 128 through the ASCII table, above through the text
// fold, so a name never matches by its length changing.
bool same_method_name(std::string_view name, std::string_view row)
{
    // Also keeps names apart where one begins another, such as "CreatePoint" and
    // "CreatePointMGRS".
    if (name.size() != row.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The step through unsigned char matters where char is signed: byte 0xE9 would otherwise
        // widen to 0xFFE9 instead of 0x00E9 and be folded as a different character.
        const auto a = static_cast<char16_t>(static_cast<unsigned char>(name[i]));
        const auto b = static_cast<char16_t>(static_cast<unsigned char>(row[i]));
        if (to_upper_unit(a) != to_upper_unit(b))
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<Plugin_method> create_plugin_method(std::string_view name)
{
    for (const Method_row& row : method_rows) {
        if (!same_method_name(name, row.name))
            continue;
        return row.make();
    }
    // An empty name ends here as well, since no row has one.
    throw Invalid_locator_properties_exception();
}

void set_merged_parameters(Plugin_method& method, Property_set& own_parameters, Property_set& configuration_properties,
    const Character_tables* tables, const Field_index_map* field_index)
{
    Property_set_impl merged;
    // The order of the two copies decides which value wins: if the method's own set has "AsText"
    // true and the configuration has it false, the method sees false.
    copy_properties(own_parameters, merged, Property_copy::copy);
    copy_properties(configuration_properties, merged, Property_copy::copy);
    // The merged set is a local that ends with this call, so set_parameters must take out what the
    // method needs and not keep a reference to the set.
    method.set_parameters(merged, tables, field_index);
}

const std::vector<std::string_view>& plugin_method_names()
{
    // Filled once, on the first call, and never changed afterwards, so the returned reference
    // stays valid for later callers.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const Method_row& row : method_rows)
            all.push_back(row.name);
        return all;
    }();
    return names;
}

} // namespace Vexa_runtimecore::Geocoding
