// A GeocodeModel of a QML application, through the provider as Qt Location
// loads it: the stand-in decodes the query as every form decoder does ("+"
// a blank) and answers only the address it read exactly as the model's
// query wrote it.

#include "ProviderPluginPaths.h"
#include "ServicePaths.h"
#include "TestHttpServer.h"
#include "WaitUntil.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

TEST(QmlGeocoding, TheModelsAddressReachesTheServiceAsWritten)
{
    useOnlyBuiltProviders();
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    const QString address = QStringLiteral("C++ Lane 5 & Co #2, 100% =\u00c5rhus");
    server.addRoute(
        { { QStringLiteral("method"), QStringLiteral("GET") }, { QStringLiteral("path"), ServicePaths::findPath },
            { QStringLiteral("form"), QVariantMap { { QStringLiteral("singleLine"), address } } },
            { QStringLiteral("json"),
                QVariantMap { { QStringLiteral("candidates"),
                    QVariantList {
                        QVariantMap { { QStringLiteral("address"), QStringLiteral("read as written") } } } } } } });

    QTemporaryDir folder;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("serviceRoot"), server.httpUrl().toString());
    engine.rootContext()->setContextProperty(QStringLiteral("address"), address);
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral(R"(
import QtQuick 2.15
import QtLocation 5.15
GeocodeModel {
    plugin: Plugin {
        name: "Makerloft"
        PluginParameter { name: "Terrix.geocoding.serviceRoot"; value: serviceRoot }
    }
    query: address
    autoUpdate: true
}
)"),
        QUrl::fromLocalFile(folder.filePath(QStringLiteral("Geocode.qml"))));
    std::unique_ptr<QObject> model(component.create());
    ASSERT_TRUE(model) << component.errorString().toStdString();
    // 1 is GeocodeModel.Ready, 3 GeocodeModel.Error.
    const auto ended = [&] {
        const int status = model->property("status").toInt();
        return status == 1 || status == 3;
    };
    ASSERT_TRUE(test_support::wait_until(ended, 20000));
    EXPECT_EQ(model->property("status").toInt(), 1) << model->property("errorString").toString().toStdString();
    EXPECT_EQ(model->property("count").toInt(), 1) << "the stand-in read another address";
}
