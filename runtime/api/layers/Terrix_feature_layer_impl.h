#pragma once

#include "data/EditCapabilities.h"
#include "layers/Feature_set_params.h"
#include "layers/Graphics_layer_impl.h"
#include "layers/QueryMode.h"
#include "layers/Query_request_token.h"

#include "core/ServiceError.h"
#include "core/TimeExtent.h"
#include "features/DynamicLayerInfo.h"
#include "features/EditFieldsInfo.h"
#include "features/EditInfo.h"
#include "features/FeatureEditResult.h"
#include "features/FeatureSet.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/Field.h"
#include "features/LayerRelationship.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "features/Query.h"
#include "geometry/GeometryType.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

namespace VexaRuntimeQt {

class AttachmentInfo;
class Base_mode;
class Feature;
class FeatureLayerInfo;
struct Pending_query_result;
class RelatedRecordSet;
class TimeInfo;

// A service feature layer: one layer of a feature service, or a feature
// collection (a layer definition with its features), drawn as graphics. It
// reads the layer description, queries the service on the thread pool and
// applies each result on its own thread, so its graphics and selection are
// only ever changed there; a mode request that a newer one cancelled
// changes nothing and reports nothing.
class Terrix_feature_layer_impl : public Graphics_layer_impl
{
    Q_OBJECT

public:
    // A shared cancellation flag per request: non-zero means no longer
    // wanted.
    using Request_token = Query_request_token;

    // A service layer.
    Terrix_feature_layer_impl(const QString& url, const RenderingMode& rendering_mode, bool use_advanced_symbology,
        double max_allowable_offset, QObject* parent = nullptr);
    // A feature collection of the caller's set (not taken).
    Terrix_feature_layer_impl(
        const QString& layer_definition, FeatureSet* feature_collection, QueryMode mode, QObject* parent = nullptr);
    // A service layer without url yet.
    explicit Terrix_feature_layer_impl(QObject* parent = nullptr);
    // Waits for its running queries; their results are dropped.
    ~Terrix_feature_layer_impl() override;

    void set_max_scale(const double& scale) override;
    void set_min_scale(const double& scale) override;
    void initialize_native_layer() override;

    // Feature collection from now on; false for empty JSON and a group
    // layer description.
    bool initialize_from_layer_definition(const QString& json, const RenderingMode& rendering_mode);

    bool is_feature_collection() const { return m_feature_collection; }
    bool is_editable() const;
    bool use_advanced_symbology() const { return m_use_advanced_symbology; }
    // Throws once the layer is initialised.
    void set_use_advanced_symbology(bool use);
    double max_allowable_offset() const { return m_max_allowable_offset; }
    void set_max_allowable_offset(double offset) { m_max_allowable_offset = offset; }
    int buffer_factor() const { return m_buffer_factor; }
    void set_buffer_factor(int factor) { m_buffer_factor = factor; }
    DynamicLayerInfo* dynamic_layer_info() const;
    // Only while uninitialised (status 3); throws otherwise.
    void set_dynamic_layer_info(DynamicLayerInfo* info);
    QString definition_expression() const { return m_definition_expression; }
    void set_definition_expression(const QString& expression);
    QStringList out_fields() const { return m_out_fields; }
    // Trimmed, with the object-id field appended unless present or "*".
    void set_out_fields(const QStringList& fields);
    TimeExtent* time_interval() const;
    void set_time_interval(TimeExtent* interval);
    int operation_mode() const { return m_operation_mode; }
    // Stores the mode and makes its mode object anew.
    void set_operation_mode(int mode);
    Base_mode* mode() const { return m_mode.get(); }

    // The description; null before it was read.
    FeatureLayerInfo* layer_info() const { return m_layer_info; }
    QString object_id_field() const;
    EditFieldsInfo edit_fields_info() const { return m_edit_fields_info; }
    OwnershipBasedAccessControlForFeatures ownership_based_access_control() const { return m_access_control; }
    bool is_table() const;
    bool is_time_aware() const;
    TimeInfo* time_info() const;
    TimeExtent* time_extent() const;
    QString capabilities() const;
    QString display_field() const;
    QString type_id_field() const;
    GeometryType geometry_type() const;
    QList<Field> fields() const;
    QList<FeatureType> types() const;
    QList<FeatureTemplate> templates() const;
    QList<LayerRelationship> relationships() const;
    bool has_m() const;
    double default_z() const;
    bool is_default_z_enabled() const;
    bool is_allow_geometry_updates() const;

    // New features, not added to the layer.
    Graphic* create_feature_with_template(
        const FeatureTemplate& feature_template, const Geometry& geometry, QObject* parent) const;
    Graphic* create_feature_with_type(const FeatureType& type, const Geometry& geometry, QObject* parent) const;
    EditCapabilities edit_capabilities(Graphic* graphic) const;
    EditInfo edit_info(Graphic* graphic, ActionType action) const;

    // Queries (results on the layer's thread).
    void query_features(const Query& query);
    void select_features(const Query& query, const SelectionMethod& method);
    // The ids sign-extended to 64 bits.
    void query_related_records(
        const QList<qint64>& object_ids, int relationship_id, const QStringList& out_fields, bool return_geometry);
    QList<Graphic*> selected_features();
    // Visibility; a started snapshot reloads first.
    bool refresh();
    // False for a feature collection or an uninitialised layer.
    bool requery();
    // The graphic selected, then added; its id or -1.
    qint64 add_selected_graphic(Graphic* graphic);

