/*
 * Lists the attachments of one feature and turns changes to the list into asynchronous requests to
 * its table. m_rows holds each row's description and m_loaded, at the same index, its fetched
 * attachment or null, so the two must change together. A request first records itself in a flag or
 * an in-flight list, and the table's completion signals are checked against that record.
 * Successful adds and updates queue a fetch of the new data, deletes run one after another, and
 * once both queues have drained the edits go to the service.
 */
#include "geodatabase/QmlGeodatabaseAttachmentModel.h"

#include "core/QmlLogging.h"
#include "core/variant_integers.h"
#include "geodatabase/QmlDeliveredAttachment.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureServiceTable.h"

#include "data/AttachmentEditResult.h"
#include "data/AttachmentInfo.h"
#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QSet>

using namespace VexaRuntimeQt;

namespace {

const QString kAttachmentId = QStringLiteral("attachmentId");

} // namespace

QmlGeodatabaseAttachmentModel::QmlGeodatabaseAttachmentModel(QmlGeodatabaseFeature* feature)
    : QAbstractListModel(feature)
    , m_feature(feature)
{
    // The connections go to the table the feature has at this moment. Without a table nothing is
    // connected, and the refresh below does no more than clear.
    if (GeodatabaseFeatureTable* rtTable = table()) {
        connect(rtTable, &GeodatabaseFeatureTable::addAttachmentComplete, this,
            &QmlGeodatabaseAttachmentModel::onAddAttachmentComplete);
        connect(rtTable, &GeodatabaseFeatureTable::deleteAttachmentComplete, this,
            &QmlGeodatabaseAttachmentModel::onDeleteAttachmentComplete);
        connect(rtTable, &GeodatabaseFeatureTable::updateAttachmentComplete, this,
            &QmlGeodatabaseAttachmentModel::onUpdateAttachmentComplete);
        connect(rtTable, &GeodatabaseFeatureTable::retrieveAttachmentComplete, this,
            &QmlGeodatabaseAttachmentModel::onRetrieveAttachmentComplete);
        connect(rtTable, &GeodatabaseFeatureTable::retrieveAttachmentError, this,
            &QmlGeodatabaseAttachmentModel::onRetrieveAttachmentError);
        connect(rtTable, &GeodatabaseFeatureTable::queryAttachmentInfosComplete, this,
            &QmlGeodatabaseAttachmentModel::onQueryAttachmentInfosComplete);
        connect(rtTable, &GeodatabaseFeatureTable::queryAttachmentInfosError, this,
            &QmlGeodatabaseAttachmentModel::onQueryAttachmentInfosError);
        // Only a service table uploads edits, and an upload can replace the local ids that rows
        // hold.
        if (auto* serviceTable = qobject_cast<GeodatabaseFeatureServiceTable*>(rtTable))
            connect(serviceTable, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete, this,
                &QmlGeodatabaseAttachmentModel::renumberUploadedRows);
    }
    // Tied to the row signals, so the methods that insert or remove rows need not emit
    // countChanged themselves.
    connect(this, &QAbstractItemModel::rowsInserted, this, &QmlGeodatabaseAttachmentModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QmlGeodatabaseAttachmentModel::countChanged);
    // Comes after the connections, so that the answer to this first query reaches the model.
    refresh();
}

QmlGeodatabaseAttachmentModel::~QmlGeodatabaseAttachmentModel()
{
    // The loaded wrappers have no parent, so the model deletes them. Each one gives up only its
    // share of the runtime attachment.
    qDeleteAll(m_loaded);
}

GeodatabaseFeatureTable* QmlGeodatabaseAttachmentModel::table() const
{
    // Read through the feature on each call and null when there is no feature, so the table is
    // tested before a request is started.
    const GeodatabaseFeature* feature = m_feature ? m_feature->rtGeodatabaseFeature() : nullptr;
    return feature ? feature->table() : nullptr;
}

qint64 QmlGeodatabaseAttachmentModel::featureId() const
{
    const GeodatabaseFeature* feature = m_feature ? m_feature->rtGeodatabaseFeature() : nullptr;
    return feature ? feature->uniqueId() : -1;
}

