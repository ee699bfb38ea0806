#pragma once

#include "geometry/model/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The per-leg table through which recognizers, rules and tokens reach the
// evaluators. Each evaluator answers the read operations that fit its data;
// every other operation fails with the runtime error "The evaluation method
// is not implemented.". Reads are not const: evaluators fill caches lazily.
class Recognition_data
{
public:
    class Evaluator_base
    {
    public:
        using Geometry_handle = std::shared_ptr<Geometry::Geometry>;
        using Texts = std::vector<std::string>;
        using Integers = std::vector<std::int32_t>;

        // value_type is a geodatabase value type: 0 none (lists, facts,
        // codes), 2 int32, 3 int64, 6 double, 7 date, 8 text, 12 geometry.
        Evaluator_base(std::string name, std::int32_t value_type);
        virtual ~Evaluator_base() = default;

        const std::string& name() const noexcept { return name_; }
        std::int32_t value_type() const noexcept { return value_type_; }

        // The whole leg.
        virtual void records_count(std::int32_t& out);
        // The passage from element from into element to.
        virtual bool fact_value(std::int32_t from, std::int32_t to);

        // Element i. Dates are milliseconds in the settings' time.
        virtual void geometry_value(std::int32_t i, Geometry_handle& out);
        virtual void string_list_value(std::int32_t i, Texts& out);
        virtual void integer_list_value(std::int32_t i, Integers& out);
        virtual void bool_value(std::int32_t i, bool& out);
        virtual void int64_value(std::int32_t i, std::int64_t& out);
        virtual void date_value(std::int32_t i, std::int64_t& out);
        virtual void string_value(std::int32_t i, std::string& out);
        virtual void double_value(std::int32_t i, double& out);
        virtual void integer_value(std::int32_t i, std::int32_t& out);

        // The j-th edge adjacent to the junction at the end of element i.
        virtual void adjacent_geometry_value(std::int32_t i, std::int32_t j, Geometry_handle& out);
        virtual void adjacent_string_list_value(std::int32_t i, std::int32_t j, Texts& out);
        virtual void adjacent_bool_value(std::int32_t i, std::int32_t j, bool& out);
        virtual void adjacent_string_value(std::int32_t i, std::int32_t j, std::string& out);
        virtual void adjacent_double_value(std::int32_t i, std::int32_t j, double& out);
        virtual void adjacent_int64_value(std::int32_t i, std::int32_t j, std::int64_t& out);
        virtual void adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out);

        // The junction at the start of element i: by default the matching
        // junction-after operation at element i - 1, a failure at element 0.
        virtual void string_list_before(std::int32_t i, Texts& out);
        virtual void integer_list_before(std::int32_t i, Integers& out);
        virtual void string_before(std::int32_t i, std::string& out);
        virtual void double_before(std::int32_t i, double& out);
        virtual void integer_before(std::int32_t i, std::int32_t& out);

        // The junction at the end of element i and the turn into i + 1.
        virtual void string_list_after(std::int32_t i, Texts& out);
        virtual void integer_list_after(std::int32_t i, Integers& out);
        virtual void string_after(std::int32_t i, std::string& out);
        virtual void double_after(std::int32_t i, double& out);
        virtual void integer_after(std::int32_t i, std::int32_t& out);

        // Stop k of the settings' stops, an index that STOPS gave.
        virtual void stop_string_list_value(std::int32_t k, Texts& out);
        virtual void stop_integer_list_value(std::int32_t k, Integers& out);
        virtual void stop_int64_value(std::int32_t k, std::int64_t& out);
        virtual void stop_string_value(std::int32_t k, std::string& out);
        virtual void stop_date_value(std::int32_t k, std::int64_t& out);
        virtual void stop_double_value(std::int32_t k, double& out);
        virtual void stop_integer_value(std::int32_t k, std::int32_t& out);

    protected:
        // Callers pass indexes unchecked; one outside [0, count) (a stale
        // element count of a longer leg, a stop the list lacks) is a
        // Common::Out_of_range_exception, never a read past the end.
        static void check_index(std::int64_t index, std::size_t count);

    private:
        std::string name_;
        std::int32_t value_type_;
    };

    // By list index; an empty fixed slot is null.
    using Evaluator_list = std::vector<Evaluator_base*>;

    // The list outlives the table. Every evaluator's name maps to its index
    // (a later one of the same name wins); each name field and each
    // restriction name to the index of the evaluator named so. Name fields
    // without an evaluator are left out; restriction names without one get
    // index 0.
    Recognition_data(const Evaluator_list& evaluators, const std::vector<std::string>& name_fields,
        const std::vector<std::string>& restriction_names);

    const Evaluator_list& evaluators() const noexcept { return *evaluators_; }
    std::int32_t count() const noexcept { return static_cast<std::int32_t>(evaluators_->size()); }
    // -1 when no evaluator has the name.
    std::int32_t index_of(const std::string& name) const;
    // The evaluator at index; an index outside the list or an empty slot is
    // a Common::Out_of_range_exception.
    Evaluator_base& at(std::int32_t index) const;
    const std::vector<std::int32_t>& name_field_indexes() const noexcept { return name_field_indexes_; }
    const std::vector<std::int32_t>& restriction_indexes() const noexcept { return restriction_indexes_; }

private:
    const Evaluator_list* evaluators_;
    std::map<std::string, std::int32_t> index_by_name_;
    std::vector<std::int32_t> name_field_indexes_;
    std::vector<std::int32_t> restriction_indexes_;
};

} // namespace Vexa_runtimecore::Network_analyst
