/*
 * Presents one group of related records to QML, with the group held by value and its graphics
 * listed through static callbacks. Both callbacks fill the pointer cache first, so either may be
 * called before the other, and setJson() empties it.
 */
#include "features/QmlRelatedRecordGroup.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlGraphic.h"

#include "features/Graphic.h"

using VexaRuntimeQt::RelatedRecordGroup;

QmlRelatedRecordGroup::QmlRelatedRecordGroup(QObject* parent)
    : QmlObject(parent)
{ }

QmlRelatedRecordGroup::QmlRelatedRecordGroup(const RelatedRecordGroup& group, QObject* parent)
    : QmlObject(parent)
    , m_group(group)
{ }

QmlRelatedRecordGroup::~QmlRelatedRecordGroup() = default;

void QmlRelatedRecordGroup::setJson(const QVariantMap& json)
{
    // The group frees the records it replaces, so a cache of them would
    // point to freed graphics: the next read takes the new records.
    m_group.setJson(QmlJsonUtility::toJsonString(json));
    m_graphics.clear();
}

QQmlListProperty<QmlGraphic> QmlRelatedRecordGroup::graphics()
{
    // Only count and at callbacks are given, so scripts can read the list but not append to it or
    // clear it.
    return QQmlListProperty<QmlGraphic>(
        this, this, &QmlRelatedRecordGroup::graphicCount, &QmlRelatedRecordGroup::graphicAt);
}

QString QmlRelatedRecordGroup::objectId() const
{
    return QString::number(m_group.objectId());
}

void QmlRelatedRecordGroup::fillGraphics()
{
    // Empty doubles as "not read yet", so a group without records is simply asked again on each
    // access.
    if (m_graphics.isEmpty())
        m_graphics = m_group.graphics();
}

int QmlRelatedRecordGroup::graphicCount(QQmlListProperty<QmlGraphic>* list)
{
    auto* self = static_cast<QmlRelatedRecordGroup*>(list->data);
    self->fillGraphics();
    return self->m_graphics.size();
}

QmlGraphic* QmlRelatedRecordGroup::graphicAt(QQmlListProperty<QmlGraphic>* list, int index)
{
    auto* self = static_cast<QmlRelatedRecordGroup*>(list->data);
    self->fillGraphics();
    if (index < 0 || index >= self->m_graphics.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlGraphic>(self->m_graphics.at(index), nullptr);
}
