#pragma once

#include "core/QmlObject.h"

#include "features/LayerSource.h"

#include <QPointer>

// Where a dynamic sub-layer takes its features from, read and written as the
// service's JSON. Each kind made in QML owns a new public source of its
// kind; one made for a public source only watches it.
class QmlLayerSource : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::LayerSourceType layerSourceType READ layerSourceType CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // For a public source (not owned).
    QmlLayerSource(QObject* rtObject, QObject* parent);
    ~QmlLayerSource() override;

    VexaRuntimeQt::LayerSource* rtLayerSource() const { return m_source; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    // Emits nothing, whatever it changes.
    void setJson(const QVariantMap& json) override;

    QmlEnums::LayerSourceType layerSourceType() const;

protected:
    // For the kinds declared in QML: takes the new public source as a child.
    QmlLayerSource(VexaRuntimeQt::LayerSource* owned, QObject* parent);

private:
    QPointer<VexaRuntimeQt::LayerSource> m_source;
};
