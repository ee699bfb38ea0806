/*
 * Wraps the result set of a related-records query for QML. The set is either owned as a child or
 * shared with other holders, and the rest of the code reaches it only through m_set, checking for
 * null first. Fields and groups are copied into lists on first access, and each element read from
 * them becomes a new wrapper for the script engine.
 */
#include "features/QmlRelatedRecordSet.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlField.h"
#include "features/QmlRelatedRecordGroup.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

#include "query/RelatedRecordSet.h"

using VexaRuntimeQt::Field;
using VexaRuntimeQt::RelatedRecordGroup;
using VexaRuntimeQt::RelatedRecordSet;

// The set is a child of this object and is freed with it; m_shared stays empty in this case.
QmlRelatedRecordSet::QmlRelatedRecordSet(QObject* parent)
    : QmlObject(parent)
    , m_set(new RelatedRecordSet(this))
{ }

// The argument has been moved from by the time m_set is set, so the pointer must come from
// m_shared, which is declared before m_set and so is initialized first.
QmlRelatedRecordSet::QmlRelatedRecordSet(std::shared_ptr<RelatedRecordSet> shared, QObject* parent)
    : QmlObject(parent)
    , m_shared(std::move(shared))
    , m_set(m_shared.get())
{ }

QmlRelatedRecordSet::~QmlRelatedRecordSet() = default;

QObject* QmlRelatedRecordSet::rtObject()
{
    return m_set;
}

const QObject* QmlRelatedRecordSet::rtObject() const
{
    return m_set;
}

void QmlRelatedRecordSet::setJson(const QVariantMap& json)
{
    // m_set is a QPointer and turns null if the set is destroyed elsewhere; the write is then
    // dropped silently.
    if (m_set)
        m_set->setJson(QmlJsonUtility::toJsonString(json));
}

QQmlListProperty<QmlField> QmlRelatedRecordSet::fields()
{
    return QQmlListProperty<QmlField>(this, this, &QmlRelatedRecordSet::fieldCount, &QmlRelatedRecordSet::fieldAt);
}

QString QmlRelatedRecordSet::geometryType() const
{
    return m_set ? m_set->geometryType() : QString();
}

QQmlListProperty<QmlRelatedRecordGroup> QmlRelatedRecordSet::relatedRecordGroups()
{
    return QQmlListProperty<QmlRelatedRecordGroup>(
        this, this, &QmlRelatedRecordSet::groupCount, &QmlRelatedRecordSet::groupAt);
}

QmlSpatialReference* QmlRelatedRecordSet::spatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(
        m_set ? m_set->spatialReference() : VexaRuntimeQt::SpatialReference(), nullptr));
}

void QmlRelatedRecordSet::fillFields()
{
    if (m_fields.isEmpty() && m_set)
        m_fields = m_set->fields();
}

void QmlRelatedRecordSet::fillGroups()
{
    if (m_groups.isEmpty() && m_set)
        m_groups = m_set->relatedRecordGroups();
}

int QmlRelatedRecordSet::fieldCount(QQmlListProperty<QmlField>* list)
{
    auto* self = static_cast<QmlRelatedRecordSet*>(list->data);
    self->fillFields();
    return self->m_fields.size();
}

QmlField* QmlRelatedRecordSet::fieldAt(QQmlListProperty<QmlField>* list, int index)
{
    auto* self = static_cast<QmlRelatedRecordSet*>(list->data);
    self->fillFields();
    // An index outside the list gives a wrapper around a default field, not null, so a script can
    // read its properties without a null check.
    const Field field = index >= 0 && index < self->m_fields.size() ? self->m_fields.at(index) : Field();
    return qmlScriptOwned(new QmlField(field, nullptr));
}

int QmlRelatedRecordSet::groupCount(QQmlListProperty<QmlRelatedRecordGroup>* list)
{
    auto* self = static_cast<QmlRelatedRecordSet*>(list->data);
    self->fillGroups();
    return self->m_groups.size();
}

QmlRelatedRecordGroup* QmlRelatedRecordSet::groupAt(QQmlListProperty<QmlRelatedRecordGroup>* list, int index)
{
    auto* self = static_cast<QmlRelatedRecordSet*>(list->data);
    self->fillGroups();
    // Out-of-range indexes follow the same rule as fields: an empty group is wrapped instead of
    // returning null.
    const RelatedRecordGroup group
        = index >= 0 && index < self->m_groups.size() ? self->m_groups.at(index) : RelatedRecordGroup();
    return qmlScriptOwned(new QmlRelatedRecordGroup(group, nullptr));
}
