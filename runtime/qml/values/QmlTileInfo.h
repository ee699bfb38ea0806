#pragma once

#include "core/QmlObject.h"

#include "map/LOD.h"
#include "map/TileInfo.h"

#include <QList>
#include <QQmlListProperty>

class QmlLOD;
class QmlPoint;

// The tiling scheme of a tiled service: an own copy of the public value and a
// cache of its levels, filled on the first read of lods. Every json write
// replaces the levels and empties the cache, so the list never shows levels
// the scheme no longer has.
class QmlTileInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int cols READ cols WRITE setCols NOTIFY colsChanged)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int dpi READ dpi WRITE setDpi NOTIFY dpiChanged)
    Q_PROPERTY(QmlPoint* origin READ origin WRITE setOrigin NOTIFY originChanged)
    Q_PROPERTY(QQmlListProperty<QmlLOD> lods READ lods CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlTileInfo(QObject* parent = nullptr);
    QmlTileInfo(const VexaRuntimeQt::TileInfo& tileInfo, QObject* parent);
    ~QmlTileInfo() override;

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    int cols() const;
    void setCols(int cols);
    int rows() const;
    void setRows(int rows);
    int dpi() const;
    void setDpi(int dpi);
    QmlPoint* origin() const;
    void setOrigin(QmlPoint* origin);
    QQmlListProperty<QmlLOD> lods();

    const VexaRuntimeQt::TileInfo& tileInfo() const { return m_tileInfo; }

signals:
    void colsChanged();
    void rowsChanged();
    void dpiChanged();
    void originChanged();

private:
    void fillLodCache();
    static void appendLod(QQmlListProperty<QmlLOD>* list, QmlLOD* lod);
    static int lodCount(QQmlListProperty<QmlLOD>* list);
    static QmlLOD* lodAt(QQmlListProperty<QmlLOD>* list, int index);

    VexaRuntimeQt::TileInfo m_tileInfo;
    QList<VexaRuntimeQt::LOD> m_lodCache;
};
