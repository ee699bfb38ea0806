#pragma once

// A QML layer for the base's tests over a public layer the test makes: one
// without implementation, or one of a given type code with a legend of
// JSON that initialises at once.

#include "layers/QmlLayer.h"

#include "map/Layer.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/Layer_impl.h"
#include "map/Layer_legend_info_collection_impl.h"

#include <QPointer>

namespace TestLayers {

class Legend_layer_impl : public VexaRuntimeQt::Layer_impl
{
public:
    Legend_layer_impl(int type, const QString& legend)
        : m_legend(legend)
    {
        set_layer_type(type);
    }

    VexaRuntimeQt::LayerLegendInfoCollection legend_infos() const override
    {
        VexaRuntimeQt::Layer_legend_info_collection_impl legend;
        legend.read(m_legend, QString());
        return VexaRuntimeQt::LayerLegendInfoCollection(legend);
    }

    QString m_legend;

protected:
    void internal_init() override
    {
        set_status(2);
        emit layer_create_complete();
    }
};

inline VexaRuntimeQt::Layer* publicLayer(int type, const QString& legend = QString())
{
    return new VexaRuntimeQt::Layer(new Legend_layer_impl(type, legend));
}

} // namespace TestLayers

// Outside any namespace: the base names a type after its class name.
class QmlTestLayer : public QmlLayer
{
    Q_OBJECT

public:
    // Owns the public layer.
    explicit QmlTestLayer(VexaRuntimeQt::Layer* layer)
        : m_layer(layer)
    {
        layer->setParent(this);
        attachRtObject(layer);
        connectSignals();
    }
    ~QmlTestLayer() override { unregisterImageSource(); }

    QObject* rtLayerObject() const override { return m_layer; }
    VexaRuntimeQt::Layer* rtLayer() const override { return m_layer; }

private:
    QPointer<VexaRuntimeQt::Layer> m_layer;
};
