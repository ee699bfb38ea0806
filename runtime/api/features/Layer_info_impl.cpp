/*
 * Reads, writes and copies the id, source and definition expression of a sub-layer. The text
 * methods go through the map form, which derived infos can reuse, and the caller of
 * read_layer_info picks what an unknown source type does.
 */
#include "features/Layer_info_impl.h"

#include "features/LayerSource.h"
#include "features/Layer_source_impl.h"
#include "features/json_object.h"
#include "features/layer_info_keys.h"
#include "features/source_from_variant_map.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

Layer_info_impl::Layer_info_impl(QObject* parent)
    : Object_impl(parent)
{ }

// The QObject base is not copyable, so it is built anew without a parent, and the source is cloned
// as a child of the copy.
Layer_info_impl::Layer_info_impl(const Layer_info_impl& other)
    : Object_impl(nullptr)
    , m_layer_id(other.m_layer_id)
    , m_definition_expression(other.m_definition_expression)
{
    if (other.m_layer_source)
        m_layer_source = other.m_layer_source->clone(this);
}

Layer_info_impl::~Layer_info_impl() = default;

QString Layer_info_impl::to_json() const
{
    return variant_map_to_json(to_variant_map());
}

void Layer_info_impl::from_json(const QString& json)
{
    const QVariantMap members = json_object(json);
    // With clears, a source of unknown type leaves this info without one.
    read_layer_info(members, Unknown_source::clears);
}

Layer_info_impl* Layer_info_impl::clone() const
{
    return new Layer_info_impl(*this);
}

QVariantMap Layer_info_impl::to_variant_map() const
{
    QVariantMap members { { layer_info_keys::id, m_layer_id } };
    if (m_layer_source)
        members.insert(layer_info_keys::source, m_layer_source->get_impl()->to_variant_map());
    if (!m_definition_expression.isEmpty())
        members.insert(layer_info_keys::definition_expression, m_definition_expression);
    return members;
}

void Layer_info_impl::read_layer_info(const QVariantMap& members, Unknown_source unknown)
{
    // Id and expression are overwritten even when absent: the id then becomes 0, not the initial
    // -1, and the expression empty. An absent or empty source keeps the old one.
    m_layer_id = variant_to_int32(members.value(layer_info_keys::id));
    m_definition_expression = members.value(layer_info_keys::definition_expression).toString();
    const QVariantMap source = members.value(layer_info_keys::source).toMap();
    if (source.isEmpty())
        return;
    LayerSource* read = layer_source_from_variant_map(source, 1, this);
    if (!read && unknown == Unknown_source::keeps)
        return;
    LayerSource* replaced = m_layer_source;
    m_layer_source = read;
    // A source the caller set has another parent or none, so it is let go but not deleted.
    if (replaced && replaced->parent() == this)
        delete replaced;
}

} // namespace VexaRuntimeQt
