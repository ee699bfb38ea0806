#pragma once

#include "tasks/QmlGPParameter.h"

namespace VexaRuntimeQt {
class GPDouble;
} // namespace VexaRuntimeQt

// A geoprocessing parameter holding a number (compared with !=, so NaN always counts as a change).
class QmlGPDouble : public QmlGPParameter
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPDouble(VexaRuntimeQt::GPDouble* rtParameter, QObject* parent);
    ~QmlGPDouble() override;

    double value() const;
    void setValue(double value);

signals:
    void valueChanged();

protected:
    void emitChanged() override;

private:
    VexaRuntimeQt::GPDouble* typed() const;
};
