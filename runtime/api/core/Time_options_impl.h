#pragma once

#include "core/Object_impl.h"

namespace VexaRuntimeQt {

// The implementation of TimeOptions: its four fields.
class Time_options_impl : public Object_impl
{
public:
    explicit Time_options_impl(QObject* parent = nullptr);
    ~Time_options_impl() override;

    bool use_time = true;
    bool time_data_cumulative = false;
    int time_offset = 0;
    int time_offset_units = 0; // a time-unit code (time_unit_names.h)
};

} // namespace VexaRuntimeQt
