#pragma once

#include "tasks/QmlGPValueParameter.h"

#include "tasks/GPDouble.h"

// A geoprocessing parameter holding a number (compared with !=, so NaN always counts as a change).
class QmlGPDouble : public QmlGPValueParameter<QmlGPDouble, VexaRuntimeQt::GPDouble, double>
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPDouble(VexaRuntimeQt::GPDouble* rtParameter, QObject* parent);

signals:
    void valueChanged();
};
