#include "features/Query_table_data_source_impl.h"

#include "features/DataSourceType.h"
#include "features/data_source_keys.h"
#include "features/json_text.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_type_names.h"

namespace VexaRuntimeQt {

namespace {

bool is_number(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

Query_table_data_source_impl::Query_table_data_source_impl(QObject* parent)
    : Data_source_impl(parent)
{ }

Query_table_data_source_impl::Query_table_data_source_impl(const Query_table_data_source_impl& other)
    : Data_source_impl(nullptr)
    , m_geometry_type(other.m_geometry_type)
    , m_oid_fields(other.m_oid_fields)
    , m_query(other.m_query)
    , m_spatial_reference(other.m_spatial_reference)
    , m_workspace_id(other.m_workspace_id)
{ }

Query_table_data_source_impl::~Query_table_data_source_impl() = default;

int Query_table_data_source_impl::type() const
{
    return DataSourceTypeQueryTable;
}

Data_source_impl* Query_table_data_source_impl::clone() const
{
    return new Query_table_data_source_impl(*this);
}

QVariantMap Query_table_data_source_impl::to_variant_map() const
{
    return {
        { data_source_keys::type, data_source_type_name(type()) },
        { data_source_keys::workspace_id, json_text(m_workspace_id) },
        { data_source_keys::query, json_text(m_query) },
        { data_source_keys::oid_fields, json_text(m_oid_fields) },
        { data_source_keys::geometry_type, json_text(geometry_type_to_string(m_geometry_type)) },
        { data_source_keys::spatial_reference, m_spatial_reference.wkid() },
    };
}

void Query_table_data_source_impl::read_variant_map(const QVariantMap& members, int)
{
    m_workspace_id = members.value(data_source_keys::workspace_id).toString();
    m_query = members.value(data_source_keys::query).toString();
    m_oid_fields = members.value(data_source_keys::oid_fields).toString();
    m_geometry_type = geometry_type_from_string(members.value(data_source_keys::geometry_type).toString());

    const QVariant reference = members.value(data_source_keys::spatial_reference);
    if (reference.userType() == QMetaType::QVariantMap) {
        const QVariantMap object = reference.toMap();
        if (!object.isEmpty())
            m_spatial_reference.fromJson(variant_map_to_json(object));
        return;
    }
    bool numeric = is_number(reference);
    int wkid = 0;
    if (numeric) {
        wkid = variant_to_int32(reference);
    } else if (reference.userType() == QMetaType::QString) {
        wkid = reference.toString().trimmed().toInt(&numeric);
    }
    if (numeric)
        m_spatial_reference = wkid > 0 ? SpatialReference(wkid) : SpatialReference();
}

} // namespace VexaRuntimeQt
