/*
 * Answers a point with at most one candidate, following the definition stored for the requested
 * kind. Either the definition's method is called once with the location and radius, or the records
 * near the point are read from a cursor. Those go through accumulate when the method accumulates
 * and through nearest otherwise, both drawing their candidates from candidate_of_record. Whatever
 * answer comes back is given the reverse row as its preparer before it is appended.
 */
#include "geocoding/parser/Reverse_geocoder.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Plugin_parameters_list.h"
#include "geocoding/common/nearest_location.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/data/Record_cursor.h"
#include "geocoding/data/Search_context_impl.h"
#include "geocoding/data/Virtual_row_impl.h"
#include "geocoding/parser/Argument_value.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geocoding {

namespace {

// A value of any other kind becomes null, which the callers treat as no answer.
std::shared_ptr<Candidate> candidate_in(const Variant& value)
{
    return value.kind() == Variant_kind::Candidate ? value.get_candidate() : nullptr;
}

} // namespace

Reverse_geocoder::Reverse_geocoder(
    std::shared_ptr<Orbique_configuration> configuration, std::shared_ptr<Data_manager> data)
    : configuration_(std::move(configuration))
    , data_(std::move(data))
{
    // A null configuration is accepted here and leaves both rows null; reverse_geocode throws
    // before it would use them.
    if (configuration_) {
        candidate_row_ = configuration_->make_candidate_row();
        reverse_row_ = configuration_->make_reverse_row();
    }
}

Reverse_geocoder::~Reverse_geocoder() = default;

void Reverse_geocoder::reverse_geocode(const Geometry::Point& point, const std::string& kind,
    std::vector<std::shared_ptr<Candidate>>& out, double search_radius, double distance_limit)
{
    if (!configuration_)
        throw Common::Internal_error_exception({}, Common::facility_geocoding);
    const auto& definitions = configuration_->mapping_schema().reverse_definitions;
    const auto found = definitions.find(kind);
    if (found == definitions.end())
        throw Reverse_geocoding_not_supported_exception();
    const Reverse_geocoding_definition& definition = found->second;
    const auto location = std::make_shared<Geometry::Point>(point);

    std::shared_ptr<Candidate> answer;
    if (!definition.searches_data) {
        if (!definition.method)
            throw Invalid_locator_properties_exception();
        // The parameter list is built from pointers to these locals, so they must live as long as
        // it does. The point is passed as its geometry base type.
        Argument_value where { Variant(std::shared_ptr<Geometry::Geometry>(location)) };
        Argument_value radius { Variant(search_radius) };
        Plugin_parameters_list arguments({ &where, &radius });
        // There is no record to evaluate against here, so the method gets a blank candidate as its
        // context.
        Candidate context;
        Variant result;
        definition.method->evaluate(arguments, &context, result);
        answer = candidate_in(result);
    } else {
        if (!data_)
            throw Invalid_locator_properties_exception();
        Search_context_impl search;
        search.initialize(data_);
        // Has to come before the coordinates are read for the search.
        if (location->is_empty())
            throw Geometry::Empty_geometry_exception();
        std::shared_ptr<Record_cursor> cursor;
        // Finding nothing is not an error: the output is left as it was.
        if (!search.search_near(location->get_x(), location->get_y(), search_radius, cursor))
            return;
        cursor->reset();
        // A definition that searches data may do without a method; nearest then measures the
        // records themselves. distance_limit is applied in nearest alone.
        if (definition.method && definition.method->is_accumulating())
            answer = accumulate(definition, *cursor, location, search_radius);
        else
            answer = nearest(definition, *cursor, location, search_radius, distance_limit);
    }
    if (!answer)
        return;
    // A method's answer is a candidate of its own, made of the records it was
    // found on: its output reads them as sub-candidates through the reverse
    // row, which formatting binds to each of them by the answer's preparer.
    answer->set_preparer(reverse_row_.get());
    out.push_back(std::move(answer));
}

