#pragma once

#include "core/QmlObject.h"

#include "map/MapServiceTable.h"

// One non-spatial table of a map service, over a table value of its own;
// -1 and an empty name while unset.
class QmlTable : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int tableId READ tableId CONSTANT)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlTable(const VexaRuntimeQt::MapServiceTable& table, QObject* parent);
    ~QmlTable() override;

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    int tableId() const;
    QString tableName() const;

private:
    VexaRuntimeQt::MapServiceTable m_table;
};
