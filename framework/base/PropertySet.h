#pragma once

#include <QJSValue>
#include <QQmlParserStatus>
#include <QQmlPropertyMap>
#include <QVariantMap>

// A QML map of named values whose keys are properties of the object, with the
// whole map readable and writable as one object (json), value lookup with a
// default, reverse lookup, and "@key@" placeholders replaced in texts.
//
// Values stored through setStagedValue while QML is still creating the object
// are held back and applied, with valueChanged, when creation completes.
//
// QML does not resolve C++ overloads or default arguments on methods of a
// property map subclass (it always calls the last declared variant), so every
// invokable method here has exactly one signature and QML passes every
// argument; undefined stands for a default. replaceVariables, whose trailing
// arguments scripts usually leave out, is a property holding a script
// function that fills them in with undefined and calls replaceVariablesWith.
class PropertySet : public QQmlPropertyMap, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QJSValue replaceVariables READ replaceVariablesFunction CONSTANT)

public:
    explicit PropertySet(QObject* parent = nullptr);

    QVariantMap json() const;
    void setJson(const QVariantMap& json);

    // Clears every value; the keys stay listed.
    Q_INVOKABLE void clear();
    using QQmlPropertyMap::clear;
    Q_INVOKABLE QVariant value(const QString& key, const QVariant& defaultValue) const;
    using QQmlPropertyMap::value;
    Q_INVOKABLE bool containsKey(const QString& key) const;
    Q_INVOKABLE QStringList containsValue(const QVariant& value) const;

    // Replaces the placeholders of every key in one pass over the text, so a
    // value that itself holds a placeholder is put in as it stands. The
    // placeholder is variableFormat with the word key standing for the key's
    // name, "@key@" when empty or undefined; letter case is ignored unless
    // caseSensitive is true.
    Q_INVOKABLE QString replaceVariablesWith(
        const QString& text, const QVariant& caseSensitive, const QVariant& variableFormat) const;
    QString replaceVariables(const QString& text, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive,
        const QString& variableFormat = QString()) const;
    // The script face of replaceVariables(text, caseSensitive, variableFormat),
    // callable with one, two or three arguments; undefined without an engine.
    QJSValue replaceVariablesFunction() const;

    // The value a subclass property reads: the staged one while initialising.
    QVariant stagedValue(const QString& key) const;
    // Stores without valueChanged; false when the value is already there.
    bool setStagedValue(const QString& key, const QVariant& value);

    void classBegin() override;
    void componentComplete() override;

protected:
    template <class DerivedType>
    PropertySet(DerivedType* derived, QObject* parent)
        : QQmlPropertyMap(derived, parent)
    { }

private:
    bool m_initialising = false;
    QVariantMap m_stagedValues;
    mutable QJSValue m_replaceVariablesFunction;
};
