/*
 * Exposes a feature table to scripts. Edits convert script values to public ids and features, call
 * the table and return its answer directly. queryIds and queryFeatures only start an operation;
 * the signals wired in connectTable bring back ids, a result or an error and move the matching
 * status on. Features built from script maps are parented to this object until the table takes
 * them or the call deletes them, and features read from the table are handed to their wrappers.
 */
#include "features/QmlFeatureTable.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"
#include "core/QmlUtility.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureFactory.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlField.h"
#include "features/QmlQuery.h"
#include "geometry/QmlScriptOwned.h"

#include "data/FeatureResult.h"
#include "data/FeatureTable.h"
#include "data/FeatureTableIterator.h"
#include "data/Feature_table_impl.h"
#include "features/Feature.h"

#include <memory>
#include <utility>

using namespace VexaRuntimeQt;

namespace {

// Checks each link in turn, so a missing table or implementation counts as uninitialized.
bool isInitialized(const FeatureTable* table)
{
    return table && table->get_impl() && table->get_impl()->is_initialized();
}

// The feature a wrapper hands out lives as long as the wrapper: the table
// or iterator that made it would otherwise free it under the script.
QmlFeature* ownedWrapper(Feature* feature)
{
    QmlFeature* wrapper = QmlFeatureFactory::wrapFeature(feature, nullptr);
    // A null feature gives a null wrapper, so the feature is touched only when there is one.
    if (wrapper)
        feature->setParent(wrapper);
    return wrapper;
}

} // namespace

QmlFeatureTable::QmlFeatureTable(QObject* rtObject, QObject* parent)
    : QmlFeatureTable(qobject_cast<FeatureTable*>(rtObject), parent, false)
{ }

QmlFeatureTable::QmlFeatureTable(FeatureTable* table, QObject* parent, bool sharedWrapper)
    : QmlObject(parent, sharedWrapper)
    , m_table(table)
{
    // Connected before the state is read: an initialization that ends in between is then seen here
    // or reported by its signal. In the reverse order it could be missed.
    connectTable();
    if (isInitialized(m_table))
        m_status = QmlEnums::FeatureTableStatusInitialized;
}

QmlFeatureTable::~QmlFeatureTable()
{
    // Done while the members still exist; Qt itself would cut the connections only in the QObject
    // destructor, after they are gone.
    disconnectTable();
}

QObject* QmlFeatureTable::rtObject()
{
    return m_table;
}

const QObject* QmlFeatureTable::rtObject() const
{
    return m_table;
}

// Gives the public feature behind a script value. A QmlFeature yields the feature it wraps, whose
// owner does not change; a map yields a new feature with the given parent, and the edit calls use
// that parent to recognize it. A null object yields null quietly, while another kind of value or
// object yields null with a warning.
Feature* QmlFeatureTable::rtFeature(const QVariant& value, QObject* parent)
{
    const QVariant plain = QmlUtility::plainValue(value);
    if (QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) {
        if (auto* feature = qobject_cast<QmlFeature*>(plain.value<QObject*>()))
            return feature->rtFeature();
        if (!plain.value<QObject*>())
            return nullptr;
    } else if (plain.userType() == QMetaType::QVariantMap || plain.userType() == QMetaType::QVariantHash) {
        auto* feature = new Feature(parent);
        feature->setJson(QmlJsonUtility::toJsonString(plain.toMap()), SpatialReference(), QString());
        return feature;
    }
    qCWarning(qmlFeatureCategory) << Q_FUNC_INFO << "Unknown" << plain;
    return nullptr;
}

QmlEnums::FeatureTableType QmlFeatureTable::featureTableType() const
{
    return QmlEnums::FeatureTableType(m_table ? m_table->featureTableType() : 0);
}

QString QmlFeatureTable::tableName() const
{
    return m_table ? m_table->tableName() : QString();
}

QString QmlFeatureTable::description() const
{
    return m_table ? m_table->description() : QString();
}

