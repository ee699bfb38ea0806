#pragma once

#include <string>

namespace Vexa_runtimecore::Geometry {

// The well-known id a GeoJSON coordinate-system name stands for. Each answers
// -1 where its form has no id for the text, and throws Invalid_argument for a
// malformed id or Not_implemented for a form or authority it does not know.
// Names are read, never fetched.

// "EPSG:" or "VEXA:" and an id; nothing after the colon throws
// Invalid_argument "no wkid for this crs".
int wkid_from_crs_string(const std::string& text);

// "EPSG:" or "VEXA:" and an id, or an OGC URN (wkid_from_crs_urn); anything
// else, or a URN without an id, throws Not_implemented.
int wkid_from_crs_name(const std::string& text);

// "urn:ogc:def:crs:" then an authority prefix, any segments and ":" the id
// (urn:ogc:def:crs:EPSG::4326, urn:ogc:def:crs:EPSG:6.6:4326); or an OGC name
// as wkid_from_ogc_urn reads it.
int wkid_from_crs_urn(const std::string& text);

// "urn:ogc:def:crs:OGC:", any segments, then ":CRS84", ":CRS83" or ":CRS27".
int wkid_from_ogc_urn(const std::string& text);

// The EPSG pages of the spatial-reference registry (the id between the
// prefix and the next "/"), the OGC definition service (the id after the last
// "/"), each with or without scheme and www label, and a table of whole URLs.
int wkid_from_crs_url(const std::string& text);

} // namespace Vexa_runtimecore::Geometry
