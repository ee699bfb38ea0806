#pragma once

#include "tasks/QmlGPParameter.h"

namespace VexaRuntimeQt {
class GPLong;
} // namespace VexaRuntimeQt

// A geoprocessing parameter holding a 64-bit whole number, as base-10 text (text that is no number stores 0).
class QmlGPLong : public QmlGPParameter
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPLong(VexaRuntimeQt::GPLong* rtParameter, QObject* parent);
    ~QmlGPLong() override;

    QString value() const;
    void setValue(const QString& value);

signals:
    void valueChanged();

protected:
    void emitChanged() override;

private:
    VexaRuntimeQt::GPLong* typed() const;
};
