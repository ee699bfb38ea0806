/*
 * Adopts the implementation of a layer source and forwards type, JSON and copying to it, so the
 * implementation decides what kind of source this is.
 */
#include "features/LayerSource.h"

#include "features/Layer_source_impl.h"
#include "features/source_from_variant_map.h"

namespace VexaRuntimeQt {

LayerSource::LayerSource(Layer_source_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

LayerSource::~LayerSource() = default;

LayerSource* LayerSource::clone(QObject* parent) const
{
    // The copy has no public object yet; layer_source_around supplies one, with the given parent.
    return layer_source_around(m_impl->clone(), parent);
}

int LayerSource::layerSourceType() const
{
    // Calls the virtual type(), so a subclass that overrides type() changes both results.
    return type();
}

int LayerSource::type() const
{
    return m_impl->type();
}

QString LayerSource::toJson() const
{
    return m_impl->to_json();
}

void LayerSource::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
