/*
 * Answers questions about stop record k by reading one field of the record that the shared
 * Stops_evaluator holds. Most classes here call stops().stop(k), which checks k and returns a
 * reference into the list copied by the last prime, so that evaluator must be primed for the leg
 * first. The stay time alone takes another path and forwards to a separate time evaluator.
 */
#include "network_analyst/directions/evaluation/Stop_record_evaluators.h"

#include <limits>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Stop_record_evaluator::Stop_record_evaluator(std::string name, std::int32_t value_type, Stops_evaluator& stops)
    : Evaluator_observer(std::move(name), value_type)
    , stops_(&stops)
{ }

Stop_name_evaluator::Stop_name_evaluator(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_NAME", 8, stops)
{ }

void Stop_name_evaluator::stop_string_value(std::int32_t k, std::string& out)
{
    out = stops().stop(k).name;
}

Stop_arrive_time_evaluator::Stop_arrive_time_evaluator(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_ARRIVE_TIME", 7, stops)
{ }

void Stop_arrive_time_evaluator::stop_date_value(std::int32_t k, std::int64_t& out)
{
    // A missing time becomes 0, so a reader cannot tell it from a stored time of 0.
    out = stops().stop(k).arrive_time.value_or(0);
}

Stop_depart_time_evaluator::Stop_depart_time_evaluator(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_DEPART_TIME", 7, stops)
{ }

void Stop_depart_time_evaluator::stop_date_value(std::int32_t k, std::int64_t& out)
{
    out = stops().stop(k).depart_time.value_or(0);
}

Stop_time_window_start_evaluator::Stop_time_window_start_evaluator(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_TIME_WINDOW_START", 7, stops)
{ }

void Stop_time_window_start_evaluator::stop_date_value(std::int32_t k, std::int64_t& out)
{
    // With no window start the lowest value is given, so no date compares as earlier than the
    // window; the window end mirrors this with the highest.
    out = stops().stop(k).time_window_start.value_or(std::numeric_limits<std::int64_t>::min());
}

Stop_time_window_end_evaluator::Stop_time_window_end_evaluator(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_TIME_WINDOW_END", 7, stops)
{ }

void Stop_time_window_end_evaluator::stop_date_value(std::int32_t k, std::int64_t& out)
{
    out = stops().stop(k).time_window_end.value_or(std::numeric_limits<std::int64_t>::max());
}

Stop_type_evaluator::Stop_type_evaluator(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_TYPE", 0, stops)
{ }

void Stop_type_evaluator::stop_integer_value(std::int32_t k, std::int32_t& out)
{
    // Called only for its range check: k is otherwise just compared with the sequence, and a k
    // outside the list would come out as type 1.
    stops().stop(k);
    const std::vector<std::int32_t>& sequence = stops().stop_sequence();
    // The front is tested first, so a sequence of one stop gives 0, not 2. With the sequence 4, 2,
    // 7, stop 4 gives 0, stop 7 gives 2 and stop 2 gives 1. The empty tests guard front() and
    // back(), and with no sequence the type is 1.
    if (!sequence.empty() && k == sequence.front())
        out = 0;
    else if (!sequence.empty() && k == sequence.back())
        out = 2;
    else
        out = 1;
}

Stop_wait_time::Stop_wait_time(Stops_evaluator& stops)
    : Stop_record_evaluator("STOP_WAIT_TIME", 6, stops)
{ }

void Stop_wait_time::stop_double_value(std::int32_t k, double& out)
{
    out = stops().stop(k).wait_time;
}

Stop_stay_time_evaluator::Stop_stay_time_evaluator(Recognition_data::Evaluator_base& time)
    : Evaluator_observer("STOP_STAY_TIME", 6)
    , time_(&time)
{ }

void Stop_stay_time_evaluator::stop_double_value(std::int32_t k, double& out)
{
    // The result keeps whatever unit and range check the time evaluator applies to k.
    time_->stop_double_value(k, out);
}

} // namespace Vexa_runtimecore::Network_analyst
