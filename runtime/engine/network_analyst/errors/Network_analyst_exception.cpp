/*
 * Turns a failure's type, or the kind of its first problem, into a numeric code, and that code
 * into an English text. A non-empty problem list decides the code and the type serves only without
 * one. The caller's own message, when not empty, replaces the table text in what() but leaves
 * code() unchanged.
 */
#include "network_analyst/errors/Network_analyst_exception.h"

#include <iterator>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Type codes and text slots both count from this value, while kind_codes holds full codes, so a
// change here has to be carried into that table and no_solution as well.
constexpr int first_code = 5001;

// Texts of the codes 5001 to 5033, in code order.
constexpr const char* code_texts[] = {
    "Invalid route settings.",
    "No solution.",
    "Task canceled.",
    "Invalid network.",
    "Directions error.",
    "Insufficient number of stops.",
    "Stop unlocated.",
    "Stop located on non-traversable element.",
    "Point barrier with invalid added cost attribute name.",
    "Line barrier with invalid scaled cost attribute name.",
    "Polygon barrier with invalid scaled cost attribute name.",
    "Invalid impedance attribute.",
    "Invalid restriction attribute.",
    "Invalid accumulate attribute.",
    "Invalid directions time attribute.",
    "Invalid directions distance attribute.",
    "Invalid attribute parameter attribute name.",
    "Invalid attribute parameter parameter name.",
    "Invalid attribute parameter parameter value type.",
    "Invalid attribute parameter restriction usage value.",
    "Network has no hierarchy attribute.",
    "No path found between stops.",
    "Undefined input spatial reference.",
    "Undefined output spatial reference.",
    "Invalid directions style.",
    "Invalid directions language.",
    "Directions time and impedance attribute mismatch.",
    "Invalid directions road class attribute.",
    "Route local start time before 1970-01-01T00:00:00Z.",
    "Route UTC start time at stop before 1970-01-01T00:00:00Z.",
    "Stop local time window before 1970-01-01T00:00:00Z.",
    "Stop UTC time window before 1970-01-01T00:00:00Z.",
    "Stop time window inverted.",
};

// Doubles as the fallback for types and kinds outside their ranges.
constexpr int no_solution = 5002;

// Codes of the problem kinds 0 to 33; the kinds of no code of their own
// (a soft restriction, an unlocated or ineffective barrier, a neutral usage)
// are "no solution".
constexpr int kind_codes[] = {
    5006, 5007, 5008, no_solution, no_solution, 5009, 5010, no_solution, 5011, no_solution, // 0-9
    5012, 5013, 5014, 5015, 5016, 5017, 5018, 5019, 5020, no_solution, // 10-19
    no_solution, 5021, 5022, 5023, 5024, 5025, 5026, 5027, 5028, 5029, // 20-29
    5030, 5031, 5032, 5033, // 30-33
};

} // namespace

Network_analyst_exception::Network_analyst_exception(std::int32_t type)
    : Network_analyst_exception(type, std::string(), std::vector<Problem>())
{ }

Network_analyst_exception::Network_analyst_exception(std::int32_t type, std::string message)
    : Network_analyst_exception(type, std::move(message), std::vector<Problem>())
{ }

Network_analyst_exception::Network_analyst_exception(std::int32_t type, std::vector<Problem> problems)
    : Network_analyst_exception(type, std::string(), std::move(problems))
{ }

// The other constructors all delegate here. The base receives an empty text because what() is
// answered from message_ or the code table.
Network_analyst_exception::Network_analyst_exception(
    std::int32_t type, std::string message, std::vector<Problem> problems)
    : Exception(std::string(), Common::facility_network_analyst)
    , type_(type)
    , message_(std::move(message))
    , problems_(std::move(problems))
{ }

int Network_analyst_exception::code_of_type(std::int32_t type) noexcept
{
    // Type 4 gives 5005, "Directions error."; type 5 or -1 gives 5002.
    return type >= 0 && type <= 4 ? first_code + type : no_solution;
}

int Network_analyst_exception::code_of_kind(std::int32_t kind) noexcept
{
    // The kind is the table index: kind 5 gives 5009, while kind 34 is past the end and gives
    // 5002.
    return kind >= 0 && kind < static_cast<std::int32_t>(std::size(kind_codes)) ? kind_codes[kind] : no_solution;
}

const char* Network_analyst_exception::text_of_code(int code) noexcept
{
    const int slot = code - first_code;
    // A code outside the table, such as 5034 with slot 33, gives an empty string and not null, so
    // what() can return the result directly.
    return slot >= 0 && slot < static_cast<int>(std::size(code_texts)) ? code_texts[slot] : "";
}

int Network_analyst_exception::code() const noexcept
{
    // Only the front problem counts, so the order in which a caller lists problems determines the
    // reported code.
    return problems_.empty() ? code_of_type(type_) : code_of_kind(problems_.front().kind);
}

const char* Network_analyst_exception::what() const noexcept
{
    // A returned message points into this object and is valid only as long as the exception lives.
    return message_.empty() ? text_of_code(code()) : message_.c_str();
}

} // namespace Vexa_runtimecore::Network_analyst
