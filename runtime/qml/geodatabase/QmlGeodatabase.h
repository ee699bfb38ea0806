#pragma once

#include "core/QmlObject.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class QmlGenerateGeodatabaseParameters;
class QmlGeodatabaseFeatureTable;
class QmlSyncGeodatabaseParameters;

// A local geodatabase file opened by path: its feature tables and the
// replica information a sync needs. Opening, listing and the replica are the
// public geodatabase's work; this type only reopens on a change of path or
// symbology flag and keeps one wrapper per listed table until then. A file
// that cannot be opened shows as valid false, empty answers and its load
// error (also raised as an error).
class QmlGeodatabase : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY validChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QQmlListProperty<QmlGeodatabaseFeatureTable> geodatabaseFeatureTables READ geodatabaseFeatureTables
            NOTIFY pathChanged)
    Q_PROPERTY(bool hasLocalEdits READ hasLocalEdits NOTIFY pathChanged)
    Q_PROPERTY(QmlEnums::SyncModel syncModel READ syncModel NOTIFY pathChanged)
    Q_PROPERTY(bool isSyncEnabled READ isSyncEnabled NOTIFY pathChanged)
    Q_PROPERTY(
        QmlSyncGeodatabaseParameters* syncGeodatabaseParameters READ syncGeodatabaseParameters NOTIFY pathChanged)
    Q_PROPERTY(QmlGenerateGeodatabaseParameters* registerParameters READ registerParameters NOTIFY pathChanged)
    Q_PROPERTY(QString serviceUrl READ serviceUrl NOTIFY pathChanged)
    Q_PROPERTY(bool useAdvancedSymbology READ useAdvancedSymbology WRITE setUseAdvancedSymbology NOTIFY
            useAdvancedSymbologyChanged)

public:
    explicit QmlGeodatabase(QObject* parent = nullptr);
    ~QmlGeodatabase() override;

    VexaRuntimeQt::Geodatabase* rtGeodatabase() const { return m_geodatabase; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    // Shows a public geodatabase another object owns (a table's) instead
    // of opening one; it is dropped, never deleted, when this one reopens.
    void showGeodatabase(VexaRuntimeQt::Geodatabase* geodatabase);

    bool isValid() const;
    QString loadError() const;
    QString path() const;
    void setPath(const QString& path);
    QQmlListProperty<QmlGeodatabaseFeatureTable> geodatabaseFeatureTables();
    bool hasLocalEdits() const;
    QmlEnums::SyncModel syncModel() const;
    bool isSyncEnabled() const;
    // New objects on every read, owned by the script engine: changing one
    // changes nothing here.
    QmlSyncGeodatabaseParameters* syncGeodatabaseParameters() const;
    QmlGenerateGeodatabaseParameters* registerParameters() const;
    QString serviceUrl() const;
    bool useAdvancedSymbology() const;
    void setUseAdvancedSymbology(bool value);

    // Null when no table has that layer id.
    Q_INVOKABLE QmlGeodatabaseFeatureTable* geodatabaseFeatureTableByLayerId(int layerId) const;
    // The first table of exactly that name (case-sensitive), or null.
    Q_INVOKABLE QmlGeodatabaseFeatureTable* geodatabaseFeatureTable(const QString& name) const;

signals:
    void pathChanged();
    void useAdvancedSymbologyChanged();
    void validChanged();

private:
    void reopen(const QString& path, bool useAdvancedSymbology);
    void fillTables();
    static int tableCount(QQmlListProperty<QmlGeodatabaseFeatureTable>* list);
    static QmlGeodatabaseFeatureTable* tableAt(QQmlListProperty<QmlGeodatabaseFeatureTable>* list, int index);

    QPointer<VexaRuntimeQt::Geodatabase> m_geodatabase;
    QString m_path;
    QList<QPointer<VexaRuntimeQt::GeodatabaseFeatureTable>> m_tables;
    QHash<int, QPointer<QmlGeodatabaseFeatureTable>> m_wrappers;
};
