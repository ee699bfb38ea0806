#pragma once

#include "core/QmlObject.h"
#include "geometry/QmlCoordinateConversion.h"
#include "geometry/QmlGeometryEngine.h"
#include "tasks/QmlIdentityManager.h"

#include <QList>
#include <QPointer>
#include <QUrl>

class QJSEngine;
class QQmlEngine;

// The module's singleton TerrixRuntime: the runtime's process-wide settings
// (installation folder, request method, logging), its version, and creation
// of runtime QML objects by type name. One object for the process, owned by
// C++: every engine gets it, and it outlives the engines that asked for it.
class QmlTerrixRuntime : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInstallOK READ isInstallOK CONSTANT)
    Q_PROPERTY(bool doPost READ doPost WRITE setDoPost NOTIFY doPostChanged)
    Q_PROPERTY(QString installDirectory READ installDirectory WRITE setInstallDirectory NOTIFY installDirectoryChanged)
    Q_PROPERTY(QString error READ errorText)
    Q_PROPERTY(bool loggingEnabled READ loggingEnabled WRITE setLoggingEnabled NOTIFY loggingEnabledChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QmlGeometryEngine* geometryEngine READ geometryEngine CONSTANT)
    Q_PROPERTY(QmlCoordinateConversion* coordinateConversion READ coordinateConversion CONSTANT)
    Q_PROPERTY(QmlIdentityManager* identityManager READ identityManager CONSTANT)

public:
    QmlTerrixRuntime(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool isInstallOK() const;
    bool doPost() const;
    void setDoPost(bool doPost);
    QString installDirectory() const;
    void setInstallDirectory(const QString& folder);
    QString errorText() const;
    // The switch's own flag: each engine's set-up turns runtime logging off
    // again, and this reads what is installed, not what was last written.
    bool loggingEnabled() const;
    void setLoggingEnabled(bool enabled);
    QString version() const;
    QmlGeometryEngine* geometryEngine() { return &m_geometryEngine; }
    QmlCoordinateConversion* coordinateConversion() { return &m_coordinateConversion; }
    QmlIdentityManager* identityManager() { return &m_identityManager; }

    Q_INVOKABLE void clearError();
    Q_INVOKABLE QObject* createObject(const QString& typeName, const QVariant& parameters);
    Q_INVOKABLE QObject* createObject(const QString& typeName);
    Q_INVOKABLE void setLoggingFilterRules(const QString& rules);
    Q_INVOKABLE void setupProxy(const QUrl& proxyUrl);

    // The engine objects are created in: the first engine that asked for the
    // singleton while it lives, else the next one that asked and lives.
    QQmlEngine* engine() const;
    // Records an engine that asked for the singleton.
    void addEngine(QQmlEngine* engine, QJSEngine* scriptEngine);

signals:
    void installDirectoryChanged();
    void doPostChanged();
    void loggingEnabledChanged();

private:
    QList<QPointer<QQmlEngine>> m_engines;
    QPointer<QJSEngine> m_scriptEngine;
    QmlGeometryEngine m_geometryEngine;
    QmlCoordinateConversion m_coordinateConversion;
    QmlIdentityManager m_identityManager;
};