    // The caller's query completed with the layer's definition expression,
    // out fields, out spatial reference, dynamic layer info, time interval
    // and offset.
    Query build_query(const Query& query) const;
    // Feature collections report the error and send nothing.
    void submit_query(const Query& query, const Feature_set_params& params, bool register_token);
    // A mode's request for the extent, cancelling the layer's pending ones
    // when the next one comes.
    void submit_mode_query(const Envelope& extent);
    void cancel_pending_queries();
    // The set's features replace the drawn ones (all of them unless the
    // layer is a feature collection); those whose object id was selected
    // are selected again. `take`: the set's own graphics move to the
    // layer, otherwise copies.
    void merge_features(FeatureSet* set, bool take);

    // The pool thread's part of a request: the query, then its result
    // posted to the layer's thread.
    void on_submit_query_remote_inner(Query query, Feature_set_params params, Request_token token);

    // After an applyEdits response (results: adds, deletes, updates):
    // results without a pending graphic at their index are ignored.
    void update_graphics_after_edits(const QList<Graphic*>& pending_adds, const QList<Graphic*>& pending_deletes,
        const QList<Graphic*>& pending_updates, const QVector<QList<FeatureEditResult>>& results);

    // A graphic is drawn invisible only when its "visible" attribute (any
    // case) holds a value that converts to the integer 0.
    static bool is_visible_by_attribute(const Graphic* graphic);

signals:
    void add_attachment_complete(const VexaRuntimeQt::FeatureEditResult& result);
    void apply_edits_complete(const QVector<QList<VexaRuntimeQt::FeatureEditResult>>& results);
    void delete_attachments_complete(const QList<VexaRuntimeQt::FeatureEditResult>& results);
    void query_attachment_infos_complete(const QList<VexaRuntimeQt::AttachmentInfo>& infos);
    void query_features_complete(VexaRuntimeQt::FeatureSet* featureSet);
    void query_related_records_complete(VexaRuntimeQt::RelatedRecordSet* relatedRecordSet);
    void select_features_complete(VexaRuntimeQt::FeatureSet* featureSet);
    void add_attachment_error(const VexaRuntimeQt::ServiceError& error);
    void apply_edits_error(const VexaRuntimeQt::ServiceError& error);
    void delete_attachments_error(const VexaRuntimeQt::ServiceError& error);
    void query_attachment_infos_error(const VexaRuntimeQt::ServiceError& error);
    void query_features_error(const VexaRuntimeQt::ServiceError& error);
    void query_related_records_error(const VexaRuntimeQt::ServiceError& error);
    void select_features_error(const VexaRuntimeQt::ServiceError& error);
    void feature_layer_error(const VexaRuntimeQt::ServiceError& error);

public slots:
    void on_finished_add_attachment(const Connect_message& message);
    void on_finished_delete_attachments(const Connect_message& message);
    void on_finished_query_attachment_infos(const Connect_message& message);
    void on_finished_apply_edits(const Connect_message& message);
    void on_relationship_query_task_complete(VexaRuntimeQt::RelatedRecordSet* relatedRecordSet);
    void on_map_extent_changed();
    void on_map_ready();

protected:
    void internal_init() override;

private:
    void init_service_layer_info();
    bool init_from_layer_definition(const QString& json);
    // The description of the url (and extra items), or an error reported.
    void read_layer_info(const QString& url, const QList<QPair<QString, QString>>& extra_items);
    FeatureLayerInfo* apply_layer_info(bool set_renderer);
    void drop_layer_info();
    void create_mode();
    void ask_mode();
    void apply_visible_attributes();
    void fail(const QString& message);
    void report_collection_error(bool selection);
    // An edit response's reply; false after its error went out as
    // feature_layer_error and then through `error`.
    bool read_edit_response(
        const Connect_message& message, QString& reply, void (Terrix_feature_layer_impl::*error)(const ServiceError&));

    // On the layer's thread.
    void apply_result(const std::shared_ptr<Pending_query_result>& result);
    void fill_missing_fields(FeatureSet* set) const;
    // Object id to graphic id of the drawn graphics.
    QHash<qint64, qint64> object_id_map();
    qint64 object_id_of(const Feature* feature) const;
    void apply_selection(FeatureSet* set, int method);
    void replace_drawn_features(const QList<Graphic*>& features);
    void add_features(const QList<Graphic*>& features);
    void remove_features_by_object_ids(const QList<qint64>& ids);

    bool m_editable = false;
    bool m_feature_collection = false;
    bool m_use_advanced_symbology = false;
    double m_max_allowable_offset;
    int m_buffer_factor = 1;
    QPointer<DynamicLayerInfo> m_dynamic_layer_info;
    FeatureLayerInfo* m_layer_info = nullptr;
    QString m_definition_expression;
    QStringList m_out_fields;
    EditFieldsInfo m_edit_fields_info;
    OwnershipBasedAccessControlForFeatures m_access_control;
    int m_operation_mode = QueryModeOnDemand;
    std::shared_ptr<Base_mode> m_mode;
    QPointer<TimeExtent> m_time_interval;
    QPointer<FeatureSet> m_feature_set;
    // Guarded by the process-wide pending-query lock.
    QList<Request_token> m_pending_queries;
    // The graphics whose edits await an applyEdits response.
    QList<Graphic*> m_pending_adds;
    QList<Graphic*> m_pending_deletes;
    QList<Graphic*> m_pending_updates;
};

} // namespace VexaRuntimeQt
