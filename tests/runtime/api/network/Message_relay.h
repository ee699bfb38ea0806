#pragma once

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"
#include "network/Upload_response.h"

#include <QObject>

namespace VexaRuntimeQt {

// Sends the network messages by value, as the layers, dispatchers and
// network managers do: the signals name the types as they are registered.
class Message_relay : public QObject
{
    Q_OBJECT

signals:
    void connect_sent(const Connect_message& message);
    void tile_sent(const Tile_request_message& message);
    void upload_sent(const Upload_response& response);
};

} // namespace VexaRuntimeQt