QString QmlFeatureTable::copyright() const
{
    return m_table ? m_table->copyright() : QString();
}

QString QmlFeatureTable::serviceDescription() const
{
    return m_table ? m_table->serviceDescription() : QString();
}

bool QmlFeatureTable::hasGeometry() const
{
    return m_table && m_table->hasGeometry();
}

bool QmlFeatureTable::isEditable() const
{
    return m_table && m_table->isEditable();
}

QQmlListProperty<QmlField> QmlFeatureTable::fields()
{
    // The callbacks get this object back from the list's object pointer, so the data pointer stays
    // null.
    return QQmlListProperty<QmlField>(this, nullptr, &QmlFeatureTable::fieldCount, &QmlFeatureTable::fieldAt);
}

void QmlFeatureTable::fillFields()
{
    // An empty cache counts as unread, so a read that found no fields does not stick and the next
    // one asks the table again.
    if (m_fields.isEmpty() && m_table)
        m_fields = m_table->fields();
}

int QmlFeatureTable::fieldCount(QQmlListProperty<QmlField>* list)
{
    auto* table = static_cast<QmlFeatureTable*>(list->object);
    table->fillFields();
    return table->m_fields.size();
}

QmlField* QmlFeatureTable::fieldAt(QQmlListProperty<QmlField>* list, int index)
{
    auto* table = static_cast<QmlFeatureTable*>(list->object);
    table->fillFields();
    // An index outside the list gives a default Field, so the script still receives an object.
    const Field field = index >= 0 && index < table->m_fields.size() ? table->m_fields.at(index) : Field();
    return qmlScriptOwned(new QmlField(field, nullptr));
}

QmlFeatureResult* QmlFeatureTable::queryFeaturesResult() const
{
    if (!m_queryFeaturesResult)
        return nullptr;
    // Each wrapper takes a share of the result current at this read, so a script that keeps an
    // older wrapper keeps its older result when the next query replaces it here.
    return qmlScriptOwned(new QmlFeatureResult(m_queryFeaturesResult, nullptr));
}

QmlField* QmlFeatureTable::field(const QString& fieldName) const
{
    // Without a table the script gets a wrapper of a default Field, not null.
    return qmlScriptOwned(new QmlField(m_table ? m_table->field(fieldName) : Field(), nullptr));
}

// Starts an id query unless one is in progress; a blocked call is dropped, not queued. The outcome
// arrives in onQueryIdsComplete or onQueryIdsError.
void QmlFeatureTable::queryIds(const QVariant& query)
{
    if (m_queryIdsStatus == QmlEnums::QueryIdsStatusInProgress) {
        qCDebug(qmlFeatureCategory).noquote()
            << Q_FUNC_INFO << "queryIds blocked. There is a queryIds operation currently in progress."
            << " Please try again when the current operation has completed.";
        return;
    }
    // Set before the table is called. If the table answers within the call, the handler's status
    // stands; set afterwards, this line would overwrite it and block later queries.
    m_queryIdsStatus = QmlEnums::QueryIdsStatusInProgress;
    const Query rtQuery = QmlQuery::rtQuery(query);
    qCDebug(qmlFeatureCategory).noquote() << Q_FUNC_INFO << rtQuery.toJson();
    if (m_table)
        m_table->queryIds(rtQuery);
    emit queryIdsStatusChanged();
}

// Works like queryIds but with a status of its own, so one query of each kind may run at the same
// time. The previous result stays readable until a completion replaces it.
void QmlFeatureTable::queryFeatures(const QVariant& query)
{
    if (m_queryFeaturesStatus == QmlEnums::QueryFeaturesStatusInProgress) {
        qCDebug(qmlFeatureCategory).noquote()
            << Q_FUNC_INFO << "queryFeatures blocked. There is a queryFeatures operation currently in progress."
            << " Please try again when the current operation has completed.";
        return;
    }
    m_queryFeaturesStatus = QmlEnums::QueryFeaturesStatusInProgress;
    const Query rtQuery = QmlQuery::rtQuery(query);
    qCDebug(qmlFeatureCategory).noquote() << Q_FUNC_INFO << rtQuery.toJson();
    if (m_table)
        m_table->queryFeatures(rtQuery);
    emit queryFeaturesStatusChanged();
}

