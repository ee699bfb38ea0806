/*
 * Supplies fixed data for driving directions: the attribute names, an ordering of item kinds and
 * the locale for formatting. The map and the locale are built on first use and then shared by
 * reference.
 */
#include "common/vocabulary/directions_vocabulary.h"

#include <cstdio>
#include <stdexcept>

namespace Vexa_runtimecore::Common {

namespace {

// The position is the attribute's index, so "SID" is 0 and "OID" is 1; inserting a name shifts
// those after it. Too many names fail to compile, while too few leave null pointers at the end.
constexpr std::array<const char*, directions_attribute_count> attribute_names = {
    "SID",
    "OID",
    "EID",
    "SHAPE",
    "LENGTH",
    "TIME",
    "CUMULATIVE_LENGTH",
    "ROADGROUP",
    "BASE_NAME",
    "DIRECTION",
    "FROMAZIMUTH",
    "TOAZIMUTH",
    "TURNANGLE",
    "CURVE_ANGLE",
    "FROMVALENCY",
    "TOVALENCY",
    "ADJACENCIES",
    "ONEWAY",
    "RESTRICTIONS",
    "FORK_SIDE",
    "DELTA_Z",
    "Intersection",
    "SIGN_ID",
    "EXIT_NAME",
    "BRANCH",
    "DESTINATION",
    "POSITION_DIFFERENCE",
    "FROM_POSITION",
    "TO_POSITION",
    "RECORDS_COUNT",
    "STOPS",
    "BEGIN_STOPS_POSITION",
    "END_STOPS_POSITION",
    "STOP_NAME",
    "STOP_SIDE",
    "STOP_TYPE",
    "STOP_ARRIVE_TIME",
    "STOP_DEPART_TIME",
    "STOP_WAIT_TIME",
    "STOP_STAY_TIME",
    "STOP_TIME_WINDOW_START",
    "STOP_TIME_WINDOW_END",
    "STOP_VIOLATION_TIME",
    "UTC_ETA",
    "ETA",
    "UTC_SHIFT",
    "LEVEL",
    "CROSSADMINBORDER",
};

} // namespace

const std::array<const char*, directions_attribute_count>& directions_attribute_names()
{
    return attribute_names;
}

// Maps each kind to itself except 2 and 4, which change places. Kinds outside 0 to 11 have no
// entry, so at() would throw for them.
const std::map<int, int>& build_item_kind_order()
{
    // Never destroyed: directions may be formatted while the process exits.
    static const std::map<int, int>& order = *new std::map<int, int> {
        { 0, 0 },
        { 1, 1 },
        { 2, 4 },
        { 3, 3 },
        { 4, 2 },
        { 5, 5 },
        { 6, 6 },
        { 7, 7 },
        { 8, 8 },
        { 9, 9 },
        { 10, 10 },
        { 11, 11 },
    };
    return order;
}

const std::locale& create_environment_locale()
{
    // The lambda runs once, so later changes to the environment have no effect and the message
    // below appears at most once. The locale is never deleted and stays usable during exit.
    static const std::locale& locale = *[] {
        try {
            // An empty name selects the environment's locale; the constructor throws
            // std::runtime_error if the system lacks it.
            return new std::locale("");
        } catch (const std::runtime_error& failure) {
            std::fprintf(stderr,
                "engine: the environment's locale is not available (%s); directions use the classic locale\n",
                failure.what());
            return new std::locale(std::locale::classic());
        }
    }();
    return locale;
}

} // namespace Vexa_runtimecore::Common
