/*
 * Value class around a record of five texts, filled in one go from a service's JSON. Each
 * construction, copy or assignment allocates a separate record, so despite the shared pointer no
 * two objects see each other's changes.
 */
#include "features/EditFieldsInfo.h"

#include "core/json_to_variant.h"
#include "features/Edit_fields_info_impl.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

EditFieldsInfo::EditFieldsInfo()
    : m_impl(std::make_shared<Edit_fields_info_impl>())
{ }

EditFieldsInfo::EditFieldsInfo(const EditFieldsInfo& other)
    : m_impl(std::make_shared<Edit_fields_info_impl>(*other.m_impl))
{ }

EditFieldsInfo& EditFieldsInfo::operator=(const EditFieldsInfo& other)
{
    // A fresh record replaces the old one instead of being written into it. Assigning an object to
    // itself would only make a needless copy, so it is skipped.
    if (this != &other)
        m_impl = std::make_shared<Edit_fields_info_impl>(*other.m_impl);
    return *this;
}

EditFieldsInfo::~EditFieldsInfo() = default;

QString EditFieldsInfo::creatorField() const
{
    return m_impl->creator_field;
}

QString EditFieldsInfo::creationDateField() const
{
    return m_impl->creation_date_field;
}

QString EditFieldsInfo::editorField() const
{
    return m_impl->editor_field;
}

QString EditFieldsInfo::editDateField() const
{
    return m_impl->edit_date_field;
}

QString EditFieldsInfo::realm() const
{
    return m_impl->realm;
}

void EditFieldsInfo::setJson(const QString& json)
{
    QVariantMap map;
    // Parsing goes into a new local map, so nothing from an earlier reading survives: a key
    // missing from this text yields an invalid variant, whose toString() is empty, and clears its
    // field. After reading only a creatorField, the other four getters return empty texts.
    json_to_variant_map(map, json);
    m_impl->creation_date_field = map.value(QStringLiteral("creationDateField")).toString();
    m_impl->creator_field = map.value(QStringLiteral("creatorField")).toString();
    m_impl->edit_date_field = map.value(QStringLiteral("editDateField")).toString();
    m_impl->editor_field = map.value(QStringLiteral("editorField")).toString();
    m_impl->realm = map.value(QStringLiteral("realm")).toString();
}

bool EditFieldsInfo::isEmpty() const
{
    // One filled text is enough to make the value non-empty, even the realm alone.
    return !m_impl
        || (m_impl->creator_field.isEmpty() && m_impl->creation_date_field.isEmpty() && m_impl->editor_field.isEmpty()
            && m_impl->edit_date_field.isEmpty() && m_impl->realm.isEmpty());
}

} // namespace VexaRuntimeQt
