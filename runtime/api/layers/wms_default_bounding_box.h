#pragma once

#include "layers/Wms_bounding_box.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace VexaRuntimeQt {

class Wms_layer_info_internal_impl;

// The bounding box a WMS layer starts from, for the service CRS list: with
// Web Mercator listed, a Web Mercator box of the layer (else its first box),
// else its geographic box projected to Web Mercator; otherwise its first
// box, else its geographic box as CRS:84 or EPSG:4326 (latitude first for
// EPSG:4326 in 1.3.0). With `recurse` a layer without any box takes the
// first found among its sub-layers, depth first.
Wms_bounding_box choose_default_bounding_box(const QStringList& crs_list,
    const std::shared_ptr<Wms_layer_info_internal_impl>& layer, bool recurse, const QString& version);

} // namespace VexaRuntimeQt
