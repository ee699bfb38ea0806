/*
 * Converts one field description between JSON and members, and owns the field's domain as a Qt
 * child. The type is kept both as text and as a code, and writing uses the text, so an unknown
 * type survives a round trip.
 */
#include "features/Field_impl.h"

#include "features/Domain.h"
#include "features/json_object_members.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "vocabulary/feature_service_vocabulary.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

Field_impl::Field_impl() = default;

Field_impl::~Field_impl() = default;

Field_impl* Field_impl::clone() const
{
    auto* copy = new Field_impl();
    copy->name = name;
    copy->alias = alias;
    copy->type_text = type_text;
    copy->type = type;
    copy->editable = editable;
    copy->length = length;
    // Passing the copy as parent makes it the owner of the cloned domain.
    if (domain)
        copy->domain = domain->clone(copy);
    return copy;
}

void Field_impl::from_json(const QString& json)
{
    QVariantMap map;
    // Drops whatever a failed parse left behind, so the plain members are all reset, not half
    // filled.
    if (!json_to_variant_map(map, json))
        map.clear();
    name = map.value(QStringLiteral("name")).toString();
    type_text = map.value(QStringLiteral("type")).toString();
    type = field_type_from_text(type_text);
    alias = map.value(QStringLiteral("alias")).toString();
    // Qt's conversions: non-zero numbers and texts other than "", "0" and
    // "false" are true; what does not convert is false or 0.
    editable = map.value(QStringLiteral("editable")).toBool();
    length = variant_to_int32(map.value(QStringLiteral("length")));
    // The domain's own text: a parsed map would drop the null bounds of a
    // range.
    const QString domain_text = json_member_object_text(json, "domain");
    if (domain_text.isEmpty())
        return;
    if (Domain* read = domain_from_json(domain_text, this)) {
        // The old domain is deleted only once a new one exists; pointers to the old one are
        // invalid from here.
        delete domain;
        domain = read;
    }
}

QString Field_impl::to_json_text() const
{
    QVariantMap map { { QStringLiteral("name"), json_string(name) }, { QStringLiteral("alias"), json_string(alias) },
        { QStringLiteral("type"), json_string(type_text) } };
    if (editable)
        map.insert(QStringLiteral("editable"), true);
    if (length > 0)
        map.insert(QStringLiteral("length"), length);
    if (domain) {
        // Nested as a map, since the text itself would be written as a quoted string.
        QVariantMap object;
        json_to_variant_map(object, domain->toJson());
        map.insert(QStringLiteral("domain"), object);
    }
    return variant_map_to_json(map);
}

} // namespace VexaRuntimeQt
