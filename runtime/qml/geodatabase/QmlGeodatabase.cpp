/*
 * Gives QML a geodatabase by forwarding reads to one runtime object, m_geodatabase, and answering
 * with empty values when there is none. The pointer is a QPointer because a shown geodatabase
 * belongs to another object and may be deleted there. A new path or symbology flag goes through
 * reopen, which drops the table list and the wrapper cache and builds a new runtime object. The
 * signals follow the swap, so readers they wake find the new state.
 */
#include "geodatabase/QmlGeodatabase.h"

#include "features/QmlFeatureTableFactory.h"
#include "files/FileUtility.h"
#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlSyncGeodatabaseParameters.h"
#include "geometry/QmlScriptOwned.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_impl.h"

using VexaRuntimeQt::Geodatabase;
using VexaRuntimeQt::GeodatabaseFeatureTable;

namespace {

// The cast checks the class of the wrapper the factory made and turns any other class into null.
QmlGeodatabaseFeatureTable* wrapTable(GeodatabaseFeatureTable* table, QObject* parent)
{
    return qobject_cast<QmlGeodatabaseFeatureTable*>(QmlFeatureTableFactory::create(table, parent));
}

} // namespace

QmlGeodatabase::QmlGeodatabase(QObject* parent)
    : QmlObject(parent)
    , m_geodatabase(new Geodatabase(this))
{ }

QmlGeodatabase::~QmlGeodatabase() = default;

QObject* QmlGeodatabase::rtObject()
{
    return m_geodatabase;
}

const QObject* QmlGeodatabase::rtObject() const
{
    return m_geodatabase;
}

void QmlGeodatabase::showGeodatabase(Geodatabase* geodatabase)
{
    // Both caches go by position in the old geodatabase's table list and would otherwise serve its
    // tables under the new one.
    m_tables.clear();
    m_wrappers.clear();
    // Parentage tells ownership: a geodatabase built here has this object as parent and is
    // deleted, a shown one is only let go. With deleteLater, calls of the old object still on the
    // stack can finish.
    if (m_geodatabase && m_geodatabase->parent() == this)
        m_geodatabase->deleteLater();
    m_geodatabase = geodatabase;
}

bool QmlGeodatabase::isValid() const
{
    // The runtime object exists even when its file could not be opened, so its presence alone
    // proves nothing; the engine cache behind it decides.
    return m_geodatabase && m_geodatabase->get_impl() && m_geodatabase->get_impl()->engine_cache();
}

QString QmlGeodatabase::loadError() const
{
    return m_geodatabase ? m_geodatabase->loadError() : QString();
}

QString QmlGeodatabase::path() const
{
    const QString own = m_geodatabase ? m_geodatabase->path() : QString();
    return own.isEmpty() ? m_path : own;
}

void QmlGeodatabase::setPath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path);
    // Compared with the path the runtime object reports, not with m_path, so setting a path again
    // that it does not report makes a new attempt to open it.
    if (m_geodatabase && resolved == m_geodatabase->path())
        return;
    m_path = resolved;
    // The flag is read from the old object, as an argument evaluated before reopen replaces that
    // object.
    reopen(resolved, useAdvancedSymbology());
    emit validChanged();
    emit pathChanged();
    emit objectChanged();
    // Raised last, when the properties already show the failed state to a handler.
    if (!loadError().isEmpty())
        raiseError(QmlEnums::CategoryProperty, loadError());
}

void QmlGeodatabase::reopen(const QString& path, bool useAdvancedSymbology)
{
    m_tables.clear();
    m_wrappers.clear();
    if (m_geodatabase && m_geodatabase->parent() == this)
        m_geodatabase->deleteLater();
    m_geodatabase = new Geodatabase(path, useAdvancedSymbology, this);
    attachRtObject(m_geodatabase);
}

void QmlGeodatabase::fillTables()
{
    // A filled list is kept, so an index means the same table in tableCount and tableAt until the
    // next reopen. A geodatabase without tables is asked again on each call.
    if (!m_tables.isEmpty() || !m_geodatabase)
        return;
    for (GeodatabaseFeatureTable* table : m_geodatabase->geodatabaseFeatureTables())
        m_tables.append(table);
}

