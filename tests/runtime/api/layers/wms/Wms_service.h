#pragma once
// A WMS layer and an image service layer for the tests: implementations
// opened up where the tests watch them, the documents of
// tests/data/runtime/api/layers/wms, and replies fed as the dispatcher
// would.

#include "layers/Terrix_image_service_layer_impl.h"
#include "layers/Wms_dynamic_map_service_layer_impl.h"

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"

#include <QFile>
#include <QList>

namespace VexaRuntimeQt::test {

template <typename Impl>
class Watched : public Impl
{
public:
    Watched()
    {
        QObject::connect(
            this, &Layer_impl::signal_tile_request, this,
            [this](const Tile_request_message& message) { requests.append(message); }, Qt::DirectConnection);
    }
    using Layer_impl::background_work;
    using Layer_impl::dispatcher;
    QList<Tile_request_message> requests;
};

using Wms_impl = Watched<Wms_dynamic_map_service_layer_impl>;
using Image_impl = Watched<Terrix_image_service_layer_impl>;

// A document of the data folder, by its file name without ".xml".
inline QByteArray wms_document(const QString& name)
{
    QFile file(QStringLiteral(TF_WMS_DATA_DIR "/") + name + QStringLiteral(".xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void answer(Layer_impl* impl, const QByteArray& reply)
{
    Connect_message message;
    message.response = reply;
    impl->on_receive_connect_response(message);
}

} // namespace VexaRuntimeQt::test
