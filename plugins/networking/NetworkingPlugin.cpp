#include "NetworkingPlugin.h"

#include "AbstractSocket.h"
#include "NetworkAddress.h"
#include "NetworkConfiguration.h"
#include "NetworkHost.h"
#include "NetworkInterface.h"
#include "Networking.h"
#include "TcpSocket.h"
#include "UdpSocket.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>

namespace VelkitNetworking {

namespace {

QString notCreatable(const char* typeName)
{
    return QStringLiteral("The Terrix type %1 is not creatable").arg(QLatin1String(typeName));
}

} // namespace

void NetworkingPlugin::registerTypes(const char* uri)
{
    // The name Networking is registered as uncreatable before the singleton:
    // of two registrations of one name and version the engine resolves the
    // name to the later one, and Networking.x must reach the singleton.
    qmlRegisterUncreatableType<Networking>(uri, 1, 0, "Networking", notCreatable("Networking"));
    qmlRegisterSingletonType<Networking>(uri, 1, 0, "Networking", &NetworkingPlugin::networkingProvider);
    qmlRegisterType<NetworkAddress>(uri, 1, 0, "NetworkAddress");
    qmlRegisterType<NetworkHost>(uri, 1, 0, "NetworkHost");
    qmlRegisterUncreatableType<NetworkInterface>(uri, 1, 0, "NetworkInterface", notCreatable("NetworkInterface"));
    qmlRegisterUncreatableType<NetworkConfiguration>(
        uri, 1, 0, "NetworkConfiguration", notCreatable("NetworkConfiguration"));
    qmlRegisterUncreatableType<AbstractSocket>(uri, 1, 0, "AbstractSocket", notCreatable("AbstractSocket"));
    qmlRegisterType<TcpSocket>(uri, 1, 0, "TcpSocket");
    qmlRegisterType<UdpSocket>(uri, 1, 0, "UdpSocket");
}

QObject* NetworkingPlugin::networkingProvider(QQmlEngine* engine, QJSEngine*)
{
    // One instance per process, parented to the engine that first asked. The
    // guarded pointer clears when that engine destroys it, so a request from
    // a later engine gets a live instance instead of a dangling one.
    static QPointer<Networking> instance;
    qDebug() << Q_FUNC_INFO << instance.data();
    if (!instance) {
        instance = new Networking(engine);
        // Every engine that receives the singleton would otherwise delete it
        // on its own destruction; only its Qt parent, the first engine, may.
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}

} // namespace VelkitNetworking
