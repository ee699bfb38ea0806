/*
 * Converts between the enumerations of the directions settings and their texts, with one constant
 * table for each enumeration. A lookup by text goes from enum_from_name or enum_from_name_or_throw
 * to the shared templates, which scan the table that enum_name_table returns; the type of the
 * output argument picks that table. The macro near the end generates these functions from the
 * enumeration list, so a table has to be named after its enumeration with _rows added.
 * feed_type_name goes the other way, from a number to a text.
 */
#include "network_analyst/directions/config/enum_names.h"

#include <iterator>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The unknown class has a name of its own here, so the text "vexaRCUnknown" converts like the
// others, while an empty text does not.
constexpr Enum_name_row<Road_class> Road_class_rows[] = {
    { "vexaRCUnknown", Road_class::vexaRCUnknown },
    { "vexaRCStreet", Road_class::vexaRCStreet },
    { "vexaRCHighway", Road_class::vexaRCHighway },
    { "vexaRCRamp", Road_class::vexaRCRamp },
    { "vexaRCFerry", Road_class::vexaRCFerry },
    { "vexaRCRoundabout", Road_class::vexaRCRoundabout },
    { "vexaRCMajorRoad", Road_class::vexaRCMajorRoad },
    { "vexaRCWalkway", Road_class::vexaRCWalkway },
    { "vexaRCTurningArc", Road_class::vexaRCTurningArc },
    { "vexaRCStairs", Road_class::vexaRCStairs },
    { "vexaRCEscalator", Road_class::vexaRCEscalator },
    { "vexaRCElevator", Road_class::vexaRCElevator },
    { "vexaRCPedestrianRamp", Road_class::vexaRCPedestrianRamp },
};

// The unknown maneuver is written as the empty text. An empty maneuver type therefore converts,
// but the text "vexaDMTUnknown" has no row and makes the throwing lookup fail.
constexpr Enum_name_row<Maneuver_type> Maneuver_type_rows[] = {
    { "", Maneuver_type::vexaDMTUnknown },
    { "vexaDMTStop", Maneuver_type::vexaDMTStop },
    { "vexaDMTStraight", Maneuver_type::vexaDMTStraight },
    { "vexaDMTBearLeft", Maneuver_type::vexaDMTBearLeft },
    { "vexaDMTBearRight", Maneuver_type::vexaDMTBearRight },
    { "vexaDMTTurnLeft", Maneuver_type::vexaDMTTurnLeft },
    { "vexaDMTTurnRight", Maneuver_type::vexaDMTTurnRight },
    { "vexaDMTSharpLeft", Maneuver_type::vexaDMTSharpLeft },
    { "vexaDMTSharpRight", Maneuver_type::vexaDMTSharpRight },
    { "vexaDMTUTurn", Maneuver_type::vexaDMTUTurn },
    { "vexaDMTFerry", Maneuver_type::vexaDMTFerry },
    { "vexaDMTRoundabout", Maneuver_type::vexaDMTRoundabout },
    { "vexaDMTHighwayMerge", Maneuver_type::vexaDMTHighwayMerge },
    { "vexaDMTHighwayExit", Maneuver_type::vexaDMTHighwayExit },
    { "vexaDMTHighwayChange", Maneuver_type::vexaDMTHighwayChange },
    { "vexaDMTForkCenter", Maneuver_type::vexaDMTForkCenter },
    { "vexaDMTForkLeft", Maneuver_type::vexaDMTForkLeft },
    { "vexaDMTForkRight", Maneuver_type::vexaDMTForkRight },
    { "vexaDMTDepart", Maneuver_type::vexaDMTDepart },
    { "vexaDMTTripItem", Maneuver_type::vexaDMTTripItem },
    { "vexaDMTEndOfFerry", Maneuver_type::vexaDMTEndOfFerry },
    { "vexaDMTRampRight", Maneuver_type::vexaDMTRampRight },
    { "vexaDMTRampLeft", Maneuver_type::vexaDMTRampLeft },
    { "vexaDMTTurnLeftRight", Maneuver_type::vexaDMTTurnLeftRight },
    { "vexaDMTTurnRightLeft", Maneuver_type::vexaDMTTurnRightLeft },
    { "vexaDMTTurnRightRight", Maneuver_type::vexaDMTTurnRightRight },
    { "vexaDMTTurnLeftLeft", Maneuver_type::vexaDMTTurnLeftLeft },
    { "vexaDMTPedestrianRamp", Maneuver_type::vexaDMTPedestrianRamp },
    { "vexaDMTElevator", Maneuver_type::vexaDMTElevator },
    { "vexaDMTEscalator", Maneuver_type::vexaDMTEscalator },
    { "vexaDMTStairs", Maneuver_type::vexaDMTStairs },
    { "vexaDMTPassage", Maneuver_type::vexaDMTPassage },
};

