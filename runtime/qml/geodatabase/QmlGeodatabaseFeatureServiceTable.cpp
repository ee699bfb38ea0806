/*
 * Exposes a feature service table to QML by wrapping a public GeodatabaseFeatureServiceTable and
 * forwarding property access and operations to it. The constructors and setRtFeatureTable hook
 * this object's slots to the public table's signals. A query or a sending of edits starts in an
 * invokable method that marks its status as in progress, and ends in a slot that stores the
 * outcome before it emits the status signal. URL, credentials, spatial reference and symbology
 * have to be set before initialisation completes, as later writes are logged and dropped. Without
 * a public table, getters fall back to neutral values such as an empty URL.
 */
#include "geodatabase/QmlGeodatabaseFeatureServiceTable.h"

#include "core/QmlLogging.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlQuery.h"
#include "geodatabase/QmlGeodatabaseEditError.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "values/QmlUserCredentials.h"

#include "data/FeatureResult.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/Geodatabase_feature_service_table_impl.h"
#include "features/Query.h"

#include <QUuid>

using namespace VexaRuntimeQt;

namespace {

// Shared ending of the log lines written when a query or a sending of edits is asked for while one
// of its kind still runs.
const char* const tryAgain = "Please try again after the current operation completes.";

} // namespace

QmlGeodatabaseFeatureServiceTable::QmlGeodatabaseFeatureServiceTable(QObject* parent)
    : QmlGeodatabaseFeatureTable(new GeodatabaseFeatureServiceTable(nullptr), parent, true)
{
    // Runs after the base constructor, which has already stored the new table, so rtServiceTable()
    // finds it here.
    connectServiceTable();
}

// An object of any other type makes the cast give null; the wrapper then exists without a table
// and its getters return their fallbacks.
QmlGeodatabaseFeatureServiceTable::QmlGeodatabaseFeatureServiceTable(QObject* rtObject, QObject* parent)
    : QmlGeodatabaseFeatureTable(qobject_cast<GeodatabaseFeatureServiceTable*>(rtObject), parent, false)
{
    connectServiceTable();
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    // A table handed out by the runtime may have finished initialising before this wrapper was
    // connected, and that completion will not be signalled again. Reporting it here with an empty
    // error text brings the wrapper's own status up to date, which the guarded setters depend on.
    if (table && table->get_service_table_impl()->is_initialized())
        onInitializeComplete(QString());
}

QmlGeodatabaseFeatureServiceTable::~QmlGeodatabaseFeatureServiceTable()
{
    // Cut while the members that the slots write to still exist.
    disconnectServiceTable();
}

GeodatabaseFeatureServiceTable* QmlGeodatabaseFeatureServiceTable::rtServiceTable() const
{
    // Cast anew on each call, so the answer follows setRtFeatureTable without a second pointer to
    // keep in step.
    return qobject_cast<GeodatabaseFeatureServiceTable*>(rtFeatureTable());
}

bool QmlGeodatabaseFeatureServiceTable::isInitialized() const
{
    // Reads the wrapper's status, not the public table's state, so it turns true only once
    // onInitializeComplete has been taken in.
    return featureTableStatus() == QmlEnums::FeatureTableStatusInitialized;
}

bool QmlGeodatabaseFeatureServiceTable::refusedOnceInitialized(const char* signature, const char* message) const
{
    // A true return means the write was refused and the setter must leave without storing or
    // signalling anything.
    if (!isInitialized())
        return false;
    qCDebug(qmlGeodatabaseCategory) << signature << message;
    return true;
}

bool QmlGeodatabaseFeatureServiceTable::isValid() const
{
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    // Valid means no more than that a URL is present; it says nothing of whether the service
    // answered or the table is initialised.
    return table && !table->url().isEmpty();
}

QUrl QmlGeodatabaseFeatureServiceTable::url() const
{
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    return table ? QUrl(table->url()) : QUrl();
}

void QmlGeodatabaseFeatureServiceTable::setUrl(const QUrl& url)
{
    if (refusedOnceInitialized(
            Q_FUNC_INFO, "Cannot set the URL on an already initialized GeodatabaseFeatureServiceTable"))
        return;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->setUrl(url.toString());
    // Both signals even for the same text: bindings that check validity
    // after a reassignment rely on hearing it.
    emit urlChanged();
    emit validChanged();
}

QmlUserCredentials* QmlGeodatabaseFeatureServiceTable::credentials() const
{
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    UserCredentials* rtCredentials = table ? table->credentials() : nullptr;
    // The wrapper that was set is returned only while it still stands for the credentials the
    // public table holds. If the table has others, or the wrapper has been destroyed and the
    // guarded pointer reads null, a new wrapper is made around the table's current ones.
    if (m_credentials && m_credentials->userCredentials() == rtCredentials)
        return m_credentials;
    return QmlUserCredentials::create(rtCredentials);
}