// Stores one feature and returns its id, or "-1" when the argument is null or no feature, the
// table is missing or the table refuses it. The id is text because a script number is exact only
// up to 2^53.
QString QmlFeatureTable::addFeature(const QVariant& feature)
{
    Feature* rtFeature = nullptr;
    const QVariant plain = QmlUtility::plainValue(feature);
    if (isNullArgument(plain))
        return QString::number(-1);
    if (plain.userType() == QMetaType::QVariantMap || plain.userType() == QMetaType::QVariantHash)
        rtFeature = featureFromMap(plain.toMap());
    else
        rtFeature = QmlFeatureTable::rtFeature(plain, this);
    // A feature made here from a map is this call's own until the table
    // stores it and takes it over.
    std::unique_ptr<Feature> made(rtFeature && rtFeature->parent() == this ? rtFeature : nullptr);
    const qint64 id = rtFeature && m_table ? m_table->addFeature(rtFeature) : -1;
    // Only a stored feature is released to the table. Otherwise the unique pointer deletes it on
    // return, which is late enough for the log line to read it.
    if (id == -1)
        qCWarning(qmlFeatureCategory).noquote() << Q_FUNC_INFO << "Failed:" << featureText(rtFeature);
    else
        made.release();
    return QString::number(id);
}

QStringList QmlFeatureTable::addFeatures(const QVariantList& features)
{
    const QList<Feature*> made = listToFeatures(features);
    QList<Feature*> rtFeatures;
    rtFeatures.reserve(made.size());
    for (Feature* feature : made) {
        if (feature)
            rtFeatures.append(feature);
    }
    QList<qint64> stored;
    // Without a table the stored list stays empty, and the loop below then deletes each feature
    // made here.
    if (m_table)
        stored = m_table->addFeatures(rtFeatures);
    // The table takes over the features it stored; the rest stay this call's.
    for (int i = 0; i < rtFeatures.size(); ++i) {
        if (i >= stored.size() || stored.at(i) == -1)
            delete rtFeatures.at(i);
    }
    // One id per element, so a script can pair them: a skipped element's is -1.
    QList<qint64> ids;
    ids.reserve(made.size());
    // Indexes the stored ids, which exist only for the elements that became features. For map, 5,
    // map with stored ids 10 and 11, the answer is 10, -1, 11.
    int next = 0;
    for (Feature* feature : made) {
        if (!feature)
            ids.append(-1);
        else if (next < stored.size())
            ids.append(stored.at(next++));
    }
    return QmlRuntimeUtility::idsToStringList(ids);
}

bool QmlFeatureTable::deleteFeature(const QString& featureId)
{
    qint64 id = 0;
    if (!checkedId(featureId, "featureId", id))
        return false;
    return m_table && m_table->deleteFeature(id);
}

bool QmlFeatureTable::deleteFeatures(const QStringList& featureIds)
{
    QList<qint64> ids;
    // A single bad id ends the call before the table is asked, so no part of the list is deleted.
    if (!checkedIds(featureIds, "featureIds", ids))
        return false;
    return m_table && m_table->deleteFeatures(ids);
}

