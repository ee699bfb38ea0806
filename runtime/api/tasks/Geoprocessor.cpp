#include "tasks/Geoprocessor.h"

#include "tasks/Geoprocessor_impl.h"

namespace VexaRuntimeQt {

Geoprocessor::Geoprocessor(QObject* parent)
    : Object(parent)
    , m_impl(new Geoprocessor_impl(this))
{ }

Geoprocessor::~Geoprocessor() = default;

} // namespace VexaRuntimeQt
