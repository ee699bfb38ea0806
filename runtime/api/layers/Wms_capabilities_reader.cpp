#include "layers/Wms_capabilities_reader.h"

#include "layers/Wms_layer_info_internal_impl.h"
#include "layers/wms_default_bounding_box.h"

#include "vocabulary/latin1_literal.h"

#include <QXmlStreamReader>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String wms_namespace { "http://www.opengis.net/wms"_latin1 };
constexpr QLatin1String xlink_namespace { "http://www.w3.org/1999/xlink"_latin1 };

bool is_read(const QStringRef& namespace_uri)
{
    return namespace_uri.isEmpty() || namespace_uri == wms_namespace || namespace_uri == xlink_namespace;
}

} // namespace

void Wms_capabilities_reader::read(const QString& xml)
{
    if (xml.isEmpty())
        return;
    QXmlStreamReader reader(xml);
    // No entity of a DTD is expanded (a reference to one stops the reading
    // as an error), and without an entity resolver none is fetched.
    reader.setEntityExpansionLimit(0);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (is_read(reader.namespaceUri()))
                start_element(
                    reader.namespaceUri().isEmpty() ? reader.qualifiedName().toString() : reader.name().toString(),
                    reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            if (is_read(reader.namespaceUri()))
                end_element();
            break;
        case QXmlStreamReader::Characters:
            // Blanks between elements trim to nothing: skipped unread.
            if (!m_layer_stack.isEmpty() && !reader.isWhitespace())
                m_layer_stack.last()->characters(reader.text().trimmed().toString());
            break;
        default:
            break;
        }
    }
    m_capabilities.m_default_bounding_box
        = choose_default_bounding_box(m_capabilities.m_root ? m_capabilities.m_root->crs_list() : QStringList(),
            m_capabilities.m_root, true, m_capabilities.m_version);
}

void Wms_capabilities_reader::start_element(const QString& name, const QXmlStreamAttributes& attributes)
{
    m_element_stack.push_back(name);
    if (name == QLatin1String("Layer")) {
        auto layer = std::make_shared<Wms_layer_info_internal_impl>();
        // Looked at before the new record joins its parent: a Layer whose
        // first child is a Layer leaves the outer record empty, and the
        // nested one becomes the root.
        const bool first = is_empty_layer(m_capabilities.m_root);
        if (!m_layer_stack.isEmpty())
            m_layer_stack.last()->add_sub_layer(layer);
        m_layer_stack.push_back(layer);
        if (first)
            m_capabilities.m_root = layer;
    } else if (!m_layer_stack.isEmpty()) {
        m_layer_stack.last()->start_element(name, attributes);
    } else if (name == QLatin1String("WMS_Capabilities") || name == QLatin1String("WMT_MS_Capabilities")) {
        const QStringRef version = attributes.value(QStringLiteral("version"));
        if (!version.trimmed().isEmpty())
            m_capabilities.m_version = version.toString();
    }
}

void Wms_capabilities_reader::end_element()
{
    if (m_element_stack.isEmpty())
        return;
    const QString name = m_element_stack.takeLast();
    if (name == QLatin1String("Layer")) {
        if (!m_layer_stack.isEmpty())
            m_layer_stack.removeLast();
    } else if (!m_layer_stack.isEmpty()) {
        m_layer_stack.last()->end_element();
    }
}

} // namespace VexaRuntimeQt
