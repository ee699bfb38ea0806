/*
 * Wraps a public GeodatabaseFeatureTable for QML, binds it to a layer of a geodatabase and passes
 * feature and attachment work on to it. QML may set geodatabase, layer id and layer name in any
 * order, so the setters remember what was asked for and bind once enough is known. Asynchronous
 * operations mark a status as in progress, call the public table and finish in a slot that stores
 * the outcome and then signals it. Swapping the public table goes through setRtFeatureTable, which
 * moves the connections and drops cached wrappers. Values given to scripts are mostly new wrappers
 * around copies or shared objects.
 */
#include "geodatabase/QmlGeodatabaseFeatureTable.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"
#include "core/QmlUtility.h"
#include "core/variant_integers.h"
#include "features/QmlEditCapabilities.h"
#include "features/QmlEditFieldsInfo.h"
#include "features/QmlEditInfo.h"
#include "features/QmlFeatureFactory.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlFeatureTemplate.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"
#include "geodatabase/QmlAttachmentEditResult.h"
#include "geodatabase/QmlDeliveredAttachment.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlRelationship.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

#include "data/FeatureResult.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "features/QueryRelatedRecordsParameters.h"

using namespace VexaRuntimeQt;

namespace {

// Tells attribute or query maps written in script from wrapped objects and plain values; both map
// types count.
bool isMap(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantMap || value.userType() == QMetaType::QVariantHash;
}

// Null if the table, its implementation or the geodatabase is missing. A non-null answer is what
// this code takes as proof that a table is bound to a layer.
Geodatabase* boundGeodatabase(const GeodatabaseFeatureTable* table)
{
    return table && table->get_table_impl() ? table->get_table_impl()->geodatabase() : nullptr;
}

template <typename T>
QObject* objectArgument(const QVariant& value)
{
    // The type flag is checked first, so a map, string or number gives null without an attempt to
    // read it as an object. An object of a class other than T also gives null, through the cast.
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return qobject_cast<T*>(value.value<QObject*>());
    return nullptr;
}

QVariantList featureMaps(GeodatabaseFeatureTableIterator* iterator)
{
    QVariantList maps;
    if (!iterator)
        return maps;
    // Rewinds first, as the iterator may already stand somewhere past its start.
    iterator->toFront();
    while (iterator->hasNext()) {
        // Null entries are skipped, so the list can be shorter than the iteration. Each map is a
        // snapshot; changing it in script does not touch the feature.
        if (Feature* feature = iterator->next())
            maps.append(QmlJsonUtility::toVariantMap(feature->toJson(SpatialReference())));
    }
    return maps;
}

} // namespace

QmlGeodatabaseFeatureTable::QmlGeodatabaseFeatureTable(QObject* parent)
    : QmlGeodatabaseFeatureTable(new GeodatabaseFeatureTable(nullptr), parent, true)
{ }

QmlGeodatabaseFeatureTable::QmlGeodatabaseFeatureTable(QObject* rtObject, QObject* parent)
    : QmlGeodatabaseFeatureTable(qobject_cast<GeodatabaseFeatureTable*>(rtObject), parent, false)
{
    // A table that is already bound is ready for use, so the wrapper reports itself initialised at
    // once instead of waiting for a setter to bind it.
    if (boundGeodatabase(rtGeodatabaseTable()))
        onInitializeComplete(QString());
}

QmlGeodatabaseFeatureTable::QmlGeodatabaseFeatureTable(GeodatabaseFeatureTable* table, QObject* parent, bool owned)
    : QmlFeatureTable(table, parent, true)
{
    // A table created for this wrapper becomes its child and is deleted with it; a handed-out
    // table keeps the parent it has. The null test covers a failed cast in the constructor that
    // delegates here.
    if (owned && table) {
        table->setParent(this);
        attachRtObject(table);
    }
    // Comes last, as it looks the table up through rtGeodatabaseTable().
    connectGeodatabaseTable();
}

QmlGeodatabaseFeatureTable::~QmlGeodatabaseFeatureTable()
{
    // Stops answers from reaching slots whose members are about to be destroyed.
    disconnectGeodatabaseTable();
}

GeodatabaseFeatureTable* QmlGeodatabaseFeatureTable::rtGeodatabaseTable() const
{
    return qobject_cast<GeodatabaseFeatureTable*>(rtFeatureTable());
}

QVariantMap QmlGeodatabaseFeatureTable::json() const
{
    // The property serves for writing only; a read is logged and gives an empty map.
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "No JSON read property";
    return QVariantMap();
}

