#pragma once

#include "layers/QmlLayerInfo.h"

class QmlTimeOptions;

namespace VexaRuntimeQt {
class LayerTimeOptions;
} // namespace VexaRuntimeQt

// The time options a dynamic map service applies to one sub-layer.
class QmlLayerTimeOptions : public QmlLayerInfo
{
    Q_OBJECT
    Q_PROPERTY(QmlTimeOptions* timeOptions READ timeOptions WRITE setTimeOptions NOTIFY timeOptionsChanged)

public:
    // Declared in QML: a new public info of its own.
    explicit QmlLayerTimeOptions(QObject* parent = nullptr);
    // For a public info (not owned).
    QmlLayerTimeOptions(QObject* rtObject, QObject* parent);
    ~QmlLayerTimeOptions() override;

    // A new wrapper per read; null while there are none.
    QmlTimeOptions* timeOptions() const;
    void setTimeOptions(QmlTimeOptions* timeOptions);

signals:
    void timeOptionsChanged();

protected:
    void emitChangeSignals() override;

private:
    VexaRuntimeQt::LayerTimeOptions* layerTimeOptions() const;
};
