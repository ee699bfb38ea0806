#include "vocabulary/process_locks.h"

namespace VexaRuntimeQt {

QMutex& qml_wrapper_registry_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& geometry_engine_error_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& coordinate_conversion_error_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& time_unit_map_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& layer_status_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& map_level_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& feature_layer_request_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& feature_service_table_request_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& renderer_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

QMutex& locator_proxy_lock()
{
    static QMutex& lock = *new QMutex;
    return lock;
}

} // namespace VexaRuntimeQt
