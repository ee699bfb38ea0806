/*
 * Passes the parent on; the fields take their in-class defaults.
 */
#include "core/Time_options_impl.h"

namespace VexaRuntimeQt {

Time_options_impl::Time_options_impl(QObject* parent)
    : Object_impl(parent)
{ }

Time_options_impl::~Time_options_impl() = default;

} // namespace VexaRuntimeQt
