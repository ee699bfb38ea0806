#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariantMap>

// The running process's environment, for QML.
class Environment : public QObject
{
    Q_OBJECT

public:
    explicit Environment(QObject* parent = nullptr);

    // The variable's text when it is set, else defaultValue unchanged.
    Q_INVOKABLE QJSValue value(const QString& variable, const QJSValue& defaultValue = QJSValue(QString())) const;

    // Sets (or, for null and undefined, removes) the variable; returns the old
    // value, or undefined when it was not set.
    Q_INVOKABLE QJSValue setValue(const QString& name, const QJSValue& value);

    // Removes the variable; returns its old value, or undefined when unset.
    Q_INVOKABLE QJSValue remove(const QString& name);

    Q_INVOKABLE bool isSet(const QString& name) const;
    Q_INVOKABLE bool isEmpty(const QString& name) const;

    // Sets every variable of the map, in key order; without overwrite a
    // variable that is already set is kept.
    static void setVariables(const QVariantMap& variables, bool overwrite);

signals:
    void valueChanged(const QString& name, const QJSValue& value);
};
