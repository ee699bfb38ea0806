#pragma once

#include "layers/QmlLayer.h"

#include "layers/DynamicLayer.h"

#include <QPointer>

// A layer drawn as one image per view by its service, with the image
// adjustments every such layer has.
class QmlDynamicLayer : public QmlLayer
{
    Q_OBJECT
    Q_PROPERTY(float brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(float contrast READ contrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(float gamma READ gamma WRITE setGamma NOTIFY gammaChanged)

public:
    ~QmlDynamicLayer() override;

    QObject* rtLayerObject() const override;
    VexaRuntimeQt::Layer* rtLayer() const override;
    VexaRuntimeQt::DynamicLayer* rtDynamicLayer() const { return m_layer; }

    float brightness() const;
    void setBrightness(float brightness);
    float contrast() const;
    void setContrast(float contrast);
    float gamma() const;
    void setGamma(float gamma);

    // Asks the service for the view's image again.
    Q_INVOKABLE void refresh();

signals:
    void brightnessChanged();
    void contrastChanged();
    void gammaChanged();

protected:
    // Declared in QML: takes the new public layer as a child.
    QmlDynamicLayer(VexaRuntimeQt::DynamicLayer* owned, QObject* parent);
    // For a public layer (not owned).
    QmlDynamicLayer(QObject* rtObject, QObject* parent);

private:
    QPointer<VexaRuntimeQt::DynamicLayer> m_layer;
};
