/*
 * Builds the record of one Layer element from a stream of start, text and end events.
 * start_element pushes the element name on a stack and takes the values held in attributes;
 * characters gathers text; end_element pops the name and files the text under it. The events must
 * arrive in document order, because the depth of the stack decides whether a value belongs to the
 * Layer itself or to something nested in it, such as a Style.
 */
#include "layers/Wms_layer_info_internal_impl.h"

#include <cmath>
#include <utility>
#include <vector>

namespace VexaRuntimeQt {

namespace {

// NaN when absent or empty, 0 when it is no number.
double coordinate(const QXmlStreamAttributes& attributes, const QString& name)
{
    const QStringRef value = attributes.value(name);
    if (value.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    return value.toDouble();
}

Envelope envelope_of(const QXmlStreamAttributes& attributes)
{
    return Envelope(coordinate(attributes, QStringLiteral("minx")), coordinate(attributes, QStringLiteral("miny")),
        coordinate(attributes, QStringLiteral("maxx")), coordinate(attributes, QStringLiteral("maxy")));
}

} // namespace

Wms_layer_info_internal_impl::~Wms_layer_info_internal_impl()
{
    // The list takes its own references before the member is cleared, so no child dies until the
    // loop reaches it.
    std::vector<std::shared_ptr<Wms_layer_info_internal_impl>> pending(m_sub_layers.begin(), m_sub_layers.end());
    m_sub_layers.clear();
    while (!pending.empty()) {
        std::shared_ptr<Wms_layer_info_internal_impl> layer = std::move(pending.back());
        pending.pop_back();
        // Only a record held here alone dies now; its children go first.
        if (layer.use_count() == 1) {
            // The grandchildren are referenced here before the layer lets go of them. The layer
            // then dies at the end of this pass with an empty list, so its own destructor has
            // nothing to walk and the call depth stays constant.
            pending.insert(pending.end(), layer->m_sub_layers.begin(), layer->m_sub_layers.end());
            layer->m_sub_layers.clear();
        }
    }
}

bool Wms_layer_info_internal_impl::is_empty() const
{
    // Unfiled text and elements still open count as content too, so a half-read record is not
    // empty.
    return m_name.isEmpty() && m_title.isEmpty() && m_legend_url.isEmpty() && m_abstract.isEmpty() && m_text.isEmpty()
        && m_crs_list.isEmpty() && m_bounding_boxes.isEmpty() && m_sub_layers.isEmpty() && m_element_stack.isEmpty()
        && m_geographic_box.is_empty() && m_lat_lon_box.is_empty();
}

bool is_empty_layer(const std::shared_ptr<Wms_layer_info_internal_impl>& layer)
{
    return !layer || layer->is_empty();
}

void Wms_layer_info_internal_impl::start_element(const QString& name, const QXmlStreamAttributes& attributes)
{
    m_element_stack.push_back(name);
    // Text is kept for the innermost element only: what a parent had gathered before this child is
    // dropped.
    m_text.clear();
    if (name == QLatin1String("EX_GeographicBoundingBox")) {
        m_geographic_box = Wms_bounding_box();
    } else if (name == QLatin1String("LatLonBoundingBox")) {
        m_lat_lon_box = Wms_bounding_box { envelope_of(attributes), QString() };
    } else if (name == QLatin1String("BoundingBox")) {
        // CRS is read after SRS and wins when both are present. An attribute of nothing but blanks
        // discards the box, while a box with neither attribute is kept with an empty CRS. The
        // early returns leave the name on the stack, where end_element expects it.
        QString crs;
        const QString srs = attributes.value(QStringLiteral("SRS")).toString();
        const QString crs_value = attributes.value(QStringLiteral("CRS")).toString();
        if (!srs.isEmpty()) {
            if (srs.trimmed().isEmpty())
                return;
            crs = srs;
        }
        if (!crs_value.isEmpty()) {
            if (crs_value.trimmed().isEmpty())
                return;
            crs = crs_value;
        }
        m_bounding_boxes.append(Wms_bounding_box { envelope_of(attributes), crs });
    } else if (name == QLatin1String("OnlineResource")) {
        // Matches an OnlineResource directly inside a LegendURL that is itself one level below a
        // child of the Layer, as in Style, LegendURL, OnlineResource. A later match replaces an
        // earlier one.
        if (m_element_stack.size() == 3 && m_element_stack.at(1) == QLatin1String("LegendURL"))
            m_legend_url = attributes.value(QStringLiteral("xlink:href")).toString();
    }
}

void Wms_layer_info_internal_impl::characters(const QString& text)
{
    if (!m_element_stack.isEmpty())
        m_text += text;
}

void Wms_layer_info_internal_impl::end_element()
{
    if (m_element_stack.isEmpty())
        return;
    const QString name = m_element_stack.takeLast();
    // The stack is empty after the pop only for a direct child. For a Name inside a Style it still
    // holds Style, so the style's name does not overwrite the layer's.
    const bool own_child = m_element_stack.isEmpty();
    if (name == QLatin1String("Name")) {
        const QString trimmed = m_text.trimmed();
        if (!trimmed.isEmpty() && own_child)
            m_name = trimmed;
    } else if (name == QLatin1String("Title")) {
        if (!m_text.isEmpty() && own_child)
            m_title = m_text;
    } else if (name == QLatin1String("Abstract")) {
        if (!m_text.isEmpty() && own_child)
            m_abstract = m_text;
    } else if (name == QLatin1String("CRS") || name == QLatin1String("SRS")) {
        if (!m_text.isEmpty() && own_child)
            m_crs_list.append(m_text);
    } else {
        end_bound(name);
    }
    m_text.clear();
}

void Wms_layer_info_internal_impl::end_bound(const QString& name)
{
    double* bound = nullptr;
    if (name == QLatin1String("westBoundLongitude"))
        bound = &m_west;
    else if (name == QLatin1String("eastBoundLongitude"))
        bound = &m_east;
    else if (name == QLatin1String("southBoundLatitude"))
        bound = &m_south;
    else if (name == QLatin1String("northBoundLatitude"))
        bound = &m_north;
    if (!bound || m_text.isEmpty())
        return;
    *bound = m_text.toDouble();
    // The bounds may come in any order; the box is set once none of them is NaN. West -10, east
    // 20, south 30 and north 40 give Envelope(-10, 30, 20, 40).
    if (!std::isnan(m_west) && !std::isnan(m_east) && !std::isnan(m_south) && !std::isnan(m_north))
        m_geographic_box.envelope = Envelope(m_west, m_south, m_east, m_north);
}

} // namespace VexaRuntimeQt
