#pragma once

#include <QLoggingCategory>

// The runtime's logging categories. Each is created on first use and kept for
// the life of the process; every message starts with the writing operation's
// full signature (Q_FUNC_INFO).
Q_DECLARE_LOGGING_CATEGORY(qmlCoreCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlFeatureCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlGeocodeCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlGeodatabaseCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlGeometryCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlLayerCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlMapCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlModelCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlNACategory)
Q_DECLARE_LOGGING_CATEGORY(qmlPluginCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlPortalCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlSymbologyCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlTaskCategory)
Q_DECLARE_LOGGING_CATEGORY(qmlUtilityCategory)
