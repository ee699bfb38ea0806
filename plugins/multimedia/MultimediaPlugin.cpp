#include "MultimediaPlugin.h"

#include "AudioRecorder.h"
#include "VelkitMultimedia.h"

#include <QDebug>
#include <QPointer>
#include <QQmlEngine>

void VelkitMultimediaPlugin::registerTypes(const char* uri)
{
    // The name VelkitMultimedia is registered as uncreatable before the
    // singleton: of two registrations of one name and version the engine
    // resolves the name to the later one, and VelkitMultimedia.x must reach
    // the singleton.
    qmlRegisterUncreatableType<VelkitMultimedia>(
        uri, 1, 0, "VelkitMultimedia", QStringLiteral("The Terrix type VelkitMultimedia is not creatable"));
    qmlRegisterSingletonType<VelkitMultimedia>(
        uri, 1, 0, "VelkitMultimedia", &VelkitMultimediaPlugin::velkitMultimediaProvider);
    qmlRegisterType<AudioRecorder>(uri, 1, 0, "AudioRecorder");
}

QObject* VelkitMultimediaPlugin::velkitMultimediaProvider(QQmlEngine* engine, QJSEngine*)
{
    // One instance per process, parented to the engine that first asked. The
    // guarded pointer clears when that engine destroys it, so a request from
    // a later engine gets a live instance instead of a dangling one.
    static QPointer<VelkitMultimedia> instance;
    qDebug() << Q_FUNC_INFO << instance.data();
    if (!instance) {
        instance = new VelkitMultimedia(engine);
        // Every engine that receives the singleton would otherwise delete it
        // on its own destruction; only its Qt parent, the first engine, may.
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}
