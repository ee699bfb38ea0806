/*
 * Keeps one message per thread in a function-local thread_local string that reading, replacing and
 * clearing all reach through the same accessor.
 */
#include "geometry/geometry_error_slot.h"

#include <utility>

namespace VexaRuntimeQt {

namespace {

QString& slot()
{
    thread_local QString message;
    return message;
}

} // namespace

QString geometry_error(bool clear)
{
    QString& message = slot();
    return clear ? std::exchange(message, QString()) : message;
}

void set_geometry_error(const QString& message)
{
    slot() = message;
}

void clear_geometry_error()
{
    slot().clear();
}

} // namespace VexaRuntimeQt