void QmlGeodatabaseFeatureTable::setJson(const QVariantMap& json)
{
    const QVariant geodatabase = json.value(QStringLiteral("geodatabase"));
    // A missing key or an object of another class gives null, and the lookup further down is then
    // skipped.
    m_geodatabase = qobject_cast<QmlGeodatabase*>(geodatabase.value<QObject*>());
    // Without a "layerId" the id is unset (-1), so "layerName" decides; read
    // as 0 it would bind the geodatabase's first layer instead.
    m_requestedLayerId = bounded_int32(json.value(QStringLiteral("layerId"))).value_or(-1);
    m_requestedLayerName = json.value(QStringLiteral("layerName")).toString();
    Geodatabase* rtGeodatabase = m_geodatabase ? m_geodatabase->rtGeodatabase() : nullptr;
    if (rtGeodatabase) {
        GeodatabaseFeatureTable* found = nullptr;
        // The id goes before the name: with a layerId of 2 and a layerName of "Roads", layer 2 is
        // looked up and the name is not consulted, even when no layer 2 exists.
        if (m_requestedLayerId != -1)
            found = rtGeodatabase->geodatabaseFeatureTableByLayerId(m_requestedLayerId);
        else if (!m_requestedLayerName.isEmpty())
            found = rtGeodatabase->geodatabaseFeatureTable(m_requestedLayerName);
        // When nothing is found the current public table stays in place and valid is not raised.
        if (found) {
            // setRtFeatureTable clears m_geodatabase, so the object given in the map is held aside
            // and put back. Without this the next read of the property would return a new wrapper
            // instead of the script's own object.
            QPointer<QmlGeodatabase> held = m_geodatabase;
            setRtFeatureTable(found);
            m_geodatabase = held;
            setValid();
        }
    }
    emit featureServiceLayerIdChanged();
    emit geodatabaseChanged();
}

QmlGeodatabase* QmlGeodatabaseFeatureTable::geodatabase()
{
    // Nobody has set a geodatabase, or the table was swapped since, so a wrapper is made around
    // the one the public table is bound to, if there is one.
    if (!m_geodatabase) {
        auto* made = new QmlGeodatabase(this);
        // The QML engine collects such an object only while it has no parent; as a child of this
        // table it stays alive at least as long as the table.
        QQmlEngine::setObjectOwnership(made, QQmlEngine::JavaScriptOwnership);
        made->showGeodatabase(boundGeodatabase(rtGeodatabaseTable()));
        m_geodatabase = made;
    }
    return m_geodatabase;
}

void QmlGeodatabaseFeatureTable::setGeodatabase(QmlGeodatabase* geodatabase)
{
    if (!geodatabase)
        return;
    // Follows one geodatabase at a time. Setting the same object again skips this block, so
    // pathChanged is never connected twice.
    if (m_followedGeodatabase != geodatabase) {
        // Without this, a path change of the previous geodatabase could bind the table back to it.
        if (m_followedGeodatabase)
            disconnect(m_followedGeodatabase, &QmlGeodatabase::pathChanged, this, nullptr);
        m_followedGeodatabase = geodatabase;
        // Given before its path (QML sets the two in either order), the
        // geodatabase opens its file later as a new public geodatabase.
        connect(geodatabase, &QmlGeodatabase::pathChanged, this, [this, geodatabase] {
            // Acts only while the table is unbound, so a later path change does not rebind a
            // working table. The nested call finds the geodatabase already followed and goes
            // straight to the binding step.
            if (!boundGeodatabase(rtGeodatabaseTable()))
                setGeodatabase(geodatabase);
        });
    }
    m_geodatabase = geodatabase;
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    Geodatabase* rtGeodatabase = geodatabase->rtGeodatabase();
    // Until the geodatabase has opened, the object is only remembered; the path handler above or a
    // layer setter then completes the binding.
    if (table && rtGeodatabase) {
        // A requested id is preferred, and the name is used only while the id is -1.
        if (m_requestedLayerId != -1) {
            table->setGeodatabaseTable(rtGeodatabase, m_requestedLayerId);
            // The table is asked what it shows now, because the call itself reports no success
            // here: the geodatabase has to be this one and the layer the requested one.
            if (boundGeodatabase(table) == rtGeodatabase && table->featureServiceLayerId() == m_requestedLayerId)
                setValid();
        } else if (!m_requestedLayerName.isEmpty()) {
            table->setGeodatabaseTable(rtGeodatabase, m_requestedLayerName);
            // Case is ignored, so a request for "roads" is met by a layer named "Roads".
            if (boundGeodatabase(table) == rtGeodatabase
                && table->featureServiceLayerName().compare(m_requestedLayerName, Qt::CaseInsensitive) == 0)
                setValid();
        }
    }
    emit geodatabaseChanged();
    // Reports the wrapper as initialised if the table is bound by now; otherwise it does nothing
    // and a later setter gets its turn.
    completeBinding();
}

int QmlGeodatabaseFeatureTable::featureServiceLayerId() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // The layer the table really shows, not the requested one; -1 without a table.
    return table ? table->featureServiceLayerId() : -1;
}

void QmlGeodatabaseFeatureTable::setFeatureServiceLayerId(int layerId)
{
    // Stored first, so that an id set before the geodatabase is picked up by setGeodatabase later.
    m_requestedLayerId = layerId;
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    Geodatabase* rtGeodatabase = m_geodatabase ? m_geodatabase->rtGeodatabase() : nullptr;
    if (table && rtGeodatabase) {
        table->setGeodatabaseTable(rtGeodatabase, layerId);
        // Only a binding that took place counts: the flag says the table
        // now shows that layer, not that one was asked for.
        if (boundGeodatabase(table) == rtGeodatabase && table->featureServiceLayerId() == layerId)
            setValid();
    }
    // Emitted whether or not the binding took place; bindings then read the actual id from the
    // table.
    emit featureServiceLayerIdChanged();
    completeBinding();
}

