#pragma once

#include "core/QmlObject.h"

#include "features/DrawingInfo.h"
#include "features/LabelingInfo.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class QmlLabelingInfo;
class QmlRenderer;

// How a dynamic map service draws a sub-layer: renderer, symbol scaling,
// labels and opacity. The label classes are cached on the first read and
// the cache is emptied by a json write, which replaces them.
class QmlDrawingInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlRenderer* renderer READ renderer WRITE setRenderer NOTIFY rendererChanged)
    Q_PROPERTY(bool scaleSymbols READ scaleSymbols WRITE setScaleSymbols NOTIFY scaleSymbolsChanged)
    Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(QQmlListProperty<QmlLabelingInfo> labelingInfo READ labelingInfo NOTIFY labelingInfoChanged)

public:
    // Declared in QML: a new public drawing info of its own.
    explicit QmlDrawingInfo(QObject* parent = nullptr);
    // For a public drawing info (not owned).
    QmlDrawingInfo(QObject* rtObject, QObject* parent);
    ~QmlDrawingInfo() override;

    VexaRuntimeQt::DrawingInfo* rtDrawingInfo() const { return m_info; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    // The renderer's wrapper; null without one.
    QmlRenderer* renderer() const;
    // The public info refers to the renderer's public object; null clears it.
    void setRenderer(QmlRenderer* renderer);
    bool scaleSymbols() const;
    void setScaleSymbols(bool scale);
    bool showLabels() const;
    void setShowLabels(bool show);
    double opacity() const;
    // Compared as the float the public info stores.
    void setOpacity(double opacity);
    QQmlListProperty<QmlLabelingInfo> labelingInfo();

signals:
    void rendererChanged();
    void scaleSymbolsChanged();
    void showLabelsChanged();
    void opacityChanged();
    void labelingInfoChanged();

private:
    static int labelingCount(QQmlListProperty<QmlLabelingInfo>* list);
    static QmlLabelingInfo* labelingAt(QQmlListProperty<QmlLabelingInfo>* list, int index);
    void fillLabeling();

    QPointer<VexaRuntimeQt::DrawingInfo> m_info;
    QList<QPointer<VexaRuntimeQt::LabelingInfo>> m_labeling;
};
