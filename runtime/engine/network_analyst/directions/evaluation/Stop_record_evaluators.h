#pragma once

#include "network_analyst/directions/evaluation/Stops_evaluator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The evaluators that read one field of stop record k, each a line of code
// over the STOPS evaluator; kept together as one family.
class Stop_record_evaluator : public Evaluator_observer
{
public:
    Stop_record_evaluator(std::string name, std::int32_t value_type, Stops_evaluator& stops);

protected:
    Stops_evaluator& stops() const noexcept { return *stops_; }

private:
    Stops_evaluator* stops_;
};

// STOP_NAME.
class Stop_name_evaluator : public Stop_record_evaluator
{
public:
    explicit Stop_name_evaluator(Stops_evaluator& stops);
    void stop_string_value(std::int32_t k, std::string& out) override;
};

// STOP_ARRIVE_TIME, 0 when the solve gave none.
class Stop_arrive_time_evaluator : public Stop_record_evaluator
{
public:
    explicit Stop_arrive_time_evaluator(Stops_evaluator& stops);
    void stop_date_value(std::int32_t k, std::int64_t& out) override;
};

// STOP_DEPART_TIME, 0 when the solve gave none.
class Stop_depart_time_evaluator : public Stop_record_evaluator
{
public:
    explicit Stop_depart_time_evaluator(Stops_evaluator& stops);
    void stop_date_value(std::int32_t k, std::int64_t& out) override;
};

// STOP_TIME_WINDOW_START, the smallest date when the stop has no window.
class Stop_time_window_start_evaluator : public Stop_record_evaluator
{
public:
    explicit Stop_time_window_start_evaluator(Stops_evaluator& stops);
    void stop_date_value(std::int32_t k, std::int64_t& out) override;
};

// STOP_TIME_WINDOW_END, the largest date when the stop has no window.
class Stop_time_window_end_evaluator : public Stop_record_evaluator
{
public:
    explicit Stop_time_window_end_evaluator(Stops_evaluator& stops);
    void stop_date_value(std::int32_t k, std::int64_t& out) override;
};

// STOP_TYPE: 0 the first stop of the solved sequence, 2 its last, 1 any
// other.
class Stop_type_evaluator : public Stop_record_evaluator
{
public:
    explicit Stop_type_evaluator(Stops_evaluator& stops);
    void stop_integer_value(std::int32_t k, std::int32_t& out) override;
};

// STOP_WAIT_TIME.
class Stop_wait_time : public Stop_record_evaluator
{
public:
    explicit Stop_wait_time(Stops_evaluator& stops);
    void stop_double_value(std::int32_t k, double& out) override;
};

// STOP_STAY_TIME: the time the TIME evaluator gives the stop.
class Stop_stay_time_evaluator : public Evaluator_observer
{
public:
    explicit Stop_stay_time_evaluator(Recognition_data::Evaluator_base& time);
    void stop_double_value(std::int32_t k, double& out) override;

private:
    Recognition_data::Evaluator_base* time_;
};

} // namespace Vexa_runtimecore::Network_analyst
