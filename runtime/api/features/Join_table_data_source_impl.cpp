/*
 * Keeps the two sides of a join, their keys and the join type, and converts them to and from a
 * variant map. Reading builds each side as a Qt child of this object, while writing and cloning
 * recurse into the sides that are set. Either side may be null.
 */
#include "features/Join_table_data_source_impl.h"

#include "features/LayerSource.h"
#include "features/Layer_source_impl.h"
#include "features/data_source_keys.h"
#include "features/json_text.h"
#include "features/source_from_variant_map.h"

namespace VexaRuntimeQt {

Join_table_data_source_impl::Join_table_data_source_impl(QObject* parent)
    : Data_source_impl(parent)
{ }

Join_table_data_source_impl::~Join_table_data_source_impl() = default;

int Join_table_data_source_impl::type() const
{
    return DataSourceTypeJoinTable;
}

Data_source_impl* Join_table_data_source_impl::clone() const
{
    // The new join has to exist before its sides are cloned, because it is passed to them as their
    // Qt parent and so owns them.
    auto* copy = new Join_table_data_source_impl();
    copy->m_join_type = m_join_type;
    copy->m_left_table_key = m_left_table_key;
    copy->m_right_table_key = m_right_table_key;
    if (m_left_table_source)
        copy->m_left_table_source = m_left_table_source->clone(copy);
    if (m_right_table_source)
        copy->m_right_table_source = m_right_table_source->clone(copy);
    return copy;
}

QVariantMap Join_table_data_source_impl::to_variant_map() const
{
    QVariantMap members {
        { data_source_keys::type, data_source_type_name(type()) },
        { data_source_keys::left_table_key, json_text(m_left_table_key) },
        { data_source_keys::right_table_key, json_text(m_right_table_key) },
        { data_source_keys::join_type, json_text(join_type_name(m_join_type)) },
    };
    if (m_left_table_source)
        members.insert(data_source_keys::left_table_source, m_left_table_source->get_impl()->to_variant_map());
    if (m_right_table_source)
        members.insert(data_source_keys::right_table_source, m_right_table_source->get_impl()->to_variant_map());
    return members;
}

void Join_table_data_source_impl::read_variant_map(const QVariantMap& members, int depth)
{
    read_table_source(members.value(data_source_keys::left_table_source), depth, m_left_table_source);
    read_table_source(members.value(data_source_keys::right_table_source), depth, m_right_table_source);
    // The keys are replaced even when their members are absent, which leaves them empty. An absent
    // side, in contrast, keeps its earlier source.
    m_left_table_key = members.value(data_source_keys::left_table_key).toString();
    m_right_table_key = members.value(data_source_keys::right_table_key).toString();
    m_join_type = join_type_from_name(members.value(data_source_keys::join_type).toString(), m_join_type);
}

void Join_table_data_source_impl::read_table_source(const QVariant& value, int depth, QPointer<LayerSource>& side)
{
    const QVariantMap object = value.toMap();
    // A missing value, a value that is no map and an empty object all end up as an empty map here,
    // and leave the side as it was.
    if (object.isEmpty())
        return;
    // The depth grows by one with each nesting level: a join read at depth 2 builds its sides at
    // depth 3.
    LayerSource* source = layer_source_from_variant_map(object, depth + 1, this);
    if (!source)
        return;
    // The old source goes only after its replacement exists, so a failed read keeps it. The parent
    // check restricts the deletion to sources this join owns.
    if (side && side->parent() == this)
        delete side.data();
    side = source;
}

} // namespace VexaRuntimeQt
