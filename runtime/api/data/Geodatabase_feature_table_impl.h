#pragma once

#include "core/Future_synchronizer.h"
#include "core/ServiceError.h"
#include "data/AttachmentEditResult.h"
#include "data/AttachmentInfo.h"
#include "data/EditCapabilities.h"
#include "data/Feature_table_impl.h"
#include "data/Geodatabase.h"
#include "data/Relationship.h"
#include "features/EditFieldsInfo.h"
#include "features/EditInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "geometry/Geometry.h"
#include "geometry/GeometryType.h"
#include "symbology/Symbol.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/values/Value_type.h"
#include "map_renderer/graphic/attributes_json.h"

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace VexaRuntimeQt {

class FeatureLayerInfo;
class Geodatabase;
class GeodatabaseAttachment;
class GeodatabaseFeature;
class GeodatabaseFeatureTable;
class GeodatabaseFeatureTableIterator;
class QueryRelatedRecordsParameters;
class Renderable_feature;

// A feature table over one table of a local geodatabase: its schema from
// the layer definition the geodatabase keeps, its features read from rows,
// and public queries answered by its SQLite table (ids and features in the
// background or in the caller's thread, statistics). Destroying it waits
// for its background work.
class Geodatabase_feature_table_impl : public Feature_table_impl
{
    Q_OBJECT

public:
    explicit Geodatabase_feature_table_impl(QObject* parent = nullptr);
    // Loads the schema at once (initialize_complete tells how it went).
    Geodatabase_feature_table_impl(std::shared_ptr<Data_source> source, Geodatabase* geodatabase, QObject* parent);
    ~Geodatabase_feature_table_impl() override;

    // A public table over the source, with `parent` as its Qt parent.
    static GeodatabaseFeatureTable* create_table_for_layer(
        std::shared_ptr<Data_source> source, Geodatabase* geodatabase, QObject* parent);

    int feature_table_type() const override;
    Feature* feature(qint64 id, const QList<Field>& out_fields) override;
    FeatureTableIterator* features(const QList<qint64>& ids) override;
    Field field(const QString& name) const override;
    QList<Field> fields() const override;
    QString table_name() const override;
    QString copyright() const override;
    QString description() const override;
    QString service_description() const override;
    bool has_geometry() const override;
    bool is_editable() const override;
    void query_ids(const Query& query) override;
    QList<qint64> query_ids_sync(const Query& query) override;
    void query_features(const Query& query) override;
    // A sync replica's extent where the geodatabase has one, else the
    // extent of the table's rows.
    Envelope extent() const override;
    QString to_string() const override;
    // Each call is one engine transaction: on a failure nothing stays
    // written, every id is -1 and an update answers false.
    QList<qint64> add_features(const QList<Feature*>& features) override;
    bool delete_features(const QList<qint64>& ids) override;
    bool update_features(const QList<qint64>& ids, const QList<Feature*>& features) override;

    // The rows changed since the last synchronisation; null or empty when
    // none, also on a table without change tracking.
    virtual GeodatabaseFeatureTableIterator* added_features();
    virtual QList<qint64> deleted_feature_ids();
    virtual GeodatabaseFeatureTableIterator* updated_features();
    // Back to the last synchronisation; layers over the table redraw.
    void clear_edits();
    EditCapabilities edit_capabilities(Feature* feature) const;
    EditInfo edit_info(Feature* feature, int edit_type) const;
    // The user whose ownership the access control checks.
    void set_user_name(const QString& user) { user_name_ = user; }

    // The related table's rows of each source feature through the
    // relationship class of the parameters' relationship id; answered by
    // query_related_complete, after query_error and query_related_error
    // when it fails.
    void query_related(const QueryRelatedRecordsParameters& parameters);

    // Attachments, each answered once by its signal from the global pool.
    // The attachment given to add or update is copied when called.
    void add_attachment(qint64 feature_id, GeodatabaseAttachment* attachment);
    void update_attachment(qint64 feature_id, qint64 attachment_id, GeodatabaseAttachment* attachment);
    void delete_attachment(qint64 feature_id, qint64 attachment_id);
    virtual void retrieve_attachment(qint64 feature_id, qint64 attachment_id);
    virtual void query_attachment_infos(qint64 feature_id);
    // In the caller's thread; a failure emits the error signal itself and
    // sets `failed`.
    QList<AttachmentInfo> attachment_infos(qint64 feature_id, bool& failed);
    GeodatabaseAttachment* read_attachment(qint64 feature_id, qint64 attachment_id, bool& failed);
    // From a worker: emits retrieve_attachment_complete on the table's
    // thread. An attachment no emission hands over (the table deleted
    // first) is freed with the queued call.
    void deliver_attachment(GeodatabaseAttachment* attachment, qint64 attachment_id);
    // The attachment rows changed since the last synchronisation, as maps of
    // "ATTACHMENTID", "REL_OBJECTID", "CONTENT_TYPE", "ATT_NAME" and
    // "REL_GLOBALID"; empty without change tracking or attachments.
    QList<QVariantMap> added_attachments() const;
    QList<QVariantMap> updated_attachments() const;
    QList<QVariantMap> deleted_attachments() const;

    // Binding a table made without a source, once: nothing when the
    // geodatabase is null or the table is initialised; a geodatabase
    // without such a table leaves the reason as the initialisation error.
    void set_geodatabase_layer(Geodatabase* geodatabase, int layer_id);
    void set_geodatabase_table(Geodatabase* geodatabase, const QString& table_name);

    int layer_id() const;
    // The layer definition; null for a table not yet bound.
    FeatureLayerInfo* layer_info() const;
    QString capabilities() const;
    QString definition_expression() const;
    QString display_field() const;
    QString object_id_field() const;
    QString type_id_field() const;
    QString global_id_field() const;
    GeometryType geometry_type() const;
    bool has_attachments() const;
    bool allow_geometry_updates() const;
    QList<Field> editable_attribute_fields() const;
    QList<FeatureType> feature_types() const;
    FeatureType feature_type(const QString& type_id) const;
    QList<FeatureTemplate> feature_templates() const;
    EditFieldsInfo edit_fields_info() const;
    OwnershipBasedAccessControlForFeatures ownership_based_access_control() const;
    QList<Relationship> relationships() const { return relationship_list_; }
    Relationship relationship(int id) const;
    // The renderer's symbol for the feature; a default one without renderer.
    Symbol symbol_for(const Renderable_feature* feature) const;
    // Names and aliases of the layer definition's fields.
    const QSet<QByteArray>& schema_names() const { return schema_names_; }
    Geodatabase* geodatabase() const { return geodatabase_; }
    // What the last schema load reported through initialize_complete (the
    // constructor's report reaches no receiver yet), or why the last binding
    // to a geodatabase's layer or table found none.
    QString initialization_error() const { return initialization_error_; }
    // The initialisation error naming the geodatabase file; empty without
    // an error.
    QString initialization_failure() const;

    GeodatabaseFeature* create_new_feature(QObject* parent);
    GeodatabaseFeature* create_new_feature(const QVariantMap& attributes, const Geometry& geometry, QObject* parent);
    GeodatabaseFeature* create_feature_with_template(
        const FeatureTemplate& feature_template, const Geometry& geometry, QObject* parent);
    GeodatabaseFeature* create_feature_with_type(
        const FeatureType& feature_type, const Geometry& geometry, QObject* parent);
    bool check_feature_exists(qint64 id);

    // What a feature of one row holds: the attributes the feature keeps, as
    // engine values, the shape as read, and the object id when it was read.
    // Nothing of it is an API value: a batch makes hundreds of these.
    struct Row_content
    {
        Vexa_runtimecore::Map_renderer::Attribute_map attributes;
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> shape;
        std::optional<qint64> object_id;
    };
    // The columns a feature of a row is read from, worked out once for many
    // rows: every field of the schema but the shape (unless read) and
    // annotation data, then only the out fields when there are any.
    struct Row_columns
    {
        struct Column
        {
            std::string name;
            Vexa_runtimecore::Geodatabase::Value_type type;
            // Kept by the feature (see Geodatabase_feature_impl::names_a_field).
            bool in_feature = false;
            // The field the feature's unique id is read from.
            bool object_id = false;
        };
        // False without a source, whose rows cannot be read.
        bool readable = false;
        std::string shape;
        std::vector<Column> columns;
    };
    // Of the table's definition.
    Row_columns row_columns(const QList<Field>& out_fields) const;
    // A feature of the cursor's current row, with `parent` as its Qt parent.
    // Null when the row cannot be read.
    GeodatabaseFeature* feature_from_row(const Vexa_runtimecore::Geodatabase::Row_cursor& cursor,
        const QList<Field>& out_fields, bool skip_geometry, QObject* parent);
    // What feature_from_row makes its feature of; false when the row cannot
    // be read.
    bool read_row_content(const Vexa_runtimecore::Geodatabase::Row_cursor& cursor, const Row_columns& columns,
        bool skip_geometry, Row_content& content) const;
    // The feature feature_from_row makes of the content, its unique id the
    // object id read with it; `table_reference` is the table's spatial
    // reference (read once for many rows).
    GeodatabaseFeature* feature_from_content(
        Row_content content, const SpatialReference& table_reference, QObject* parent);
    // The rows of the ids, with their shapes, each with its object id, in
    // rising order of the ids, read in one query as feature(id) reads one;
    // ids without a row, or whose row cannot be read, are absent. A vector,
    // not a hash: a walk reads every row of a window, one allocation for
    // them all. Throws what the engine throws.
    using Rows_by_id = std::vector<std::pair<qint64, Row_content>>;
    Rows_by_id rows_by_ids(const QList<qint64>& ids, const QList<Field>& out_fields) const;
    // Of the connection to the table's database (see
    // Sqlite_database::change_serial); -1 without a source.
    std::int64_t change_serial() const;
    // The public table this implementation belongs to.
    GeodatabaseFeatureTable* public_table() const;

signals:
    void query_related_complete(const QMap<qint64, VexaRuntimeQt::FeatureResult*>& results);
    void query_related_error(const QString& error);
    void add_attachment_complete(const VexaRuntimeQt::AttachmentEditResult& result);
    void update_attachment_complete(const VexaRuntimeQt::AttachmentEditResult& result);
    void delete_attachment_complete(const VexaRuntimeQt::AttachmentEditResult& result);
    void retrieve_attachment_complete(VexaRuntimeQt::GeodatabaseAttachment* attachment, const qint64& attachment_id);
    void retrieve_attachment_error(const VexaRuntimeQt::ServiceError& error, qint64 attachment_id);

protected:
    Future_synchronizer& futures() { return futures_; }
    // Binds the table to a source of the geodatabase and reads its schema
    // without reporting it: the error text, empty when it loaded.
    QString bind_source(std::shared_ptr<Data_source> source, Geodatabase* geodatabase);
    // The object ids added (0), updated (1) or deleted (2) since the last
    // synchronisation, or since the last acknowledged upload; empty without
    // change tracking.
    QList<qint64> changed_ids(int kind, bool since_acknowledged_upload = false) const;
    // The attachment rows added, updated or deleted in the same way.
    QList<QVariantMap> changed_attachments(int kind, bool since_acknowledged_upload = false) const;
    // After rows took new ids (old id -> new id): the features add_features
    // took over follow them, so that whoever holds one reads the new id.
    // On the table's thread.
    void renumber_owned_features(const QHash<qint64, qint64>& new_ids);

private:
    // The geodatabase's own open error, else that it lacks `what`.
    void not_found_in(const Geodatabase& geodatabase, const QString& what);
    // What an attachment edit takes over from the caller's attachment.
    struct Attachment_input
    {
        static Attachment_input of(const GeodatabaseAttachment* attachment);
        bool present = false;
        QString name;
        QString content_type;
        std::vector<std::uint8_t> data;
    };
    void run_add_attachment(qint64 feature_id, Attachment_input input);
    void run_update_attachment(qint64 feature_id, qint64 attachment_id, Attachment_input input);
    void run_delete_attachment(qint64 feature_id, qint64 attachment_id);
    void run_related_query(const QueryRelatedRecordsParameters& parameters);
    // The feature's row, stepped onto; empty when there is none.
    Vexa_runtimecore::Geodatabase::Row_cursor feature_row(Data_source& source, qint64 feature_id) const;
    AttachmentEditResult attachment_result(int operation, qint64 feature_id, qint64 attachment_id) const;

    void load_schema();
    QString read_schema();
    QList<qint64> run_id_query(const Query& query);
    void run_feature_query(const Query& query);
    // The error signals of a failed query of ids, or of features (with the
    // null result).
    void fail_id_query(const QString& error);
    void fail_feature_query(const QString& error);
    void run_statistics_query(const Query& query);
    QList<Field> chosen_fields(const QStringList& out_fields) const;

    QPointer<FeatureLayerInfo> layer_info_;
    QPointer<Geodatabase> geodatabase_;
    QString copyright_;
    QString description_;
    QString service_description_;
    QList<Relationship> relationship_list_;
    QSet<QByteArray> schema_names_;
    bool schema_loaded_ = false;
    QString initialization_error_;
    QString user_name_;
    // The features add_features stored, by the id they received; deleted
    // with their row or with the table. Watched, as a caller may still delete
    // one itself, and one object stored twice is held under both ids.
    QHash<qint64, QPointer<Feature>> owned_features_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
