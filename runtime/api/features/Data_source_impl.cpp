/*
 * Supplies the defaults of a data source without a kind: it has no members, reads nothing and
 * writes empty text. Text is parsed into a map first, then handed to read_variant_map.
 */
#include "features/Data_source_impl.h"

#include "features/DataSourceType.h"
#include "features/json_object.h"

#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

Data_source_impl::Data_source_impl(QObject* parent)
    : Object_impl(parent)
{ }

Data_source_impl::~Data_source_impl() = default;

int Data_source_impl::type() const
{
    return DataSourceTypeNoType;
}

QString Data_source_impl::to_json() const
{
    // Without a kind the result is empty text, not an empty JSON object.
    if (type() == DataSourceTypeNoType)
        return QString();
    return variant_map_to_json(to_variant_map());
}

void Data_source_impl::from_json(const QString& json)
{
    const QVariantMap members = json_object(json);
    read_variant_map(members, 1);
}

Data_source_impl* Data_source_impl::clone() const
{
    // A fresh object is a full copy here, as this class writes no members of its own.
    return new Data_source_impl();
}

QVariantMap Data_source_impl::to_variant_map() const
{
    return QVariantMap();
}

void Data_source_impl::read_variant_map(const QVariantMap&, int) { }

} // namespace VexaRuntimeQt
