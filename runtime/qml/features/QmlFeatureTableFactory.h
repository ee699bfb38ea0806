#pragma once

class QObject;
class QmlFeatureTable;

namespace VexaRuntimeQt {
class FeatureTable;
} // namespace VexaRuntimeQt

// The QML wrapper of any public feature table. A plain table gets a new
// FeatureTable wrapper on every request (it borrows the public table), with
// the given parent and owned by the script engine; the two geodatabase kinds
// are wrapped by the geodatabase package, which stands above this one and
// installs its maker here.
class QmlFeatureTableFactory
{
public:
    using Maker = QmlFeatureTable* (*)(VexaRuntimeQt::FeatureTable* table, QObject* parent);

    // Null for null.
    static QmlFeatureTable* create(VexaRuntimeQt::FeatureTable* table, QObject* parent);
    // The maker of the wrappers of table types 1 (geodatabase) and 2
    // (feature service).
    static void setGeodatabaseMaker(Maker maker);
};
