#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"
#include "network_analyst/directions/network_values/Field_policies.h"

#include "geodatabase/values/Row_value.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// A style attribute stored as a field of the source features: the field of
// the feature behind each element, each edge met after it and each junction,
// or the policy's default where the source has no field or (for the element
// always, elsewhere as the policy says) the value is null or of another
// type. Its value type is the default's.
template <class Policy>
class Field_value_evaluator : public Traversal_result_access_evaluator
{
public:
    Field_value_evaluator(std::string name, Policy policy);

    void string_value(std::int32_t i, std::string& out) override;
    // A null value is the null value error (code 2), another type the type
    // mismatch (code 1020), the default's included.
    void integer_value(std::int32_t i, std::int32_t& out) override;
    void adjacent_string_value(std::int32_t i, std::int32_t j, std::string& out) override;
    void adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out) override;
    void string_after(std::int32_t i, std::string& out) override;

    const Policy& policy() const noexcept { return policy_; }

private:
    Geodatabase::Row_value element_value(std::int32_t i);
    Geodatabase::Row_value adjacency_value(std::int32_t i, std::int32_t j);
    Geodatabase::Row_value junction_value(std::int32_t i);
    // The field's value; the default unless usable when checked.
    Geodatabase::Row_value read(const Geodatabase::Source_object& object, const std::string& field, bool checked);

    Policy policy_;
};

extern template class Field_value_evaluator<Simple_field>;
extern template class Field_value_evaluator<Directed_field>;

// A value as rules and tokens read it as text: numbers in the shortest
// decimal form (no locale), text as it is, null and other kinds empty.
std::string value_text(const Geodatabase::Row_value& value);

} // namespace Vexa_runtimecore::Network_analyst