// Returns null exactly when the cursor is exhausted, and sets more to false at the same time.
// Otherwise the candidate reads its fields through the reverse row.
std::shared_ptr<Candidate> Reverse_geocoder::candidate_of_record(Record_cursor& cursor, bool& more)
{
    std::shared_ptr<Database_record> record;
    more = cursor.next(record);
    if (!more)
        return nullptr;
    auto candidate = std::make_shared<Candidate>();
    candidate->set_record(std::move(record));
    candidate->set_field_provider(reverse_row_);
    candidate->set_preparer(reverse_row_.get());
    return candidate;
}

// The method sees the location and radius once, then each record alone, and
// makes its answer at the end.
std::shared_ptr<Candidate> Reverse_geocoder::accumulate(const Reverse_geocoding_definition& definition,
    Record_cursor& cursor, const std::shared_ptr<Geometry::Point>& point, double search_radius)
{
    candidate_row_->set_input_geometry(point);
    Argument_value where { Variant(std::shared_ptr<Geometry::Geometry>(point)) };
    Argument_value radius { Variant(search_radius) };
    Plugin_parameters_list start({ &where, &radius });
    definition.method->start_accumulation(start);
    Argument_value record_value;
    // The list points at record_value, so it is built once and setting the value changes what the
    // next evaluate call sees.
    Plugin_parameters_list each({ &record_value });
    bool more = true;
    while (true) {
        auto candidate = candidate_of_record(cursor, more);
        if (!more)
            break;
        // The reference is taken before the move, which empties the pointer but leaves the object
        // where it is; record_value then keeps it alive during the call.
        Candidate& context = *candidate;
        record_value.set(Variant(std::move(candidate)));
        Variant ignored;
        definition.method->evaluate(each, &context, ignored);
    }
    Variant result;
    // Runs even when the cursor gave no record, so that each start is paired with a finish. No
    // single record belongs to the result, hence the null context.
    definition.method->finish_accumulation(nullptr, result);
    return candidate_in(result);
}

// Each record (or the method's answer for it) is measured from the point;
// the nearest within the limit is the answer. The limit itself is included:
// the best distance starts just above it.
std::shared_ptr<Candidate> Reverse_geocoder::nearest(const Reverse_geocoding_definition& definition,
    Record_cursor& cursor, const std::shared_ptr<Geometry::Point>& point, double search_radius, double distance_limit)
{
    const auto& spatial_reference = configuration_->spatial_reference();
    const int kind = spatial_reference ? spatial_reference->get_coordinate_system_type() : 2;
    // With a limit of 100 the start is about 100.00000000000001, so a record at exactly 100 still
    // improves on it. An infinite limit stays infinite.
    double best = std::nextafter(distance_limit, std::numeric_limits<double>::infinity());
    Argument_value where { Variant(std::shared_ptr<Geometry::Geometry>(point)) };
    Argument_value best_distance;
    Argument_value record_value;
    // The method is handed the location, the best distance so far and the record, in that order.
    Plugin_parameters_list arguments({ &where, &best_distance, &record_value });
    std::shared_ptr<Candidate> answer;
    bool more = true;
    while (true) {
        auto candidate = candidate_of_record(cursor, more);
        if (!more)
            break;
        if (definition.method) {
            // Set again for every record, because best shrinks as nearer answers are found.
            best_distance.set(Variant(best));
            Candidate& context = *candidate;
            // Copied rather than moved, since candidate is assigned below; record_value holds the
            // record's candidate while context refers to it.
            record_value.set(Variant(candidate));
            Variant result;
            definition.method->evaluate(arguments, &context, result);
            candidate = candidate_in(result);
            // A record the method gives no candidate for is passed over and leaves the best
            // distance alone.
            if (!candidate)
                continue;
        }
        std::shared_ptr<Geometry::Point> nearest_point;
        if (update_nearest(
                kind, candidate->get_shape(), point->get_xy(), spatial_reference, best, nearest_point, search_radius)) {
            // When a nearest point is handed back, it replaces the candidate's shape, so the
            // answer lies at that point.
            if (nearest_point)
                candidate->set_shape(std::move(nearest_point));
            // Each improvement replaces the one before. If no record comes within the limit, the
            // answer stays null and reverse_geocode appends nothing.
            answer = candidate;
        }
    }
    return answer;
}

} // namespace Vexa_runtimecore::Geocoding
