/*
 * Exposes a tiling scheme to QML, keeping the scheme itself in m_tileInfo and a working copy of
 * its levels in m_lodCache. The scalar setters touch only the scheme and emit on a difference. The
 * lods list runs through static callbacks that fill the cache before using it, and an append
 * writes the cache back to the scheme.
 */
#include "values/QmlTileInfo.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "values/QmlLOD.h"

#include "geometry/Point.h"

using VexaRuntimeQt::LOD;

QmlTileInfo::QmlTileInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlTileInfo::QmlTileInfo(const VexaRuntimeQt::TileInfo& tileInfo, QObject* parent)
    : QmlObject(parent)
    , m_tileInfo(tileInfo)
{ }

QmlTileInfo::~QmlTileInfo() = default;

QString QmlTileInfo::toText() const
{
    return m_tileInfo.toString();
}

void QmlTileInfo::setJson(const QVariantMap& json)
{
    m_tileInfo.fromJson(QmlJsonUtility::toJsonString(json));
    // Levels cached before the write belong to the old scheme; emptied, the cache is filled again
    // on the next access to lods.
    m_lodCache.clear();
}

int QmlTileInfo::cols() const
{
    return m_tileInfo.cols();
}

void QmlTileInfo::setCols(int cols)
{
    if (cols == m_tileInfo.cols())
        return;
    m_tileInfo.setCols(cols);
    emit colsChanged();
}

int QmlTileInfo::rows() const
{
    return m_tileInfo.rows();
}

void QmlTileInfo::setRows(int rows)
{
    if (rows == m_tileInfo.rows())
        return;
    m_tileInfo.setRows(rows);
    emit rowsChanged();
}

int QmlTileInfo::dpi() const
{
    return m_tileInfo.dpi();
}

void QmlTileInfo::setDpi(int dpi)
{
    if (dpi == m_tileInfo.dpi())
        return;
    m_tileInfo.setDpi(dpi);
    emit dpiChanged();
}

QmlPoint* QmlTileInfo::origin() const
{
    // A new point on each read, so a change to it reaches the scheme only through setOrigin().
    return qmlScriptOwned(new QmlPoint(m_tileInfo.origin(), nullptr));
}

void QmlTileInfo::setOrigin(QmlPoint* origin)
{
    if (origin) {
        m_tileInfo.setOrigin(origin->pointValue());
    } else {
        warnNullValue("origin");
        // Null is not ignored: after the warning, the origin is replaced by a default point.
        m_tileInfo.setOrigin(VexaRuntimeQt::Point());
    }
    emit originChanged();
}

QQmlListProperty<QmlLOD> QmlTileInfo::lods()
{
    // The callbacks are static and find their way back through list->object, which is the "this"
    // given here. The last nullptr leaves out the clear function, so scripts cannot clear the
    // list.
    return QQmlListProperty<QmlLOD>(
        this, nullptr, &QmlTileInfo::appendLod, &QmlTileInfo::lodCount, &QmlTileInfo::lodAt, nullptr);
}

void QmlTileInfo::fillLodCache()
{
    // Empty also means "not read yet", so a scheme without levels is simply asked again each time.
    if (m_lodCache.isEmpty())
        m_lodCache = m_tileInfo.lods();
}

// The scheme's own list becomes the cache, so the appended level is part of
// the scheme from then on. A null element has no value to add.
void QmlTileInfo::appendLod(QQmlListProperty<QmlLOD>* list, QmlLOD* lod)
{
    auto* self = static_cast<QmlTileInfo*>(list->object);
    if (!lod)
        return;
    // Filling has to come first, as setLods() is given the whole cache: with three levels in the
    // scheme and a cold cache, skipping this would hand over one level instead of four.
    self->fillLodCache();
    self->m_lodCache.append(lod->lod());
    self->m_tileInfo.setLods(self->m_lodCache);
}

int QmlTileInfo::lodCount(QQmlListProperty<QmlLOD>* list)
{
    auto* self = static_cast<QmlTileInfo*>(list->object);
    self->fillLodCache();
    return self->m_lodCache.size();
}

QmlLOD* QmlTileInfo::lodAt(QQmlListProperty<QmlLOD>* list, int index)
{
    auto* self = static_cast<QmlTileInfo*>(list->object);
    self->fillLodCache();
    // An index out of range gives a wrapper of a default level, not null.
    const LOD value = index >= 0 && index < self->m_lodCache.size() ? self->m_lodCache.at(index) : LOD();
    return qmlScriptOwned(new QmlLOD(value, nullptr));
}