bool QmlFeatureTable::updateFeature(const QString& featureId, const QVariant& feature)
{
    qint64 id = 0;
    // Checked before the feature is converted, so a bad id returns with nothing to clean up.
    if (!checkedId(featureId, "featureId", id))
        return false;
    Feature* rtFeature = nullptr;
    const QVariant plain = QmlUtility::plainValue(feature);
    if (isNullArgument(plain))
        return false;
    if (plain.userType() == QMetaType::QVariantMap || plain.userType() == QMetaType::QVariantHash)
        rtFeature = featureFromMap(plain.toMap());
    else
        rtFeature = QmlFeatureTable::rtFeature(plain, this);
    // Nothing is released later, unlike in addFeature: a feature made from a map is deleted on
    // return whether or not the update succeeded.
    std::unique_ptr<Feature> made(rtFeature && rtFeature->parent() == this ? rtFeature : nullptr);
    const bool updated = rtFeature && m_table && m_table->updateFeature(id, rtFeature);
    if (!updated)
        qCWarning(qmlFeatureCategory).noquote() << Q_FUNC_INFO << "Failed:" << featureText(rtFeature);
    return updated;
}

bool QmlFeatureTable::updateFeatures(const QStringList& featureIds, const QVariantList& features)
{
    QList<qint64> ids;
    // The ids come first, so this early return leaves no features behind.
    if (!checkedIds(featureIds, "featureIds", ids))
        return false;
    // A skipped element takes its id along, so the rest stay paired.
    const QList<Feature*> made = listToFeatures(features);
    QList<Feature*> rtFeatures;
    QList<qint64> pairedIds;
    // Ids 1, 2, 3 with a second element that is no map become ids 1 and 3 with two features.
    for (int i = 0; i < made.size(); ++i) {
        if (!made.at(i))
            continue;
        rtFeatures.append(made.at(i));
        if (i < ids.size())
            pairedIds.append(ids.at(i));
    }
    // Surplus ids are passed on and not cut off, so the table sees the unequal counts: ids 1, 2, 3
    // with two maps arrive as three ids and two features.
    for (int i = made.size(); i < ids.size(); ++i)
        pairedIds.append(ids.at(i));
    const bool updated = m_table && m_table->updateFeatures(pairedIds, rtFeatures);
    // These were all made from maps by this call and stay its own even after a successful update.
    qDeleteAll(rtFeatures);
    return updated;
}

QmlFeature* QmlFeatureTable::feature(const QString& featureId) const
{
    if (!m_table)
        return nullptr;
    // The wrapper becomes the feature's parent, so the feature is freed when the script engine
    // collects the wrapper.
    return ownedWrapper(m_table->feature(QmlRuntimeUtility::idFromString(featureId)));
}

QList<QObject*> QmlFeatureTable::features(const QStringList& featureIds) const
{
    QList<QObject*> wrappers;
    if (!m_table)
        return wrappers;
    // The iterator is freed on return. The features it gave out survive, because ownedWrapper
    // moves each one to its wrapper first.
    const std::unique_ptr<FeatureTableIterator> iterator(
        m_table->features(QmlRuntimeUtility::idsFromStringList(featureIds)));
    if (!iterator)
        return wrappers;
    while (iterator->hasNext()) {
        // Null features are left out, so the list can be shorter than featureIds and must not be
        // paired with it by index.
        if (QmlFeature* wrapper = ownedWrapper(iterator->next()))
            wrappers.append(wrapper);
    }
    return wrappers;
}

// An error text decides the status by itself. Without one the table is asked, so a completion free
// of errors can still leave the status uninitialized.
void QmlFeatureTable::onInitializeComplete(const QString& error)
{
    qCDebug(qmlFeatureCategory) << Q_FUNC_INFO << m_table.data();
    // Remembered so that the signal goes out only on a change; a second successful completion is
    // silent.
    const QmlEnums::FeatureTableStatus before = m_status;
    if (!error.isEmpty()) {
        m_status = QmlEnums::FeatureTableStatusErrored;
        setInitializationError(error);
    } else {
        m_status = isInitialized(m_table) ? QmlEnums::FeatureTableStatusInitialized
                                          : QmlEnums::FeatureTableStatusUninitialized;
    }
    if (m_status != before)
        emit featureTableStatusChanged();
}

