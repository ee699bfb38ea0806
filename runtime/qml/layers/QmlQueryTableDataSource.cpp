/*
 * Gives QmlDataSource its public object: a query-table source made here for QML, or one handed in
 * by the caller.
 */
#include "layers/QmlQueryTableDataSource.h"

#include "features/QueryTableDataSource.h"

QmlQueryTableDataSource::QmlQueryTableDataSource(QObject* parent)
    : QmlDataSource(new VexaRuntimeQt::QueryTableDataSource(nullptr), parent)
{ }

QmlQueryTableDataSource::QmlQueryTableDataSource(QObject* rtObject, QObject* parent)
    : QmlDataSource(rtObject, parent)
{ }

QmlQueryTableDataSource::~QmlQueryTableDataSource() = default;

#include "moc_QmlQueryTableDataSource.cpp"
