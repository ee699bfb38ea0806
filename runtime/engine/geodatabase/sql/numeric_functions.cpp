/*
 * Compares two numbers within a tolerance and computes deviation and variance over a group in one
 * pass. stddev_step folds each number into a Deviation_state that SQLite keeps per group, and the
 * three final functions read that state and differ in the divisor and the square root. The SQL
 * functions share one test for what counts as a number.
 */
#include "geodatabase/sql/numeric_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// 2^-54 plus one unit in the last place (bit pattern 3C90000000000001).
constexpr double absolute_tolerance = 5.551115123125784e-17;
// 2^-48: sixteen units in the last place of the larger magnitude.
constexpr double relative_tolerance = 3.552713678800501e-15;

bool has_numeric_type(sqlite3_value* value)
{
    // Text that reads as a number counts too: '12' passes and is later read as 12.0, 'abc' does
    // not.
    const int type = sqlite3_value_numeric_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// The running state of one group, in SQLite's zeroed aggregate context.
struct Deviation_state
{
    double mean;
    double squared_deviations;
    std::int64_t count;
    bool started;
};

// Size 0 asks for the existing state without creating one, so a group whose step never ran gives
// null.
Deviation_state* state_of(sqlite3_context* context, bool allocate)
{
    return static_cast<Deviation_state*>(
        sqlite3_aggregate_context(context, allocate ? static_cast<int>(sizeof(Deviation_state)) : 0));
}

// The state at the end of a group; null (with the result set) when there is
// nothing to compute from.
const Deviation_state* final_state(sqlite3_context* context)
{
    const Deviation_state* state = state_of(context, false);
    // A group with only other values has a zeroed state: stepped, but never started.
    if (state == nullptr || !state->started) {
        sqlite3_result_null(context);
        return nullptr;
    }
    return state;
}

} // namespace

bool approx_equal(double a, double b)
{
    // Equal infinities must be caught here, since their difference is NaN and fails the comparison
    // below.
    if (a == b)
        return true;
    const double difference = std::fabs(a - b);
    return difference <= std::max(absolute_tolerance, relative_tolerance * std::max(std::fabs(a), std::fabs(b)));
}

void approx_eq(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (!has_numeric_type(argv[0]) || !has_numeric_type(argv[1])) {
        sqlite3_result_error(context, "Invalid argument type for ApproxEq", -1);
        return;
    }
    sqlite3_result_int(context, approx_equal(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])) ? 1 : 0);
}

void stddev_step(sqlite3_context* context, int, sqlite3_value** argv)
{
    Deviation_state* state = state_of(context, true);
    if (state == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!has_numeric_type(argv[0]))
        return;
    const double x = sqlite3_value_double(argv[0]);
    if (!state->started) {
        *state = { x, 0.0, 1, true };
        return;
    }
    ++state->count;
    // delta uses the mean before this value, the product below also the mean after it. For 2, 4, 9
    // the mean goes 2, 3, 5 and the sum 0, 2, 26, so the sample variance is 26 / 2 = 13.
    const double delta = x - state->mean;
    state->mean += delta / static_cast<double>(state->count);
    state->squared_deviations += (x - state->mean) * delta;
}

void stddev_samp_final(sqlite3_context* context)
{
    if (const Deviation_state* state = final_state(context))
        sqlite3_result_double(context,
            state->count > 1 ? std::sqrt(state->squared_deviations / static_cast<double>(state->count - 1)) : 0.0);
}

void variance_samp_final(sqlite3_context* context)
{
    if (const Deviation_state* state = final_state(context))
        sqlite3_result_double(
            context, state->count > 1 ? state->squared_deviations / static_cast<double>(state->count - 1) : 0.0);
}

void stddev_pop_final(sqlite3_context* context)
{
    if (const Deviation_state* state = final_state(context))
        sqlite3_result_double(context, std::sqrt(state->squared_deviations / static_cast<double>(state->count)));
}

} // namespace Vexa_runtimecore::Geodatabase