// A recognizer without a type gets eRTStop from its record's default, not from this table: the
// empty text has no row.
constexpr Enum_name_row<Recognizer_type> Recognizer_type_rows[] = {
    { "eRTStop", Recognizer_type::eRTStop },
    { "eRTDepart", Recognizer_type::eRTDepart },
    { "eRTSimple", Recognizer_type::eRTSimple },
    { "eRTSequence", Recognizer_type::eRTSequence },
    { "eRTFork", Recognizer_type::eRTFork },
    { "eRTUTurn", Recognizer_type::eRTUTurn },
    { "eRTEvent", Recognizer_type::eRTEvent },
    { "eRTRestrictionViolation", Recognizer_type::eRTRestrictionViolation },
    { "eRTComplex", Recognizer_type::eRTComplex },
    { "eRTAreaPassage", Recognizer_type::eRTAreaPassage },
    { "eRTElevation", Recognizer_type::eRTElevation },
    { "eRTTurningArc", Recognizer_type::eRTTurningArc },
    { "eRTTimeZone", Recognizer_type::eRTTimeZone },
};

// These names serve as the map keys of a recognizer's parameters. Case matters:
// "distanceThreshold" does not match the row "DistanceThreshold".
constexpr Enum_name_row<Recognizer_param_name> Recognizer_param_name_rows[] = {
    { "FactClassChange", Recognizer_param_name::FactClassChange },
    { "ClassValue", Recognizer_param_name::ClassValue },
    { "FactConnectionRoad", Recognizer_param_name::FactConnectionRoad },
    { "FactIntersection", Recognizer_param_name::FactIntersection },
    { "DistanceThreshold", Recognizer_param_name::DistanceThreshold },
    { "DepartTowardThreshold", Recognizer_param_name::DepartTowardThreshold },
    { "ConnectionThreshold", Recognizer_param_name::ConnectionThreshold },
    { "RoundaboutThreshold", Recognizer_param_name::RoundaboutThreshold },
    { "Origin", Recognizer_param_name::Origin },
    { "BuildingNameAttribute", Recognizer_param_name::BuildingNameAttribute },
    { "ClosePointsThreshold", Recognizer_param_name::ClosePointsThreshold },
};

// Some names begin with another whole name, as eCATRestrictBeginning does with eCATRestrict. The
// order of the rows does not matter for that, because whole texts are compared and not beginnings.
constexpr Enum_name_row<Conflict_action_type> Conflict_action_type_rows[] = {
    { "eCATRestrict", Conflict_action_type::eCATRestrict },
    { "eCATRestrictBeginning", Conflict_action_type::eCATRestrictBeginning },
    { "eCATRestrictContinuation", Conflict_action_type::eCATRestrictContinuation },
    { "eCATExtend", Conflict_action_type::eCATExtend },
    { "eCATMerge", Conflict_action_type::eCATMerge },
    { "eCATAbsorb", Conflict_action_type::eCATAbsorb },
    { "eCATReplacePrimary", Conflict_action_type::eCATReplacePrimary },
    { "eCATReplaceSecondary", Conflict_action_type::eCATReplaceSecondary },
    { "eCATMergeBeginning", Conflict_action_type::eCATMergeBeginning },
    { "eCATMergeEnding", Conflict_action_type::eCATMergeEnding },
};

// read_evaluators relies on there being no row for the empty text: that is how an evaluator
// without a type is refused.
constexpr Enum_name_row<Evaluator_type> Evaluator_type_rows[] = {
    { "eETSingle", Evaluator_type::eETSingle },
    { "eETMultiple", Evaluator_type::eETMultiple },
};

