/*
 * Wraps a join table data source for QML, new or passed in, and leaves its behaviour to the data
 * source base class.
 */
#include "layers/QmlJoinTableDataSource.h"

#include "features/JoinTableDataSource.h"

QmlJoinTableDataSource::QmlJoinTableDataSource(QObject* parent)
    : QmlDataSource(new VexaRuntimeQt::JoinTableDataSource(nullptr), parent)
{ }

QmlJoinTableDataSource::QmlJoinTableDataSource(QObject* rtObject, QObject* parent)
    : QmlDataSource(rtObject, parent)
{ }

QmlJoinTableDataSource::~QmlJoinTableDataSource() = default;

#include "moc_QmlJoinTableDataSource.cpp"
