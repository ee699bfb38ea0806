#pragma once

#include "tasks/QmlGPValueParameter.h"

#include "tasks/GPLong.h"

// A geoprocessing parameter holding a 64-bit whole number, as base-10 text (text that is no number stores 0).
class QmlGPLong : public QmlGPValueParameter<QmlGPLong, VexaRuntimeQt::GPLong, QString>
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPLong(VexaRuntimeQt::GPLong* rtParameter, QObject* parent);

signals:
    void valueChanged();

private:
    friend QmlGPValueParameter;
    static QString shown(qint64 value);
    static qint64 stored(const QString& value);
};
