#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// Two numbers equal within the extension's tolerance: |a - b| at most the
// larger of an absolute tolerance (2^-54 and one unit in the last place) and
// a relative one (2^-48 of the larger magnitude). Zero is no wildcard:
// approx_equal(0, 5) is false.
bool approx_equal(double a, double b);

// ApproxEq(a, b): 1 or 0 by approx_equal, NULL when either is NULL,
// "Invalid argument type for ApproxEq" for a value that is no number.
void approx_eq(sqlite3_context* context, int argc, sqlite3_value** argv);

// The standard-deviation aggregates over the numbers of a group (other values
// are passed over), by Welford's running mean: stddev and stddev_samp the
// sample deviation (0.0 for one value), stddev_pop the population deviation;
// NULL for a group without numbers.
void stddev_step(sqlite3_context* context, int argc, sqlite3_value** argv);
void stddev_samp_final(sqlite3_context* context);
void stddev_pop_final(sqlite3_context* context);
// var: the sample variance, the square of stddev (0.0 for one value), over
// the same steps.
void variance_samp_final(sqlite3_context* context);

} // namespace Vexa_runtimecore::Geodatabase
