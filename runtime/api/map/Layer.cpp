#include "map/Layer.h"

#include "map/LayerType.h"
#include "map/Layer_impl.h"

namespace VexaRuntimeQt {

Layer::Layer(Layer_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    if (m_impl != nullptr)
        m_impl->setParent(this);
}

Layer::~Layer() = default;

void Layer::initialize()
{
    if (m_impl != nullptr)
        m_impl->initialize();
}

bool Layer::isInitialized() const
{
    return status() == LayerStatusInitialized;
}

int Layer::layerType() const
{
    return m_impl != nullptr ? m_impl->layer_type() : LayerTypeNoType;
}

QString Layer::name() const
{
    return m_impl != nullptr ? m_impl->name() : QString();
}

int Layer::progress() const
{
    return m_impl != nullptr ? 0 : -1;
}

QList<double> Layer::resolutions() const
{
    return m_impl != nullptr ? m_impl->resolutions() : QList<double>();
}

int Layer::status() const
{
    return m_impl != nullptr ? m_impl->status() : LayerStatusUninitialized;
}

Layer_impl* Layer::implementation() const
{
    return m_impl;
}

} // namespace VexaRuntimeQt
