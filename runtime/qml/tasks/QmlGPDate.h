#pragma once

#include "tasks/QmlGPValueParameter.h"

#include "tasks/GPDate.h"

#include <QDateTime>

// A geoprocessing parameter holding a date and time.
class QmlGPDate : public QmlGPValueParameter<QmlGPDate, VexaRuntimeQt::GPDate, QDateTime>
{
    Q_OBJECT
    Q_PROPERTY(QDateTime value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPDate(VexaRuntimeQt::GPDate* rtParameter, QObject* parent);

signals:
    void valueChanged();
};
