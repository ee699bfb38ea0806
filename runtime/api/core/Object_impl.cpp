#include "core/Object_impl.h"

namespace VexaRuntimeQt {

Object_impl::Object_impl(QObject* parent)
    : QObject(parent)
{ }

Object_impl::~Object_impl() = default;

void Object_impl::connectNotify(const QMetaMethod& signal)
{
    // Qt calls this for every kind of connection (to a slot, a method, a
    // functor), on the connecting thread; the flag is never cleared, so a
    // connection ended since still counts.
    m_had_receivers.store(true, std::memory_order_relaxed);
    QObject::connectNotify(signal);
}

} // namespace VexaRuntimeQt
