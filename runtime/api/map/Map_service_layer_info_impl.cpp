#include "map/Map_service_layer_info_impl.h"

#include "core/variant_integers.h"
#include "geometry/geometry_type_names.h"
#include "map/MapServiceLayerInfo.h"

#include <QPair>
#include <QSet>

namespace VexaRuntimeQt {

Map_service_layer_info_impl::Map_service_layer_info_impl(QObject* parent)
    : Object_impl(parent)
{ }

Map_service_layer_info_impl::Map_service_layer_info_impl(const QString& name, const int& id, const bool& visible,
    const double& minScale, const double& maxScale, int geometryType, QObject* parent)
    : Object_impl(parent)
    , layer_id_(id)
    , name_(name)
    , max_scale_(saturated_int32(maxScale))
    , min_scale_(saturated_int32(minScale))
    , visible_(visible)
    , geometry_type_(geometryType)
{ }

Map_service_layer_info_impl::Map_service_layer_info_impl(const Map_service_layer_info_impl& other, Links links)
    : Object_impl(nullptr)
    , layer_id_(other.layer_id_)
    , name_(other.name_)
    , max_scale_(other.max_scale_)
    , min_scale_(other.min_scale_)
    , visible_(other.visible_)
    , url_(other.url_)
    , geometry_type_(other.geometry_type_)
{
    if (links == Links::scalars)
        return;
    if (links == Links::all && other.parent_layer_) {
        auto* copy = new Map_service_layer_info_impl(*other.parent_layer_->get_impl(), Links::scalars);
        parent_layer_ = new MapServiceLayerInfo(copy, this);
    }
    copy_sub_layer_trees(other);
}

void Map_service_layer_info_impl::copy_sub_layer_trees(const Map_service_layer_info_impl& from)
{
    // Breadth first with a list of pending copies, not by recursion: a tree
    // of thousands of levels costs no stack. Sub-layer lists can still form
    // a ring (a layer moved under one of its own sub-layers keeps its place
    // in the old list), so each layer is copied once and a second link to it
    // stays null in the copy.
    QSet<const Map_service_layer_info_impl*> visited { &from };
    QVector<QPair<const Map_service_layer_info_impl*, Map_service_layer_info_impl*>> pending { { &from, this } };
    for (int next = 0; next < pending.size(); ++next) {
        const Map_service_layer_info_impl* source = pending.at(next).first;
        Map_service_layer_info_impl* target = pending.at(next).second;
        for (const MapServiceLayerInfo* sub : source->sub_layers_) {
            if (!sub)
                continue;
            const Map_service_layer_info_impl* sub_impl = sub->get_impl();
            if (visited.contains(sub_impl)) {
                target->sub_layers_.append(nullptr);
                continue;
            }
            visited.insert(sub_impl);
            auto* copy = new Map_service_layer_info_impl(*sub_impl, Links::scalars);
            target->sub_layers_.append(new MapServiceLayerInfo(copy, target));
            pending.append({ sub_impl, copy });
        }
    }
}

Map_service_layer_info_impl::~Map_service_layer_info_impl() = default;

Map_service_layer_info_impl* Map_service_layer_info_impl::clone() const
{
    return new Map_service_layer_info_impl(*this, Links::all);
}

QString Map_service_layer_info_impl::name() const
{
    return name_;
}

void Map_service_layer_info_impl::set_name(const QString& name)
{
    const QString old = name_;
    name_ = name;
    emit property_changed(QStringLiteral("name"), old, name_);
}

void Map_service_layer_info_impl::set_visible(const bool& visible)
{
    const bool old = visible_;
    visible_ = visible;
    emit property_changed(QStringLiteral("visible"), QVariant(old), QVariant(visible_));
}

MapServiceLayerInfo* Map_service_layer_info_impl::parent_layer() const
{
    return parent_layer_;
}

void Map_service_layer_info_impl::set_parent_layer(MapServiceLayerInfo* layer)
{
    parent_layer_ = layer;
}

void Map_service_layer_info_impl::add_sub_layer(MapServiceLayerInfo* info)
{
    if (!info)
        return;
    for (const QObject* holder = this; holder; holder = holder->parent())
        if (holder == info)
            return;
    info->setParent(this);
    sub_layers_.append(info);
}

MapServiceLayerInfo* Map_service_layer_info_impl::sub_layer(int index) const
{
    if (index < 0 || index >= sub_layers_.size())
        return nullptr;
    return sub_layers_.at(index);
}

QList<MapServiceLayerInfo*> Map_service_layer_info_impl::sub_layers() const
{
    return QList<MapServiceLayerInfo*>(sub_layers_.begin(), sub_layers_.end());
}

QList<int> Map_service_layer_info_impl::sub_layer_ids() const
{
    QList<int> ids;
    for (const MapServiceLayerInfo* sub : sub_layers_)
        if (sub)
            ids.append(sub->layerId());
    return ids;
}

QString Map_service_layer_info_impl::to_string() const
{
    QString text
        = QStringLiteral("MapServiceLayerInfo [layerId=%1, url=%2, layerName=%3, isVisible=%4, minScale=%5, "
                         "maxScale=%6, geometryType=%7, subLayerIds=")
              .arg(QString::number(layer_id_), url_, name_, visible_ ? QStringLiteral("true") : QStringLiteral("false"),
                  QString::number(min_scale_), QString::number(max_scale_), geometry_type_to_string(geometry_type_));
    for (const int id : sub_layer_ids())
        text += QLatin1Char('{') + QString::number(id) + QLatin1Char('}');
    return text + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
