/*
 * Shows scripts a locator's description by reading the held m_info on demand. The field list
 * getters hand QML a property whose callbacks, fieldCount and fieldAt, come back through fields(),
 * which fills the matching cache from m_info when it is empty. The single line field and the
 * spatial reference are not cached and get a new wrapper at each read. After construction only
 * setJson changes m_info, so it also drops the caches.
 */
#include "routing/QmlLocatorServiceInfo.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlLocatorFieldInfo.h"

using VexaRuntimeQt::LocatorFieldInfo;

QmlLocatorServiceInfo::QmlLocatorServiceInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlLocatorServiceInfo::QmlLocatorServiceInfo(const VexaRuntimeQt::LocatorServiceInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlLocatorServiceInfo::~QmlLocatorServiceInfo() = default;

QString QmlLocatorServiceInfo::toText() const
{
    return m_info.toString();
}

// Kept, the caches would go on listing the fields the write replaced.
void QmlLocatorServiceInfo::setJson(const QVariantMap& json)
{
    // The four caches are emptied with the write; the next read of each refills it from the new
    // m_info.
    m_info.fromJson(QmlJsonUtility::toJsonString(json));
    m_addressFields.clear();
    m_candidateFields.clear();
    m_intersectionCandidateFields.clear();
    m_locatorProperties.clear();
}

QQmlListProperty<QmlLocatorFieldInfo> QmlLocatorServiceInfo::addressFields()
{
    return fieldList(&m_addressData);
}

QQmlListProperty<QmlLocatorFieldInfo> QmlLocatorServiceInfo::candidateFields()
{
    return fieldList(&m_candidateData);
}

QQmlListProperty<QmlLocatorFieldInfo> QmlLocatorServiceInfo::intersectionCandidateFields()
{
    return fieldList(&m_intersectionData);
}

QVariantMap QmlLocatorServiceInfo::locatorProperties()
{
    // An empty map doubles as the "not read yet" mark, so a locator without properties asks m_info
    // again at each call.
    if (m_locatorProperties.isEmpty()) {
        const QMap<QString, QString> properties = m_info.locatorProperties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            m_locatorProperties.insert(it.key(), it.value());
    }
    return m_locatorProperties;
}

QString QmlLocatorServiceInfo::serviceDescription() const
{
    return m_info.serviceDescription();
}

QmlLocatorFieldInfo* QmlLocatorServiceInfo::singleLineAddressField() const
{
    return qmlScriptOwned(new QmlLocatorFieldInfo(m_info.singleLineAddressField(), nullptr));
}

QmlSpatialReference* QmlLocatorServiceInfo::spatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_info.spatialReference(), nullptr));
}

// Only the address of data travels in the property, so it must point at something that lives as
// long as this object, as the three ListData members do.
QQmlListProperty<QmlLocatorFieldInfo> QmlLocatorServiceInfo::fieldList(ListData* data)
{
    return QQmlListProperty<QmlLocatorFieldInfo>(
        this, data, &QmlLocatorServiceInfo::fieldCount, &QmlLocatorServiceInfo::fieldAt);
}

// The reference leads into a cache member that setJson clears, so use it at once, as both
// callbacks do, and don't keep it.
const QList<LocatorFieldInfo>& QmlLocatorServiceInfo::fields(FieldList which)
{
    switch (which) {
    case FieldList::Address:
        if (m_addressFields.isEmpty())
            m_addressFields = m_info.addressFields();
        return m_addressFields;
    case FieldList::Candidate:
        if (m_candidateFields.isEmpty())
            m_candidateFields = m_info.candidateFields();
        return m_candidateFields;
    case FieldList::IntersectionCandidate:
        break;
    }
    if (m_intersectionCandidateFields.isEmpty())
        m_intersectionCandidateFields = m_info.intersectionCandidateFields();
    return m_intersectionCandidateFields;
}

int QmlLocatorServiceInfo::fieldCount(QQmlListProperty<QmlLocatorFieldInfo>* list)
{
    auto* data = static_cast<ListData*>(list->data);
    return data->info->fields(data->which).size();
}

// Out of range: a wrapper of an empty field, as every other field list of
// the module answers, so a script reading past the end meets no null.
QmlLocatorFieldInfo* QmlLocatorServiceInfo::fieldAt(QQmlListProperty<QmlLocatorFieldInfo>* list, int index)
{
    auto* data = static_cast<ListData*>(list->data);
    const QList<LocatorFieldInfo>& fields = data->info->fields(data->which);
    // With 3 fields, index 2 gives the last one, and index 3 or -1 a default LocatorFieldInfo. The
    // range test comes first because QList::at needs a valid index.
    auto* field
        = new QmlLocatorFieldInfo(index >= 0 && index < fields.size() ? fields.at(index) : LocatorFieldInfo(), nullptr);
    // Having no parent and being script owned, the wrapper can be collected by the engine; each
    // call makes another.
    QQmlEngine::setObjectOwnership(field, QQmlEngine::JavaScriptOwnership);
    return field;
}

#include "moc_QmlLocatorServiceInfo.cpp"
