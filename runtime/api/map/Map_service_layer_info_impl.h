#pragma once

#include "core/Object_impl.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

namespace VexaRuntimeQt {

class MapServiceLayerInfo;

// What is known of one layer of a map service. The sub-layers are Qt children
// of this implementation; the parent layer is not owned.
class Map_service_layer_info_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Map_service_layer_info_impl(QObject* parent = nullptr);
    // Scales lose their fraction; a value beyond the 32-bit range is clamped
    // to it and NaN becomes 0, so a service's 10^12 stays a defined number.
    Map_service_layer_info_impl(const QString& name, const int& id, const bool& visible, const double& minScale,
        const double& maxScale, int geometryType, QObject* parent = nullptr);
    ~Map_service_layer_info_impl() override;

    // A copy without Qt parent: the scalars, a copy of the parent layer and
    // of every sub-layer tree. The copied parent holds its scalars only and
    // the copied sub-layers no parent, so a parent and a sub-layer that point
    // at each other are copied once, not for ever; within the trees each
    // layer is copied once, and a repeated link to it is a null entry.
    virtual Map_service_layer_info_impl* clone() const;
    virtual QString name() const;

    void set_name(const QString& name);
    int layer_id() const { return layer_id_; }
    void set_layer_id(int id) { layer_id_ = id; }
    QString url() const { return url_; }
    void set_url(const QString& url) { url_ = url; }
    bool is_visible() const { return visible_; }
    // Reports every call, an unchanged value too.
    void set_visible(const bool& visible);
    double min_scale() const { return min_scale_; }
    double max_scale() const { return max_scale_; }
    int geometry_type() const { return geometry_type_; }
    // Null once the parent layer has been deleted.
    MapServiceLayerInfo* parent_layer() const;
    void set_parent_layer(MapServiceLayerInfo* layer);

    // Null is ignored, and so is a layer that holds this one already (itself
    // or one of its ancestors): Qt parents must not form a ring.
    void add_sub_layer(MapServiceLayerInfo* info);
    MapServiceLayerInfo* sub_layer(int index) const;
    QList<MapServiceLayerInfo*> sub_layers() const;
    QList<int> sub_layer_ids() const;
    QString to_string() const;

signals:
    void property_changed(const QString& name, const QVariant& oldValue, const QVariant& newValue);

private:
    enum class Links { all, scalars };
    Map_service_layer_info_impl(const Map_service_layer_info_impl& other, Links links);
    void copy_sub_layer_trees(const Map_service_layer_info_impl& from);

    int layer_id_ = -1;
    QString name_;
    int max_scale_ = 0;
    int min_scale_ = 0;
    bool visible_ = true;
    QString url_;
    // Guarded: the parent is not owned and may go first.
    QPointer<MapServiceLayerInfo> parent_layer_;
    int geometry_type_ = 0;
    QVector<MapServiceLayerInfo*> sub_layers_;
};

} // namespace VexaRuntimeQt