QVariantMap QmlGeodatabaseAttachmentModel::infoOf(const QmlGeodatabaseAttachment* attachment)
{
    // The id of -1 is a placeholder: the completion handlers overwrite it with the id the table
    // reports before the map becomes a row.
    return { { kAttachmentId, qint64(-1) }, { QStringLiteral("name"), attachment->name() },
        { QStringLiteral("contentType"), attachment->contentType() }, { QStringLiteral("size"), attachment->size() } };
}

int QmlGeodatabaseAttachmentModel::rowCount(const QModelIndex& parent) const
{
    // A list has rows only under the invalid root index; a valid parent is an item, which has no
    // children.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant QmlGeodatabaseAttachmentModel::data(const QModelIndex& index, int role) const
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "index: " << index.row() << ", get data role: " << role;
    // A row made by insertRows has an empty description and answers no role until it is filled.
    if (index.row() < 0 || index.row() >= m_rows.size() || m_rows.at(index.row()).isEmpty())
        return QVariant();
    const QVariantMap& info = m_rows.at(index.row());
    const QmlGeodatabaseAttachment* loaded = m_loaded.at(index.row());
    switch (role) {
    case NameRole:
        return info.value(QStringLiteral("name"));
    case ContentTypeRole:
        return info.value(QStringLiteral("contentType"));
    case SizeRole:
        return info.value(QStringLiteral("size"));
    case IsDataLocalRole:
        return loaded && loaded->isDataLocal();
    case AttachmentIdRole:
        return info.value(kAttachmentId);
    case AttachmentUrlRole:
        // The first read of the url writes a temporary file and so is not const, hence the cast. A
        // view that asks for this role can therefore cause a disk write.
        return loaded ? const_cast<QmlGeodatabaseAttachment*>(loaded)->attachmentUrl() : QUrl();
    default:
        return QVariant();
    }
}

bool QmlGeodatabaseAttachmentModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "set data value: " << value;
    // An edit takes a whole attachment object; a text or a number converts to a null pointer and
    // is refused.
    auto* attachment = qobject_cast<QmlGeodatabaseAttachment*>(value.value<QObject*>());
    if (!attachment || !index.isValid() || index.row() >= m_rows.size() || role != Qt::EditRole || !table())
        return false;
    if (QmlGeodatabaseAttachment* loaded = m_loaded.at(index.row())) {
        if (m_updateInProgress) {
            qCDebug(qmlModelCategory) << Q_FUNC_INFO << "Updating attachment operation currently in progress."
                                      << "Please try again after the current operation completes.";
            return false;
        }
        // Returning true means only that the request was started. The row changes in
        // onUpdateAttachmentComplete, once the table has reported success.
        startUpdate(index.row(), loaded->rtAttachment()->attachmentId(), attachment);
        return true;
    }
    if (m_addInProgress) {
        qCDebug(qmlModelCategory) << Q_FUNC_INFO << "Adding attachment operation currently in progress."
                                  << "Please try again after the current operation completes.";
        return false;
    }
    startAdd(attachment);
    return true;
}

Qt::ItemFlags QmlGeodatabaseAttachmentModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

bool QmlGeodatabaseAttachmentModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0 || row < 0 || row > m_rows.size() || parent.isValid())
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        // A new row is an empty map with a null attachment. It is a place in the view only:
        // nothing is sent to the table, and look-ups by id pass over it.
        m_rows.insert(row, QVariantMap());
        m_loaded.insert(row, nullptr);
    }
    endInsertRows();
    return true;
}

bool QmlGeodatabaseAttachmentModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0 || row < 0 || row + count > m_rows.size() || parent.isValid())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        // Each pass takes at the same index because the rows behind move up. Removing two rows
        // from 2 takes both at 2 but records them as 2 and 3, the places they had before.
        const QVariantMap info = m_rows.takeAt(row);
        delete m_loaded.takeAt(row);
        m_deleteQueue.append({ variant_to_int64(info.value(kAttachmentId)), row + i, info });
    }
    endRemoveRows();
    // Started after endRemoveRows because a delete that fails inserts its row again, which must
    // not happen inside an open removal.
    runDeletes();
    return true;
}

QHash<int, QByteArray> QmlGeodatabaseAttachmentModel::roleNames() const
{
    return { { NameRole, "name" }, { ContentTypeRole, "contentType" }, { SizeRole, "size" },
        { IsDataLocalRole, "isDataLocal" }, { AttachmentIdRole, "attachmentId" },
        { AttachmentUrlRole, "attachmentUrl" } };
}

