#pragma once

#include "tasks/QmlGPParameter.h"

#include <QDateTime>

namespace VexaRuntimeQt {
class GPDate;
} // namespace VexaRuntimeQt

// A geoprocessing parameter holding a date and time.
class QmlGPDate : public QmlGPParameter
{
    Q_OBJECT
    Q_PROPERTY(QDateTime value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPDate(VexaRuntimeQt::GPDate* rtParameter, QObject* parent);
    ~QmlGPDate() override;

    QDateTime value() const;
    void setValue(const QDateTime& value);

signals:
    void valueChanged();

protected:
    void emitChanged() override;

private:
    VexaRuntimeQt::GPDate* typed() const;
};
