/*
 * Gives the reads of the evaluator interface default bodies that throw, so a concrete evaluator
 * overrides just those it supports and a call to any other fails instead of leaving the output
 * unset. The reads for the junction before an element are different: they pass on to the matching
 * read for the junction after the previous element. An evaluator that supplies the after form
 * therefore has the before form as well.
 */
#include "network_analyst/directions/evaluation/Evaluator_base.h"

#include "common/errors/Common_exceptions.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Being marked as never returning lets fact_value, which has a bool result, end in this call
// without a return statement.
[[noreturn]] void not_implemented()
{
    throw std::runtime_error("The evaluation method is not implemented.");
}

using Evaluator_base = Recognition_data::Evaluator_base;

// The junction before element i is the junction after element i - 1; there
// is none before the first element.
template <typename Out>
void junction_before(
    Evaluator_base& evaluator, void (Evaluator_base::*after)(std::int32_t, Out&), std::int32_t i, Out& out)
{
    // Reading before element 3 is reading after element 2. Only 0 is turned away here; the check
    // of other indexes is left to the after read. A call through a pointer to a virtual member
    // still reaches the derived class's override.
    if (i == 0)
        not_implemented();
    (evaluator.*after)(i - 1, out);
}

} // namespace

Evaluator_base::Evaluator_base(std::string name, std::int32_t value_type)
    : name_(std::move(name))
    , value_type_(value_type)
{ }

void Evaluator_base::check_index(std::int64_t index, std::size_t count)
{
    // Negative indexes are caught before the cast to unsigned, and a count of 0 rejects every
    // index. The upper number in the message is the count, one past the last valid index: with 3
    // entries, index 3 reports 0..3.
    if (index < 0 || static_cast<std::uint64_t>(index) >= count)
        throw Common::Out_of_range_exception(
            "Index " + std::to_string(index) + " outside 0.." + std::to_string(count) + ".");
}

void Evaluator_base::records_count(std::int32_t&)
{
    not_implemented();
}
bool Evaluator_base::fact_value(std::int32_t, std::int32_t)
{
    not_implemented();
}

// From here on come the reads of a single element. They are independent of each other: overriding
// integer_value, for instance, does not make double_value work.
void Evaluator_base::geometry_value(std::int32_t, Geometry_handle&)
{
    not_implemented();
}
void Evaluator_base::string_list_value(std::int32_t, Texts&)
{
    not_implemented();
}
void Evaluator_base::integer_list_value(std::int32_t, Integers&)
{
    not_implemented();
}
void Evaluator_base::bool_value(std::int32_t, bool&)
{
    not_implemented();
}
void Evaluator_base::int64_value(std::int32_t, std::int64_t&)
{
    not_implemented();
}
void Evaluator_base::date_value(std::int32_t, std::int64_t&)
{
    not_implemented();
}
void Evaluator_base::string_value(std::int32_t, std::string&)
{
    not_implemented();
}
void Evaluator_base::double_value(std::int32_t, double&)
{
    not_implemented();
}
void Evaluator_base::integer_value(std::int32_t, std::int32_t&)
{
    not_implemented();
}

// These take the element first and then the index of an edge at the junction after it. Supporting
// the plain read of a type does not bring the adjacent one with it.
void Evaluator_base::adjacent_geometry_value(std::int32_t, std::int32_t, Geometry_handle&)
{
    not_implemented();
}
void Evaluator_base::adjacent_string_list_value(std::int32_t, std::int32_t, Texts&)
{
    not_implemented();
}
void Evaluator_base::adjacent_bool_value(std::int32_t, std::int32_t, bool&)
{
    not_implemented();
}
void Evaluator_base::adjacent_string_value(std::int32_t, std::int32_t, std::string&)
{
    not_implemented();
}
void Evaluator_base::adjacent_double_value(std::int32_t, std::int32_t, double&)
{
    not_implemented();
}
void Evaluator_base::adjacent_int64_value(std::int32_t, std::int32_t, std::int64_t&)
{
    not_implemented();
}
void Evaluator_base::adjacent_integer_value(std::int32_t, std::int32_t, std::int32_t&)
{
    not_implemented();
}

// This and the four reads after it need an override only where the value before a junction is not
// simply the value after the previous element.
void Evaluator_base::string_list_before(std::int32_t i, Texts& out)
{
    junction_before(*this, &Evaluator_base::string_list_after, i, out);
}

void Evaluator_base::integer_list_before(std::int32_t i, Integers& out)
{
    junction_before(*this, &Evaluator_base::integer_list_after, i, out);
}

void Evaluator_base::string_before(std::int32_t i, std::string& out)
{
    junction_before(*this, &Evaluator_base::string_after, i, out);
}

void Evaluator_base::double_before(std::int32_t i, double& out)
{
    junction_before(*this, &Evaluator_base::double_after, i, out);
}

void Evaluator_base::integer_before(std::int32_t i, std::int32_t& out)
{
    junction_before(*this, &Evaluator_base::integer_after, i, out);
}

// Until a derived class overrides an after read, its before read throws as well, whatever the
// element.
void Evaluator_base::string_list_after(std::int32_t, Texts&)
{
    not_implemented();
}
void Evaluator_base::integer_list_after(std::int32_t, Integers&)
{
    not_implemented();
}
void Evaluator_base::string_after(std::int32_t, std::string&)
{
    not_implemented();
}
void Evaluator_base::double_after(std::int32_t, double&)
{
    not_implemented();
}
void Evaluator_base::integer_after(std::int32_t, std::int32_t&)
{
    not_implemented();
}

// The index here is a stop, not an element. Cumulative_length_evaluator, for one, first gets a
// stop index from its stops evaluator and then passes it to such reads, so the evaluators it is
// given must support them.
void Evaluator_base::stop_string_list_value(std::int32_t, Texts&)
{
    not_implemented();
}
void Evaluator_base::stop_integer_list_value(std::int32_t, Integers&)
{
    not_implemented();
}
void Evaluator_base::stop_int64_value(std::int32_t, std::int64_t&)
{
    not_implemented();
}
void Evaluator_base::stop_string_value(std::int32_t, std::string&)
{
    not_implemented();
}
void Evaluator_base::stop_date_value(std::int32_t, std::int64_t&)
{
    not_implemented();
}
void Evaluator_base::stop_double_value(std::int32_t, double&)
{
    not_implemented();
}
void Evaluator_base::stop_integer_value(std::int32_t, std::int32_t&)
{
    not_implemented();
}

} // namespace Vexa_runtimecore::Network_analyst
