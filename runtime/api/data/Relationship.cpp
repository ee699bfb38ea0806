/*
 * Forwards each call to a Relationship_impl held through a pointer, so the public header needs no
 * more than its forward declaration. Every constructor allocates one and no move operation exists,
 * so m_impl is never null and the methods use it without a test.
 */
#include "data/Relationship.h"

#include "data/Relationship_impl.h"

namespace VexaRuntimeQt {

Relationship::Relationship()
    : m_impl(std::make_unique<Relationship_impl>())
{ }

Relationship::Relationship(const Relationship& other)
    : m_impl(std::make_unique<Relationship_impl>(*other.m_impl))
{ }

Relationship& Relationship::operator=(const Relationship& other)
{
    // Assigns into the existing impl instead of replacing it; the test just spares a
    // self-assignment the copy.
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

// Defined here, where Relationship_impl is complete, because unique_ptr cannot delete an
// incomplete type.
Relationship::~Relationship() = default;

void Relationship::setJson(const QString& json, Geodatabase* geodatabase)
{
    m_impl->read_json(json, geodatabase);
}

int Relationship::relationshipId() const
{
    return m_impl->id;
}

QString Relationship::name() const
{
    return m_impl->name;
}

QString Relationship::keyField() const
{
    return m_impl->key_field;
}

int Relationship::cardinality() const
{
    return m_impl->cardinality;
}

int Relationship::role() const
{
    return m_impl->role;
}

bool Relationship::isComposite() const
{
    return m_impl->composite;
}

int Relationship::relatedTableId() const
{
    return m_impl->related_table_id;
}

GeodatabaseFeatureTable* Relationship::relatedTable() const
{
    return m_impl->related_table();
}

bool Relationship::isEmpty() const
{
    return m_impl->is_empty();
}

QString Relationship::toString() const
{
    return m_impl->to_string();
}

} // namespace VexaRuntimeQt
