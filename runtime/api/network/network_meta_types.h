#pragma once

// The network messages travel by value through queued connections between
// threads, so Qt's meta-type system knows them under their own names.

namespace VexaRuntimeQt {

// "Connect_message" and "Tile_request_message", each unless a type of that
// name is known already (every online layer calls it).
void register_request_message_types();
// "Upload_response" (the network manager calls it on initialisation).
void register_upload_response_type();

} // namespace VexaRuntimeQt
