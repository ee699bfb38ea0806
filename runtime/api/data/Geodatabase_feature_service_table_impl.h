#pragma once

#include "data/GeodatabaseEditError.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "geometry/SpatialReference.h"
#include "network/Running_requests.h"
#include "network/UserCredentials.h"

#include "geometry/base/Envelope_2D.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

class QTemporaryDir;

namespace VexaRuntimeQt {

class Query;
class Request_data_callback_handler;

// A feature table over one layer of a feature service, kept in a private
// geodatabase: initialising reads the layer's page and builds a
// change-tracked table shaped after it; from then on it is a local
// geodatabase table whose pending edits go back with "applyEdits". The
// private geodatabase lives in a folder only this user may enter and goes
// with the table.
class Geodatabase_feature_service_table_impl : public Geodatabase_feature_table_impl
{
    Q_OBJECT

public:
    Geodatabase_feature_service_table_impl();
    // Ends the requests on the wire, waits for the workers, then removes the
    // private geodatabase.
    ~Geodatabase_feature_service_table_impl() override;

    int feature_table_type() const override;
    // From the local table when it holds them, else fetched from the
    // service, stored and read back.
    void retrieve_attachment(qint64 feature_id, qint64 attachment_id) override;
    void query_attachment_infos(qint64 feature_id) override;
    // The extent of the rows fetched into the local table so far.
    Envelope extent() const override;

    // URL, spatial reference, credentials and advanced symbology are taken
    // only before the table is initialised.
    void set_url(const QString& url);
    QString url() const { return url_; }
    void set_requested_spatial_reference(const SpatialReference& spatial_reference);
    SpatialReference requested_spatial_reference() const { return requested_spatial_reference_; }
    void set_use_advanced_symbology(bool use);
    bool use_advanced_symbology() const { return use_advanced_symbology_; }
    void set_credentials(UserCredentials* credentials);
    UserCredentials* credentials() const { return credentials_; }
    // Below 1 stores 1.
    void set_buffer_factor(double factor);
    double buffer_factor() const { return buffer_factor_; }
    void set_service_definition_expression(const QString& expression);
    QString service_definition_expression() const { return service_definition_expression_; }
    bool is_read_only() const { return read_only_; }
    // The private geodatabase's file; empty before initialisation.
    QString geodatabase_path() const { return geodatabase_path_; }

    // Reads the layer's page and builds the local table in the background;
    // answered by initialize_complete.
    void initialize();
    // The object id of the local row with that global id; -1 when none.
    qint64 lookup_object_id(const QUuid& global_id) const;
    // The service's id of a row added here: the id an upload gave the row
    // that had this local id; an id the service gave answers itself while a
    // local row holds it; -1 otherwise (a row never uploaded, or none).
    qint64 lookup_object_id(qint64 local_id) const;
    // The id an upload gave the attachment that had this local id; -1 when
    // none did.
    qint64 uploaded_attachment_id(qint64 local_id) const;

    // Asks the service for the features of the envelope (enlarged by the
    // buffer factor) that the local table does not hold, leaving out the
    // existing ids (at most the first 2000), and imports them in one cache
    // transaction. One query runs at a time; of those that arrive meanwhile
    // only the newest waits and goes out after it.
    Q_SLOT void process_request(const std::deque<qint64>& existing_row_ids,
        const Vexa_runtimecore::Geometry::Envelope_2D& envelope, double scale);
    // The engine layer's data requests reach process_request through it,
    // queued into this table's thread.
    void set_request_handler(std::shared_ptr<Request_data_callback_handler> handler);
    // Drops the cached rows (those without pending edits when preserving
    // them) and fetches the given envelope again, or the last one asked for.
    void refresh_features(bool preserve_edits, const Geometry& envelope);
    // The service's features for the query, restricted by the definition
    // expression, imported and answered by query_service_features_complete
    // or query_service_features_error.
    void query_service_features(const Query& query);

    // Sends the pending feature edits in one "applyEdits" request; answered
    // once by apply_feature_edits_complete (refusals before the request in
    // the caller's thread).
    void apply_feature_edits();