QString QmlGeodatabaseFeatureTable::featureServiceLayerName() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    return table ? table->featureServiceLayerName() : QString();
}

void QmlGeodatabaseFeatureTable::setFeatureServiceLayerName(const QString& name)
{
    // Kept for a geodatabase that arrives later. If one is set already, this setter binds by name
    // at once, even when an id was requested before.
    m_requestedLayerName = name;
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    Geodatabase* rtGeodatabase = m_geodatabase ? m_geodatabase->rtGeodatabase() : nullptr;
    if (table && rtGeodatabase) {
        table->setGeodatabaseTable(rtGeodatabase, name);
        // The same confirmation as for the id: valid is raised only if the table now reports this
        // geodatabase and this name.
        if (boundGeodatabase(table) == rtGeodatabase
            && table->featureServiceLayerName().compare(name, Qt::CaseInsensitive) == 0)
            setValid();
    }
    emit featureServiceLayerNameChanged();
}

QmlEnvelope* QmlGeodatabaseFeatureTable::extent() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Scripts get an object in every case; without a table it wraps an empty envelope.
    return qmlScriptOwned(new QmlEnvelope(table ? table->extent() : Envelope(), nullptr));
}

QmlEnums::GeometryType QmlGeodatabaseFeatureTable::geometryType() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Converted through int, so the QML enum has to keep the same numeric values as the public
    // one. Without a table the value is 0.
    return QmlEnums::GeometryType(table ? int(table->geometryType()) : 0);
}

QString QmlGeodatabaseFeatureTable::geometryTypeString() const
{
    switch (geometryType()) {
    case QmlEnums::GeometryTypePoint:
        return QStringLiteral("vexaGeometryPoint");
    case QmlEnums::GeometryTypeLine:
        return QStringLiteral("vexaGeometryLine");
    case QmlEnums::GeometryTypeEnvelope:
        return QStringLiteral("vexaGeometryEnvelope");
    case QmlEnums::GeometryTypeMultiPoint:
        return QStringLiteral("vexaGeometryMultipoint");
    case QmlEnums::GeometryTypePolyline:
        return QStringLiteral("vexaGeometryPolyline");
    case QmlEnums::GeometryTypePolygon:
        return QStringLiteral("vexaGeometryPolygon");
    // A type without a name in this list reads as an empty string.
    default:
        return QString();
    }
}

QString QmlGeodatabaseFeatureTable::numberOfFeatures() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Without a table this is "-1", which a script can tell from the "0" of an empty table.
    return QString::number(table ? table->numberOfFeatures() : -1);
}

QmlSpatialReference* QmlGeodatabaseFeatureTable::spatialReference()
{
    // Made on the first read and then reused, so repeated reads return the same object until
    // setRtFeatureTable clears it.
    if (!m_spatialReference) {
        const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
        m_spatialReference = new QmlSpatialReference(table ? table->spatialReference() : SpatialReference(), this);
        QQmlEngine::setObjectOwnership(m_spatialReference, QQmlEngine::JavaScriptOwnership);
    }
    return m_spatialReference;
}

// Writes a const getter that asks the public table's method of the same name, or returns the given
// fallback when there is no table. The QML getter and the public method therefore have to share
// their name.
#define TF_FORWARD(type, name, empty)                                                                                  \
    type QmlGeodatabaseFeatureTable::name() const                                                                      \
    {                                                                                                                  \
        const GeodatabaseFeatureTable* table = rtGeodatabaseTable();                                                   \
        return table ? table->name() : empty;                                                                          \
    }

// The third argument is what scripts read without a table: false for flags and an empty string for
// texts.
TF_FORWARD(bool, isTable, false)
TF_FORWARD(QString, defaultDefinitionExpression, QString())
TF_FORWARD(QString, objectIdField, QString())
TF_FORWARD(QString, displayField, QString())
TF_FORWARD(QString, globalIdField, QString())
TF_FORWARD(QString, typeIdField, QString())
TF_FORWARD(bool, isAllowGeometryUpdates, false)
TF_FORWARD(QString, capabilities, QString())
TF_FORWARD(bool, hasAttachments, false)
#undef TF_FORWARD

QmlEditFieldsInfo* QmlGeodatabaseFeatureTable::editFieldsInfo() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // The wrapper holds a copy taken now, or empty information without a table; reading the
    // property again gives a new wrapper.
    return qmlScriptOwned(new QmlEditFieldsInfo(table ? table->editFieldsInfo() : EditFieldsInfo(), nullptr));
}

QmlOwnershipBasedAccessControlForFeatures* QmlGeodatabaseFeatureTable::ownershipBasedAccessControlForFeatures() const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    return qmlScriptOwned(new QmlOwnershipBasedAccessControlForFeatures(
        table ? table->ownershipBasedAccessControlForFeatures() : OwnershipBasedAccessControlForFeatures(), nullptr));
}

