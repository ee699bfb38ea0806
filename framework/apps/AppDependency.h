#pragma once

#include "base/VelkitObject.h"

#include <QVariantMap>

// One dependency of an app: another portal item whose files live in the app
// list's data folder, in a sub-folder named after the item id.
class AppDependency : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(DependencyType type READ type CONSTANT)
    Q_PROPERTY(QString typeString READ typeString CONSTANT)
    Q_PROPERTY(QString folderPath READ folderPath CONSTANT)
    Q_PROPERTY(QString dataPath READ dataPath CONSTANT)
    Q_PROPERTY(QString itemId READ itemId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    enum DependencyType {
        Undefined = 0,
        App = 1,
        Template = 2,
        Tool = 3,
        Data = 4,
        Module = 5,
    };
    Q_ENUM(DependencyType)

    // An entry of the app information's dependencies: "itemId" and "name".
    AppDependency(const QVariantMap& entry, QObject* parent);

    // The item id is a well-formed portal item id; only valid dependencies are
    // listed by the app.
    bool isValid() const { return m_valid; }
    // Nothing in the app information says which kind of item a dependency is.
    DependencyType type() const { return Undefined; }
    QString typeString() const;
    QVariantMap entry() const { return m_entry; }
    QString itemId() const { return m_itemId; }
    QString name() const { return m_name; }
    QVariantMap itemInfo() const { return m_itemInfo; }

    // The item's folder in the data folder, resolved on first read.
    QString folderPath();
    // The item's file ("name" of its item information) in that folder.
    QString dataPath();

private:
    void readItemInfo();

    QVariantMap m_entry;
    QString m_itemId;
    QString m_name;
    bool m_valid = false;
    // Empty until first resolved.
    QString m_folderPath;
    QVariantMap m_itemInfo;
};
