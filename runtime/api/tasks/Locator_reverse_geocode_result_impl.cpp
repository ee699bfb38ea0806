/*
 * Defines the constructor and destructor of a found address's data, whose fields start out empty.
 */
#include "tasks/Locator_reverse_geocode_result_impl.h"

namespace VexaRuntimeQt {

Locator_reverse_geocode_result_impl::Locator_reverse_geocode_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Locator_reverse_geocode_result_impl::~Locator_reverse_geocode_result_impl() = default;

} // namespace VexaRuntimeQt
