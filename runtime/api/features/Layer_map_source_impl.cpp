/*
 * Describes a source by the id of a map layer and an optional geodatabase version, and converts
 * both to and from the map form that the base class turns into JSON text.
 */
#include "features/Layer_map_source_impl.h"

#include "features/LayerSourceType.h"
#include "features/data_source_keys.h"

#include "core/variant_integers.h"

namespace VexaRuntimeQt {

Layer_map_source_impl::Layer_map_source_impl(int map_layer_id, QObject* parent)
    : Layer_source_impl(parent)
    , m_map_layer_id(map_layer_id)
{ }

Layer_map_source_impl::~Layer_map_source_impl() = default;

int Layer_map_source_impl::type() const
{
    return LayerSourceTypeMapLayer;
}

Layer_source_impl* Layer_map_source_impl::clone() const
{
    auto* copy = new Layer_map_source_impl(m_map_layer_id);
    copy->m_gdb_version = m_gdb_version;
    return copy;
}

QVariantMap Layer_map_source_impl::to_variant_map() const
{
    // The id is written even when it is still -1; the version only when not empty, so id 3 alone
    // gives {"mapLayerId":3,"type":"mapLayer"}.
    QVariantMap members {
        { data_source_keys::type, data_source_keys::map_layer_type },
        { data_source_keys::map_layer_id, m_map_layer_id },
    };
    if (!m_gdb_version.isEmpty())
        members.insert(data_source_keys::gdb_version, m_gdb_version);
    return members;
}

void Layer_map_source_impl::read_variant_map(const QVariantMap& members, int)
{
    // Both members are overwritten, so a version from an earlier reading does not outlast an
    // object that lacks one.
    m_map_layer_id = variant_to_int32(members.value(data_source_keys::map_layer_id));
    m_gdb_version = members.value(data_source_keys::gdb_version).toString();
}

} // namespace VexaRuntimeQt
