#pragma once

#include <cstdint>

// The constants of the directions: every enumeration that the style and
// language documents and the rule expressions inside them name by literal
// names. Enumerators are spelled as the literals; several enumerations leave
// gaps or give two names one value, and those values are the ones stored.
namespace Vexa_runtimecore::Network_analyst {

// The road class of an edge (the network attribute ROADGROUP); no 7, 8 or 9.
enum class Road_class : std::int32_t {
    vexaRCUnknown = 0,
    vexaRCStreet = 1,
    vexaRCHighway = 2,
    vexaRCRamp = 3,
    vexaRCFerry = 4,
    vexaRCRoundabout = 5,
    vexaRCMajorRoad = 6,
    vexaRCWalkway = 10,
    vexaRCTurningArc = 11,
    vexaRCStairs = 12,
    vexaRCEscalator = 13,
    vexaRCElevator = 14,
    vexaRCPedestrianRamp = 15,
};

// The maneuver type a sector or a case gives a direction item; the empty name is 0.
enum class Maneuver_type : std::int32_t {
    vexaDMTUnknown = 0, // the empty name
    vexaDMTStop = 1,
    vexaDMTStraight = 2,
    vexaDMTBearLeft = 3,
    vexaDMTBearRight = 4,
    vexaDMTTurnLeft = 5,
    vexaDMTTurnRight = 6,
    vexaDMTSharpLeft = 7,
    vexaDMTSharpRight = 8,
    vexaDMTUTurn = 9,
    vexaDMTFerry = 10,
    vexaDMTRoundabout = 11,
    vexaDMTHighwayMerge = 12,
    vexaDMTHighwayExit = 13,
    vexaDMTHighwayChange = 14,
    vexaDMTForkCenter = 15,
    vexaDMTForkLeft = 16,
    vexaDMTForkRight = 17,
    vexaDMTDepart = 18,
    vexaDMTTripItem = 19,
    vexaDMTEndOfFerry = 20,
    vexaDMTRampRight = 21,
    vexaDMTRampLeft = 22,
    vexaDMTTurnLeftRight = 23,
    vexaDMTTurnRightLeft = 24,
    vexaDMTTurnRightRight = 25,
    vexaDMTTurnLeftLeft = 26,
    vexaDMTPedestrianRamp = 27,
    vexaDMTElevator = 28,
    vexaDMTEscalator = 29,
    vexaDMTStairs = 30,
    vexaDMTPassage = 31,
};

// The kind of maneuver recognizer of a recognition entry.
enum class Recognizer_type : std::int32_t {
    eRTStop = 0,
    eRTDepart = 1,
    eRTSimple = 2,
    eRTSequence = 3,
    eRTFork = 4,
    eRTUTurn = 5,
    eRTEvent = 6,
    eRTRestrictionViolation = 7,
    eRTComplex = 8,
    eRTAreaPassage = 9,
    eRTElevation = 10,
    eRTTurningArc = 11,
    eRTTimeZone = 12,
};

// The name of a recognizer parameter.
enum class Recognizer_param_name : std::int32_t {
    FactClassChange = 0,
    ClassValue = 1,
    FactConnectionRoad = 2,
    FactIntersection = 3,
    DistanceThreshold = 4,
    DepartTowardThreshold = 5,
    ConnectionThreshold = 6,
    RoundaboutThreshold = 7,
    Origin = 8,
    BuildingNameAttribute = 9,
    ClosePointsThreshold = 10,
};

// What a conflict rule does to two overlapping maneuvers.
enum class Conflict_action_type : std::int32_t {
    eCATRestrict = 0,
    eCATRestrictBeginning = 1,
    eCATRestrictContinuation = 2,
    eCATExtend = 3,
    eCATMerge = 4,
    eCATAbsorb = 5,
    eCATReplacePrimary = 6,
    eCATReplaceSecondary = 7,
    eCATMergeBeginning = 8,
    eCATMergeEnding = 9,
};

// Whether an instruction evaluator gives one instruction or several.
enum class Evaluator_type : std::int32_t {
    eETSingle = 0,
    eETMultiple = 1,
};

// The kind of instruction of an evaluator entry.
enum class Instruction_type : std::int32_t {
    eITTurn = 0,
    eITUTurn = 1,
    eITFerry = 2,
    eITHeader = 3,
    eITFooter = 4,
    eITDepart = 5,
    eITArrive = 6,
    eITFork = 7,
    eITRamp = 8,
    eITEvent = 9,
    eITRoundabout = 10,
    eITComplex = 11,
    eITElevation = 12,
    eITPassage = 13,
};

// Which token record a token entry builds.
enum class Token_type : std::int32_t {
    eTTSystem = 0,
    eTTSector = 1,
    eTTSelect = 2,
    eTTPosition = 3,
};

// The value that feeds a sector or select token.
enum class Token_feed_type : std::int32_t {
    eTFTAzimuth = 0,
    eTFTTurnAngle = 1,
    eTFTForkSide = 2,
    eTFTLandmarkPosition = 3,
    eTFTClassValue = 4,
    eTFTDoorTransition = 5,
    eTFTElevationCourse = 6,
};

// A range of the fed value, the sector for no value, or the one for no matching range.
enum class Sector_span_type : std::int32_t {
    eSSTRange = 0,
    eSSTNone = 1,
    eSSTOther = 2,
};

// Case values of select tokens fed by the fork side.
enum class Fork_side_case : std::int32_t {
    eCVTForkSideLeft = 1,
    eCVTForkSideRight = 2,
    eCVTForkSideCenter = 3,
};

// Case values of select tokens fed by the landmark position.
enum class Landmark_side_case : std::int32_t {
    eCVTLandmarkSideLeft = 1,
    eCVTLandmarkSideRight = 2,
    eCVTLandmarkNearCornerLeft = 3,
    eCVTLandmarkNearCornerRight = 4,
    eCVTLandmarkFarCornerLeft = 5,
    eCVTLandmarkFarCornerRight = 6,
};

// Case values of select tokens fed by the elevation course.
enum class Elevation_course : std::int32_t {
    eECUp = 1,
    eECDown = 2,
};

// Case values of select tokens fed by the door transition.
enum class Door_transition_type : std::int32_t {
    eDTTEnter = 1,
    eDTTExit = 2,
    eDTTPass = 3,
};

// The name of a token parameter.
enum class Token_param_name : std::int32_t {
    SignID = 0,
    Threshold = 1,
    SignIDAttribute = 2,
    Origin = 3,
    Position = 4,
    ElementType = 5,
    SystemKey = 6,
};

// The key of a token resource; the empty name is 0.
enum class Token_resource_key : std::int32_t {
    Unkeyed = 0, // the empty name
    BelowThreshold = 1,
    Standard = 2,
    SideLeft = 3,
    SideRight = 4,
};

// The Origin parameter of a position token.
enum class Origin_type : std::int32_t {
    eOTBegin = 0,
    eOTEnd = 1,
};

// The Position parameter of a position token.
enum class Position_type : std::int32_t {
    ePTPrevious = 0,
    ePTCurrent = 1,
};

// The SystemKey parameter of a position token.
enum class System_key_type : std::int32_t {
    eSKTDepartment = 0,
    eSKTDestination = 1,
    eSKTDoorPosition = 2,
};

// The kind of landmark recognizer.
enum class Landmark_recognizer_type : std::int32_t {
    eLRTGuidance = 0,
    eLRTPassage = 1,
};

// The kind of network source an edge comes from.
enum class Source_type : std::int32_t {
    eSTUnknown = 0,
    eSTStreets = 1,
    eSTWalkways = 2,
    eSTElevations = 3,
};

// Where a network attribute's value comes from; the empty name is 0.
enum class Attribute_origin : std::int32_t {
    none = 0, // the empty name
    network = 1,
    source = 2,
};

// A formatting unit; Second shares Yard's value.
enum class Directions_unit : std::int32_t {
    Yard = 0,
    Foot = 1,
    Mile = 2,
    Meter = 3,
    Kilometer = 4,
    NauticalMile = 5,
    Second = 0,
};

// The grammatical form of a unit's string.
enum class Unit_form : std::int32_t {
    Singular = 0,
    Plural = 1,
    Neutral = 2,
};

// A formatting group.
enum class Format_group : std::int32_t {
    Summary = 0,
    Maneuver = 1,
    Stop = 2,
};

// The item a group's string formats; several names share a value and 6 has none.
enum class Format_item : std::int32_t {
    DayEnd = 0,
    RestBreak = 0,
    AfterBreak = 0,
    Length = 3,
    Time = 4,
    FullTime = 4,
    Drive = 5,
    General = 5,
    ViolationTime = 7,
    WaitTime = 8,
    StayTime = 9,
    ETA = 10,
    CumulLength = 11,
    Street = 12,
    AltNames = 13,
    Branch = 14,
    Toward = 15,
    CrossStreet = 16,
    Exit = 17,
};

// Values of the rule key keyStopInfo (single bits).
enum class Stop_info : std::int32_t {
    Header = 1,
    Depart = 2,
    Footer = 4,
    Arrive = 8,
};

// Values of the rule key keyDepartment.
enum class Department_info : std::int32_t {
    Start = 1,
    Continue = 2,
};

} // namespace Vexa_runtimecore::Network_analyst
