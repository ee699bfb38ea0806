/*
 * Defines the constructor and destructor of a candidate's data, whose fields other code fills
 * directly.
 */
#include "tasks/Locator_geocode_result_impl.h"

namespace VexaRuntimeQt {

Locator_geocode_result_impl::Locator_geocode_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Locator_geocode_result_impl::~Locator_geocode_result_impl() = default;

} // namespace VexaRuntimeQt
