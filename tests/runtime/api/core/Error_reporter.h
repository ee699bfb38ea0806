#pragma once

#include "core/ServiceError.h"

#include <QObject>

// Emits a service error from whichever thread calls it.
class Error_reporter : public QObject
{
    Q_OBJECT

signals:
    void failed(const VexaRuntimeQt::ServiceError& error);
};
