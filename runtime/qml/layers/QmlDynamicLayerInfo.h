#pragma once

#include "layers/QmlLayerInfo.h"

class QmlDrawingInfo;
class QmlTimeOptions;

namespace VexaRuntimeQt {
class DynamicLayerInfo;
} // namespace VexaRuntimeQt

// A sub-layer as a dynamic map service is asked to draw it: a layer info
// with time options, a drawing override and a visibility that stays on the
// client (so a json write does not signal it).
class QmlDynamicLayerInfo : public QmlLayerInfo
{
    Q_OBJECT
    Q_PROPERTY(QmlTimeOptions* timeOptions READ timeOptions WRITE setTimeOptions NOTIFY timeOptionsChanged)
    Q_PROPERTY(QmlDrawingInfo* drawingInfo READ drawingInfo WRITE setDrawingInfo NOTIFY drawingInfoChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)

public:
    // Declared in QML: a new public info of its own.
    explicit QmlDynamicLayerInfo(QObject* parent = nullptr);
    // For a public info (not owned).
    QmlDynamicLayerInfo(QObject* rtObject, QObject* parent);
    ~QmlDynamicLayerInfo() override;

    // New wrappers per read; null while there are none.
    QmlTimeOptions* timeOptions() const;
    void setTimeOptions(QmlTimeOptions* timeOptions);
    QmlDrawingInfo* drawingInfo() const;
    void setDrawingInfo(QmlDrawingInfo* drawingInfo);
    bool isVisible() const;
    void setVisible(bool visible);

    // The service's own drawing of the sub-layer: no drawing override, and
    // the service layer of the info's own id as its source. Emits nothing.
    Q_INVOKABLE void resetToDefault();

signals:
    void timeOptionsChanged();
    void drawingInfoChanged();
    void visibleChanged();

protected:
    void emitChangeSignals() override;

private:
    VexaRuntimeQt::DynamicLayerInfo* dynamicInfo() const;
};