void QmlGeodatabaseAttachmentModel::append(QmlGeodatabaseAttachment* attachment)
{
    if (!attachment || !table())
        return;
    if (m_addInProgress) {
        qCDebug(qmlModelCategory) << Q_FUNC_INFO << "Adding attachment operation currently in progress."
                                  << "Please try again after the current operation completes.";
        return;
    }
    for (const QmlGeodatabaseAttachment* loaded : qAsConst(m_loaded)) {
        if (loaded && loaded->attachmentId() == attachment->attachmentId()) {
            qCDebug(qmlModelCategory) << Q_FUNC_INFO
                                      << "attachment already in model, id: " << attachment->attachmentId();
            return;
        }
    }
    startAdd(attachment);
}

void QmlGeodatabaseAttachmentModel::startAdd(QmlGeodatabaseAttachment* attachment)
{
    // Raised before the call, so that a completion emitted from within addAttachment would still
    // be recognised. The callers have already tested the table and this flag.
    m_addInProgress = true;
    m_pendingAdd = infoOf(attachment);
    table()->addAttachment(featureId(), attachment->rtAttachment());
}

void QmlGeodatabaseAttachmentModel::startUpdate(int row, qint64 attachmentId, QmlGeodatabaseAttachment* attachment)
{
    m_updateInProgress = true;
    // The row and its new description wait here, and the model goes on showing the old ones until
    // the table reports success.
    m_pendingUpdateRow = row;
    m_pendingUpdate = infoOf(attachment);
    table()->updateAttachment(featureId(), attachmentId, attachment->rtAttachment());
}

