#include "tasks/Batch_geocode_result_impl.h"

namespace VexaRuntimeQt {

Batch_geocode_result_impl::Batch_geocode_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Batch_geocode_result_impl::~Batch_geocode_result_impl() = default;

} // namespace VexaRuntimeQt
