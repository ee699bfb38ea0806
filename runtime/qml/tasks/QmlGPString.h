#pragma once

#include "tasks/QmlGPParameter.h"

namespace VexaRuntimeQt {
class GPString;
} // namespace VexaRuntimeQt

// A geoprocessing parameter holding a text.
class QmlGPString : public QmlGPParameter
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPString(VexaRuntimeQt::GPString* rtParameter, QObject* parent);
    ~QmlGPString() override;

    QString value() const;
    void setValue(const QString& value);

signals:
    void valueChanged();

protected:
    void emitChanged() override;

private:
    VexaRuntimeQt::GPString* typed() const;
};
