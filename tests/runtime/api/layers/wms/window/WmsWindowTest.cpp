// A WMS layer in a real window (Xvfb, Mesa's OpenGL ES): a 1.3.0 service in
// EPSG:4326 from the stand-in, drawn by the map item in the render loop the
// environment names. The stand-in colours each GetMap picture by its number
// and BBOX; the frame shows the colour of the last one it answered over the
// whole view. TALLYFORM_MAP_WINDOW_FRAMES keeps the frames.

#include "layers/WmsDynamicMapServiceLayer.h"
#include "map/Map.h"
#include "map/Map_quick_item_impl.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace VexaRuntimeQt;

namespace {

bool serve_until(const std::function<bool()>& condition)
{
    return test_support::wait_until(
        condition, 60000, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
}

QString frames_folder(const QTemporaryDir& scratch)
{
    const QByteArray kept = qgetenv("TALLYFORM_MAP_WINDOW_FRAMES");
    if (kept.isEmpty())
        return scratch.path();
    QDir().mkpath(QString::fromLocal8Bit(kept));
    return QString::fromLocal8Bit(kept);
}

QJsonObject wms_control(const TestPortalServer& server, const QJsonObject& command = QJsonObject())
{
    return QJsonDocument::fromJson(
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/wms")), command.isEmpty() ? "GET" : "POST",
            command.isEmpty() ? QByteArray() : QJsonDocument(command).toJson()))
        .object();
}

// The colour the stand-in gave the picture of the n-th GetMap (from 1).
QRgb picture_colour(int number, const QString& bbox)
{
    // zlib's CRC-32, as the stand-in computes it.
    quint32 crc = 0xffffffffU;
    for (const char byte : bbox.toUtf8()) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    crc ^= 0xffffffffU;
    return qRgb(number % 256, int(crc & 0xff), int((crc >> 8) & 0xff));
}

// Whether most pixels of the rectangle (inset by a few pixels) have the
// colour, within a small tolerance.
bool mostly(const QImage& frame, const QRect& area, QRgb colour)
{
    int matching = 0;
    int total = 0;
    const QRect inner = area.adjusted(4, 4, -4, -4);
    for (int y = inner.top(); y <= inner.bottom(); y += 2) {
        for (int x = inner.left(); x <= inner.right(); x += 2) {
            const QRgb pixel = frame.pixel(x, y);
            ++total;
            if (std::abs(qRed(pixel) - qRed(colour)) <= 8 && std::abs(qGreen(pixel) - qGreen(colour)) <= 8
                && std::abs(qBlue(pixel) - qBlue(colour)) <= 8)
                ++matching;
        }
    }
    return total > 0 && matching * 10 >= total * 9;
}

TEST(WmsWindow, GetMapPictureFillsTheView)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    QFile document(QStringLiteral(TF_WMS_DATA_DIR "/v130_epsg4326_latitude_first.xml"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    wms_control(server,
        QJsonObject {
            { "document", QJsonObject { { "name", "europe" }, { "text", QString::fromUtf8(document.readAll()) } } } });
    QTemporaryDir scratch;
    const QSize size(300, 200);
    QQuickWindow window;
    window.resize(size);
    auto* map = new Map;
    auto* item = new Map_quick_item_impl(map, window.contentItem());
    item->setSize(size);
    WmsDynamicMapServiceLayer layer;
    layer.setUrl(server.httpUrl(QStringLiteral("/wms/europe")).toString());
    ASSERT_TRUE(map->addLayer(&layer));
    window.show();
    ASSERT_TRUE(serve_until([&] { return map->isMapReady(); }));
    map->setLogoVisible(false);
    map->setAnimationMode(0);
    map->setExtent(Envelope(-10, 40, 20, 60, SpatialReference(4326)));
    const auto grabbed = [&] { return window.grabWindow().convertToFormat(QImage::Format_ARGB32); };
    // The colour of the latest GetMap the stand-in answered, over the view.
    QRgb expected = 0;
    const bool drawn = serve_until([&] {
        int number = 0;
        QString bbox;
        for (const QJsonValue& call : wms_control(server).value("calls").toArray()) {
            const QJsonObject query = call.toObject().value("query").toObject();
            if (query.value("REQUEST").toString() == QLatin1String("GetMap")) {
                ++number;
                bbox = query.value("BBOX").toString();
            }
        }
        if (number == 0)
            return false;
        expected = picture_colour(number, bbox);
        return mostly(grabbed(), QRect(QPoint(0, 0), size), expected);
    });
    const QString loop = QString::fromLocal8Bit(qgetenv("QSG_RENDER_LOOP"));
    grabbed().save(frames_folder(scratch) + QStringLiteral("/wms-%1.png").arg(loop));
    EXPECT_TRUE(drawn) << std::hex << expected;
    map->removeLayer(&layer);
}

} // namespace

int main(int argc, char** argv)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    QSurfaceFormat::setDefaultFormat(format);
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
