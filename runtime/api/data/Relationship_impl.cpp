/*
 * Reads a relationship from its JSON and answers the questions that need more than a stored value.
 * read_json fills the fields and remembers the geodatabase, which related_table later searches by
 * layer id.
 */
#include "data/Relationship_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

int literal_index(const QString& text, std::initializer_list<const char*> literals)
{
    // Counts from 1 to leave 0 for text that matches nothing, so the order of the literals is the
    // numbering. For cardinality, the one-to-many literal is second and gives 2.
    int index = 1;
    for (const char* literal : literals) {
        if (text.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0)
            return index;
        ++index;
    }
    return 0;
}

} // namespace

void Relationship_impl::read_json(const QString& json, Geodatabase* owner)
{
    geodatabase = owner;
    QVariantMap map;
    json_to_variant_map(map, json);
    id = variant_to_int32(map.value(QStringLiteral("id")));
    related_table_id = variant_to_int32(map.value(QStringLiteral("relatedTableId")));
    name = map.value(QStringLiteral("name")).toString();
    key_field = map.value(QStringLiteral("keyField")).toString();
    const QString cardinality_text = map.value(QStringLiteral("cardinality")).toString();
    // Cardinality, role and composite keep their current value when the JSON lacks them, while the
    // four fields above are overwritten on each read. Text that is present but unknown sets 0.
    if (!cardinality_text.isEmpty()) {
        cardinality = literal_index(cardinality_text,
            { "vexaRelCardinalityOneToOne", "vexaRelCardinalityOneToMany", "vexaRelCardinalityManyToMany" });
    }
    const QString role_text = map.value(QStringLiteral("role")).toString();
    if (!role_text.isEmpty())
        role = literal_index(role_text, { "vexaRelRoleOrigin", "vexaRelRoleDestination" });
    if (map.contains(QStringLiteral("composite")))
        composite = map.value(QStringLiteral("composite")).toBool();
}

GeodatabaseFeatureTable* Relationship_impl::related_table() const
{
    if (!geodatabase)
        return nullptr;
    // Searched anew on each call, so the answer follows the geodatabase's current tables. The
    // first table with the layer id wins, and null entries are passed over.
    for (GeodatabaseFeatureTable* table : geodatabase->geodatabaseFeatureTables()) {
        if (table && table->featureServiceLayerId() == related_table_id)
            return table;
    }
    return nullptr;
}

QString Relationship_impl::to_string() const
{
    return QStringLiteral("Relationship [id=") + QString::number(id) + QStringLiteral(", name=") + name
        + QLatin1Char(']');
}

bool Relationship_impl::is_empty() const
{
    // True only while each field holds its unset value, which is -1 for the two ids. A geodatabase
    // alone makes the relationship non-empty, even if the JSON gave nothing.
    return id == -1 && name.isEmpty() && key_field.isEmpty() && cardinality == 0 && role == 0 && !composite
        && related_table_id == -1 && !geodatabase;
}

} // namespace VexaRuntimeQt
