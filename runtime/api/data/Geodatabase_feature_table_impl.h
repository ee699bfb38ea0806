#pragma once

#include "core/Future_synchronizer.h"
#include "data/Feature_table_impl.h"
#include "data/Geodatabase.h"
#include "data/Relationship.h"
#include "features/EditFieldsInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "geometry/GeometryType.h"
#include "symbology/Symbol.h"

#include <QByteArray>
#include <QPointer>
#include <QSet>

#include "geodatabase/tables/Row_cursor.h"

namespace VexaRuntimeQt {

class FeatureLayerInfo;
class Geodatabase;
class GeodatabaseFeature;
class GeodatabaseFeatureTable;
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
    QString to_string() const override;

    // Binding a table made without a source, once: nothing when the
    // geodatabase is null, the table is initialised or has no such table.
    void set_geodatabase_layer(Geodatabase* geodatabase, int layer_id);
    void set_geodatabase_table(Geodatabase* geodatabase, const QString& table_name);

    int layer_id() const;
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
    // constructor's report reaches no receiver yet).
    QString initialization_error() const { return initialization_error_; }

    GeodatabaseFeature* create_new_feature(QObject* parent);
    GeodatabaseFeature* create_new_feature(const QVariantMap& attributes, const Geometry& geometry, QObject* parent);
    GeodatabaseFeature* create_feature_with_template(
        const FeatureTemplate& feature_template, const Geometry& geometry, QObject* parent);
    GeodatabaseFeature* create_feature_with_type(
        const FeatureType& feature_type, const Geometry& geometry, QObject* parent);
    bool check_feature_exists(qint64 id);

    // A feature of the cursor's current row, with `parent` as its Qt parent:
    // every field of the schema but the shape (unless read) and annotation
    // data, then only the out fields when there are any. Null when the row
    // cannot be read.
    GeodatabaseFeature* feature_from_row(const Vexa_runtimecore::Geodatabase::Row_cursor& cursor,
        const QList<Field>& out_fields, bool skip_geometry, QObject* parent);
    // The public table this implementation belongs to.
    GeodatabaseFeatureTable* public_table() const;

signals:
    void query_related_complete(const QMap<qint64, VexaRuntimeQt::FeatureResult*>& results);
    void query_related_error(const QString& error);

protected:
    Future_synchronizer& futures() { return futures_; }

private:
    void load_schema();
    QList<qint64> run_id_query(const Query& query);
    void run_feature_query(const Query& query);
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
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