// An instruction type, not to be mixed with the recognizer types above: "eRTFork" misses here and
// "eITFork" misses there.
constexpr Enum_name_row<Instruction_type> Instruction_type_rows[] = {
    { "eITTurn", Instruction_type::eITTurn },
    { "eITUTurn", Instruction_type::eITUTurn },
    { "eITFerry", Instruction_type::eITFerry },
    { "eITHeader", Instruction_type::eITHeader },
    { "eITFooter", Instruction_type::eITFooter },
    { "eITDepart", Instruction_type::eITDepart },
    { "eITArrive", Instruction_type::eITArrive },
    { "eITFork", Instruction_type::eITFork },
    { "eITRamp", Instruction_type::eITRamp },
    { "eITEvent", Instruction_type::eITEvent },
    { "eITRoundabout", Instruction_type::eITRoundabout },
    { "eITComplex", Instruction_type::eITComplex },
    { "eITElevation", Instruction_type::eITElevation },
    { "eITPassage", Instruction_type::eITPassage },
};

// A new row also needs a case in add_token, which would otherwise drop tokens of that type.
constexpr Enum_name_row<Token_type> Token_type_rows[] = {
    { "eTTSystem", Token_type::eTTSystem },
    { "eTTSector", Token_type::eTTSector },
    { "eTTSelect", Token_type::eTTSelect },
    { "eTTPosition", Token_type::eTTPosition },
};

// This table is read in both directions. Names and values must each stay unique, or feed_type_name
// would return the first of several names for a value.
constexpr Enum_name_row<Token_feed_type> Token_feed_type_rows[] = {
    { "eTFTAzimuth", Token_feed_type::eTFTAzimuth },
    { "eTFTTurnAngle", Token_feed_type::eTFTTurnAngle },
    { "eTFTForkSide", Token_feed_type::eTFTForkSide },
    { "eTFTLandmarkPosition", Token_feed_type::eTFTLandmarkPosition },
    { "eTFTClassValue", Token_feed_type::eTFTClassValue },
    { "eTFTDoorTransition", Token_feed_type::eTFTDoorTransition },
    { "eTFTElevationCourse", Token_feed_type::eTFTElevationCourse },
};

// read_sectors switches over these three values; a new row needs a case there too.
constexpr Enum_name_row<Sector_span_type> Sector_span_type_rows[] = {
    { "eSSTRange", Sector_span_type::eSSTRange },
    { "eSSTNone", Sector_span_type::eSSTNone },
    { "eSSTOther", Sector_span_type::eSSTOther },
};

// read_cases stores a case's value as text, so a wrong side name is noticed only when that text is
// looked up.
constexpr Enum_name_row<Fork_side_case> Fork_side_case_rows[] = {
    { "eCVTForkSideLeft", Fork_side_case::eCVTForkSideLeft },
    { "eCVTForkSideRight", Fork_side_case::eCVTForkSideRight },
    { "eCVTForkSideCenter", Fork_side_case::eCVTForkSideCenter },
};

// Shares the eCVT prefix with the fork sides but not their names: "eCVTForkSideLeft" is not found
// here.
constexpr Enum_name_row<Landmark_side_case> Landmark_side_case_rows[] = {
    { "eCVTLandmarkSideLeft", Landmark_side_case::eCVTLandmarkSideLeft },
    { "eCVTLandmarkSideRight", Landmark_side_case::eCVTLandmarkSideRight },
    { "eCVTLandmarkNearCornerLeft", Landmark_side_case::eCVTLandmarkNearCornerLeft },
    { "eCVTLandmarkNearCornerRight", Landmark_side_case::eCVTLandmarkNearCornerRight },
    { "eCVTLandmarkFarCornerLeft", Landmark_side_case::eCVTLandmarkFarCornerLeft },
    { "eCVTLandmarkFarCornerRight", Landmark_side_case::eCVTLandmarkFarCornerRight },
};

// There is no row for an unknown course, so a text outside these two leaves the caller's value as
// it was.
constexpr Enum_name_row<Elevation_course> Elevation_course_rows[] = {
    { "eECUp", Elevation_course::eECUp },
    { "eECDown", Elevation_course::eECDown },
};

constexpr Enum_name_row<Door_transition_type> Door_transition_type_rows[] = {
    { "eDTTEnter", Door_transition_type::eDTTEnter },
    { "eDTTExit", Door_transition_type::eDTTExit },
    { "eDTTPass", Door_transition_type::eDTTPass },
};