// A list property over a cache of public values, filled from the public
// table on the first read while empty; every element is a new wrapper.
template <typename T, typename Value>
QQmlListProperty<T> QmlGeodatabaseFeatureTable::valueList(QmlGeodatabaseFeatureTable* table, QList<Value>* cache)
{
    return QQmlListProperty<T>(
        table, cache, [](QQmlListProperty<T>* list) -> int { return static_cast<QList<Value>*>(list->data)->size(); },
        [](QQmlListProperty<T>* list, int index) -> T* {
            const auto* values = static_cast<QList<Value>*>(list->data);
            // An index outside the list gives a wrapper around a default value, not null: with
            // three fields stored, index 3 returns an empty QmlField.
            const Value value = index >= 0 && index < values->size() ? values->at(index) : Value();
            return qmlScriptOwned(new T(value, nullptr));
        });
}

QQmlListProperty<QmlField> QmlGeodatabaseFeatureTable::editableAttributeFields()
{
    // Filled before the list property is made, since its functions read only the cache. An empty
    // cache looks the same as an unfilled one, so a table that reports no editable fields is asked
    // again on the next read.
    if (m_editableFields.isEmpty() && rtGeodatabaseTable())
        m_editableFields = rtGeodatabaseTable()->editableAttributeFields();
    return valueList<QmlField>(this, &m_editableFields);
}

QQmlListProperty<QmlFeatureType> QmlGeodatabaseFeatureTable::featureTypes()
{
    if (m_featureTypes.isEmpty() && rtGeodatabaseTable())
        m_featureTypes = rtGeodatabaseTable()->featureTypes();
    return valueList<QmlFeatureType>(this, &m_featureTypes);
}

QQmlListProperty<QmlRelationship> QmlGeodatabaseFeatureTable::relationships()
{
    if (m_relationships.isEmpty() && rtGeodatabaseTable())
        m_relationships = rtGeodatabaseTable()->relationships();
    return valueList<QmlRelationship>(this, &m_relationships);
}

QQmlListProperty<QmlFeatureTemplate> QmlGeodatabaseFeatureTable::featureTemplates()
{
    if (m_featureTemplates.isEmpty() && rtGeodatabaseTable())
        m_featureTemplates = rtGeodatabaseTable()->featureTemplates();
    return valueList<QmlFeatureTemplate>(this, &m_featureTemplates);
}

QVariantList QmlGeodatabaseFeatureTable::addedFeatures() const
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Built anew on every read by going through all added features, so a script that needs the
    // list several times does better to keep it in a variable.
    return table ? featureMaps(table->addedFeatures()) : QVariantList();
}

QStringList QmlGeodatabaseFeatureTable::deletedFeatures() const
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Only ids are available for deleted features, and they are given as text so that 64-bit
    // values survive in script.
    return table ? QmlRuntimeUtility::idsToStringList(table->deletedFeatures()) : QStringList();
}

QVariantList QmlGeodatabaseFeatureTable::updatedFeatures() const
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    return table ? featureMaps(table->updatedFeatures()) : QVariantList();
}

QmlAttachmentEditResult* QmlGeodatabaseFeatureTable::addAttachmentResult() const
{
    // Never null: before the first add has finished it wraps a default result, so the status has
    // to be read along with it.
    return qmlScriptOwned(new QmlAttachmentEditResult(m_addResult, nullptr));
}

QmlAttachmentEditResult* QmlGeodatabaseFeatureTable::updateAttachmentResult() const
{
    return qmlScriptOwned(new QmlAttachmentEditResult(m_updateResult, nullptr));
}

QmlAttachmentEditResult* QmlGeodatabaseFeatureTable::deleteAttachmentResult() const
{
    return qmlScriptOwned(new QmlAttachmentEditResult(m_deleteResult, nullptr));
}

QmlGeodatabaseAttachment* QmlGeodatabaseFeatureTable::retrieveAttachmentResult() const
{
    // Null until an attachment has arrived, unlike the edit results above.
    if (!m_retrieved)
        return nullptr;
    return qmlScriptOwned(new QmlGeodatabaseAttachment(m_retrieved, nullptr));
}

bool QmlGeodatabaseFeatureTable::checkFeatureExists(qulonglong featureId)
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    return table && table->checkFeatureExists(qint64(featureId));
}

QmlFeatureType* QmlGeodatabaseFeatureTable::featureType(const QString& type) const
{
    const GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Without a table a script gets a wrapper around an empty type, so it can read its properties
    // without testing for null.
    return qmlScriptOwned(new QmlFeatureType(table ? table->featureType(type) : FeatureType(), nullptr));
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::createFeatureWithTemplate(
    QmlFeatureTemplate* featureTemplate, const QVariant& geometry)
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    if (!table)
        return nullptr;
    // A null template is passed on as an empty one. wrapNew ties the new feature to its wrapper,
    // so no one else has to delete it.
    return wrapNew(table->createFeatureWithTemplate(
        featureTemplate ? featureTemplate->rtFeatureTemplate() : FeatureTemplate(), QmlGeometry::rtGeometry(geometry)));
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::createFeatureWithType(
    QmlFeatureType* featureType, const QVariant& geometry)
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    if (!table)
        return nullptr;
    return wrapNew(table->createFeatureWithType(
        featureType ? featureType->rtFeatureType() : FeatureType(), QmlGeometry::rtGeometry(geometry)));
}

