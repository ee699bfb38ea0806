#pragma once

#include "map/Layer_impl.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {
class Feature_source_layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Geodatabase_feature_service_table_impl;

class Feature;
class FeatureQueryIterator;
class FeatureTable;
class Query;
class Renderer;

// The layer side of a feature table: an engine feature layer over the
// table's feature source, bound once the table is initialised, with the
// selection, hidden features, labels, selection colour, renderer and
// definition expression kept in the engine layer. Values set before the
// binding wait here and are applied, in a fixed order, once it is done.
class Feature_layer_impl : public Layer_impl
{
    Q_OBJECT

public:
    explicit Feature_layer_impl(QObject* parent = nullptr);
    Feature_layer_impl(FeatureTable* table, QObject* parent);
    // Waits for the selections by query still running.
    ~Feature_layer_impl() override;

    // Null once the table is destroyed.
    FeatureTable* feature_table() const;
    SpatialReference spatial_reference() const override;
    // A GeometryType from the table's engine geometry type; 0 without one.
    int geometry_type() const;

    QString definition_expression() const { return definition_expression_; }
    // Handed to the engine layer once bound; an empty text is not. One the
    // table cannot query (not an expression over its fields) reads back as
    // set, draws no feature and is reported by layer_create_error.
    void set_definition_expression(const QString& expression);

    // The ids of the features at a screen point, in the engine's order: the
    // point and tolerance in device pixels, at most 10 for a negative
    // maximum; empty when the engine cannot answer.
    QList<qint64> find_features(float x, float y, int tolerance, int max_results);

    QList<qint64> selected_ids() const;
    // Owned by the caller.
    QList<Feature*> selected_features() const;
    bool is_feature_selected(qint64 id) const;
    // Each change of the selection ends with selected_features_changed.
    void select_feature(qint64 id);
    void select_features(const QList<qint64>& ids, bool keep_existing);
    // Replaces the selection with the iterator's features; the iterator is
    // rewound.
    void select_features_from_iterator(FeatureQueryIterator* iterator);
    // In the background: the table's ids for the query, then a SelectionMethod.
    void select_features_by_query(const Query& query, int method);
    void unselect_feature(qint64 id);
    void unselect_features(const QList<qint64>& ids);
    QList<qint64> unselect_features(FeatureQueryIterator* iterator);

    bool is_feature_visible(qint64 id) const;
    void set_feature_visible(qint64 id, bool visible);
    void set_features_visible(const QList<qint64>& ids, bool visible);

    bool labels_enabled() const override;
    void set_labels_enabled(bool enabled) override;
    // The same object on every call once made; null without one.
    Renderer* renderer();
    // Null changes nothing. A renderer the engine layer refuses (one
    // reading a field the table lacks, one without kind) is not kept and
    // reported by layer_create_error; the status stays. Edits of the kept
    // renderer, through any object over it, are drawn at the next frame.
    void set_renderer(Renderer* renderer);
    QColor selection_color() const;
    void set_selection_color(const QColor& color);
    // Alpha in bits 24-31, blue 16-23, green 8-15, red 0-7.
    static quint32 packed_color(const QColor& color);
    // How many times the engine layer was told of a new selection colour.
    int selection_color_changes() const { return selection_color_changes_; }

    // Part of the layer's initialisation: starts the binding once the table
    // is ready.
    void initialize_native_layer() override;

signals:
    void selected_features_changed();

public slots:
    void on_feature_table_destroyed();
    void on_init_feature_table(const QString& error);
    void on_init_feature_service_table(const QString& error);
    void on_map_ready();

protected:
    void internal_init() override;

private:
    Vexa_runtimecore::Map_renderer::Feature_source_layer* engine() const;
    bool ready() const;
    void fail(const QString& error);
    // The engine layer over the table's feature source, keeping the layer's
    // visibility and opacity; false when either is missing.
    bool bind_feature_table();
    void finish_initialization(const QString& error);
    // A service table not yet initialised takes the map's spatial reference
    // when it has none, waiting for the map when it has layers but is not
    // ready, and is then initialised.
    void initialize_service_table(Geodatabase_feature_service_table_impl& table);
    // The engine layer's data requests go to the service table, which
    // fetches the map's extent at once.
    void bridge_service_table(Geodatabase_feature_service_table_impl& table);
    void apply_pending();
    void take_scale_range();
    std::vector<std::int64_t> selected_ids_copy() const;

    QPointer<FeatureTable> feature_table_;
    QPointer<Renderer> renderer_;
    QPointer<Renderer> pending_renderer_;
    QColor pending_selection_color_;
    QVariant pending_enable_labels_;
    QString definition_expression_;
    // What the engine layer draws the selection in, packed.
    quint32 selection_word_;
    int selection_color_changes_ = 0;
};

} // namespace VexaRuntimeQt
