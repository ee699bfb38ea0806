#pragma once

#include "core/Object_impl.h"

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class TimeExtent;
class TimeOptions;
class TimeReference;

// The implementation of TimeInfo: its fields. The extent and the export
// options are Qt children of the implementation; one replaced stays a child
// until the implementation goes.
class Time_info_impl : public Object_impl
{
public:
    explicit Time_info_impl(QObject* parent = nullptr);
    ~Time_info_impl() override;

    QString start_time_field;
    QString end_time_field;
    QString track_id_field;
    TimeExtent* time_extent = nullptr;
    std::shared_ptr<TimeReference> time_reference;
    int time_interval = 0;
    int time_interval_units = 0; // a time-unit code (time_unit_names.h)
    TimeOptions* export_options = nullptr;
};

} // namespace VexaRuntimeQt
