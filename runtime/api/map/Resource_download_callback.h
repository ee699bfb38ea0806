#pragma once

#include "map_renderer/pipeline/Resource_request_callback.h"

#include <QObject>
#include <QString>

Q_DECLARE_INTERFACE(Vexa_runtimecore::Map_renderer::Resource_request_callback,
    "Vexa_runtimecore::Map_renderer::Resource_request_callback")

namespace VexaRuntimeQt {

// The engine's requests for resources by URL, as a Qt signal carrying the URL.
class Resource_download_callback : public QObject, public Vexa_runtimecore::Map_renderer::Resource_request_callback
{
    Q_OBJECT
    Q_INTERFACES(Vexa_runtimecore::Map_renderer::Resource_request_callback)

public:
    Resource_download_callback();
    ~Resource_download_callback() override;

    // Engine side, any thread: the URL in UTF-8.
    void request(const std::string& url) override;

signals:
    void get_resource(const QString& url);
};

} // namespace VexaRuntimeQt
