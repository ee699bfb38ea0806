/*
 * Translates the network-analysis choices to and from their service literals by way of one table
 * for each enumeration. An enumerator's value is its position in the table, so writing is a
 * bounds-checked index and reading is a search for the position. The two templates do the work,
 * and the overloads below supply only the table and the answer for input that does not fit. Table
 * order and enumerator values must therefore change together.
 */
#include "routing/network_analysis_enumerations.h"

#include <QLatin1String>

#include <iterator>

namespace VexaRuntimeQt {

namespace {

// Indexed by value; the last entry of a table with a server default is it.
constexpr const char* na_length_unit_literals[] = { "vexaNAUFeet", "vexaNAUKilometers", "vexaNAUMeters", "vexaNAUMiles",
    "vexaNAUNauticalMiles", "vexaNAUYards", "default" };
// This table has no "default" entry, so that text is not found when read and ends as the fallback,
// Standard.
constexpr const char* na_output_type_literals[] = { "vexaDOTComplete", "vexaDOTCompleteNoEvents", "vexaDOTInstructionsOnly",
    "vexaDOTStandard", "vexaDOTSummaryOnly" };
constexpr const char* na_output_line_literals[] = { "vexaNAOutputLineNone", "vexaNAOutputLineStraight",
    "vexaNAOutputLineTrueShape", "vexaNAOutputLineTrueShapeWithMeasure", "default" };
constexpr const char* na_output_polygon_literals[] = { "vexaNAOutputPolygonNone", "vexaNAOutputPolygonSimplified",
    "vexaNAOutputPolygonDetailed", "default" };
constexpr const char* na_time_of_day_usage_literals[] = { "vexaNATimeOfDayUseAsStartTime", "vexaNATimeOfDayUseAsEndTime",
    "vexaNATimeOfDayNotUsed", "default" };
constexpr const char* na_travel_direction_literals[] = { "vexaNATravelDirectionFromFacility",
    "vexaNATravelDirectionToFacility", "default" };
// The order follows the enumerator values, not the alphabet: position 2 is the literal of
// NoBackTrack.
constexpr const char* na_u_turn_literals[] = { "vexaNFSBAllowBacktrack", "vexaNFSBAtDeadEndsOnly",
    "vexaNFSBNoBacktrack", "vexaNFSBAtDeadEndsAndIntersections", "default" };

// Taking the array by reference lets N follow the table, so a new literal widens the range by
// itself. With the seven length units, 6 gives "default" and 7 gives `out_of_range`.
template <std::size_t N>
QString na_literal_of(const char* const (&table)[N], int value, const char* out_of_range)
{
    // An enumeration variable can hold a number that no enumerator names, so both ends are tested
    // before indexing.
    if (value < 0 || value >= int(N))
        return QLatin1String(out_of_range);
    return QLatin1String(table[value]);
}

// The index of the literal equal to the text; `fallback` when none is.
template <std::size_t N>
int na_value_of(const char* const (&table)[N], const QString& text, int fallback)
{
    // The comparison is exact: "vexaNAUMiles" gives 3, while "vexanaumiles" gives the fallback.
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(table[i]))
            return int(i);
    }
    return fallback;
}

} // namespace

QString to_rest_string(DirectionsLengthUnit value)
{
    return na_literal_of(na_length_unit_literals, value, "default");
}

QString to_rest_string(DirectionsOutputType value)
{
    // The enumerator doubles as the index of its own literal, 3, so the substitute text cannot
    // drift from the table.
    return na_literal_of(na_output_type_literals, value, na_output_type_literals[DirectionsOutputTypeStandard]);
}

QString to_rest_string(NAOutputLine value)
{
    // The server default, 4, is inside the table and writes "default"; the empty text is left for
    // values below 0 or above 4.
    return na_literal_of(na_output_line_literals, value, "");
}

QString to_rest_string(NAOutputPolygon value)
{
    return na_literal_of(na_output_polygon_literals, value, "");
}

QString to_rest_string(NATimeOfDayUsage value)
{
    return na_literal_of(na_time_of_day_usage_literals, value, "default");
}

QString to_rest_string(NATravelDirection value)
{
    return na_literal_of(na_travel_direction_literals, value, "");
}

QString to_rest_string(UTurnRestriction value)
{
    return na_literal_of(na_u_turn_literals, value, "");
}

DirectionsLengthUnit directions_length_unit_from_rest_string(const QString& text)
{
    // "default" is itself found, at position 6, so here it gives the same answer as an unknown
    // text does through the fallback.
    return DirectionsLengthUnit(na_value_of(na_length_unit_literals, text, DirectionsLengthUnitServerDefault));
}

DirectionsOutputType directions_output_type_from_rest_string(const QString& text)
{
    return DirectionsOutputType(na_value_of(na_output_type_literals, text, DirectionsOutputTypeStandard));
}

NAOutputLine output_line_from_rest_string(const QString& text)
{
    return NAOutputLine(na_value_of(na_output_line_literals, text, NAOutputLineServerDefault));
}

NAOutputPolygon output_polygon_from_rest_string(const QString& text)
{
    return NAOutputPolygon(na_value_of(na_output_polygon_literals, text, NAOutputPolygonServerDefault));
}

NATimeOfDayUsage time_of_day_usage_from_rest_string(const QString& text)
{
    return NATimeOfDayUsage(na_value_of(na_time_of_day_usage_literals, text, NATimeOfDayUsageServerDefault));
}

NATravelDirection travel_direction_from_rest_string(const QString& text)
{
    return NATravelDirection(na_value_of(na_travel_direction_literals, text, NATravelDirectionServerDefault));
}

UTurnRestriction u_turn_restriction_from_rest_string(const QString& text)
{
    return UTurnRestriction(na_value_of(na_u_turn_literals, text, UTurnRestrictionServerDefault));
}

} // namespace VexaRuntimeQt
