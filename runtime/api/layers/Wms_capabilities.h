#pragma once

#include "layers/Wms_bounding_box.h"

#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace VexaRuntimeQt {

class Wms_capabilities_reader;
class Wms_layer_info_internal_impl;

// What a WMS capabilities document gave: its version, the tree of Layer
// records under the root, and the default bounding box the layer takes its
// spatial reference and extent from. Copies share the records.
class Wms_capabilities
{
public:
    Wms_capabilities();

    std::shared_ptr<Wms_layer_info_internal_impl> root() const { return m_root; }
    QString version() const { return m_version; }
    // The root's CRS entries, taken on first use.
    QStringList crs_list();
    Wms_bounding_box default_bounding_box() const { return m_default_bounding_box; }
    // Of the default box's CRS; empty without a known id.
    SpatialReference spatial_reference() const;
    // The default box in x/y order.
    Envelope default_extent() const;

private:
    friend class Wms_capabilities_reader;

    std::shared_ptr<Wms_layer_info_internal_impl> m_root;
    Wms_bounding_box m_default_bounding_box;
    QStringList m_crs_list;
    QString m_version;
};

} // namespace VexaRuntimeQt