    // Sends each pending attachment change in a request of its own;
    // answered once by apply_attachment_edits_complete from the worker.
    void apply_attachment_edits();

signals:
    void apply_attachment_edits_complete(
        const QList<VexaRuntimeQt::GeodatabaseEditError>& result, const QString& error);
    void apply_feature_edits_complete(const QList<VexaRuntimeQt::GeodatabaseEditError>& result, const QString& error);
    void update_object_ownership();
    void query_service_features_complete(VexaRuntimeQt::FeatureResult* result);
    void query_service_features_error(const VexaRuntimeQt::ServiceError& error);

private slots:
    void on_update_object_ownership();

private:
    // What one applyEdits request carries, gathered in the caller's thread.
    struct Feature_edits
    {
        std::int64_t upload_moment = 0;
        std::string table_name;
        // Each written add's JSON text and its local object id.
        QStringList adds;
        QList<qint64> add_ids;
        QStringList updates;
        QList<qint64> update_ids;
        QList<qint64> deleted_ids;
        // The attachment changes not yet sent, but those that go with a
        // deleted row, and the attachment table's acknowledged moment
        // before this upload.
        std::string attachment_table;
        std::int64_t attachments_acknowledged = 0;
        std::vector<std::int64_t> unsent_attachments;
    };
    // A data request; free without ids, envelope and scale.
    struct Data_request
    {
        std::deque<qint64> ids;
        Vexa_runtimecore::Geometry::Envelope_2D envelope;
        double scale = std::numeric_limits<double>::quiet_NaN();
        bool is_free() const { return ids.empty() && envelope.is_empty() && std::isnan(scale); }
    };
    Query request_query(const Data_request& request) const;
    void run_request(const Query& query);
    void run_service_query(const Query& query);
    // A feature set's rows (its JSON text) into the local table in one
    // cache transaction, so that the map redraws once.
    void import_features(const QString& features_json);
    QString run_initialize();
    QString build_local_geodatabase(const QString& reply);
    Feature_edits gather_feature_edits(std::int64_t upload_moment, const std::string& table_name);
    void run_apply_feature_edits(const Feature_edits& edits);
    // Before the upload moment is taken: what keep_unsent_attachments needs.
    void note_unsent_attachments(Feature_edits& edits) const;
    // Acknowledging a feature upload that carries deletes acknowledges the
    // attachment table too (the service deletes a feature's attachments
    // with it); the attachment changes it never sent are dated after the
    // moment again, so that they stay pending. True when any was.
    bool keep_unsent_attachments(const Feature_edits& edits);
    void finish_feature_edits(const QList<GeodatabaseEditError>& errors, const QString& error);
    void run_apply_attachment_edits();
    void finish_attachment_edits(const QList<GeodatabaseEditError>& errors, const QString& error);

    QString url_;
    SpatialReference requested_spatial_reference_;
    QString service_definition_expression_;
    QPointer<UserCredentials> credentials_;
    std::atomic<int> initializing_ { 0 };
    std::atomic<bool> read_only_ { true };
    std::atomic<bool> applying_feature_edits_ { false };
    std::atomic<bool> applying_attachment_edits_ { false };
    bool use_advanced_symbology_ = false;
    double buffer_factor_ = 1.0;
    std::shared_ptr<Request_data_callback_handler> request_handler_;
    // The workers' requests, ended when the table goes: a slow server would
    // otherwise hold the destructor for as long as it takes.
    Running_requests requests_;
    Data_request current_request_;
    Data_request next_request_;
    Vexa_runtimecore::Geometry::Envelope_2D last_envelope_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString geodatabase_path_;
    QPointer<Geodatabase> own_geodatabase_;
    // Local id -> service id of each add an upload acknowledged; written on
    // the upload's worker, read on any thread.
    mutable QMutex uploaded_ids_mutex_;
    QHash<qint64, qint64> uploaded_ids_;
    QHash<qint64, qint64> uploaded_attachment_ids_;
};

} // namespace VexaRuntimeQt
