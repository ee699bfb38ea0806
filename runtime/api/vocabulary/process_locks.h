#pragma once

// The locks that guard the public API's process-wide state, one per kind of
// state. Each is created at first use and never destroyed, so a pool thread
// that still holds one while the process exits finds it alive.

#include <QMutex>

namespace VexaRuntimeQt {

// The hash from runtime objects to their QML wrappers.
QMutex& qml_wrapper_registry_lock();
// The geometry engine's last-error text.
QMutex& geometry_engine_error_lock();
// The coordinate conversions' last-error text.
QMutex& coordinate_conversion_error_lock();
// The one-time filling of the time-unit map.
QMutex& time_unit_map_lock();
// The status of every layer implementation.
QMutex& layer_status_lock();
// The map's lookups in its list of tile levels.
QMutex& map_level_lock();
// The pending request lists of the service feature layer and its related-record queries.
QMutex& feature_layer_request_lock();
// The request processing of the feature-service table.
QMutex& feature_service_table_request_lock();
// The class-breaks renderer's check of its break values.
QMutex& renderer_lock();
// The one-time creation of the online locator's network proxy.
QMutex& locator_proxy_lock();

} // namespace VexaRuntimeQt
