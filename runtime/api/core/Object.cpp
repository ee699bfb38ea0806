#include "core/Object.h"

#include "core/Object_impl.h"

namespace VexaRuntimeQt {

Object::Object(QObject* parent)
    : QObject(parent)
{ }

Object::~Object()
{
    // The implementation (a child) answers from worker threads through the
    // signals relayed to this object, queued to its thread. Qt 5.15's
    // teardown of a receiver loses the slot of such a connection when a
    // worker queues an emission at that moment (it takes the slot's
    // reference and never gives it back); disconnect() ends the connections
    // without that race, so the children's go here, before that teardown.
    // An implementation none ever connected to has nothing to end: most
    // objects go without paying for a disconnect.
    for (QObject* child : children()) {
        const auto* impl = qobject_cast<const Object_impl*>(child);
        if (!impl || impl->had_receivers())
            QObject::disconnect(child, nullptr, this, nullptr);
    }
}

void Object::set_parent_quietly(QObject* parent)
{
    const bool sends = d_ptr->sendChildEvents;
    d_ptr->sendChildEvents = false;
    setParent(parent);
    d_ptr->sendChildEvents = sends;
}

} // namespace VexaRuntimeQt