// "Origin" is also a recognizer parameter name. The two do not clash, because the enumeration
// passed in decides which table is searched. A text without a row leaves a token parameter at
// SignID, its record's default.
constexpr Enum_name_row<Token_param_name> Token_param_name_rows[] = {
    { "SignID", Token_param_name::SignID },
    { "Threshold", Token_param_name::Threshold },
    { "SignIDAttribute", Token_param_name::SignIDAttribute },
    { "Origin", Token_param_name::Origin },
    { "Position", Token_param_name::Position },
    { "ElementType", Token_param_name::ElementType },
    { "SystemKey", Token_param_name::SystemKey },
};

// The empty text stands for an entry without a key. The word "Unkeyed" itself has no row and does
// not convert.
constexpr Enum_name_row<Token_resource_key> Token_resource_key_rows[] = {
    { "", Token_resource_key::Unkeyed },
    { "BelowThreshold", Token_resource_key::BelowThreshold },
    { "Standard", Token_resource_key::Standard },
    { "SideLeft", Token_resource_key::SideLeft },
    { "SideRight", Token_resource_key::SideRight },
};

// Not the origin of a network attribute, which has its own table further down with the names
// network and source.
constexpr Enum_name_row<Origin_type> Origin_type_rows[] = {
    { "eOTBegin", Origin_type::eOTBegin },
    { "eOTEnd", Origin_type::eOTEnd },
};

constexpr Enum_name_row<Position_type> Position_type_rows[] = {
    { "ePTPrevious", Position_type::ePTPrevious },
    { "ePTCurrent", Position_type::ePTCurrent },
};

constexpr Enum_name_row<System_key_type> System_key_type_rows[] = {
    { "eSKTDepartment", System_key_type::eSKTDepartment },
    { "eSKTDestination", System_key_type::eSKTDestination },
    { "eSKTDoorPosition", System_key_type::eSKTDoorPosition },
};

// Landmarks have their own recognizer types; a name such as "eRTSimple" is refused for them.
constexpr Enum_name_row<Landmark_recognizer_type> Landmark_recognizer_type_rows[] = {
    { "eLRTGuidance", Landmark_recognizer_type::eLRTGuidance },
    { "eLRTPassage", Landmark_recognizer_type::eLRTPassage },
};

constexpr Enum_name_row<Source_type> Source_type_rows[] = {
    { "eSTUnknown", Source_type::eSTUnknown },
    { "eSTStreets", Source_type::eSTStreets },
    { "eSTWalkways", Source_type::eSTWalkways },
    { "eSTElevations", Source_type::eSTElevations },
};

// The empty row lets set_origin accept an origin such as ".Name", whose kind is none. These names
// are lower case, so "Network.Name" fails.
constexpr Enum_name_row<Attribute_origin> Attribute_origin_rows[] = {
    { "", Attribute_origin::none },
    { "network", Attribute_origin::network },
    { "source", Attribute_origin::source },
};

// Both the id and the baseUnit of a unit are looked up here, so a base unit has to be one of these
// as well. Names are singular: "Meters" does not convert.
constexpr Enum_name_row<Directions_unit> Directions_unit_rows[] = {
    { "Yard", Directions_unit::Yard },
    { "Foot", Directions_unit::Foot },
    { "Mile", Directions_unit::Mile },
    { "Meter", Directions_unit::Meter },
    { "Kilometer", Directions_unit::Kilometer },
    { "NauticalMile", Directions_unit::NauticalMile },
    { "Second", Directions_unit::Second },
};

// Without a row for the empty text, a unit's resource entry has to carry a key. Adding such a row
// would let entries without one through.
constexpr Enum_name_row<Unit_form> Unit_form_rows[] = {
    { "Singular", Unit_form::Singular },
    { "Plural", Unit_form::Plural },
    { "Neutral", Unit_form::Neutral },
};

// Summary is the first row and also the default of Group_config, but no lookup falls back to it:
// an unknown group name throws in read_groups.
constexpr Enum_name_row<Format_group> Format_group_rows[] = {
    { "Summary", Format_group::Summary },
    { "Maneuver", Format_group::Maneuver },
    { "Stop", Format_group::Stop },
};