QQmlListProperty<QmlGeodatabaseFeatureTable> QmlGeodatabase::geodatabaseFeatureTables()
{
    // Only the count and at callbacks are given, which makes the list read-only for QML.
    return QQmlListProperty<QmlGeodatabaseFeatureTable>(this, nullptr, &tableCount, &tableAt);
}

int QmlGeodatabase::tableCount(QQmlListProperty<QmlGeodatabaseFeatureTable>* list)
{
    auto* geodatabase = static_cast<QmlGeodatabase*>(list->object);
    geodatabase->fillTables();
    return geodatabase->m_tables.size();
}

QmlGeodatabaseFeatureTable* QmlGeodatabase::tableAt(QQmlListProperty<QmlGeodatabaseFeatureTable>* list, int index)
{
    auto* geodatabase = static_cast<QmlGeodatabase*>(list->object);
    geodatabase->fillTables();
    if (index < 0 || index >= geodatabase->m_tables.size())
        return nullptr;
    // The index operator adds a null entry for an index not seen before, and the reference lets
    // the new wrapper be stored in place. A wrapper deleted elsewhere reads as null through its
    // QPointer and is made again.
    QPointer<QmlGeodatabaseFeatureTable>& wrapper = geodatabase->m_wrappers[index];
    if (!wrapper)
        wrapper = wrapTable(geodatabase->m_tables.at(index), geodatabase);
    return wrapper;
}

bool QmlGeodatabase::hasLocalEdits() const
{
    return m_geodatabase && m_geodatabase->hasLocalEdits();
}

QmlEnums::SyncModel QmlGeodatabase::syncModel() const
{
    return QmlEnums::SyncModel(m_geodatabase ? int(m_geodatabase->syncModel()) : 0);
}

bool QmlGeodatabase::isSyncEnabled() const
{
    return m_geodatabase && m_geodatabase->isSyncEnabled();
}

QmlSyncGeodatabaseParameters* QmlGeodatabase::syncGeodatabaseParameters() const
{
    return qmlScriptOwned(new QmlSyncGeodatabaseParameters(
        m_geodatabase ? m_geodatabase->syncGeodatabaseParameters() : VexaRuntimeQt::SyncGeodatabaseParameters(),
        nullptr));
}

QmlGenerateGeodatabaseParameters* QmlGeodatabase::registerParameters() const
{
    return qmlScriptOwned(new QmlGenerateGeodatabaseParameters(
        m_geodatabase ? m_geodatabase->registerParameters() : VexaRuntimeQt::GenerateGeodatabaseParameters(), nullptr));
}

QString QmlGeodatabase::serviceUrl() const
{
    return m_geodatabase ? m_geodatabase->serviceUrl() : QString();
}

bool QmlGeodatabase::useAdvancedSymbology() const
{
    return m_geodatabase && m_geodatabase->useAdvancedSymbology();
}

void QmlGeodatabase::setUseAdvancedSymbology(bool value)
{
    if (value == useAdvancedSymbology())
        return;
    // The path is taken from the old object before reopen gives it up.
    reopen(m_geodatabase ? m_geodatabase->path() : QString(), value);
    emit useAdvancedSymbologyChanged();
    emit objectChanged();
}

QmlGeodatabaseFeatureTable* QmlGeodatabase::geodatabaseFeatureTableByLayerId(int layerId) const
{
    if (!m_geodatabase)
        return nullptr;
    // This wrapper gets no parent and does not pass through m_wrappers, unlike those the table
    // list hands out.
    return wrapTable(m_geodatabase->geodatabaseFeatureTableByLayerId(layerId), nullptr);
}

QmlGeodatabaseFeatureTable* QmlGeodatabase::geodatabaseFeatureTable(const QString& name) const
{
    if (!m_geodatabase)
        return nullptr;
    // The public look-up ignores case; this one is exact.
    for (GeodatabaseFeatureTable* table : m_geodatabase->geodatabaseFeatureTables()) {
        if (table && table->tableName() == name)
            return wrapTable(table, nullptr);
    }
    return nullptr;
}

#include "moc_QmlGeodatabase.cpp"
