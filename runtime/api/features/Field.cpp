/*
 * Wraps a field record in a value type: reads, writes and getters are passed to the record, and
 * each copy clones it, so changing one Field never changes another.
 */
#include "features/Field.h"

#include "features/Field_impl.h"

#include "vocabulary/feature_service_vocabulary.h"

namespace VexaRuntimeQt {

Field::Field()
    : m_impl(std::make_shared<Field_impl>())
{ }

Field::Field(const Field& other)
    : m_impl(other.m_impl->clone())
{ }

Field& Field::operator=(const Field& other)
{
    // The clone is made before the old record is released. That release also destroys the old
    // domain, so pointers from domain() end here.
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

Field::~Field() = default;

QString Field::name() const
{
    return m_impl->name;
}

QString Field::alias() const
{
    return m_impl->alias;
}

int Field::fieldType() const
{
    return m_impl->type;
}

QString Field::fieldTypeString() const
{
    return field_type_to_text(m_impl->type);
}

bool Field::isEditable() const
{
    return m_impl->editable;
}

int Field::length() const
{
    return m_impl->length;
}

Domain* Field::domain() const
{
    return m_impl->domain;
}

QString Field::toJson() const
{
    return m_impl->to_json_text();
}

void Field::setJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