void QmlGeodatabaseFeatureServiceTable::setCredentials(QmlUserCredentials* credentials)
{
    if (refusedOnceInitialized(
            Q_FUNC_INFO, "Cannot set credentials on an already initialized GeodatabaseFeatureServiceTable"))
        return;
    // Null is ignored without a signal, so this setter cannot be used to take credentials away
    // again.
    if (!credentials)
        return;
    // Remembered so that a script reading the property back gets the same object it assigned.
    m_credentials = credentials;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->setCredentials(credentials->userCredentials());
    emit credentialsChanged();
}

QmlSpatialReference* QmlGeodatabaseFeatureServiceTable::spatialReference()
{
    // A reference set by script wins over the one the base class reads from the public table and
    // caches in its own member.
    if (m_spatialReference)
        return m_spatialReference;
    return QmlGeodatabaseFeatureTable::spatialReference();
}

void QmlGeodatabaseFeatureServiceTable::setSpatialReference(QmlSpatialReference* spatialReference)
{
    if (refusedOnceInitialized(
            Q_FUNC_INFO, "Cannot set the SpatialReference on an already initialized GeodatabaseFeatureServiceTable"))
        return;
    if (!spatialReference)
        return;
    // Kept even when there is no public table to pass it to, so the getter still returns what was
    // set.
    m_spatialReference = spatialReference;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->setSpatialReference(spatialReference->spatialReference());
    emit spatialReferenceChanged();
}

QString QmlGeodatabaseFeatureServiceTable::definitionExpression() const
{
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    return table ? table->definitionExpression() : QString();
}

void QmlGeodatabaseFeatureServiceTable::setDefinitionExpression(const QString& expression)
{
    GeodatabaseFeatureServiceTable* table = rtServiceTable();
    // Not barred after initialisation, unlike the URL. Writing the text the table already has is
    // silent, which keeps a binding that writes back the same value from signalling in a loop.
    if (!table || table->definitionExpression() == expression)
        return;
    table->setDefinitionExpression(expression);
    emit definitionExpressionChanged();
}

double QmlGeodatabaseFeatureServiceTable::bufferFactor() const
{
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    // 1.0 is what scripts read while there is no public table.
    return table ? table->bufferFactor() : 1.0;
}

void QmlGeodatabaseFeatureServiceTable::setBufferFactor(double factor)
{
    GeodatabaseFeatureServiceTable* table = rtServiceTable();
    // The comparison is exact: with 1.5 in the table, writing 1.5 does nothing, while 1.5000001 is
    // passed on and signalled.
    if (!table || table->bufferFactor() == factor)
        return;
    table->setBufferFactor(factor);
    emit bufferFactorChanged();
}

bool QmlGeodatabaseFeatureServiceTable::useAdvancedSymbology() const
{
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    return table && table->useAdvancedSymbology();
}

void QmlGeodatabaseFeatureServiceTable::setUseAdvancedSymbology(bool use)
{
    if (refusedOnceInitialized(
            Q_FUNC_INFO, "Cannot set advanced symbology on an already initialized GeodatabaseFeatureServiceTable"))
        return;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->setUseAdvancedSymbology(use);
    emit useAdvancedSymbologyChanged();
}

QmlFeatureResult* QmlGeodatabaseFeatureServiceTable::queryServiceFeaturesResult() const
{
    // Null until a query has completed with a result. Later reads each make a new wrapper that
    // shares the stored result, so a wrapper a script still holds keeps its data after a newer
    // query replaces m_queryResult.
    if (!m_queryResult)
        return nullptr;
    return qmlScriptOwned(new QmlFeatureResult(m_queryResult, nullptr));
}

QQmlListProperty<QmlGeodatabaseEditError> QmlGeodatabaseFeatureServiceTable::errorList(
    QmlGeodatabaseFeatureServiceTable* table, QList<GeodatabaseEditError>* errors)
{
    // The list property holds a pointer to the member list, not a copy, so count and elements
    // reflect the errors at the moment of reading. With no append or clear function given, scripts
    // can only read it.
    return QQmlListProperty<QmlGeodatabaseEditError>(
        table, errors,
        [](QQmlListProperty<QmlGeodatabaseEditError>* list) {
            return static_cast<QList<GeodatabaseEditError>*>(list->data)->size();
        },
        [](QQmlListProperty<QmlGeodatabaseEditError>* list, int index) -> QmlGeodatabaseEditError* {
            const auto* values = static_cast<QList<GeodatabaseEditError>*>(list->data);
            // With two errors stored, indexes 0 and 1 give a new wrapper each and index 2 gives
            // null.
            if (index < 0 || index >= values->size())
                return nullptr;
            return qmlScriptOwned(new QmlGeodatabaseEditError(values->at(index), nullptr));
        });
}

