// Fuzz target of the WMS capabilities reader: whatever the text, reading it
// and choosing the default bounding box return without throwing, the
// default extent is the box in x/y order, and the box chosen without
// recursion for the root is the chosen one whenever the root has a box of
// its own.

#include "layers/Wms_capabilities.h"
#include "layers/Wms_capabilities_reader.h"
#include "layers/Wms_layer_info_internal_impl.h"
#include "layers/wms_crs.h"
#include "layers/wms_default_bounding_box.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

bool same(const Envelope& a, const Envelope& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty();
    const auto equal = [](double x, double y) { return x == y || (x != x && y != y); };
    return equal(a.xMin(), b.xMin()) && equal(a.yMin(), b.yMin()) && equal(a.xMax(), b.xMax())
        && equal(a.yMax(), b.yMax());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    Wms_capabilities_reader reader;
    reader.read(xml);
    Wms_capabilities capabilities = reader.capabilities();
    const Wms_bounding_box box = capabilities.default_bounding_box();
    const Envelope extent = capabilities.default_extent();
    const Envelope expected
        = wms_crs_needs_axis_swap(capabilities.version(), box.crs) ? wms_swap_axes(box.envelope) : box.envelope;
    if (!box.is_empty() && !same(extent, expected))
        std::abort();
    const auto root = capabilities.root();
    const QStringList crs_list = capabilities.crs_list();
    if (root && !root->is_empty() && crs_list != root->crs_list())
        std::abort();
    const bool own_box = root
        && (!root->bounding_boxes().isEmpty() || !root->geographic_box().is_empty() || !root->lat_lon_box().is_empty());
    if (own_box) {
        const Wms_bounding_box flat = choose_default_bounding_box(crs_list, root, false, capabilities.version());
        if (flat.crs != box.crs || !same(flat.envelope, box.envelope))
            std::abort();
    }
    for (const QString& crs : crs_list) {
        wms_wkid_from_crs(crs);
        wms_crs_needs_axis_swap(capabilities.version(), crs);
    }
    capabilities.spatial_reference();
    return 0;
}
