/*
 * Gives QmlDataSource its public object: a table source made here for QML, or one the caller
 * already has.
 */
#include "layers/QmlTableDataSource.h"

#include "features/TableDataSource.h"

QmlTableDataSource::QmlTableDataSource(QObject* parent)
    : QmlDataSource(new VexaRuntimeQt::TableDataSource(nullptr), parent)
{ }

QmlTableDataSource::QmlTableDataSource(QObject* rtObject, QObject* parent)
    : QmlDataSource(rtObject, parent)
{ }

QmlTableDataSource::~QmlTableDataSource() = default;

#include "moc_QmlTableDataSource.cpp"
