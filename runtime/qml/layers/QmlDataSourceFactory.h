#pragma once

class QObject;
class QmlDataSource;

namespace VexaRuntimeQt {
class DataSource;
} // namespace VexaRuntimeQt

// The QML data source of a public one, by its kind: a new wrapper on every
// call (sources keep no registry entry), owned by the script engine; null
// for null and for a kind it does not know.
class QmlDataSourceFactory
{
public:
    static QmlDataSource* create(VexaRuntimeQt::DataSource* source, QObject* parent);
};
