#pragma once

#include "data/Geodatabase.h"

#include <QPointer>
#include <QString>

namespace VexaRuntimeQt {

class Geodatabase;
class GeodatabaseFeatureTable;

// One relationship class of a geodatabase table as its layer JSON lists it,
// with the geodatabase in which its related table is looked up.
struct Relationship_impl
{
    int id = -1;
    QString name;
    QString key_field;
    // RelationshipCardinality: 1 one to one, 2 one to many, 3 many to many.
    int cardinality = 0;
    // RelationshipRole: 1 origin, 2 destination.
    int role = 0;
    bool composite = false;
    int related_table_id = -1;
    QPointer<Geodatabase> geodatabase;

    // "id" and "relatedTableId" as int (0 when not convertible), "name",
    // "keyField", "cardinality" and "role" compared ignoring case,
    // "composite" only when present.
    void read_json(const QString& json, Geodatabase* owner);
    // The geodatabase's table of the related layer id; null without one.
    GeodatabaseFeatureTable* related_table() const;
    QString to_string() const;
    bool is_empty() const;
};

} // namespace VexaRuntimeQt
