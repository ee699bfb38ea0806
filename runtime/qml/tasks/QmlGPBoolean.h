#pragma once

#include "tasks/QmlGPValueParameter.h"

#include "tasks/GPBoolean.h"

// A geoprocessing parameter holding a yes or no.
class QmlGPBoolean : public QmlGPValueParameter<QmlGPBoolean, VexaRuntimeQt::GPBoolean, bool>
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPBoolean(VexaRuntimeQt::GPBoolean* rtParameter, QObject* parent);

signals:
    void valueChanged();
};
