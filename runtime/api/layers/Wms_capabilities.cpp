/*
 * Derives the CRS list, spatial reference and extent a layer starts with from the root record and
 * the default bounding box.
 */
#include "layers/Wms_capabilities.h"

#include "layers/Wms_layer_info_internal_impl.h"
#include "layers/wms_crs.h"

namespace VexaRuntimeQt {

Wms_capabilities::Wms_capabilities()
    : m_root(std::make_shared<Wms_layer_info_internal_impl>())
{ }

QStringList Wms_capabilities::crs_list()
{
    // An empty result is not remembered as final, so a call before the root is filled does not
    // block a later one.
    if (m_crs_list.isEmpty() && !is_empty_layer(m_root))
        m_crs_list = m_root->crs_list();
    return m_crs_list;
}

SpatialReference Wms_capabilities::spatial_reference() const
{
    if (m_default_bounding_box.is_empty() || m_default_bounding_box.crs.isEmpty())
        return SpatialReference();
    const int wkid = wms_wkid_from_crs(m_default_bounding_box.crs);
    // -1 means the CRS name gave no known id.
    return wkid == -1 ? SpatialReference() : SpatialReference(wkid);
}

Envelope Wms_capabilities::default_extent() const
{
    if (m_default_bounding_box.is_empty())
        return Envelope();
    if (wms_crs_needs_axis_swap(m_version, m_default_bounding_box.crs))
        return wms_swap_axes(m_default_bounding_box.envelope);
    return m_default_bounding_box.envelope;
}

} // namespace VexaRuntimeQt
