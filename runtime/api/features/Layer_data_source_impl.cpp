/*
 * Holds one data source and converts it to and from the map form of the layer source. Data sources
 * that are read, set or cloned become Qt children of their holder, so replacing one deletes the
 * old child first.
 */
#include "features/Layer_data_source_impl.h"

#include "features/DataSource.h"
#include "features/Data_source_impl.h"
#include "features/LayerSourceType.h"
#include "features/data_source_keys.h"
#include "features/source_from_variant_map.h"

namespace VexaRuntimeQt {

Layer_data_source_impl::Layer_data_source_impl(QObject* parent)
    : Layer_source_impl(parent)
{ }

Layer_data_source_impl::~Layer_data_source_impl() = default;

int Layer_data_source_impl::type() const
{
    return LayerSourceTypeDataLayer;
}

Layer_source_impl* Layer_data_source_impl::clone() const
{
    auto* copy = new Layer_data_source_impl();
    // Parented to the copy, so the clone shares nothing with this object and frees its data source
    // itself.
    if (m_data_source)
        copy->m_data_source = m_data_source->clone(copy);
    return copy;
}

QVariantMap Layer_data_source_impl::to_variant_map() const
{
    QVariantMap members { { data_source_keys::type, data_source_keys::data_layer_type } };
    if (m_data_source)
        members.insert(data_source_keys::data_source, m_data_source->get_impl()->to_variant_map());
    return members;
}

void Layer_data_source_impl::read_variant_map(const QVariantMap& members, int depth)
{
    const QVariantMap object = members.value(data_source_keys::data_source).toMap();
    if (object.isEmpty())
        return;
    // Only a child is deleted; the QPointer then reads null by itself.
    if (m_data_source && m_data_source->parent() == this)
        delete m_data_source.data();
    // The data source lies one level below this one: a source read through from_json has depth 1,
    // so its data source is read at depth 2.
    m_data_source = data_source_from_variant_map(object, depth + 1, this);
}

void Layer_data_source_impl::set_data_source(const DataSource* source)
{
    // Copied before the old one goes: it may be the one given.
    DataSource* copy = source ? source->clone(this) : nullptr;
    if (m_data_source && m_data_source->parent() == this)
        delete m_data_source.data();
    m_data_source = copy;
}

} // namespace VexaRuntimeQt
