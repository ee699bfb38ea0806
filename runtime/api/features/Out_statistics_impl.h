#pragma once

#include "features/OutStatistics.h"

#include <QString>

namespace VexaRuntimeQt {

// The data of an OutStatistics.
struct Out_statistics_impl
{
    StatisticsType statistics_type = StatisticsTypeNoType;
    QString on_statistic_field;
    QString out_statistic_field_name;
};

} // namespace VexaRuntimeQt