// Takes the ids of a finished query. The first completion after an error clears the flag and is
// dropped if it is empty; one that carries ids is accepted even then.
void QmlFeatureTable::onQueryIdsComplete(const QList<qint64>& ids)
{
    qCDebug(qmlFeatureCategory) << Q_FUNC_INFO << ids.size();
    // The public table follows each error with an empty completion of the
    // same query: taken, it would report the failure as a success.
    if (std::exchange(m_queryIdsErrorTrailer, false) && ids.isEmpty())
        return;
    m_queryIdsResults.clear();
    m_queryIdsResults.reserve(ids.size());
    for (qint64 id : ids)
        m_queryIdsResults.append(id);
    // The ids are in place before the status changes, so a handler of the signal reads the new
    // ones.
    m_queryIdsStatus = QmlEnums::QueryIdsStatusCompleted;
    emit queryIdsStatusChanged();
}

void QmlFeatureTable::onQueryFeaturesComplete(FeatureResult* result)
{
    qCDebug(qmlFeatureCategory) << Q_FUNC_INFO << (result ? result->featureCount() : 0);
    // As for ids: a failure's error is followed by a null result.
    if (std::exchange(m_queryFeaturesErrorTrailer, false) && !result)
        return;
    // The shared pointer must be the only owner: a parent left in place could delete the result
    // while wrappers still hold shares of it.
    if (result)
        result->setParent(nullptr);
    // Gives up only this object's share of the previous result, which lives on while a wrapper or
    // an iterator holds one. A null result without a preceding error still completes the query.
    m_queryFeaturesResult.reset(result);
    m_queryFeaturesStatus = QmlEnums::QueryFeaturesStatusCompleted;
    emit queryFeaturesStatusChanged();
}

void QmlFeatureTable::onQueryIdsError(const QString& error)
{
    qCWarning(qmlFeatureCategory) << Q_FUNC_INFO << error;
    m_queryIdsError = error;
    // Set before the signal, because a script may start its next query from there. The failed
    // query's empty completion is then still dropped and does not end the new query.
    m_queryIdsErrorTrailer = true;
    m_queryIdsStatus = QmlEnums::QueryIdsStatusErrored;
    emit queryIdsStatusChanged();
}

// Same order as for ids. m_queryFeaturesResult is not touched, so the last successful result
// remains readable after a failure.
void QmlFeatureTable::onQueryFeaturesError(const QString& error)
{
    qCWarning(qmlFeatureCategory) << Q_FUNC_INFO << error;
    m_queryFeaturesError = error;
    m_queryFeaturesErrorTrailer = true;
    m_queryFeaturesStatus = QmlEnums::QueryFeaturesStatusErrored;
    emit queryFeaturesStatusChanged();
}

// The parent is the mark by which addFeature and updateFeature know a feature as their own. The
// caller must pass the feature on or delete it, or it stays until this object is destroyed.
Feature* QmlFeatureTable::featureFromMap(const QVariantMap& map)
{
    auto* feature = new Feature(this);
    feature->setJson(QmlJsonUtility::toJsonString(map), SpatialReference(), QString());
    return feature;
}

// Goes through JSON text, written in the given spatial reference; a null feature gives an empty
// map.
QVariantMap QmlFeatureTable::mapOfFeature(Feature* feature, const SpatialReference& spatialReference) const
{
    return feature ? QmlJsonUtility::toVariantMap(feature->toJson(spatialReference)) : QVariantMap();
}

// Returns exactly one entry for each element, with null holding the place of one that is no map,
// because addFeatures and updateFeatures pair by index. The caller owns the features.
QList<Feature*> QmlFeatureTable::listToFeatures(const QVariantList& list)
{
    QList<Feature*> features;
    features.reserve(list.size());
    for (const QVariant& element : list) {
        const QVariant plain = QmlUtility::plainValue(element);
        if (plain.userType() == QMetaType::QVariantMap || plain.userType() == QMetaType::QVariantHash) {
            features.append(featureFromMap(plain.toMap()));
        } else {
            // Not an empty feature: a value that is no map describes none.
            qCWarning(qmlFeatureCategory) << Q_FUNC_INFO << "Unknown" << plain;
            features.append(nullptr);
        }
    }
    return features;
}

