#pragma once

#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

// The well-known id of a WMS CRS string: "EPSG:n" (any case, blanks around
// it, 900913 read as 3857; 0 when n is no number) and the "CRS:" codes 84,
// 83 and 27; -1 for anything else.
int wms_wkid_from_crs(const QString& crs);

// Whether a 1.3.0 request in that CRS puts latitude (or northing) first: an
// EPSG code of the ranges in wms_axis_swap_ranges.
bool wms_crs_needs_axis_swap(const QString& version, const QString& crs);

// x and y exchanged; the spatial reference stays.
Envelope wms_swap_axes(const Envelope& envelope);

// The CRS string to ask for a map in that spatial reference: the service's
// own spelling of Web Mercator or of a "CRS:" alias when it lists one, else
// "EPSG:" and the id; empty for an empty reference.
QString wms_crs_for_spatial_reference(const SpatialReference& spatial_reference, const QStringList& service_crs_list);

} // namespace VexaRuntimeQt