QQmlListProperty<QmlGeodatabaseEditError> QmlGeodatabaseFeatureServiceTable::applyFeatureEditsErrors()
{
    return errorList(this, &m_featureEditErrors);
}

QQmlListProperty<QmlGeodatabaseEditError> QmlGeodatabaseFeatureServiceTable::applyAttachmentEditsErrors()
{
    return errorList(this, &m_attachmentEditErrors);
}

void QmlGeodatabaseFeatureServiceTable::initialize()
{
    GeodatabaseFeatureServiceTable* table = rtServiceTable();
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << table;
    // Stops a second start after success only; after a failure the call goes through, so a script
    // can try again.
    if (isInitialized()) {
        qCDebug(qmlGeodatabaseCategory) << "Already initialized";
        return;
    }
    // Clears the message of an earlier failed attempt before the new one starts, so that it is not
    // taken for the new outcome.
    setInitializationError(QString());
    if (table)
        table->initialize();
}

QString QmlGeodatabaseFeatureServiceTable::lookupObjectId(const QString& objectId) const
{
    // A text that is no decimal number asks for id 0, which no row has.
    const GeodatabaseFeatureServiceTable* table = rtServiceTable();
    // The id travels as text in both directions because a script number is exact only up to 2^53,
    // while the id has 64 bits: 9007199254740993 would come out as 9007199254740992. Without a
    // table the answer is "-1".
    return QString::number(table ? table->lookupObjectId(objectId.toLongLong()) : -1);
}

void QmlGeodatabaseFeatureServiceTable::refreshFeatures(bool preserveEdits)
{
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << preserveEdits;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->refreshFeatures(preserveEdits);
}

void QmlGeodatabaseFeatureServiceTable::queryServiceFeatures(const QVariant& query)
{
    // A second query is dropped, not queued; the caller has to ask again after the status signal.
    if (m_queryStatus == QmlEnums::QueryFeaturesStatusInProgress) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO
                                        << "There is a queryServiceFeatures operation currently in progress."
                                        << tryAgain;
        return;
    }
    const Query rtQuery = QmlQuery::rtQuery(query);
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << rtQuery.toJson();
    // Set before the call: if the answer came inside it, setting the status afterwards would
    // overwrite the final one and block later queries.
    m_queryStatus = QmlEnums::QueryFeaturesStatusInProgress;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->queryServiceFeatures(rtQuery);
}

void QmlGeodatabaseFeatureServiceTable::applyFeatureEdits()
{
    if (m_featureEditsStatus == QmlEnums::ApplyEditsStatusInProgress) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO
                                        << "There is an applyFeatureEdits operation currently in progress." << tryAgain;
        return;
    }
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO;
    // Has to come before the call below. An answer given inside the call sets the final status,
    // and marking the operation as running after that would make the guard above refuse every
    // later attempt.
    m_featureEditsStatus = QmlEnums::ApplyEditsStatusInProgress;
    // The public table answers at once, inside this call, when it has
    // nothing to send or cannot send.
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->applyFeatureEdits();
    else
        onApplyFeatureEditsComplete({}, QStringLiteral("Service URL undefined"));
}

void QmlGeodatabaseFeatureServiceTable::applyAttachmentEdits()
{
    if (m_attachmentEditsStatus == QmlEnums::ApplyEditsStatusInProgress) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO
                                        << "There is an applyAttachmentEdits operation currently in progress."
                                        << tryAgain;
        return;
    }
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO;
    // The completion slot ignores an answer unless this status is in progress, so it must be set
    // before the table is called, and also before the branch without a table calls that slot
    // directly.
    m_attachmentEditsStatus = QmlEnums::ApplyEditsStatusInProgress;
    if (GeodatabaseFeatureServiceTable* table = rtServiceTable())
        table->applyAttachmentEdits();
    else
        onApplyAttachmentEditsComplete({}, QStringLiteral("Service URL undefined"));
}

void QmlGeodatabaseFeatureServiceTable::onQueryServiceFeaturesComplete(FeatureResult* result)
{
    // The receiver owns the result; wrappers handed out share it.
    if (result)
        result->setParent(nullptr);
    // Drops this object's share of the previous result; it is deleted here unless a wrapper still
    // holds it. A null result leaves the pointer empty, and the result property then reads null
    // although the status is completed.
    m_queryResult.reset(result);
    m_queryStatus = QmlEnums::QueryFeaturesStatusCompleted;
    emit queryServiceFeaturesStatusChanged();
}

