/*
 * Carries SQL constraints as a short operator text and turns their values into bounds on record
 * numbers. answers and op_text settle which operators are taken and how they are written,
 * parse_constraint_ops reads the same codes back, and record_constraint reduces the five
 * comparisons to equal, at least and at most on 32-bit numbers. op_text and parse_constraint_ops
 * must stay in step: a code that only the first knows is dropped without an error.
 */
#include "geodatabase/shapefile/shapefile_constraints.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// SQLite's operator codes as the reader takes them.
constexpr std::uint16_t constraint_equal = SQLITE_INDEX_CONSTRAINT_EQ;
constexpr std::uint16_t constraint_less_or_equal = SQLITE_INDEX_CONSTRAINT_LE;
constexpr std::uint16_t constraint_greater_or_equal = SQLITE_INDEX_CONSTRAINT_GE;

std::int32_t clamp_to_int32(double value)
{
    // A double holds both int32 limits exactly, so the cast stays in range; NaN passes through
    // clamp and must be ruled out before.
    return static_cast<std::int32_t>(std::clamp(
        value, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

const char* op_text(unsigned char op)
{
    switch (op) {
    case SQLITE_INDEX_CONSTRAINT_EQ:
        return "e,";
    case SQLITE_INDEX_CONSTRAINT_GT:
        return "gt,";
    case SQLITE_INDEX_CONSTRAINT_LE:
        return "le,";
    case SQLITE_INDEX_CONSTRAINT_LT:
        return "lt,";
    case SQLITE_INDEX_CONSTRAINT_GE:
        return "ge,";
    case SQLITE_INDEX_CONSTRAINT_MATCH:
        return "m,";
    default:
        return nullptr;
    }
}

bool answers(Value_type index_type, unsigned char op)
{
    if (index_type == Value_type::geometry)
        return op == SQLITE_INDEX_CONSTRAINT_MATCH;
    // op_text doubles as the list of known operators, so a code added there is accepted here for
    // every index that is not a geometry one.
    return op != SQLITE_INDEX_CONSTRAINT_MATCH && op_text(op) != nullptr;
}

std::vector<std::uint16_t> parse_constraint_ops(const char* text)
{
    std::vector<std::uint16_t> ops;
    const std::string list = text == nullptr ? std::string() : std::string(text);
    for (std::size_t start = 0; start < list.size();) {
        // After the last comma find gives npos; min turns it into the end of the list, so that
        // start moves past the size and the loop ends instead of wrapping to 0.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string piece = list.substr(start, comma - start);
        if (!piece.empty()) {
            // "ge" and "le" must be tested before the bare letters, which would take them for the
            // strict operators.
            if (piece[0] == 'e')
                ops.push_back(SQLITE_INDEX_CONSTRAINT_EQ);
            else if (piece.compare(0, 2, "ge") == 0)
                ops.push_back(SQLITE_INDEX_CONSTRAINT_GE);
            else if (piece[0] == 'g')
                ops.push_back(SQLITE_INDEX_CONSTRAINT_GT);
            else if (piece.compare(0, 2, "le") == 0)
                ops.push_back(SQLITE_INDEX_CONSTRAINT_LE);
            else if (piece[0] == 'l')
                ops.push_back(SQLITE_INDEX_CONSTRAINT_LT);
            else if (piece[0] == 'm')
                ops.push_back(SQLITE_INDEX_CONSTRAINT_MATCH);
        }
        start = comma + 1;
    }
    return ops;
}

bool record_constraint(sqlite3_value* value, std::uint16_t op, Constraint_value& constraint)
{
    const int type = sqlite3_value_type(value);
    // Text is refused even when it reads as a number: '12' gives false.
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return false;
    const double v = sqlite3_value_double(value);
    if (std::isnan(v))
        return false;
    const bool whole = std::floor(v) == v;
    switch (op) {
    case SQLITE_INDEX_CONSTRAINT_EQ:
        // Record numbers start at 0, so -1 matches no record.
        constraint = { Row_value(whole ? clamp_to_int32(v) : -1), constraint_equal };
        return true;
    case SQLITE_INDEX_CONSTRAINT_GT:
        // FID > 3 and FID > 3.5 both become FID >= 4: floor gives 3, plus 1.
        constraint = { Row_value(clamp_to_int32(std::floor(v) + 1)), constraint_greater_or_equal };
        return true;
    case SQLITE_INDEX_CONSTRAINT_GE:
        constraint = { Row_value(clamp_to_int32(std::ceil(v))), constraint_greater_or_equal };
        return true;
    case SQLITE_INDEX_CONSTRAINT_LT:
        // FID < 3 becomes FID <= 2 (3 - 1), while FID < 3.5 becomes FID <= 3 (4 - 1).
        constraint = { Row_value(clamp_to_int32(std::ceil(v) - 1)), constraint_less_or_equal };
        return true;
    case SQLITE_INDEX_CONSTRAINT_LE:
        constraint = { Row_value(clamp_to_int32(std::floor(v))), constraint_less_or_equal };
        return true;
    default:
        return false;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