void QmlGeodatabaseAttachmentModel::clear()
{
    // With no rows the range below would end at -1, which beginRemoveRows does not accept.
    if (m_rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    m_rows.clear();
    qDeleteAll(m_loaded);
    m_loaded.clear();
    endRemoveRows();
}

QVariantMap QmlGeodatabaseAttachmentModel::getInfo(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : QVariantMap();
}

QmlGeodatabaseAttachment* QmlGeodatabaseAttachmentModel::get(int index) const
{
    QmlGeodatabaseAttachment* loaded = index >= 0 && index < m_loaded.size() ? m_loaded.at(index) : nullptr;
    // An object without parent that a method returns to QML would otherwise pass to the script
    // engine, which could collect it while m_loaded still points to it. The caller must not keep
    // it beyond the row's removal, update or next fetch.
    if (loaded)
        QQmlEngine::setObjectOwnership(loaded, QQmlEngine::CppOwnership);
    return loaded;
}

void QmlGeodatabaseAttachmentModel::remove(int index, int count)
{
    removeRows(index, count);
}

void QmlGeodatabaseAttachmentModel::remove(int index)
{
    removeRows(index, 1);
}

void QmlGeodatabaseAttachmentModel::set(int index, QmlGeodatabaseAttachment* attachment)
{
    // A pending row other than -1 means an update is still waiting; a second one would overwrite
    // its row and description.
    if (index < 0 || index >= m_rows.size() || !attachment || m_pendingUpdateRow != -1 || !table())
        return;
    if (!m_rows.at(index).isEmpty()) {
        // The id comes from the description, so the row's data need not have been fetched before
        // it is replaced.
        startUpdate(index, variant_to_int64(m_rows.at(index).value(kAttachmentId)), attachment);
        return;
    }
    // A row insertRows made: the attachment is added as a new row.
    if (m_addInProgress) {
        qCDebug(qmlModelCategory) << Q_FUNC_INFO << "Adding attachment operation currently in progress."
                                  << "Please try again after the current operation completes.";
        return;
    }
    startAdd(attachment);
}

void QmlGeodatabaseAttachmentModel::refresh()
{
    // The rows go even when a query is still running; the answer to that query then fills the list
    // again.
    clear();
    if (m_queryInProgress || !table())
        return;
    // Requests already sent are not cancelled; a handler passes over a completion that arrives
    // while its flag is down. m_editsToSend is kept, so edits completed before the refresh still
    // go out when the queues next drain.
    m_deleteQueue.clear();
    m_deletesInFlight.clear();
    m_fetchQueue.clear();
    m_fetchesInFlight.clear();
    m_deleteInProgress = m_fetchInProgress = m_addInProgress = m_updateInProgress = false;
    m_pendingAdd.clear();
    m_pendingUpdate.clear();
    m_pendingUpdateRow = -1;
    // Raised before the query, since the completion handler ignores an answer while this is false.
    m_queryInProgress = true;
    table()->queryAttachmentInfos(featureId());
}

bool QmlGeodatabaseAttachmentModel::isDataLocal(int index) const
{
    const QmlGeodatabaseAttachment* loaded = index >= 0 && index < m_loaded.size() ? m_loaded.at(index) : nullptr;
    return loaded && loaded->isDataLocal();
}

void QmlGeodatabaseAttachmentModel::fetchData(int index)
{
    if (index < 0 || index >= m_rows.size() || m_rows.at(index).isEmpty())
        return;
    // The queue holds ids and not row numbers, because rows may move or go before the data
    // arrives.
    m_fetchQueue.append(variant_to_int64(m_rows.at(index).value(kAttachmentId)));
    runFetches();
}

// A feature-service table keeps local attachment edits in its cache until
// they are applied: once this model's edits have drained (no delete or
// fetch left to run) they go to the service, through the table's wrapper
// when there is one so its status shows the upload.
void QmlGeodatabaseAttachmentModel::sendLocalEdits()
{
    if (!m_editsToSend || !m_deleteQueue.isEmpty() || !m_deletesInFlight.isEmpty() || !m_fetchQueue.isEmpty()
        || !m_fetchesInFlight.isEmpty())
        return;
    // Lowered before the upload starts, so an edit that completes while it runs raises it again
    // for the next one.
    m_editsToSend = false;
    auto* serviceTable = qobject_cast<GeodatabaseFeatureServiceTable*>(table());
    if (!serviceTable)
        return;
    if (auto* wrapper = qobject_cast<QmlGeodatabaseFeatureServiceTable*>(QmlObject::wrapperOf(serviceTable)))
        wrapper->applyAttachmentEdits();
    else
        serviceTable->applyAttachmentEdits();
}

// One delete at a time, the next one on each completion.
void QmlGeodatabaseAttachmentModel::runDeletes()
{
    if (m_deleteQueue.isEmpty()) {
        // An empty queue is not yet the end while a delete is in flight: its completion comes back
        // here, and only then is the flag lowered.
        if (m_deletesInFlight.isEmpty()) {
            m_deleteInProgress = false;
            sendLocalEdits();
        }
        return;
    }
    if (!m_deletesInFlight.isEmpty() || !table())
        return;
    const Removed next = m_deleteQueue.takeFirst();
    // The flag and the in-flight entry have to stand before the call, as
    // onDeleteAttachmentComplete tests the one and searches the other.
    m_deleteInProgress = true;
    m_deletesInFlight.append(next);
    table()->deleteAttachment(featureId(), next.attachmentId);
}

// Fetching only reads: a drained fetch queue sends only the edits of the
// adds and updates whose data it loaded, never on a plain read.
void QmlGeodatabaseAttachmentModel::runFetches()
{
    if (m_fetchQueue.isEmpty()) {
        if (m_fetchesInFlight.isEmpty()) {
            m_fetchInProgress = false;
            sendLocalEdits();
        }
        return;
    }
    // One fetch at a time, as with the deletes; the handlers for success and for failure both come
    // back here for the next.
    if (!m_fetchesInFlight.isEmpty() || !table())
        return;
    const qint64 next = m_fetchQueue.takeFirst();
    m_fetchInProgress = true;
    m_fetchesInFlight.append(next);
    table()->retrieveAttachment(featureId(), next);
}

void QmlGeodatabaseAttachmentModel::onQueryAttachmentInfosComplete(const QList<AttachmentInfo>& attachmentInfos)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "attachmentInfos: " << attachmentInfos.size();
    // The signal belongs to the table and also answers queries made elsewhere, so it is taken only
    // while this model waits for one.
    if (!m_queryInProgress)
        return;
    m_queryInProgress = false;
    // An add that completed while the query ran has its row already, and
    // the answer may list it too, under its local id or under the one an
    // upload gave it meanwhile: it is not listed twice.
    renumberUploadedRows();
    // With a row of id 7 already present and an answer of 5, 7 and 9, only 5 and 9 are appended.
    // Empty rows have no id to compare and are left out of the set.
    QSet<qint64> present;
    for (const QVariantMap& row : qAsConst(m_rows))
        if (!row.isEmpty())
            present.insert(variant_to_int64(row.value(kAttachmentId)));
    QList<AttachmentInfo> fresh;
    for (const AttachmentInfo& info : attachmentInfos)
        if (!present.contains(info.attachmentId()))
            fresh.append(info);
    // Without new entries the insert range would end before it starts.
    if (fresh.isEmpty())
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + fresh.size() - 1);
    for (const AttachmentInfo& info : qAsConst(fresh)) {
        m_rows.append({ { kAttachmentId, info.attachmentId() }, { QStringLiteral("name"), info.name() },
            { QStringLiteral("contentType"), info.contentType() }, { QStringLiteral("size"), info.size() } });
        // The query brings descriptions only; the data stays null until a fetch for that id
        // completes.
        m_loaded.append(nullptr);
    }
    endInsertRows();
}