// Covers undefined, null and an object pointer that is null, and raises the parameter error
// itself, so callers only return. It expects a value that has already been through plainValue.
bool QmlFeatureTable::isNullArgument(const QVariant& plain)
{
    const bool isNull = !plain.isValid() || plain.userType() == QMetaType::Nullptr
        || ((QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) && !plain.value<QObject*>());
    if (isNull)
        raiseError(QmlEnums::CategoryParameter, QStringLiteral("The feature argument is null"));
    return isNull;
}

void QmlFeatureTable::setRtFeatureTable(FeatureTable* table)
{
    // Must come before m_table changes, since it works on the current table; the old one would
    // otherwise keep calling the handlers.
    disconnectTable();
    // Only a table parented here is this object's to delete. Deferring the deletion lets a signal
    // of the old table that is still being handled finish first.
    if (m_table && m_table->parent() == this)
        m_table->deleteLater();
    m_table = table;
    connectTable();
    if (isInitialized(m_table))
        m_status = QmlEnums::FeatureTableStatusInitialized;
    // Sent even when the status value is unchanged, because the table behind it is another one.
    emit featureTableStatusChanged();
}

void QmlFeatureTable::setInitializationError(const QString& error)
{
    // The same text again sends no signal, so bindings are not evaluated for nothing.
    if (error == m_initializationError)
        return;
    m_initializationError = error;
    emit initializationErrorChanged();
}

// Parses a decimal 64-bit id: "12" gives 12, while empty text, "12a" and "9223372036854775808",
// one past the largest value, raise an error that names the argument. On failure id is 0, so
// callers must go by the return value.
bool QmlFeatureTable::checkedId(const QString& text, const char* argument, qint64& id)
{
    bool ok = false;
    id = text.toLongLong(&ok, 10);
    if (!ok)
        raiseError(QmlEnums::CategoryParameter,
            QStringLiteral("The %1 argument is no decimal feature id: \"%2\"").arg(QLatin1String(argument), text));
    return ok;
}

// Stops at the first bad text, so a call raises at most one error. The list then holds only the
// ids before it and must not be used.
bool QmlFeatureTable::checkedIds(const QStringList& texts, const char* argument, QList<qint64>& ids)
{
    ids.clear();
    ids.reserve(texts.size());
    for (const QString& text : texts) {
        qint64 id = 0;
        if (!checkedId(text, argument, id))
            return false;
        ids.append(id);
    }
    return true;
}

// Text for the failure logs, in the table's spatial reference or a default one without a table; a
// null feature gives empty text.
QString QmlFeatureTable::featureText(Feature* feature) const
{
    return feature ? feature->toJson(m_table ? m_table->spatialReference() : SpatialReference()) : QString();
}

// Must run once per table: a second run would connect each handler again and handle every signal
// twice.
void QmlFeatureTable::connectTable()
{
    if (!m_table)
        return;
    connect(m_table, &FeatureTable::initializeComplete, this, &QmlFeatureTable::onInitializeComplete);
    connect(m_table, &FeatureTable::queryIdsComplete, this, &QmlFeatureTable::onQueryIdsComplete);
    connect(m_table, &FeatureTable::queryFeaturesComplete, this, &QmlFeatureTable::onQueryFeaturesComplete);
    connect(m_table, &FeatureTable::queryIdsError, this, &QmlFeatureTable::onQueryIdsError);
    connect(m_table, &FeatureTable::queryFeaturesError, this, &QmlFeatureTable::onQueryFeaturesError);
}

// Cuts every connection from the table to this object and leaves the table's other receivers
// connected.
void QmlFeatureTable::disconnectTable()
{
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
}

#include "moc_QmlFeatureTable.cpp"
