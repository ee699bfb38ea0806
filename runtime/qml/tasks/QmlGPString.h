/*
 * Binds the shared value handling to a text: the base supplies value() and setValue(), this class
 * the property and the signal they need.
 */
#pragma once

#include "tasks/QmlGPValueParameter.h"

#include "tasks/GPString.h"

// A geoprocessing parameter holding a text.
class QmlGPString : public QmlGPValueParameter<QmlGPString, VexaRuntimeQt::GPString, QString>
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPString(VexaRuntimeQt::GPString* rtParameter, QObject* parent);

signals:
    void valueChanged();
};
