#pragma once

#include <cstdint>
#include <tuple>

namespace Vexa_runtimecore::Labeling {

// One feature across calls: the data source it comes from and its id there.
struct Feature_key
{
    std::int32_t data_source_id = 0;
    std::int64_t feature_id = 0;

    bool operator==(const Feature_key& other) const
    {
        return data_source_id == other.data_source_id && feature_id == other.feature_id;
    }
    bool operator!=(const Feature_key& other) const { return !(*this == other); }
    bool operator<(const Feature_key& other) const
    {
        return std::tie(data_source_id, feature_id) < std::tie(other.data_source_id, other.feature_id);
    }
};

} // namespace Vexa_runtimecore::Labeling
