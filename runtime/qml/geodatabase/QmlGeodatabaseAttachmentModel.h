#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class QmlGeodatabaseAttachment;
class QmlGeodatabaseFeature;

namespace VexaRuntimeQt {
class AttachmentEditResult;
class AttachmentInfo;
class GeodatabaseAttachment;
class GeodatabaseFeatureTable;
class ServiceError;
} // namespace VexaRuntimeQt

// The attachments of one feature of a geodatabase table as a list model:
// one row per attachment with its id, name, content type and size, and the
// attachment's data once fetched. Every change goes through the feature's
// table and is applied when the table reports it; every model of the table
// hears every completion and keeps only its own. A row leaves the model
// when its delete is sent and comes back at its place when the delete fails.
class QmlGeodatabaseAttachmentModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        ContentTypeRole,
        SizeRole,
        IsDataLocalRole,
        AttachmentIdRole,
        AttachmentUrlRole,
    };

    // Its Qt parent and owner is the feature.
    explicit QmlGeodatabaseAttachmentModel(QmlGeodatabaseFeature* feature);
    ~QmlGeodatabaseAttachmentModel() override;

    int count() const { return m_rows.size(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void append(QmlGeodatabaseAttachment* attachment);
    Q_INVOKABLE void clear();
    Q_INVOKABLE QVariantMap getInfo(int index) const;
    // Owned by the model; null until the row's data is fetched.
    Q_INVOKABLE QmlGeodatabaseAttachment* get(int index) const;
    Q_INVOKABLE void remove(int index, int count);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void set(int index, QmlGeodatabaseAttachment* attachment);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool isDataLocal(int index) const;
    Q_INVOKABLE void fetchData(int index);

signals:
    void countChanged();

private slots:
    void onQueryAttachmentInfosComplete(const QList<VexaRuntimeQt::AttachmentInfo>& attachmentInfos);
    void onQueryAttachmentInfosError(const VexaRuntimeQt::ServiceError& error);
    void onAddAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void onDeleteAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void onUpdateAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void onRetrieveAttachmentComplete(VexaRuntimeQt::GeodatabaseAttachment* attachment, const qint64& attachmentId);
    void onRetrieveAttachmentError(const VexaRuntimeQt::ServiceError& error, qint64 attachmentId);
    void renumberUploadedRows();

private:
    // A row sent for deletion, kept until its delete completes so that a
    // failed one can come back where it was.
    struct Removed
    {
        qint64 attachmentId;
        int row;
        QVariantMap info;
    };

    VexaRuntimeQt::GeodatabaseFeatureTable* table() const;
    qint64 featureId() const;
    // The row holding the attachment id; -1 when none.
    int rowOf(qint64 attachmentId) const;
    static QVariantMap infoOf(const QmlGeodatabaseAttachment* attachment);
    void startAdd(QmlGeodatabaseAttachment* attachment);
    void startUpdate(int row, qint64 attachmentId, QmlGeodatabaseAttachment* attachment);
    void runDeletes();
    void runFetches();
    void sendLocalEdits();
    void setLoaded(int row, QmlGeodatabaseAttachment* attachment);

    QPointer<QmlGeodatabaseFeature> m_feature;
    QList<QVariantMap> m_rows;
    QList<QmlGeodatabaseAttachment*> m_loaded;
    bool m_queryInProgress = false;
    QList<Removed> m_deleteQueue;
    QList<Removed> m_deletesInFlight;
    bool m_deleteInProgress = false;
    QList<qint64> m_fetchQueue;
    QList<qint64> m_fetchesInFlight;
    bool m_fetchInProgress = false;
    // Set by a local add, update or delete; cleared when they are sent.
    bool m_editsToSend = false;
    bool m_addInProgress = false;
    QVariantMap m_pendingAdd;
    bool m_updateInProgress = false;
    QVariantMap m_pendingUpdate;
    int m_pendingUpdateRow = -1;
};
