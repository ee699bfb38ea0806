#include "network/Running_requests.h"

#include "network/Network_manager.h"

#include <QThread>

namespace VexaRuntimeQt {

Network_manager* Running_requests::start()
{
    auto* manager = new Network_manager;
    manager->initialize();
    QMutexLocker lock(&m_mutex);
    m_managers.insert(manager);
    if (m_aborted)
        manager->request_abort();
    return manager;
}

void Running_requests::finish(Network_manager* manager)
{
    if (!forget(manager))
        return;
    if (manager->thread() == QThread::currentThread())
        delete manager;
    else
        manager->deleteLater();
}

bool Running_requests::forget(Network_manager* manager)
{
    if (!manager)
        return false;
    QMutexLocker lock(&m_mutex);
    m_managers.remove(manager);
    return true;
}

void Running_requests::abort_all()
{
    QMutexLocker lock(&m_mutex);
    m_aborted = true;
    // Under the lock: a manager is deleted only after finish let it go.
    for (Network_manager* manager : qAsConst(m_managers))
        manager->request_abort();
}

bool Running_requests::is_aborted() const
{
    QMutexLocker lock(&m_mutex);
    return m_aborted;
}

} // namespace VexaRuntimeQt
