/*
 * Turns the schema's output fields into the field lists a locator publishes and into the
 * attributes of each result. Both sides split fields with the same two filters, whole-candidate
 * and per-street, and number per-street names by suffix, so listed names and filled names match.
 * Filling works through a shared Virtual_value_host: it is pointed at a record and candidate
 * before values are read and reset afterwards, so calls using one host must not overlap.
 */
#include "geocoding/locator/candidate_fields.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Candidate_formatter.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Output_projection.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"
#include "geocoding/common/Virtual_value_host.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Mapping_schema.h"
#include "geocoding/locator/output_field_selection.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

// These names are kept out of the published lists only; score and match_addr can still be filled
// as attributes.
bool is_fixed_field(const std::string& name)
{
    for (const char* fixed : { "score", "shape", "match_addr", "status" })
        if (equal_ignoring_ascii_case(name, fixed))
            return true;
    return false;
}

bool is_pct_along(const Output_field& field)
{
    return equal_ignoring_ascii_case(field.name, "pct_along");
}

void set_candidate_attribute(
    Candidate& match, const Output_field& field, const std::string& suffix, Locator_candidate& candidate)
{
    Variant value;
    // A formatter takes precedence over a value source. A field with neither, or whose source
    // yields nothing, fails the whole request.
    if (field.formatter) {
        value = Variant(field.formatter->format(match));
    } else if (!field.value || !field.value->get_value(value)) {
        throw Common::Internal_error_exception({}, Common::facility_geocoding);
    }
    const std::string name = field.name + suffix;
    std::string text = value.to_utf8();
    if (equal_ignoring_ascii_case(field.name, "score"))
        candidate.score = value.is_empty() ? 0.0 : value.to_double();
    else if (equal_ignoring_ascii_case(field.name, "match_addr"))
        candidate.address = text;
    candidate.attributes[name] = std::move(text);
}

// Holds references only, so it must not outlive the fill_candidate call that builds it.
struct Evaluation
{
    const std::vector<Output_field>& fields;
    const std::vector<std::string>& out_fields;
    bool use_candidate_flag;
    Virtual_value_host& host;
};

void fill_candidate_attributes(const Evaluation& evaluation, Candidate& match, Candidate& context,
    Output_field_filter filter, const std::string& suffix, Locator_candidate& candidate)
{
    // Value sources read through the host and so see the context, which may be one street of an
    // intersection, while formatters are given the whole match.
    evaluation.host.set_record(context.get_record());
    evaluation.host.set_context(&context);
    for (const Output_field& field : evaluation.fields) {
        if (equal_ignoring_ascii_case(field.name, "status") || field.type == 7)
            continue;
        const bool flag = evaluation.use_candidate_flag ? field.candidate_output : field.match_output;
        if (!flag || !filter(field) || !field.enabled || !is_output_field_requested(evaluation.out_fields, field.name))
            continue;
        set_candidate_attribute(match, field, suffix, candidate);
    }
}

} // namespace

// The exact opposite of is_per_street_field, so the two passes over a plain match cover each field
// once. Having no data column, pct_along would land here but for the explicit test.
bool is_whole_candidate_field(const Output_field& field)
{
    return field.data_index == -1 && !is_pct_along(field);
}

bool is_per_street_field(const Output_field& field)
{
    return field.data_index != -1 || is_pct_along(field);
}

void build_output_fields(std::vector<Field>& target, const std::string& suffix, Output_field_filter filter,
    const std::vector<Output_field>& output_fields)
{
    // Appends without clearing the target, which lets a caller join several filtered passes into
    // one list. A null filter accepts every field.
    for (const Output_field& field : output_fields) {
        if (!field.candidate_output || (filter && !filter(field)) || is_fixed_field(field.name) || !field.enabled)
            continue;
        Field listed;
        listed.name = field.name + suffix;
        listed.alias = field.alias + suffix;
        listed.type = field.type;
        listed.length = field.length;
        target.push_back(std::move(listed));
    }
}

void fill_candidate(Candidate& match, const std::vector<Output_field>& output_fields,
    const std::vector<std::string>& out_fields, bool use_candidate_flag, const Output_projection& projection,
    Virtual_value_host& host, Locator_candidate& candidate)
{
    if (auto shape = match.get_shape())
        candidate.location = projection.project(shape, Output_projection::Direction::forward);
    const Evaluation evaluation { output_fields, out_fields, use_candidate_flag, host };
    fill_candidate_attributes(evaluation, match, match, is_whole_candidate_field, {}, candidate);
    // A match with its own record gets unsuffixed per-street fields. Otherwise each part supplies
    // them under its position plus one; a part without a record is skipped but keeps its number,
    // so the second part is still "2".
    if (match.get_record()) {
        fill_candidate_attributes(evaluation, match, match, is_per_street_field, {}, candidate);
    } else {
        for (std::size_t n = 0; n < match.get_sub_candidate_count(); ++n) {
            Candidate& part = *match.get_sub_candidate(n);
            if (part.get_record())
                fill_candidate_attributes(
                    evaluation, match, part, is_per_street_field, std::to_string(n + 1), candidate);
        }
    }
    // The host outlives this match, so it must not keep pointing at the match's record or context.
    host.set_record(nullptr);
    host.set_context(nullptr);
}

} // namespace Vexa_runtimecore::Geocoding
