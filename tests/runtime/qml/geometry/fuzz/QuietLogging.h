#pragma once

#include <QLoggingCategory>

// Turns every logging category off, once per process: a fuzz run writes no
// messages, whatever its inputs make the geometries report.
inline void quietLogging()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
}
