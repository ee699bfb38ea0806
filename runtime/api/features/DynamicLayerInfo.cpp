/*
 * Public face of a dynamic sub-layer, which keeps no state of its own: every call goes to the
 * Dynamic_layer_info_impl held by the LayerInfo base. Both public ways of making a fresh one
 * delegate to the constructor that adopts an implementation, so the base pointer is of the dynamic
 * type from the start.
 */
#include "features/DynamicLayerInfo.h"

#include "features/Dynamic_layer_info_impl.h"
#include "features/LayerMapSource.h"

namespace VexaRuntimeQt {

DynamicLayerInfo::DynamicLayerInfo(QObject* parent)
    : DynamicLayerInfo(new Dynamic_layer_info_impl(), parent)
{ }

DynamicLayerInfo::DynamicLayerInfo(int layerId, QObject* parent)
    : DynamicLayerInfo(new Dynamic_layer_info_impl(), parent)
{
    m_impl->set_layer_id(layerId);
    // The implementation is the parent of the source, so the source goes when the implementation
    // does.
    m_impl->set_layer_source(new LayerMapSource(layerId, m_impl));
}

DynamicLayerInfo::DynamicLayerInfo(Dynamic_layer_info_impl* impl, QObject* parent)
    : LayerInfo(impl, parent)
{ }

DynamicLayerInfo::~DynamicLayerInfo() = default;

DynamicLayerInfo* DynamicLayerInfo::clone(QObject* parent) const
{
    // clone() is declared to return the base type, but its override here makes a dynamic
    // implementation, which the cast relies on.
    return new DynamicLayerInfo(static_cast<Dynamic_layer_info_impl*>(m_impl->clone()), parent);
}

bool DynamicLayerInfo::isVisible() const
{
    return dynamic_impl()->is_visible();
}

void DynamicLayerInfo::setVisible(const bool& visible)
{
    dynamic_impl()->set_visible(visible);
}

DrawingInfo* DynamicLayerInfo::drawingInfo() const
{
    return dynamic_impl()->drawing_info();
}

void DynamicLayerInfo::setDrawingInfo(DrawingInfo* drawingInfo)
{
    dynamic_impl()->set_drawing_info(drawingInfo);
}

TimeOptions* DynamicLayerInfo::timeOptions() const
{
    return dynamic_impl()->time_options();
}

void DynamicLayerInfo::setTimeOptions(TimeOptions* timeOptions)
{
    dynamic_impl()->set_time_options(timeOptions);
}

Dynamic_layer_info_impl* DynamicLayerInfo::dynamic_impl() const
{
    // Unchecked cast: valid because each constructor of this class hands the base a
    // Dynamic_layer_info_impl.
    return static_cast<Dynamic_layer_info_impl*>(m_impl);
}

} // namespace VexaRuntimeQt
