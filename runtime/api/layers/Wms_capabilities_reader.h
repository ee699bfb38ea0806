#pragma once

#include "layers/Wms_capabilities.h"

#include <QString>
#include <QVector>

#include <memory>

class QXmlStreamAttributes;

namespace VexaRuntimeQt {

class Wms_layer_info_internal_impl;

// Reads a WMS 1.1.x or 1.3.0 capabilities document in one streaming pass:
// elements of the WMS and XLink namespaces (or of none) only, Layers into
// records, then the default bounding box. A document cut short or not XML
// keeps what was read before the fault. DTD entities are not expanded and
// external ones not followed, so a hostile document cannot grow.
class Wms_capabilities_reader
{
public:
    // Nothing for an empty text; never throws.
    void read(const QString& xml);
    Wms_capabilities capabilities() const { return m_capabilities; }

private:
    void start_element(const QString& name, const QXmlStreamAttributes& attributes);
    void end_element();

    Wms_capabilities m_capabilities;
    QVector<QString> m_element_stack;
    QVector<std::shared_ptr<Wms_layer_info_internal_impl>> m_layer_stack;
};

} // namespace VexaRuntimeQt
