#pragma once

#include "core/QmlJsonUtility.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>

// A fuzz input as UTF-8 text read into the map a wrapper's json takes, with
// every logging category off (once per process): a fuzz run writes no
// messages, whatever its inputs make the wrappers report.
inline QVariantMap fuzzJsonMap(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    return QmlJsonUtility::toVariantMap(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
}
