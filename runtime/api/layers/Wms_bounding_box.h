#pragma once

#include "geometry/Envelope.h"

#include <QString>

namespace VexaRuntimeQt {

// One bounding box of a WMS capabilities document, in the axis order of its
// CRS; the geographic boxes have no CRS.
struct Wms_bounding_box
{
    Envelope envelope;
    QString crs;

    // A box with a CRS counts even when its envelope could not be made.
    bool is_empty() const { return envelope.isEmpty() && crs.isEmpty(); }
};

} // namespace VexaRuntimeQt
