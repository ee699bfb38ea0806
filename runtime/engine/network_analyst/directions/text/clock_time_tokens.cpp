/*
 * Takes a time from the item or from the leg's evaluators and prints it in the context's locale.
 * The formatter's last argument is true for the tokens that write the date as well and false for
 * the arrival time. Where a stop time cannot be looked up, the formatter gets 0; Depart_time_token
 * returns empty text itself when ETA is missing.
 */
#include "network_analyst/directions/text/clock_time_tokens.h"

#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/token_formatting.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

bool is_departure_item(const Token_context& context)
{
    return context.item.item_class == Token_item_class::departure;
}

} // namespace

std::string Stop_time_stamp_token::text(Token_context& context)
{
    std::int64_t t = 0;
    const std::optional<std::int32_t> stop = context.item.get_int(Item_property::stop_index);
    Recognition_data::Evaluator_base* bound = evaluator_named(context.recognition_data, evaluator_name_);
    // For a departure item, an item without a stop index or a missing evaluator, t keeps its 0.
    if (!is_departure_item(context) && stop && bound)
        bound->stop_date_value(*stop, t);
    return format_time_of_day(t, context.locale, true);
}

std::string Total_ETA_end_token::text(Token_context& context)
{
    std::int64_t t = 0;
    Recognition_data::Evaluator_base* depart = evaluator_named(context.recognition_data, "STOP_DEPART_TIME");
    if (!is_departure_item(context) && depart) {
        // The stop evaluators check their indexes: a route without stop 1
        // has one stop, and it is the last.
        try {
            // Stop indexes count from 0, so 1 is the second stop. Only the out-of-range exception
            // leads to stop 0; others pass through to the caller.
            depart->stop_date_value(1, t);
        } catch (const Common::Out_of_range_exception&) {
            depart->stop_date_value(0, t);
        }
    }
    return format_time_of_day(t, context.locale, true);
}

std::string Arrive_time_token::text(Token_context& context)
{
    return format_time_of_day(context.item.arrival_time, context.locale, false);
}

std::string Depart_time_token::text(Token_context& context)
{
    constexpr std::int32_t records_count_slot = fixed_evaluator_slot("RECORDS_COUNT");
    Recognition_data& data = context.recognition_data;
    Recognition_data::Evaluator_base* eta = evaluator_named(data, "ETA");
    if (!eta)
        return {};
    std::int32_t e = subject_element(context);
    std::int32_t count = 0;
    if (Recognition_data::Evaluator_base* records = evaluator_at(data, records_count_slot))
        records->records_count(count);
    // With 5 records, element 3 reads the ETA of element 4, and element 4 reads its own. Without
    // the records evaluator the count stays 0, so element 0 and later ones do not advance.
    if (e < count - 1)
        ++e;
    std::int64_t t = 0;
    eta->date_value(e, t);
    return format_time_of_day(t, context.locale, true);
}

} // namespace Vexa_runtimecore::Network_analyst
