#include "SensorsPlugin.h"

#include "SensorPort.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>

void VelkitSensorsPlugin::initializeEngine(QQmlEngine* engine, const char* uri)
{
    qDebug() << "Initializing QML engine:" << uri;
    auto* translator = new QTranslator(engine);
    const QString locale = QLocale(QLocale::system().uiLanguages().value(0)).name();
    if (translator->load(QStringLiteral("VelkitSensorsPlugin_") + locale, QStringLiteral(":/languages"))
        && !QCoreApplication::installTranslator(translator))
        qDebug() << Q_FUNC_INFO << "installTranslator() Failed";
    QQmlExtensionPlugin::initializeEngine(engine, uri);
}

void VelkitSensorsPlugin::registerTypes(const char* uri)
{
    qDebug() << "Registering QML types:" << uri;
    qmlRegisterType<SensorPort>(uri, 1, 0, "SensorPort");
}
