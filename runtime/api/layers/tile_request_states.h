#pragma once

// The words of the tile request messages the tiled layers send and receive
// through their dispatcher thread (network/Tile_request_message.h).

#include <QtGlobal>

namespace VexaRuntimeQt::tile_requests {

// Message states: requests and cancels sent, answers with and without data.
constexpr int state_request = 1;
constexpr int state_answered = 4;
constexpr int state_cancel = 5;
constexpr int state_no_data = 6;

// Message kinds: a tile below a service URL, a tile of a complete URL.
constexpr qint16 kind_service_tile = 1;
constexpr qint16 kind_url_tile = 2;

} // namespace VexaRuntimeQt::tile_requests
