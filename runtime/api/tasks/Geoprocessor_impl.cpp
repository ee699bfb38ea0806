#include "tasks/Geoprocessor_impl.h"

namespace VexaRuntimeQt {

Geoprocessor_impl::Geoprocessor_impl(QObject* parent)
    : Object_impl(parent)
{ }

Geoprocessor_impl::~Geoprocessor_impl() = default;

} // namespace VexaRuntimeQt
