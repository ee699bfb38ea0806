/*
 * Relays one layer's requests to a Network_manager on a thread of its own, and the manager's
 * answers back out as signals. The request slots make the manager when first needed, and the
 * response slots only pass its signals on. The manager is created, used and deleted on this
 * thread, because network objects belong to the thread that made them.
 */
#include "network/Dispatcher_thread.h"

#include "network/Network_manager.h"
#include "network/ssl_error_forwarding.h"

namespace VexaRuntimeQt {

namespace {

constexpr int state_request = 1;
constexpr int state_cancel = 5;

} // namespace

Dispatcher_thread::Dispatcher_thread()
{
    start(QThread::LowPriority);
    // The move must come from the creating thread. Without it the slots would run in that thread,
    // not in this one.
    moveToThread(this);
}

Dispatcher_thread::~Dispatcher_thread()
{
    quit();
    wait_for_network_thread(this);
}

void Dispatcher_thread::run()
{
    exec();
    // The manager goes with the loop, in this thread; what it had in flight
    // is not delivered.
    if (m_manager) {
        // Disconnected first, so that nothing the manager emits while being deleted is passed on.
        m_manager->disconnect(this);
        delete m_manager;
        m_manager = nullptr;
    }
}

void Dispatcher_thread::ensure_manager()
{
    if (m_manager)
        return;
    m_manager = new Network_manager;
    m_manager->initialize();
    connect(m_manager, &Network_manager::signal_connect_response, this, &Dispatcher_thread::receive_connect_response);
    connect(m_manager, &Network_manager::signal_tile_response, this, &Dispatcher_thread::receive_tile_response);
}

void Dispatcher_thread::receive_connect_request(const Connect_message& message)
{
    ensure_manager();
    m_manager->start_connect_message(message);
}

void Dispatcher_thread::receive_tile_request(const Tile_request_message& message)
{
    ensure_manager();
    // A cancel withdraws nothing already sent; other states are not requests.
    if (message.state == state_cancel || message.state != state_request)
        return;
    // Kinds 1 and 2 differ only in the flag given to request_tile; an unknown kind is dropped
    // without an answer.
    switch (message.kind) {
    case 1:
        m_manager->request_tile(message, false);
        break;
    case 2:
        m_manager->request_tile(message, true);
        break;
    case 3:
    case 4:
        m_manager->request_image(message);
        break;
    default:
        break;
    }
}

void Dispatcher_thread::receive_connect_response(const Connect_message& message)
{
    emit signal_connect_response(message);
}

void Dispatcher_thread::receive_tile_response(const Tile_request_message& message)
{
    emit signal_tile_response(message);
}

} // namespace VexaRuntimeQt
