/*
 * Answers QML reads of one feature layer description by passing them on to the public
 * FeatureLayerInfo watched through m_info, with a fallback for the case that it is gone. Plain
 * values pass straight through, compound ones go into wrappers, and the three lists work through
 * static callbacks that fill a cache from the public info and then count or index it. A json write
 * runs the other way: it needs a url first, hands the text to the public info, empties the caches
 * and signals last.
 */
#include "layers/QmlFeatureLayerInfo.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlEditFieldsInfo.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlScriptOwned.h"
#include "layers/QmlDrawingInfo.h"
#include "layers/QmlLayerRelationship.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlRendererFactory.h"
#include "values/QmlTimeInfo.h"

#include "core/TimeInfo.h"
#include "features/DrawingInfo.h"
#include "geometry/Envelope.h"
#include "geometry/geometry_type_names.h"

using VexaRuntimeQt::FeatureLayerInfo;

// The public info is made a child of this object, so QObject deletes it along with the wrapper;
// m_info is only a QPointer and deletes nothing itself.
QmlFeatureLayerInfo::QmlFeatureLayerInfo(QObject* parent)
    : QmlObject(parent)
    , m_info(new FeatureLayerInfo(this))
{ }

// A null object, or one of another class, leaves m_info null, and the getters then answer their
// fallbacks. Both arguments must be written out even when the parent is null: a call with one
// pointer picks the other constructor, which takes that pointer for the parent and makes an empty
// info.
QmlFeatureLayerInfo::QmlFeatureLayerInfo(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_info(qobject_cast<FeatureLayerInfo*>(rtObject))
{ }

QmlFeatureLayerInfo::~QmlFeatureLayerInfo() = default;

QObject* QmlFeatureLayerInfo::rtObject()
{
    return m_info;
}

const QObject* QmlFeatureLayerInfo::rtObject() const
{
    return m_info;
}

QString QmlFeatureLayerInfo::toText() const
{
    return m_info ? m_info->toString() : QString();
}

// The public reader replaces its lists, so the caches go too: kept, they
// would list what the layer described before the write.
void QmlFeatureLayerInfo::setJson(const QVariantMap& json)
{
    // url() is also empty when m_info is null, so this one test keeps the dereference below valid:
    // a wrapper whose public info is gone raises the url error and stops here.
    if (url().isEmpty()) {
        raiseError(QmlEnums::CategoryProperty,
            QStringLiteral("The %1 property must be set before accessing the json WRITE property for this object.")
                .arg(QStringLiteral("url")));
        return;
    }
    m_info->setJson(QmlJsonUtility::toJsonString(json));
    // The caches must be empty before the signal goes out. A binding that runs from the emit reads
    // the lists at once, and a filled cache is not read again from the public info.
    m_fields.clear();
    m_subTypes.clear();
    m_relationships.clear();
    emit layerInfoChanged();
}

// The fallback is -1 because 0 is an ordinary layer id in a feature service.
int QmlFeatureLayerInfo::featureLayerId() const
{
    return m_info ? m_info->featureLayerId() : -1;
}

QString QmlFeatureLayerInfo::name() const
{
    return m_info ? m_info->name() : QString();
}

QString QmlFeatureLayerInfo::url() const
{
    return m_info ? m_info->url() : QString();
}

// Assigning the url already held emits nothing, which keeps a repeated binding quiet. A url has to
// be stored here, or be present in the public info already, before setJson accepts a write.
void QmlFeatureLayerInfo::setUrl(const QString& url)
{
    if (!m_info || m_info->url() == url)
        return;
    m_info->setUrl(url);
    emit urlChanged();
}

QString QmlFeatureLayerInfo::type() const
{
    return m_info ? m_info->type() : QString();
}

QString QmlFeatureLayerInfo::definitionExpression() const
{
    return m_info ? m_info->definitionExpression() : QString();
}

// Without public info this reads 0.0, the same as a stored 0, so the result alone does not tell
// the two apart.
double QmlFeatureLayerInfo::minScale() const
{
    return m_info ? m_info->minScale() : 0.0;
}

double QmlFeatureLayerInfo::maxScale() const
{
    return m_info ? m_info->maxScale() : 0.0;
}

// The && tests m_info before it is used, so missing public info reads as false; the other bool
// getters work the same way.
bool QmlFeatureLayerInfo::defaultVisible() const
{
    return m_info && m_info->defaultVisible();
}

int QmlFeatureLayerInfo::parentLayerId() const
{
    return m_info ? m_info->parentLayerId() : -1;
}

QList<int> QmlFeatureLayerInfo::subLayerIds() const
{
    return m_info ? m_info->subLayerIds() : QList<int>();
}

// The public enum's number is cast across unchanged, so both enums must keep equal numbers for
// equal geometry kinds. Without public info the number is 0.
QmlEnums::GeometryType QmlFeatureLayerInfo::geometryType() const
{
    return static_cast<QmlEnums::GeometryType>(m_info ? m_info->geometryType() : 0);
}

// Goes through geometryType(), so the text and the enum value cannot disagree, also when the
// public info is gone.
QString QmlFeatureLayerInfo::geometryTypeString() const
{
    return VexaRuntimeQt::geometry_type_to_string(geometryType());
}

// A layer without extent, or one of another kind, reads as an empty
// envelope rather than sharing a geometry that is no envelope.
QmlEnvelope* QmlFeatureLayerInfo::extent() const
{
    const VexaRuntimeQt::Geometry extent = m_info ? m_info->extent() : VexaRuntimeQt::Geometry();
    const VexaRuntimeQt::Envelope envelope = extent.type() == VexaRuntimeQt::GeometryTypeEnvelope
        ? VexaRuntimeQt::Envelope(extent)
        : VexaRuntimeQt::Envelope();
    return qmlScriptOwned(new QmlEnvelope(envelope, nullptr));
}

QString QmlFeatureLayerInfo::objectIdField() const
{
    return m_info ? m_info->objectIdField() : QString();
}

QString QmlFeatureLayerInfo::globalIdField() const
{
    return m_info ? m_info->globalIdField() : QString();
}

QString QmlFeatureLayerInfo::typeIdField() const
{
    return m_info ? m_info->typeIdField() : QString();
}

QString QmlFeatureLayerInfo::displayField() const
{
    return m_info ? m_info->displayField() : QString();
}

bool QmlFeatureLayerInfo::allowGeometryUpdates() const
{
    return m_info && m_info->allowGeometryUpdates();
}

bool QmlFeatureLayerInfo::dataVersioned() const
{
    return m_info && m_info->isDataVersioned();
}

bool QmlFeatureLayerInfo::supportsRollbackOnFailureParameter() const
{
    return m_info && m_info->supportsRollbackOnFailureParameter();
}

bool QmlFeatureLayerInfo::supportsStatistics() const
{
    return m_info && m_info->supportsStatistics();
}

bool QmlFeatureLayerInfo::supportsAdvancedQueries() const
{
    return m_info && m_info->supportsAdvancedQueries();
}

bool QmlFeatureLayerInfo::hasAttachments() const
{
    return m_info && m_info->hasAttachments();
}

QString QmlFeatureLayerInfo::capabilities() const
{
    return m_info ? m_info->capabilities() : QString();
}

bool QmlFeatureLayerInfo::hasZ() const
{
    return m_info && m_info->hasZ();
}

bool QmlFeatureLayerInfo::hasM() const
{
    return m_info && m_info->hasM();
}

double QmlFeatureLayerInfo::defaultZ() const
{
    return m_info ? m_info->defaultZ() : 0.0;
}

bool QmlFeatureLayerInfo::defaultZEnabled() const
{
    return m_info && m_info->isDefaultZEnabled();
}

// Without public info a default-made EditFieldsInfo is wrapped, so a script can still read its
// members. renderer(), drawingInfo() and timeInfo() answer null in that case instead.
QmlEditFieldsInfo* QmlFeatureLayerInfo::editFieldInfo() const
{
    return qmlScriptOwned(
        new QmlEditFieldsInfo(m_info ? m_info->editFieldsInfo() : VexaRuntimeQt::EditFieldsInfo(), nullptr));
}

QmlOwnershipBasedAccessControlForFeatures* QmlFeatureLayerInfo::ownershipBasedAccessControlForFeatures() const
{
    return qmlScriptOwned(
        new QmlOwnershipBasedAccessControlForFeatures(m_info ? m_info->ownershipBasedAccessControlForFeatures()
                                                             : VexaRuntimeQt::OwnershipBasedAccessControlForFeatures(),
            nullptr));
}

QmlRenderer* QmlFeatureLayerInfo::renderer() const
{
    return m_info ? QmlRendererFactory::create(m_info->renderer(), nullptr) : nullptr;
}

// The drawing and time infos belong to the public layer info; their
// wrappers watch them and answer empty values should they go first.
QmlDrawingInfo* QmlFeatureLayerInfo::drawingInfo() const
{
    return m_info ? QmlObject::wrapperFor<QmlDrawingInfo>(m_info->drawingInfo(), nullptr) : nullptr;
}

QmlTimeInfo* QmlFeatureLayerInfo::timeInfo() const
{
    return m_info ? QmlObject::wrapperFor<QmlTimeInfo>(m_info->timeInfo(), nullptr) : nullptr;
}

// The first this is the object the list belongs to, the second comes back to the callbacks as
// list->data. Only count and at functions are given, so QML can read the list but neither append
// to it nor clear it.
QQmlListProperty<QmlField> QmlFeatureLayerInfo::fields()
{
    return QQmlListProperty<QmlField>(this, this, &QmlFeatureLayerInfo::fieldCount, &QmlFeatureLayerInfo::fieldAt);
}

QQmlListProperty<QmlFeatureType> QmlFeatureLayerInfo::subTypes()
{
    return QQmlListProperty<QmlFeatureType>(
        this, this, &QmlFeatureLayerInfo::subTypeCount, &QmlFeatureLayerInfo::subTypeAt);
}

QQmlListProperty<QmlLayerRelationship> QmlFeatureLayerInfo::relationships()
{
    return QQmlListProperty<QmlLayerRelationship>(
        this, this, &QmlFeatureLayerInfo::relationshipCount, &QmlFeatureLayerInfo::relationshipAt);
}

// An empty cache counts as not yet read. A layer with no fields is therefore asked again on each
// call, while a filled cache stays as it is until setJson empties it.
void QmlFeatureLayerInfo::fillFields()
{
    if (m_fields.isEmpty() && m_info)
        m_fields = m_info->fields();
}

void QmlFeatureLayerInfo::fillSubTypes()
{
    if (m_subTypes.isEmpty() && m_info)
        m_subTypes = m_info->subTypes();
}

void QmlFeatureLayerInfo::fillRelationships()
{
    if (m_relationships.isEmpty() && m_info)
        m_relationships = m_info->relationships();
}

// Static because QQmlListProperty takes plain function pointers. It fills the cache just as
// fieldAt does, so either may be called first and both work on the same list.
int QmlFeatureLayerInfo::fieldCount(QQmlListProperty<QmlField>* list)
{
    auto* self = static_cast<QmlFeatureLayerInfo*>(list->data);
    self->fillFields();
    return self->m_fields.size();
}

// QList::value answers a default-made Field for an index outside the list. With 3 fields, index 2
// wraps the last one and index 3 wraps an empty Field instead of failing.
QmlField* QmlFeatureLayerInfo::fieldAt(QQmlListProperty<QmlField>* list, int index)
{
    auto* self = static_cast<QmlFeatureLayerInfo*>(list->data);
    self->fillFields();
    return qmlScriptOwned(new QmlField(self->m_fields.value(index), nullptr));
}

int QmlFeatureLayerInfo::subTypeCount(QQmlListProperty<QmlFeatureType>* list)
{
    auto* self = static_cast<QmlFeatureLayerInfo*>(list->data);
    self->fillSubTypes();
    return self->m_subTypes.size();
}

QmlFeatureType* QmlFeatureLayerInfo::subTypeAt(QQmlListProperty<QmlFeatureType>* list, int index)
{
    auto* self = static_cast<QmlFeatureLayerInfo*>(list->data);
    self->fillSubTypes();
    return qmlScriptOwned(new QmlFeatureType(self->m_subTypes.value(index), nullptr));
}

int QmlFeatureLayerInfo::relationshipCount(QQmlListProperty<QmlLayerRelationship>* list)
{
    auto* self = static_cast<QmlFeatureLayerInfo*>(list->data);
    self->fillRelationships();
    return self->m_relationships.size();
}

// As in fieldAt, an index outside the list gives a wrapper of a default-made relationship, not
// null.
QmlLayerRelationship* QmlFeatureLayerInfo::relationshipAt(QQmlListProperty<QmlLayerRelationship>* list, int index)
{
    auto* self = static_cast<QmlFeatureLayerInfo*>(list->data);
    self->fillRelationships();
    return qmlScriptOwned(new QmlLayerRelationship(self->m_relationships.value(index), nullptr));
}

#include "moc_QmlFeatureLayerInfo.cpp"
