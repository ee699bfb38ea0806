#pragma once
// A Terrix dynamic map service layer for the tests: its implementation opened
// up where the tests watch it, the service descriptions of the stand-in's
// fixture, and the last export request the layer handed to its dispatcher.

#include "layers/TerrixDynamicMapServiceLayer.h"
#include "layers/Terrix_dynamic_map_service_impl.h"

#include "network/Connect_message.h"
#include "network/Tile_request_message.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace VexaRuntimeQt::test {

class Dynamic_service_impl : public Terrix_dynamic_map_service_impl
{
public:
    Dynamic_service_impl()
    {
        connect(
            this, &Layer_impl::signal_tile_request, this,
            [this](const Tile_request_message& message) { requests.append(message); }, Qt::DirectConnection);
    }
    using Layer_impl::background_work;
    using Layer_impl::dispatcher;
    using Layer_impl::setup_native_layer;
    QList<Tile_request_message> requests;
};

// The description of a service of tests/servers/portal/mapservices.json.
inline QByteArray service_description(const QString& name)
{
    QFile file(QStringLiteral(TF_MAP_SERVICES_FIXTURE));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QJsonArray services = QJsonDocument::fromJson(file.readAll()).object().value("services").toArray();
    for (const QJsonValue& service : services)
        if (service.toObject().value("name").toString() == name)
            return QJsonDocument(service.toObject().value("description").toObject()).toJson(QJsonDocument::Compact);
    return QByteArray();
}

// Feeds the description to the layer as its dispatcher would.
inline void answer_service(Dynamic_service_impl* impl, const QByteArray& description)
{
    Connect_message reply;
    reply.response = description;
    impl->on_receive_connect_response(reply);
}

} // namespace VexaRuntimeQt::test
