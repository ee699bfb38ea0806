#pragma once

#include "tasks/QmlGPParameter.h"

namespace VexaRuntimeQt {
class GPBoolean;
} // namespace VexaRuntimeQt

// A geoprocessing parameter holding a yes or no.
class QmlGPBoolean : public QmlGPParameter
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    QmlGPBoolean(VexaRuntimeQt::GPBoolean* rtParameter, QObject* parent);
    ~QmlGPBoolean() override;

    bool value() const;
    void setValue(bool value);

signals:
    void valueChanged();

protected:
    void emitChanged() override;

private:
    VexaRuntimeQt::GPBoolean* typed() const;
};
