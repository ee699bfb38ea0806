#include "network/network_meta_types.h"

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"
#include "network/Upload_response.h"

#include <QMetaType>

namespace VexaRuntimeQt {

namespace {

template <typename T>
void register_once(const char* name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

} // namespace

void register_request_message_types()
{
    register_once<Tile_request_message>("Tile_request_message");
    register_once<Connect_message>("Connect_message");
}

void register_upload_response_type()
{
    register_once<Upload_response>("Upload_response");
}

} // namespace VexaRuntimeQt
