/*
 * Keeps one GEOS context with its readers and writers and hands out geometries that free
 * themselves through that context. Reading wraps the raw pointer at once, writing copies GEOS's
 * buffer into a standard container and frees it, and comparison works on normalized clones.
 * Geometries handed out must be gone before the object that made them, since its destructor ends
 * the context.
 */
#include "geometry/formats/Geos_formats.h"

namespace {

// GEOS reports a refused text through its notice handlers as well as by its
// null answer; the tests read the answer.
void quiet(const char*, void*) { }

} // namespace

// The handle is declared before the readers and writers, so it is initialized first and is ready
// for their creation calls.
Geos_formats::Geos_formats()
    : handle(GEOS_init_r())
    , wkt_reader_(GEOSWKTReader_create_r(handle))
    , wkt_writer_(GEOSWKTWriter_create_r(handle))
    , wkb_reader_(GEOSWKBReader_create_r(handle))
    , wkb_writer_(GEOSWKBWriter_create_r(handle))
{
    GEOSContext_setErrorMessageHandler_r(handle, quiet, nullptr);
    GEOSContext_setNoticeMessageHandler_r(handle, quiet, nullptr);
    // Three dimensions keep Z in the output, and a precision of -1 leaves the digits unrounded.
    GEOSWKTWriter_setOutputDimension_r(handle, wkt_writer_, 3);
    GEOSWKTWriter_setTrim_r(handle, wkt_writer_, 1);
    GEOSWKTWriter_setRoundingPrecision_r(handle, wkt_writer_, -1);
    GEOSWKBWriter_setOutputDimension_r(handle, wkb_writer_, 3);
    // ISO marks Z by adding 1000 to the type code, so a point with Z is 1001, with no high flag
    // bits.
    GEOSWKBWriter_setFlavor_r(handle, wkb_writer_, GEOS_WKB_ISO);
}

Geos_formats::~Geos_formats()
{
    // These need a live context to be destroyed, so it is finished last.
    GEOSWKBWriter_destroy_r(handle, wkb_writer_);
    GEOSWKBReader_destroy_r(handle, wkb_reader_);
    GEOSWKTWriter_destroy_r(handle, wkt_writer_);
    GEOSWKTReader_destroy_r(handle, wkt_reader_);
    GEOS_finish_r(handle);
}

Geos_formats::Owned Geos_formats::own(GEOSGeometry* g) const
{
    // The deleter holds a copy of the handle, not a share in the context. A null pointer gives an
    // empty owner whose deleter is not run, which is how a refused input reaches the caller.
    return Owned(g, [h = handle](GEOSGeometry* p) { GEOSGeom_destroy_r(h, p); });
}

Geos_formats::Owned Geos_formats::read_wkt(const std::string& text) const
{
    return own(GEOSWKTReader_read_r(handle, wkt_reader_, text.c_str()));
}

Geos_formats::Owned Geos_formats::read_wkb(const std::vector<std::uint8_t>& data) const
{
    return own(GEOSWKBReader_read_r(handle, wkb_reader_, data.data(), data.size()));
}

Geos_formats::Owned Geos_formats::read_hex(const std::string& text) const
{
    return own(
        GEOSWKBReader_readHEX_r(handle, wkb_reader_, reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

std::string Geos_formats::write_wkt(const GEOSGeometry* g) const
{
    char* text = GEOSWKTWriter_write_r(handle, wkt_writer_, g);
    std::string result(text);
    GEOSFree_r(handle, text);
    return result;
}

std::vector<std::uint8_t> Geos_formats::write_wkb(const GEOSGeometry* g, bool little_endian) const
{
    // The order stays set in the shared writer even though this method is const, so it is set anew
    // on each call.
    GEOSWKBWriter_setByteOrder_r(handle, wkb_writer_, little_endian ? GEOS_WKB_NDR : GEOS_WKB_XDR);
    std::size_t size = 0;
    unsigned char* bytes = GEOSWKBWriter_write_r(handle, wkb_writer_, g, &size);
    std::vector<std::uint8_t> result(bytes, bytes + size);
    GEOSFree_r(handle, bytes);
    return result;
}

// A polygon of its rings that hold points, the first of them its shell.
GEOSGeometry* Geos_formats::polygon_without_empty_rings(const GEOSGeometry* polygon) const
{
    // These ring pointers still belong to the polygon; the kept ones are cloned because the new
    // polygon takes ownership of what it is given.
    std::vector<const GEOSGeometry*> rings { GEOSGetExteriorRing_r(handle, polygon) };
    for (int i = 0; i < GEOSGetNumInteriorRings_r(handle, polygon); ++i)
        rings.push_back(GEOSGetInteriorRingN_r(handle, polygon, i));
    std::vector<GEOSGeometry*> kept;
    for (const GEOSGeometry* ring : rings)
        if (!GEOSisEmpty_r(handle, ring))
            kept.push_back(GEOSGeom_clone_r(handle, ring));
    if (kept.empty())
        return GEOSGeom_createEmptyPolygon_r(handle);
    // With an empty shell and one hole that has points, the hole is kept[0] and becomes the shell,
    // with a hole count of 0.
    return GEOSGeom_createPolygon_r(handle, kept[0], kept.data() + 1, unsigned(kept.size() - 1));
}

Geos_formats::Owned Geos_formats::without_empty_parts(const GEOSGeometry* g) const
{
    const int type = GEOSGeomTypeId_r(handle, g);
    if (type == GEOS_POLYGON)
        return own(polygon_without_empty_rings(g));
    // Other types, a geometry collection among them, are copied whole.
    if (type != GEOS_MULTIPOINT && type != GEOS_MULTILINESTRING && type != GEOS_MULTIPOLYGON)
        return own(GEOSGeom_clone_r(handle, g));
    std::vector<GEOSGeometry*> kept;
    for (int i = 0; i < GEOSGetNumGeometries_r(handle, g); ++i) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(handle, g, i);
        if (GEOSisEmpty_r(handle, part))
            continue;
        // A part of a multipolygon can have points and still hold empty rings, so it is rebuilt as
        // well.
        kept.push_back(type == GEOS_MULTIPOLYGON ? polygon_without_empty_rings(part) : GEOSGeom_clone_r(handle, part));
    }
    // The collection takes over the parts but not the array. With no part left it is an empty
    // geometry of the same type.
    return own(GEOSGeom_createCollection_r(handle, type, kept.data(), unsigned(kept.size())));
}

bool Geos_formats::same_normalized(const GEOSGeometry* a, const GEOSGeometry* b) const
{
    // Normalizing changes a geometry in place, so clones leave the caller's untouched.
    Owned na = own(GEOSGeom_clone_r(handle, a));
    Owned nb = own(GEOSGeom_clone_r(handle, b));
    GEOSNormalize_r(handle, na.get());
    GEOSNormalize_r(handle, nb.get());
    // The comparison answers 2 on an error, so only 1 counts as equal.
    return GEOSEqualsExact_r(handle, na.get(), nb.get(), 0.0) == 1
        && write_wkb(na.get(), true) == write_wkb(nb.get(), true);
}

bool Geos_formats::same(const GEOSGeometry* a, const GEOSGeometry* b) const
{
    if (same_normalized(a, b))
        return true;
    // A ring of no area (a bow tie, a figure eight) has no orientation for
    // normalizing to put right: compared once more with every ring turned.
    Owned reversed = own(GEOSReverse_r(handle, a));
    // Turning one side is enough. A failed reversal gives a null owner and counts as different.
    return reversed && same_normalized(reversed.get(), b);
}
