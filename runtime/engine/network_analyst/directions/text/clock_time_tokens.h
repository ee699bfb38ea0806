#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <string>
#include <utility>

// The tokens that print clock times, in the context's locale without
// seconds.
namespace Vexa_runtimecore::Network_analyst {

// "#StopTimeWindowStart", "#StopTimeWindowEnd": the date and time of the
// stop's window bound (the named evaluator); nothing for a departure item.
class Stop_time_stamp_token final : public Token_generator<Restrict_empty>
{
public:
    explicit Stop_time_stamp_token(std::string evaluator_name)
        : evaluator_name_(std::move(evaluator_name))
    { }

    std::string text(Token_context& context) override;

private:
    std::string evaluator_name_;
};

// "#TotalETAEnd": the departure time (date and time) of the route's stop 1,
// or of its only stop on a one-stop route.
class Total_ETA_end_token final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override;
};

// "#ArriveTime": the item's arrival time of day.
class Arrive_time_token final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override;
};

// "#DepartTime": the date and time the route leaves again after the
// subject element (ETA of the next element; the last element's own).
class Depart_time_token final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