void QmlGeodatabaseFeatureServiceTable::onQueryServiceFeaturesError(const ServiceError& error)
{
    // The previous result is left in place, so scripts should look at the status before they use
    // the result.
    m_queryError = error;
    m_queryStatus = QmlEnums::QueryFeaturesStatusErrored;
    emit queryServiceFeaturesStatusChanged();
}

void QmlGeodatabaseFeatureServiceTable::onApplyFeatureEditsComplete(
    const QList<GeodatabaseEditError>& errors, const QString& error)
{
    if (!error.isEmpty())
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << error;
    m_featureEditErrors = errors;
    // Completed needs both an empty list and an empty text. "Service URL undefined" with no single
    // refusal therefore gives errored with an empty error list; the text itself goes only to the
    // log.
    m_featureEditsStatus
        = errors.isEmpty() && error.isEmpty() ? QmlEnums::ApplyEditsStatusCompleted : QmlEnums::ApplyEditsStatusErrored;
    emit applyFeatureEditsStatusChanged();
}

void QmlGeodatabaseFeatureServiceTable::onApplyAttachmentEditsComplete(
    const QList<GeodatabaseEditError>& errors, const QString& error)
{
    // Accepts an answer only for a sending started through this object; otherwise the stored
    // errors and status stay as they are.
    if (m_attachmentEditsStatus != QmlEnums::ApplyEditsStatusInProgress)
        return;
    if (!error.isEmpty())
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << error;
    m_attachmentEditErrors = errors;
    // One refused attachment among many is enough for errored; the list tells which edits were
    // turned down.
    m_attachmentEditsStatus
        = errors.isEmpty() && error.isEmpty() ? QmlEnums::ApplyEditsStatusCompleted : QmlEnums::ApplyEditsStatusErrored;
    emit applyAttachmentEditsStatusChanged();
}

void QmlGeodatabaseFeatureServiceTable::setRtFeatureTable(FeatureTable* table)
{
    // The order matters: this type's connections are cut while m_connected still names the old
    // table, the base then swaps the table, and only after that does rtServiceTable() return the
    // new one to connect to.
    disconnectServiceTable();
    // The reference set by script belonged to the old table; once cleared, reads come from the new
    // table through the base class.
    m_spatialReference.clear();
    QmlGeodatabaseFeatureTable::setRtFeatureTable(table);
    connectServiceTable();
}

void QmlGeodatabaseFeatureServiceTable::connectServiceTable()
{
    // Remembers which table was connected, since rtServiceTable() may name another one by the time
    // of disconnecting.
    m_connected = rtServiceTable();
    if (!m_connected)
        return;
    // Qt would add a second connection if this ran twice for the same table, and each answer would
    // arrive twice, so a disconnect has to come between two calls.
    connect(m_connected, &GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete, this,
        &QmlGeodatabaseFeatureServiceTable::onQueryServiceFeaturesComplete);
    connect(m_connected, &GeodatabaseFeatureServiceTable::queryServiceFeaturesError, this,
        &QmlGeodatabaseFeatureServiceTable::onQueryServiceFeaturesError);
    // A query reports failure through a signal of its own, whereas sending edits uses one signal
    // that carries both the refusals and an error text.
    connect(m_connected, &GeodatabaseFeatureServiceTable::applyFeatureEditsComplete, this,
        &QmlGeodatabaseFeatureServiceTable::onApplyFeatureEditsComplete);
    connect(m_connected, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete, this,
        &QmlGeodatabaseFeatureServiceTable::onApplyAttachmentEditsComplete);
}

void QmlGeodatabaseFeatureServiceTable::disconnectServiceTable()
{
    // Only this type's own connections: the base types keep theirs to the
    // same table.
    if (m_connected) {
        disconnect(m_connected, &GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete, this,
            &QmlGeodatabaseFeatureServiceTable::onQueryServiceFeaturesComplete);
        disconnect(m_connected, &GeodatabaseFeatureServiceTable::queryServiceFeaturesError, this,
            &QmlGeodatabaseFeatureServiceTable::onQueryServiceFeaturesError);
        disconnect(m_connected, &GeodatabaseFeatureServiceTable::applyFeatureEditsComplete, this,
            &QmlGeodatabaseFeatureServiceTable::onApplyFeatureEditsComplete);
        disconnect(m_connected, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete, this,
            &QmlGeodatabaseFeatureServiceTable::onApplyAttachmentEditsComplete);
    }
    // Makes a repeated call do nothing. The pointer also turns null by itself when the public
    // table is destroyed first.
    m_connected.clear();
}
