/*
 * Reads, writes and copies one feature type: its id, its name, its domains by field name and its
 * templates. Reading and writing go through variant maps, and nested domains and templates pass as
 * JSON text to and from their own readers. Qt parentage owns the domains, so the map can be
 * replaced without deleting anything.
 */
#include "features/Feature_type_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Domain.h"
#include "features/feature_json_values.h"
#include "vocabulary/latin1_literal.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String type_id_key { "id"_latin1 };
constexpr QLatin1String type_name_key { "name"_latin1 };
constexpr QLatin1String type_domains_key { "domains"_latin1 };
constexpr QLatin1String type_templates_key { "templates"_latin1 };

} // namespace

Feature_type_impl::Feature_type_impl() = default;

Feature_type_impl::~Feature_type_impl() = default;

// The copy has no Qt parent, so the caller owns it. Entries with a null domain are kept as null.
Feature_type_impl* Feature_type_impl::clone() const
{
    auto* copy = new Feature_type_impl();
    copy->id = id;
    copy->name = name;
    copy->templates = templates;
    for (auto entry = domains.constBegin(); entry != domains.constEnd(); ++entry)
        copy->domains.insert(entry.key(), entry.value() ? entry.value()->clone(copy) : nullptr);
    return copy;
}

void Feature_type_impl::read_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // A number id is kept as its decimal text.
    id = map.value(type_id_key).toString();
    name = map.value(type_name_key).toString();

    QMap<QString, Domain*> read_domains;
    const QVariantMap domain_members = map.value(type_domains_key).toMap();
    for (auto member = domain_members.constBegin(); member != domain_members.constEnd(); ++member) {
        QVariantMap object;
        // The member is written back to text because domain_from_json takes text. An empty object
        // gives a null entry, so the field name is still recorded.
        json_to_variant_map(object, variant_to_json(member.value()));
        read_domains.insert(member.key(), object.isEmpty() ? nullptr : domain_from_json(variant_map_to_json(object), this));
    }
    // Only the map is replaced; the earlier domains remain children of this object.
    domains = read_domains;

    templates.clear();
    for (const QVariant& element : map.value(type_templates_key).toList()) {
        FeatureTemplate feature_template;
        // An element that is no object turns into an empty map and still adds a template, so the
        // count matches the array's.
        feature_template.setJson(variant_map_to_json(element.toMap()));
        templates.append(feature_template);
    }
}

QString Feature_type_impl::to_json() const
{
    // Each domain in its full JSON, so the reader makes the same domain again.
    QVariantMap domain_members;
    for (auto entry = domains.constBegin(); entry != domains.constEnd(); ++entry) {
        // A null domain has no JSON, so its field name is absent from the output and from a later
        // read of it.
        if (!entry.value())
            continue;
        QVariantMap object;
        // Parsed back into a map so that it nests as an object; inserting the text itself would
        // write a quoted string.
        json_to_variant_map(object, entry.value()->toJson());
        domain_members.insert(entry.key(), object);
    }
    QVariantList template_list;
    for (const FeatureTemplate& feature_template : templates) {
        QVariantMap object;
        json_to_variant_map(object, feature_template.toJson());
        template_list.append(object);
    }
    return variant_map_to_json({
        { type_domains_key, domain_members },
        { type_id_key, text_value(id) },
        { type_name_key, text_value(name) },
        { type_templates_key, template_list },
    });
}

} // namespace VexaRuntimeQt
