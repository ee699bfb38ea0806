#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// Column Type of GDB_DataChangesDatasets.
enum class Delta_dataset_type : std::int32_t { table = 1, feature_class = 2, relationship_table = 3, attachment = 7 };

// One changed dataset of a delta database, a row of GDB_DataChangesDatasets;
// its ID names the dataset's delta tables.
struct Delta_dataset
{
    std::int32_t ID = 0;
    std::string Name;
    std::int32_t Type = 0;
    std::int64_t LayerID = 0;
    std::int64_t ServerGen = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
