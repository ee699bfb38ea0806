/*
 * Creates the engine extent with the implementation, so engine_extent() is not null after
 * construction.
 */
#include "core/Time_extent_impl.h"

namespace VexaRuntimeQt {

Time_extent_impl::Time_extent_impl(QObject* parent)
    : Object_impl(parent)
    , extent_(std::make_shared<Vexa_runtimecore::Map_renderer::Time_extent>())
{ }

// Delegating first makes the extent exist before its ends are set.
Time_extent_impl::Time_extent_impl(qint64 start, qint64 end, QObject* parent)
    : Time_extent_impl(parent)
{
    extent_->start = start;
    extent_->end = end;
}

Time_extent_impl::~Time_extent_impl() = default;

} // namespace VexaRuntimeQt