// The item behind stop_time_window_item has no row, so no key text can produce it. read_groups
// assigns it directly for the matching entry of the Stop group.
constexpr Enum_name_row<Format_item> Format_item_rows[] = {
    { "DayEnd", Format_item::DayEnd },
    { "RestBreak", Format_item::RestBreak },
    { "AfterBreak", Format_item::AfterBreak },
    { "Length", Format_item::Length },
    { "Time", Format_item::Time },
    { "FullTime", Format_item::FullTime },
    { "Drive", Format_item::Drive },
    { "General", Format_item::General },
    { "ViolationTime", Format_item::ViolationTime },
    { "WaitTime", Format_item::WaitTime },
    { "StayTime", Format_item::StayTime },
    { "ETA", Format_item::ETA },
    { "CumulLength", Format_item::CumulLength },
    { "Street", Format_item::Street },
    { "AltNames", Format_item::AltNames },
    { "Branch", Format_item::Branch },
    { "Toward", Format_item::Toward },
    { "CrossStreet", Format_item::CrossStreet },
    { "Exit", Format_item::Exit },
};

constexpr Enum_name_row<Stop_info> Stop_info_rows[] = {
    { "Header", Stop_info::Header },
    { "Depart", Stop_info::Depart },
    { "Footer", Stop_info::Footer },
    { "Arrive", Stop_info::Arrive },
};

constexpr Enum_name_row<Department_info> Department_info_rows[] = {
    { "Start", Department_info::Start },
    { "Continue", Department_info::Continue },
};

// Compares whole texts, with case, row by row; the longest table has 32 rows. On a miss value is
// left untouched, which read_params depends on to keep a parameter's default name.
template <class E>
bool find_name(std::string_view name, E& value)
{
    // The table object is a temporary that the loop keeps alive, and it refers to the constant
    // rows, so nothing is copied.
    for (const Enum_name_row<E>& row : enum_name_table<E>()) {
        if (name == row.name) {
            value = row.value;
            return true;
        }
    }
    return false;
}

// For callers that cannot go on without a value. The message carries the refused text: "Furlong"
// for a unit gives "Failed enum-conversion: Furlong", and an empty text leaves nothing after the
// colon and the space.
template <class E>
void find_name_or_throw(std::string_view name, E& value)
{
    if (!find_name(name, value))
        throw std::runtime_error("Failed enum-conversion: " + std::string(name));
}

} // namespace

// Defines three functions for one enumeration E. E##_rows joins the names, so Unit_form uses
// Unit_form_rows, and std::size takes the row count from the array, which lets a table grow
// without a number to update. The table function comes first because a specialization has to be
// declared before a use that would instantiate the template, and find_name is such a use.
#define VEXA_DEFINE_DIRECTIONS_ENUM_NAMES(E)                                                                           \
    template <>                                                                                                        \
    Enum_name_table<E> enum_name_table<E>() noexcept                                                                   \
    {                                                                                                                  \
        return { E##_rows, std::size(E##_rows) };                                                                      \
    }                                                                                                                  \
    bool enum_from_name(std::string_view name, E& value)                                                               \
    {                                                                                                                  \
        return find_name(name, value);                                                                                 \
    }                                                                                                                  \
    void enum_from_name_or_throw(std::string_view name, E& value)                                                      \
    {                                                                                                                  \
        find_name_or_throw(name, value);                                                                               \
    }
// Expands the macro once per listed enumeration. A listed enumeration without a table of the
// matching name does not compile.
VEXA_DIRECTIONS_ENUMERATIONS(VEXA_DEFINE_DIRECTIONS_ENUM_NAMES)
#undef VEXA_DEFINE_DIRECTIONS_ENUM_NAMES

bool feed_type_name(std::int32_t value, std::string& name)
{
    // The rows' values are turned into numbers, rather than the number into an enumeration value,
    // so a number outside the enumeration simply matches nothing.
    for (const Enum_name_row<Token_feed_type>& row : Token_feed_type_rows) {
        if (static_cast<std::int32_t>(row.value) == value) {
            // Written only on a match; when the result is false, name still holds what the caller
            // put there.
            name = row.name;
            return true;
        }
    }
    return false;
}

} // namespace Vexa_runtimecore::Network_analyst
