#pragma once

#include "base/VelkitObject.h"

#include <QStringList>

// What the device offers QML; for now the platform's position sources.
class Device : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QStringList availablePositionSources READ availablePositionSources CONSTANT)

public:
    explicit Device(QObject* parent = nullptr);

    // Names of the positioning service's position-source plug-ins, in the
    // order the service gives them.
    QStringList availablePositionSources() const;
};
