#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Geodatabase;
class GeodatabaseFeatureTable;
struct Relationship_impl;

// A relationship class of a geodatabase table. Copies are deep.
class Relationship
{
public:
    Relationship();
    Relationship(const Relationship& other);
    Relationship& operator=(const Relationship& other);
    ~Relationship();

    // The relationship's JSON of the table's layer definition; the
    // geodatabase finds the related table.
    void setJson(const QString& json, Geodatabase* geodatabase);
    int relationshipId() const;
    QString name() const;
    QString keyField() const;
    // 0 none, 1 one to one, 2 one to many, 3 many to many.
    int cardinality() const;
    // 0 none, 1 origin, 2 destination.
    int role() const;
    bool isComposite() const;
    int relatedTableId() const;
    // Null without a geodatabase or a table of that layer id.
    GeodatabaseFeatureTable* relatedTable() const;
    bool isEmpty() const;
    // "Relationship [id=…, name=…]".
    QString toString() const;

private:
    std::unique_ptr<Relationship_impl> m_impl;
};

} // namespace VexaRuntimeQt
