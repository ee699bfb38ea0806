#pragma once

#include <QMutex>
#include <QSet>

namespace VexaRuntimeQt {

class Network_manager;

// The network managers an object's background work is using, so that the
// object, when it goes, ends what is on the wire before it waits for that
// work: a request to a slow server would otherwise hold the destructor for
// as long as the server takes.
class Running_requests
{
public:
    Running_requests() = default;
    Running_requests(const Running_requests&) = delete;
    Running_requests& operator=(const Running_requests&) = delete;

    // A network manager made and initialised in the calling thread, without
    // Qt parent; after abort_all its requests end at once, unsent.
    Network_manager* start();
    // Forgets the manager and deletes it: at once when called in its thread,
    // else in its thread's event loop. A pool worker runs no event loop, so a
    // deletion scheduled there waits for the thread's end, which comes only
    // as the process exits: the manager's connection thread would then still
    // take the socket's events while the application object goes.
    void finish(Network_manager* manager);
    // Ends the requests of every manager, running or started later, with the
    // network error; a request made after this is not sent. Safe from any
    // thread.
    void abort_all();
    bool is_aborted() const;

private:
    // False for a null manager.
    bool forget(Network_manager* manager);

    mutable QMutex m_mutex;
    QSet<Network_manager*> m_managers;
    bool m_aborted = false;
};

} // namespace VexaRuntimeQt