int QmlGeodatabaseAttachmentModel::rowOf(qint64 attachmentId) const
{
    // Empty rows are skipped, so a placeholder can never pass for an attachment, whatever its
    // absent id converts to.
    for (int row = 0; row < m_rows.size(); ++row)
        if (!m_rows.at(row).isEmpty() && variant_to_int64(m_rows.at(row).value(kAttachmentId)) == attachmentId)
            return row;
    return -1;
}

// A row added here holds the attachment's local id until an upload gives
// it the service's: from then on the local table knows it only by that.
void QmlGeodatabaseAttachmentModel::renumberUploadedRows()
{
    const auto* serviceTable = qobject_cast<GeodatabaseFeatureServiceTable*>(table());
    if (!serviceTable)
        return;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).isEmpty())
            continue;
        const qint64 id = variant_to_int64(m_rows.at(row).value(kAttachmentId));
        // Ids below zero are local and ids above zero come from the service. A row with -3 that
        // was uploaded as 41 changes to 41; when the look-up gives nothing above zero the row
        // keeps -3 and is tried again on the next call.
        const qint64 uploaded = id < 0 ? serviceTable->lookupAttachmentId(id) : -1;
        if (uploaded <= 0)
            continue;
        m_rows[row].insert(kAttachmentId, uploaded);
        // Fetches still queued follow the change, as the old id would no longer find the
        // attachment.
        for (qint64& waiting : m_fetchQueue)
            if (waiting == id)
                waiting = uploaded;
        emit dataChanged(index(row), index(row), { AttachmentIdRole });
    }
}

void QmlGeodatabaseAttachmentModel::onQueryAttachmentInfosError(const ServiceError& error)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "error: " << error.message();
    // Lowering the flag lets the next refresh send a query again; the rows stay as they are.
    m_queryInProgress = false;
}

void QmlGeodatabaseAttachmentModel::onAddAttachmentComplete(const AttachmentEditResult& result)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "success: " << result.isSuccess()
                              << ", attachmentId: " << result.attachmentObjectId();
    // Adds made by other users of the table arrive here too and are passed over while no add of
    // this model is pending.
    if (!m_addInProgress)
        return;
    m_addInProgress = false;
    if (!result.isSuccess() || result.objectId() != featureId())
        return;
    QVariantMap info = m_pendingAdd;
    info.insert(kAttachmentId, result.attachmentObjectId());
    m_pendingAdd.clear();
    // The first listing, when it ran meanwhile, may have brought the row.
    if (rowOf(result.attachmentObjectId()) < 0) {
        beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
        m_rows.append(info);
        m_loaded.append(nullptr);
        endInsertRows();
    }
    // Raised before runFetches, because the upload is triggered from there once the new attachment
    // has been fetched and the queues are empty.
    m_editsToSend = true;
    m_fetchQueue.append(result.attachmentObjectId());
    runFetches();
}

