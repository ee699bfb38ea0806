#pragma once

#include "geocoding/locator/Field.h"
#include "geocoding/locator/Locator_candidate.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Candidate;
class Output_projection;
class Virtual_value_host;
struct Output_field;

// Which output fields a list or an evaluation takes; none takes all.
using Output_field_filter = bool (*)(const Output_field& field);

// The fields of the whole candidate: not bound to a reference field, except
// "pct_along", which belongs to each street of an intersection.
bool is_whole_candidate_field(const Output_field& field);
// The fields of each street: bound to a reference field, and "pct_along".
bool is_per_street_field(const Output_field& field);

// Appends a Field for each enabled candidate output field that the filter
// takes, in order, its name and alias followed by the suffix; "score",
// "shape", "match_addr" and "status" are never listed.
void build_output_fields(std::vector<Field>& target, const std::string& suffix, Output_field_filter filter,
    const std::vector<Output_field>& output_fields);

// Fills the result from one match: its shape projected forward, the whole
// candidate's fields, and the per-street fields of its own record or, for a
// match made of streets, of each street numbered from 1. The fields' values
// are read through `host`, which the fields are bound to. With
// use_candidate_flag the fields' candidate output flag counts, else their
// match output flag. Internal_error_exception for a value that cannot be read.
void fill_candidate(Candidate& match, const std::vector<Output_field>& output_fields,
    const std::vector<std::string>& out_fields, bool use_candidate_flag, const Output_projection& projection,
    Virtual_value_host& host, Locator_candidate& candidate);

} // namespace Vexa_runtimecore::Geocoding