// Accepts a wrapped feature or a map in the feature's JSON form, and gives null for anything else.
// A wrapped feature stays with its owner, but one built from a map is a new object parented to
// this table that the caller has to delete.
Feature* QmlGeodatabaseFeatureTable::featureArgument(const QVariant& value)
{
    const QVariant plain = QmlUtility::plainValue(value);
    if (auto* feature = qobject_cast<QmlGeodatabaseFeature*>(objectArgument<QmlGeodatabaseFeature>(plain)))
        return feature->rtFeature();
    if (isMap(plain))
        return featureFromMap(plain.toMap());
    return nullptr;
}

QmlEditInfo* QmlGeodatabaseFeatureTable::editInfo(const QVariant& geodatabaseFeature, QmlEnums::ActionType action)
{
    Feature* feature = featureArgument(geodatabaseFeature);
    // Takes over the feature only if featureArgument built it from a map, which shows in its
    // parent being this table; it is then deleted on return, after the table has looked at it. A
    // feature whose parent is its wrapper is left alone.
    std::unique_ptr<Feature> made(feature && feature->parent() == this ? feature : nullptr);
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    const EditInfo info = table ? table->editInfo(feature, ActionType(action)) : EditInfo();
    return qmlScriptOwned(new QmlEditInfo(info, nullptr));
}

QmlEditCapabilities* QmlGeodatabaseFeatureTable::editCapabilities(const QVariant& geodatabaseFeature)
{
    Feature* feature = featureArgument(geodatabaseFeature);
    // The same temporary ownership as in editInfo: without it each call with a map would leave a
    // feature behind until this table is destroyed.
    std::unique_ptr<Feature> made(feature && feature->parent() == this ? feature : nullptr);
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    const EditCapabilities capabilities = table ? table->editCapabilities(feature) : EditCapabilities();
    return qmlScriptOwned(new QmlEditCapabilities(capabilities, nullptr));
}

void QmlGeodatabaseFeatureTable::clearEdits()
{
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->clearEdits();
}

bool QmlGeodatabaseFeatureTable::canStart(int status, const char* signature, const char* operation) const
{
    // Takes an int because the callers pass statuses of different enums. The in-progress member of
    // each has to equal 1 for the guard to work.
    if (status != 1)
        return true;
    qCDebug(qmlGeodatabaseCategory).noquote()
        << signature << QStringLiteral("There is an %1 operation currently in progress.").arg(QLatin1String(operation))
        << "Please try again after the current operation completes.";
    return false;
}

void QmlGeodatabaseFeatureTable::queryAttachmentInfos(const QString& featureId)
{
    if (!canStart(m_attachmentInfosStatus, Q_FUNC_INFO, "queryAttachmentInfos"))
        return;
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << featureId;
    // Set before the call, as the completion and error slots discard anything that arrives while
    // no query is marked as running.
    m_attachmentInfosStatus = QmlEnums::QueryAttachmentInfosStatusInProgress;
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->queryAttachmentInfos(QmlRuntimeUtility::idFromString(featureId));
}

void QmlGeodatabaseFeatureTable::addAttachment(const QString& featureId, QmlGeodatabaseAttachment* attachment)
{
    // None of the refusals in this method changes the status, so the outcome of the previous add
    // stays readable.
    if (!attachment) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "GeodatabaseAttachment is null";
        return;
    }
    if (!canStart(m_addStatus, Q_FUNC_INFO, "addAttachment"))
        return;
    qint64 id = 0;
    // Checked before the status is set; a bad id that returned after it would leave the status in
    // progress and lock out later adds.
    if (!checkedId(featureId, "featureId", id))
        return;
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << featureId;
    // Adding, updating, deleting and retrieving have separate statuses, so one of each may run at
    // the same time.
    m_addStatus = QmlEnums::AttachmentEditStatusInProgress;
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->addAttachment(id, attachment->rtAttachment());
}

void QmlGeodatabaseFeatureTable::updateAttachment(
    const QString& featureId, const QString& attachmentId, QmlGeodatabaseAttachment* attachment)
{
    if (!attachment) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "GeodatabaseAttachment is null";
        return;
    }
    if (!canStart(m_updateStatus, Q_FUNC_INFO, "updateAttachment"))
        return;
    qint64 id = 0;
    qint64 attachment64 = 0;
    // The attachment id is looked at only if the feature id was accepted, so one call is stopped
    // by the first bad id.
    if (!checkedId(featureId, "featureId", id) || !checkedId(attachmentId, "attachmentId", attachment64))
        return;
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << featureId << attachmentId;
    m_updateStatus = QmlEnums::AttachmentEditStatusInProgress;
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->updateAttachment(id, attachment64, attachment->rtAttachment());
}

