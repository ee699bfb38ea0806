/*
 * Forwards the public time options object to its implementation, which holds the layer id and the
 * time options. The constructors here hand a Layer_time_options_impl to the LayerInfo base, and
 * options_impl relies on that when it casts the base pointer back.
 */
#include "features/LayerTimeOptions.h"

#include "features/Layer_time_options_impl.h"

namespace VexaRuntimeQt {

LayerTimeOptions::LayerTimeOptions(QObject* parent)
    : LayerTimeOptions(new Layer_time_options_impl(), parent)
{ }

LayerTimeOptions::LayerTimeOptions(int layerId, QObject* parent)
    : LayerTimeOptions(new Layer_time_options_impl(), parent)
{
    m_impl->set_layer_id(layerId);
}

LayerTimeOptions::LayerTimeOptions(Layer_time_options_impl* impl, QObject* parent)
    : LayerInfo(impl, parent)
{ }

LayerTimeOptions::~LayerTimeOptions() = default;

LayerTimeOptions* LayerTimeOptions::clone(QObject* parent) const
{
    // The virtual clone returns the base type, but Layer_time_options_impl overrides it, so the
    // cast holds.
    return new LayerTimeOptions(static_cast<Layer_time_options_impl*>(m_impl->clone()), parent);
}

TimeOptions* LayerTimeOptions::timeOptions() const
{
    return options_impl()->time_options();
}

void LayerTimeOptions::setTimeOptions(TimeOptions* timeOptions)
{
    options_impl()->set_time_options(timeOptions);
}

Layer_time_options_impl* LayerTimeOptions::options_impl() const
{
    return static_cast<Layer_time_options_impl*>(m_impl);
}

} // namespace VexaRuntimeQt
