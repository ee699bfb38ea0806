#include "symbology/picture_download.h"

#include "symbology/PictureMarkerSymbol.h"
#include "symbology/Symbol_impl.h"
#include "symbology/engine_picture.h"

#include "network/runtime_proxy.h"

#include "hal/kit/image_codecs.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace VexaRuntimeQt {

namespace {

using Engine_picture_marker = Vexa_runtimecore::Map_renderer::Picture_marker_symbol;

// Far above any picture a marker draws, far below what would strain memory.
constexpr qint64 max_picture_bytes = qint64 { 32 } << 20;

QImage decoded_picture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || !Vexa_runtimecore::Kit::fits_decoding_limits(size.width(), size.height()))
        return QImage();
    return reader.read();
}

} // namespace

bool download_picture(const PictureMarkerSymbol& symbol, QObject* context, std::function<void(bool)> done)
{
    const std::shared_ptr<Engine_picture_marker> marker
        = engine_symbol_as<Engine_picture_marker>(engine_symbol_of(symbol));
    if (!marker || !context || !marker->is_pending())
        return false;
    const QUrl url(QString::fromStdString(marker->url));
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;

    auto* manager = new QNetworkAccessManager(context);
    manager->setProxy(runtimeProxy());
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager->get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > max_picture_bytes || total > max_picture_bytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, manager, marker, done]() {
        bool set = false;
        if (reply->error() == QNetworkReply::NoError) {
            const QImage image = decoded_picture(reply->readAll());
            if (!image.isNull()) {
                marker->set_image(engine_picture(image), false);
                set = true;
            }
        }
        manager->deleteLater();
        if (done)
            done(set);
    });
    return true;
}

} // namespace VexaRuntimeQt
