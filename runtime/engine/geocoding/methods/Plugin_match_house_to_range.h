#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/methods/House_number.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

// "MatchHouseToRange"(house, from, to[, parity]): how well a house number
// fits an address range, with the fraction along the range ("Pct_along", a
// percentage) and the matched house ("House") set on the context. A house
// outside the range scores by its distance from the nearer end.
class Plugin_match_house_to_range final : public Plugin_method
{
public:
    // How the score of a house outside its range falls with the distance.
    class House_distance_scoring_method
    {
    public:
        virtual ~House_distance_scoring_method() = default;
        virtual void read_parameters(Property_set& parameters) = 0;
        // Values in 64 bits: fraction cross-products exceed 32.
        virtual double out_of_range_score(std::uint64_t house, std::uint64_t range_end) const = 0;
    };

    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

    bool match_house_to_range(const std::u16string& house, const std::u16string& from, const std::u16string& to,
        const std::u16string& parity_text, double& fraction, std::u16string& house_text, double& score) const;

private:
    bool parity_code_of(const std::u16string& parity_text, std::int32_t& code) const;
    bool match_house_in_range(const House_number& house, const House_number& from, const House_number& to,
        std::int32_t parity, std::int32_t matched, double& fraction, std::u16string& house_text, double& score) const;
    bool match_equal_groups(const House_number& house, const House_number& from, const House_number& to,
        double& fraction, double& score) const;

    std::u16string parity_even_value;
    std::u16string parity_odd_value;
    std::u16string parity_both_value;
    std::u16string parity_default_value;
    double groups_mismatch_penalty = -1.0;
    std::shared_ptr<House_distance_scoring_method> distance_scoring;
};

// The distance score shared with "MatchZipPlus4ToRange": 0 when the range
// end is 0, else 0.25 × (1 − |a − b| / (max(|a|, |b|) + 10000)), at least 0.
double empirical_distance_score(std::int64_t value, std::int64_t range_end);

} // namespace Vexa_runtimecore::Geocoding