void QmlGeodatabaseFeatureTable::deleteAttachment(const QString& featureId, const QString& attachmentId)
{
    if (!canStart(m_deleteStatus, Q_FUNC_INFO, "deleteAttachment"))
        return;
    qint64 id = 0;
    qint64 attachment64 = 0;
    if (!checkedId(featureId, "featureId", id) || !checkedId(attachmentId, "attachmentId", attachment64))
        return;
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << featureId << attachmentId;
    // From here on a second deletion is refused until onDeleteAttachmentComplete has stored the
    // result, as there is only one result to hold.
    m_deleteStatus = QmlEnums::AttachmentEditStatusInProgress;
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->deleteAttachment(id, attachment64);
}

void QmlGeodatabaseFeatureTable::retrieveAttachment(const QString& featureId, const QString& attachmentId)
{
    if (!canStart(m_retrieveStatus, Q_FUNC_INFO, "retrieveAttachment"))
        return;
    qint64 id = 0;
    qint64 attachment64 = 0;
    if (!checkedId(featureId, "featureId", id) || !checkedId(attachmentId, "attachmentId", attachment64))
        return;
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << featureId << attachmentId;
    // This mark also tells the slots that the next delivery was asked for here, since the same
    // signal serves the features' attachment models as well.
    m_retrieveStatus = QmlEnums::RetrieveAttachmentStatusInProgress;
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->retrieveAttachment(id, attachment64);
}

