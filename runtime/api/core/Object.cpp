#include "core/Object.h"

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
    for (QObject* child : children())
        QObject::disconnect(child, nullptr, this, nullptr);
}

} // namespace VexaRuntimeQt
