/*
 * Creates the time reference up front, so TimeInfo can dereference it without a null test.
 */
#include "core/Time_info_impl.h"

#include "core/TimeReference.h"

namespace VexaRuntimeQt {

Time_info_impl::Time_info_impl(QObject* parent)
    : Object_impl(parent)
    , time_reference(std::make_shared<TimeReference>())
{ }

Time_info_impl::~Time_info_impl() = default;

} // namespace VexaRuntimeQt
