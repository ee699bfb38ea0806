#pragma once

#include "layers/Wms_bounding_box.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamAttributes>

#include <limits>
#include <memory>

namespace VexaRuntimeQt {

// What the capabilities reader keeps of one Layer element: its own Name,
// Title and Abstract, CRS entries, bounding boxes, legend URL and nested
// Layers. Fed element by element while the Layer is open.
class Wms_layer_info_internal_impl
{
public:
    Wms_layer_info_internal_impl() = default;
    Wms_layer_info_internal_impl(const Wms_layer_info_internal_impl&) = delete;
    Wms_layer_info_internal_impl& operator=(const Wms_layer_info_internal_impl&) = delete;
    // Takes the nested records apart one by one: a document nested ten
    // thousand Layers deep must not unwind as deep a chain of destructors.
    ~Wms_layer_info_internal_impl();

    void start_element(const QString& name, const QXmlStreamAttributes& attributes);
    void end_element();
    void characters(const QString& text);

    bool is_empty() const;
    QString name() const { return m_name; }
    QString title() const { return m_title; }
    QString abstract_text() const { return m_abstract; }
    QString legend_url() const { return m_legend_url; }
    QStringList crs_list() const { return m_crs_list; }
    const QList<Wms_bounding_box>& bounding_boxes() const { return m_bounding_boxes; }
    const Wms_bounding_box& geographic_box() const { return m_geographic_box; }
    const Wms_bounding_box& lat_lon_box() const { return m_lat_lon_box; }
    const QList<std::shared_ptr<Wms_layer_info_internal_impl>>& sub_layers() const { return m_sub_layers; }
    void add_sub_layer(const std::shared_ptr<Wms_layer_info_internal_impl>& layer) { m_sub_layers.append(layer); }

private:
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();

    void end_bound(const QString& name);

    QString m_name;
    QString m_title;
    QString m_legend_url;
    double m_west = none;
    double m_east = none;
    double m_south = none;
    double m_north = none;
    QStringList m_crs_list;
    QList<Wms_bounding_box> m_bounding_boxes;
    Wms_bounding_box m_geographic_box;
    Wms_bounding_box m_lat_lon_box;
    QList<std::shared_ptr<Wms_layer_info_internal_impl>> m_sub_layers;
    // The elements open inside this Layer, nested Layers not counted.
    QVector<QString> m_element_stack;
    // The character data of the innermost open element.
    QString m_text;
    QString m_abstract;
};

// Null counts as empty.
bool is_empty_layer(const std::shared_ptr<Wms_layer_info_internal_impl>& layer);

} // namespace VexaRuntimeQt