void QmlGeodatabaseFeatureTable::queryRelated(const QVariant& query)
{
    if (m_relatedStatus == QmlEnums::QueryRelatedStatusInProgress) {
        qCDebug(qmlFeatureCategory).noquote()
            << Q_FUNC_INFO << "queryRelated blocked. There is a queryRelated operation currently in progress."
            << " Please try again when the current operation has completed.";
        return;
    }
    // Replaces an errored status from the query before, which the completion slot would otherwise
    // take as a reason to ignore an empty answer.
    m_relatedStatus = QmlEnums::QueryRelatedStatusInProgress;
    QueryRelatedRecordsParameters parameters;
    const QVariant plain = QmlUtility::plainValue(query);
    // Anything that is not a map leaves the parameters at their defaults, and the query is still
    // sent.
    if (isMap(plain))
        parameters.fromJson(QmlJsonUtility::toJsonString(plain.toMap()));
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        table->queryRelated(parameters);
    // Announces the start, which the attachment operations do not do. If the table has already
    // answered inside the call, bindings read the final status here.
    emit queryRelatedStatusChanged();
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::createNewFeature(QObject* parent)
{
    // A null parent goes to the overload that lets the wrapper own the feature, so a feature never
    // ends up without an owner.
    if (!parent)
        return createNewFeature();
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    if (!table)
        return nullptr;
    // The given parent is passed to the public table, and the wrapper is not made the feature's
    // owner as wrapNew would do.
    return qobject_cast<QmlGeodatabaseFeature*>(
        QmlFeatureFactory::wrapFeature(table->createNewFeature(parent), nullptr));
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::createNewFeature()
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    return table ? wrapNew(table->createNewFeature(nullptr)) : nullptr;
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::createNewFeature(
    const QVariantMap& attributes, const QVariant& geometry, QObject* parent)
{
    if (!parent)
        return createNewFeature(attributes, geometry);
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    if (!table)
        return nullptr;
    // Ownership follows the same rule as above: the caller named a parent, so the wrapper does not
    // take the feature over.
    return qobject_cast<QmlGeodatabaseFeature*>(QmlFeatureFactory::wrapFeature(
        table->createNewFeature(attributes, QmlGeometry::rtGeometry(geometry), parent), nullptr));
}

QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::createNewFeature(
    const QVariantMap& attributes, const QVariant& geometry)
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    return table ? wrapNew(table->createNewFeature(attributes, QmlGeometry::rtGeometry(geometry), nullptr)) : nullptr;
}

// A feature nobody else holds lives with its wrapper.
QmlGeodatabaseFeature* QmlGeodatabaseFeatureTable::wrapNew(GeodatabaseFeature* feature) const
{
    auto* wrapper = qobject_cast<QmlGeodatabaseFeature*>(QmlFeatureFactory::wrapFeature(feature, nullptr));
    // As a child the feature is deleted together with its wrapper. If the cast yields no wrapper,
    // the feature is deleted at once, as the caller gets only null and could not free it; deleting
    // a null feature does nothing.
    if (wrapper)
        feature->setParent(wrapper);
    else
        delete feature;
    return wrapper;
}

Feature* QmlGeodatabaseFeatureTable::featureFromMap(const QVariantMap& map)
{
    // The parent is not just a fallback owner: editInfo and editCapabilities recognise a temporary
    // feature by it, so it must not be changed to another object.
    auto* feature = new GeodatabaseFeature(this);
    feature->setJson(QmlJsonUtility::toJsonString(map), SpatialReference(), QString());
    return feature;
}

QVariantMap QmlGeodatabaseFeatureTable::mapOfFeature(Feature* feature, const SpatialReference& spatialReference) const
{
    return feature ? QmlJsonUtility::toVariantMap(feature->toJson(spatialReference)) : QVariantMap();
}

void QmlGeodatabaseFeatureTable::setRtFeatureTable(FeatureTable* table)
{
    // Must run first, while rtGeodatabaseTable() still returns the old table.
    disconnectGeodatabaseTable();
    QmlFeatureTable::setRtFeatureTable(table);
    // Both wrappers describe the old table. Once cleared, the next read makes new ones from the
    // table now in place.
    m_geodatabase.clear();
    m_spatialReference.clear();
    connectGeodatabaseTable();
    // A table that comes in already bound needs no setter to finish it, so the wrapper reports
    // initialisation here.
    if (boundGeodatabase(rtGeodatabaseTable()))
        onInitializeComplete(QString());
}

void QmlGeodatabaseFeatureTable::onQueryAttachmentInfosComplete(const QList<AttachmentInfo>& infos)
{
    // Ignores lists that were not asked for through this object, for example after the public
    // table was used directly.
    if (m_attachmentInfosStatus != QmlEnums::QueryAttachmentInfosStatusInProgress)
        return;
    // The list is replaced, not extended, and each entry becomes a plain map with four keys that
    // scripts can use as a model.
    m_attachmentInfos.clear();
    for (const AttachmentInfo& info : infos)
        m_attachmentInfos.append(QVariantMap { { QStringLiteral("attachmentId"), info.attachmentId() },
            { QStringLiteral("name"), info.name() }, { QStringLiteral("contentType"), info.contentType() },
            { QStringLiteral("size"), info.size() } });
    m_attachmentInfosStatus = QmlEnums::QueryAttachmentInfosStatusCompleted;
    emit queryAttachmentInfosStatusChanged();
}

void QmlGeodatabaseFeatureTable::onQueryAttachmentInfosError(const ServiceError& error)
{
    if (m_attachmentInfosStatus != QmlEnums::QueryAttachmentInfosStatusInProgress)
        return;
    // The infos of an earlier successful query are kept; only the error and the status change.
    m_attachmentInfosError = error;
    m_attachmentInfosStatus = QmlEnums::QueryAttachmentInfosStatusErrored;
    emit queryAttachmentInfosStatusChanged();
}

void QmlGeodatabaseFeatureTable::onAddAttachmentComplete(const AttachmentEditResult& result)
{
    if (m_addStatus != QmlEnums::AttachmentEditStatusInProgress)
        return;
    // Stored for a failed edit too, so a script that sees errored can read the reason from the
    // result. Result and status are both in place before the signal, because bindings read them at
    // once.
    m_addResult = result;
    m_addStatus = result.isSuccess() ? QmlEnums::AttachmentEditStatusCompleted : QmlEnums::AttachmentEditStatusErrored;
    emit addAttachmentStatusChanged();
}

void QmlGeodatabaseFeatureTable::onUpdateAttachmentComplete(const AttachmentEditResult& result)
{
    if (m_updateStatus != QmlEnums::AttachmentEditStatusInProgress)
        return;
    // Overwrites the previous update's result; wrappers already given to scripts were made from
    // the value at that time.
    m_updateResult = result;
    m_updateStatus
        = result.isSuccess() ? QmlEnums::AttachmentEditStatusCompleted : QmlEnums::AttachmentEditStatusErrored;
    emit updateAttachmentStatusChanged();
}

void QmlGeodatabaseFeatureTable::onDeleteAttachmentComplete(const AttachmentEditResult& result)
{
    if (m_deleteStatus != QmlEnums::AttachmentEditStatusInProgress)
        return;
    // The result is the table's verdict on this one deletion, and its success flag alone decides
    // between completed and errored.
    m_deleteResult = result;
    m_deleteStatus
        = result.isSuccess() ? QmlEnums::AttachmentEditStatusCompleted : QmlEnums::AttachmentEditStatusErrored;
    emit deleteAttachmentStatusChanged();
}

void QmlGeodatabaseFeatureTable::onRetrieveAttachmentComplete(GeodatabaseAttachment* attachment, const qint64&)
{
    // Shared with the attachment models of this table's features, which
    // receive the same delivery.
    std::shared_ptr<GeodatabaseAttachment> received = QmlDeliveredAttachment::share(attachment);
    // Tested only after the attachment has been shared, so a delivery meant for a feature's model
    // is still handled properly; here just the local share is released on return.
    if (m_retrieveStatus != QmlEnums::RetrieveAttachmentStatusInProgress)
        return;
    // Replaces this object's share of the earlier attachment, which lives on while a wrapper or
    // model still holds it.
    m_retrieved = std::move(received);
    m_retrieveStatus = QmlEnums::RetrieveAttachmentStatusCompleted;
    emit retrieveAttachmentStatusChanged();
}

void QmlGeodatabaseFeatureTable::onRetrieveAttachmentError(const ServiceError& error, qint64)
{
    if (m_retrieveStatus != QmlEnums::RetrieveAttachmentStatusInProgress)
        return;
    // The attachment retrieved before stays available; the id that comes with the error is not
    // used.
    m_retrieveError = error;
    m_retrieveStatus = QmlEnums::RetrieveAttachmentStatusErrored;
    emit retrieveAttachmentStatusChanged();
}

void QmlGeodatabaseFeatureTable::onQueryRelatedComplete(const QMap<qint64, FeatureResult*>& results)
{
    // The results are this receiver's; each wrapper shares its result.
    QVariantMap wrapped;
    for (auto it = results.constBegin(); it != results.constEnd(); ++it) {
        FeatureResult* result = it.value();
        // An id without a result gets no entry: answers for 7 and 9 where 9 is null give a map
        // with the single key "7".
        if (!result)
            continue;
        // The result must have no parent, or that parent could delete it while the shared pointer
        // still counts on it.
        result->setParent(nullptr);
        // Keys are the ids as text. The wrapper gets this table as its parent because a pointer
        // inside a variant does not keep an object alive by itself.
        wrapped.insert(QString::number(it.key()),
            QVariant::fromValue(static_cast<QObject*>(
                qmlScriptOwned(new QmlFeatureResult(std::shared_ptr<FeatureResult>(result), this)))));
    }
    // The public table follows an error with an empty completion: the
    // error's status stands.
    if (m_relatedStatus == QmlEnums::QueryRelatedStatusErrored && wrapped.isEmpty())
        return;
    // The wrappers of the previous query are released from this table, not deleted, as a script
    // may still be using them.
    for (const QVariant& old : qAsConst(m_relatedResults))
        if (QObject* object = old.value<QObject*>())
            object->setParent(nullptr);
    m_relatedResults = wrapped;
    m_relatedStatus = QmlEnums::QueryRelatedStatusCompleted;
    emit queryRelatedStatusChanged();
}

void QmlGeodatabaseFeatureTable::onQueryRelatedError(const QString& error)
{
    m_relatedError = error;
    // Set without a test for a running query. The completion slot relies on this value to
    // recognise the empty completion that follows an error.
    m_relatedStatus = QmlEnums::QueryRelatedStatusErrored;
    emit queryRelatedStatusChanged();
}

void QmlGeodatabaseFeatureTable::setValid()
{
    // Signals only on the change from false to true, so rebinding to another layer does not repeat
    // it.
    if (m_valid)
        return;
    m_valid = true;
    emit geodatabaseFeatureTableValidChanged();
}

void QmlGeodatabaseFeatureTable::completeBinding()
{
    // Called at the end of the geodatabase and layer id setters, whichever comes last. An unbound
    // table is not an error here, just a binding still waiting for its other half.
    if (boundGeodatabase(rtGeodatabaseTable()))
        onInitializeComplete(QString());
}

void QmlGeodatabaseFeatureTable::connectGeodatabaseTable()
{
    GeodatabaseFeatureTable* table = rtGeodatabaseTable();
    // Nothing to connect yet; setRtFeatureTable comes back here when a table is put in.
    if (!table)
        return;
    connect(table, &GeodatabaseFeatureTable::queryAttachmentInfosComplete, this,
        &QmlGeodatabaseFeatureTable::onQueryAttachmentInfosComplete);
    connect(table, &GeodatabaseFeatureTable::queryAttachmentInfosError, this,
        &QmlGeodatabaseFeatureTable::onQueryAttachmentInfosError);
    connect(table, &GeodatabaseFeatureTable::addAttachmentComplete, this,
        &QmlGeodatabaseFeatureTable::onAddAttachmentComplete);
    connect(table, &GeodatabaseFeatureTable::updateAttachmentComplete, this,
        &QmlGeodatabaseFeatureTable::onUpdateAttachmentComplete);
    connect(table, &GeodatabaseFeatureTable::deleteAttachmentComplete, this,
        &QmlGeodatabaseFeatureTable::onDeleteAttachmentComplete);
    // Every attachment the public table delivers reaches this slot, which sorts out by status
    // whether it was requested here.
    connect(table, &GeodatabaseFeatureTable::retrieveAttachmentComplete, this,
        &QmlGeodatabaseFeatureTable::onRetrieveAttachmentComplete);
    connect(table, &GeodatabaseFeatureTable::retrieveAttachmentError, this,
        &QmlGeodatabaseFeatureTable::onRetrieveAttachmentError);
    connect(table, &GeodatabaseFeatureTable::queryRelatedComplete, this,
        &QmlGeodatabaseFeatureTable::onQueryRelatedComplete);
    connect(table, &GeodatabaseFeatureTable::queryRelatedError, this, &QmlGeodatabaseFeatureTable::onQueryRelatedError);
}

void QmlGeodatabaseFeatureTable::disconnectGeodatabaseTable()
{
    if (GeodatabaseFeatureTable* table = rtGeodatabaseTable())
        disconnect(table, nullptr, this, nullptr);
}

#include "moc_QmlGeodatabaseFeatureTable.cpp"
