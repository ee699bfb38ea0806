#pragma once

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"

#include <QThread>

namespace VexaRuntimeQt {

class Network_manager;

// The thread through which one online layer talks to its service: its
// network manager lives here, made on the first request; requests arrive
// and answers leave by queued signals. Started at construction, the object
// lives in its own thread, so its slots run there. The messages are named
// as they are registered ("Tile_request_message", "Connect_message"): they
// cross threads by value.
class Dispatcher_thread : public QThread
{
    Q_OBJECT

public:
    Dispatcher_thread();
    // Ends the event loop and waits for the thread; answers still in flight
    // are not delivered.
    ~Dispatcher_thread() override;

signals:
    void signal_tile_response(const Tile_request_message& message);
    void signal_connect_response(const Connect_message& message);

public slots:
    void receive_connect_request(const Connect_message& message);
    void receive_tile_request(const Tile_request_message& message);
    void receive_connect_response(const Connect_message& message);
    void receive_tile_response(const Tile_request_message& message);

protected:
    void run() override;

private:
    void ensure_manager();

    Network_manager* m_manager = nullptr;
};

} // namespace VexaRuntimeQt