void QmlGeodatabaseAttachmentModel::onDeleteAttachmentComplete(const AttachmentEditResult& result)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "success: " << result.isSuccess()
                              << "attachmentId: " << result.attachmentObjectId();
    if (!m_deleteInProgress || result.objectId() != featureId())
        return;
    QList<Removed> failed;
    // Walks backwards so that removeAt does not shift entries still to be visited; prepend then
    // puts the failed ones back in their original order.
    for (int i = m_deletesInFlight.size() - 1; i >= 0; --i) {
        if (m_deletesInFlight.at(i).attachmentId == result.attachmentObjectId()) {
            if (!result.isSuccess())
                failed.prepend(m_deletesInFlight.at(i));
            else
                m_editsToSend = true;
            m_deletesInFlight.removeAt(i);
        }
    }
    // A delete that failed leaves the attachment in the table: its row comes
    // back where it was, so the view does not pass a failure for success.
    for (const Removed& row : qAsConst(failed)) {
        // The list may have shrunk meanwhile: a row taken from place 5 comes back at 3, the end,
        // when only three rows are left.
        const int at = qBound(0, row.row, m_rows.size());
        beginInsertRows(QModelIndex(), at, at);
        m_rows.insert(at, row.info);
        m_loaded.insert(at, nullptr);
        endInsertRows();
    }
    // Runs after a failure as well, so one failed delete does not hold up those still queued.
    runDeletes();
}

void QmlGeodatabaseAttachmentModel::onUpdateAttachmentComplete(const AttachmentEditResult& result)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "success: " << result.isSuccess()
                              << "attachmentId: " << result.attachmentObjectId();
    if (!m_updateInProgress)
        return;
    m_updateInProgress = false;
    // The pending row is reset before any return, so that set() accepts another update even after
    // this one failed.
    const int row = std::exchange(m_pendingUpdateRow, -1);
    if (!result.isSuccess() || result.objectId() != featureId() || row < 0 || row >= m_rows.size())
        return;
    QVariantMap info = m_pendingUpdate;
    info.insert(kAttachmentId, result.attachmentObjectId());
    m_rows[row] = info;
    // The fetched data belongs to the replaced attachment. The slot is nulled before dataChanged,
    // so a view that reads the row at once does not meet a deleted object.
    delete m_loaded.at(row);
    m_loaded[row] = nullptr;
    // An empty role list tells views that all roles of the row may have changed.
    emit dataChanged(index(row), index(row), {});
    m_pendingUpdate.clear();
    m_editsToSend = true;
    m_fetchQueue.append(result.attachmentObjectId());
    runFetches();
}

void QmlGeodatabaseAttachmentModel::onRetrieveAttachmentComplete(
    GeodatabaseAttachment* attachment, const qint64& attachmentId)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "attachmentId: " << attachmentId;
    // Shared with every other receiver of this delivery; taken even when
    // this model did not ask for it, as a receiver owns what it is handed.
    std::shared_ptr<GeodatabaseAttachment> shared = QmlDeliveredAttachment::share(attachment);
    // Other models on the same table receive this signal as well; only an id this model has in
    // flight is used. On return the local pointer just gives up its share.
    if (!m_fetchInProgress || !m_fetchesInFlight.contains(attachmentId))
        return;
    m_fetchesInFlight.removeAll(attachmentId);
    if (!shared) {
        qCDebug(qmlModelCategory) << Q_FUNC_INFO << "attachment is null";
    } else {
        for (int row = 0; row < m_rows.size(); ++row) {
            // Searched by id because rows may have moved since the request. When the row is gone
            // nothing is stored, and the share ends with this call.
            if (!m_rows.at(row).isEmpty() && variant_to_int64(m_rows.at(row).value(kAttachmentId)) == attachmentId) {
                setLoaded(row, new QmlGeodatabaseAttachment(shared, nullptr));
                break;
            }
        }
    }
    // Reached for a null attachment too, so the queue goes on and a waiting upload is not held
    // back.
    runFetches();
}

void QmlGeodatabaseAttachmentModel::onRetrieveAttachmentError(const ServiceError&, qint64 attachmentId)
{
    qCDebug(qmlModelCategory) << Q_FUNC_INFO << "attachmentId: " << attachmentId;
    if (!m_fetchInProgress)
        return;
    // An id that is not in flight here removes nothing, and runFetches then returns while another
    // fetch is still under way.
    m_fetchesInFlight.removeAll(attachmentId);
    runFetches();
}

void QmlGeodatabaseAttachmentModel::setLoaded(int row, QmlGeodatabaseAttachment* attachment)
{
    // The slot takes ownership of the new wrapper and deletes the one it held, if there was one.
    // Only the two roles read from the loaded object are announced, as the description has not
    // changed.
    delete m_loaded.at(row);
    m_loaded[row] = attachment;
    emit dataChanged(index(row), index(row), { IsDataLocalRole, AttachmentUrlRole });
}

#include "moc_QmlGeodatabaseAttachmentModel.cpp"
