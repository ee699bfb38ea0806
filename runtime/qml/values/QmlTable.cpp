/*
 * Serves the id and name of a map service table from its own copy, which a JSON write refills in
 * place without emitting a signal.
 */
#include "values/QmlTable.h"

#include "core/QmlJsonUtility.h"

QmlTable::QmlTable(const VexaRuntimeQt::MapServiceTable& table, QObject* parent)
    : QmlObject(parent)
    , m_table(table)
{ }

QmlTable::~QmlTable() = default;

QString QmlTable::runtimeJsonText() const
{
    return m_table.toJson();
}

void QmlTable::setJson(const QVariantMap& json)
{
    m_table.fromJson(QmlJsonUtility::toJsonString(json));
}

int QmlTable::tableId() const
{
    return m_table.id();
}

QString QmlTable::tableName() const
{
    return m_table.name();
}

#include "moc_QmlTable.cpp"
