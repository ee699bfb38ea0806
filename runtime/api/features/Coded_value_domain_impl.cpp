/*
 * Holds a domain's code and name pairs and converts them from and to domain JSON. Reading replaces
 * the whole list but keeps the old name if the text has none; writing always emits the list, the
 * name and a fixed type. Copies take the pairs and the name but no parent.
 */
#include "features/Coded_value_domain_impl.h"

#include "features/DomainType.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/json_object_members.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

Coded_value_domain_impl::Coded_value_domain_impl(QObject* parent)
    : Domain_impl(parent)
{ }

Coded_value_domain_impl::Coded_value_domain_impl(const Coded_value_domain_impl& other)
    : Domain_impl(other)
    , coded_values_(other.coded_values_)
{ }

Coded_value_domain_impl::~Coded_value_domain_impl() = default;

int Coded_value_domain_impl::domain_type() const
{
    return DomainTypeCodedValue;
}

void Coded_value_domain_impl::from_json(const QString& json)
{
    // Cleared before parsing, so text without usable entries leaves no codes from an earlier read.
    coded_values_.clear();
    QVariantMap map;
    json_to_variant_map(map, json);
    const QVariant name = map.value(QStringLiteral("name"));
    if (name.isValid())
        set_name(name.toString());
    const QVariantList entries = map.value(QStringLiteral("codedValues")).toList();
    for (const QVariant& entry : entries) {
        // An entry that is no object is skipped without ending the read, so the pairs around it
        // are kept.
        if (entry.type() != QVariant::Map)
            continue;
        const QVariantMap object = entry.toMap();
        if (object.isEmpty())
            continue;
        const QVariant code = object.value(QStringLiteral("code"));
        // The JSON type decides: "7" in quotes stays the text "7", while a bare 7 becomes the int
        // 7.
        coded_values_.append({ code.type() == QVariant::String ? code : QVariant(variant_to_int32(code)),
            object.value(QStringLiteral("name")).toString() });
    }
}

QString Coded_value_domain_impl::to_json_text() const
{
    QVariantList entries;
    entries.reserve(coded_values_.size());
    for (const Coded_value& value : coded_values_)
        entries.append(QVariantMap {
            { QStringLiteral("code"), value.first }, { QStringLiteral("name"), json_string(value.second) } });
    // QVariantMap sorts its keys, so the order given here does not affect the text.
    return variant_map_to_json({ { QStringLiteral("codedValues"), entries },
        { QStringLiteral("name"), json_string(name()) }, { QStringLiteral("type"), QStringLiteral("codedValue") } });
}

Domain_impl* Coded_value_domain_impl::clone() const
{
    return new Coded_value_domain_impl(*this);
}

} // namespace VexaRuntimeQt
