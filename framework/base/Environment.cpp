/*
 * Reads and changes the environment of the running process through Qt's environment functions,
 * with names and values converted as UTF-8. No copy is kept, so every call works on the state of
 * that moment and all Environment objects share it. The methods that change a variable and return
 * its old value read it first, because the write destroys it. setVariables is static and has no
 * object to signal from.
 */
#include "Environment.h"

#include <QtGlobal>

Environment::Environment(QObject* parent)
    : QObject(parent)
{ }

QJSValue Environment::value(const QString& variable, const QJSValue& defaultValue) const
{
    const QByteArray name = variable.toUtf8();
    // A variable set to empty text counts as set, so its empty text is returned and not the
    // default.
    if (!qEnvironmentVariableIsSet(name.constData()))
        return defaultValue;
    return QJSValue(QString::fromUtf8(qgetenv(name.constData())));
}

QJSValue Environment::setValue(const QString& name, const QJSValue& value)
{
    const QByteArray key = name.toUtf8();
    QJSValue oldValue(QJSValue::UndefinedValue);
    if (qEnvironmentVariableIsSet(key.constData()))
        oldValue = QJSValue(QString::fromUtf8(qgetenv(key.constData())));

    if (value.isNull() || value.isUndefined())
        qunsetenv(key.constData());
    else
        qputenv(key.constData(), value.toString().toUtf8());

    // The value is read back from the environment, so listeners get the stored text; after a
    // removal they get the default given here, not undefined.
    emit valueChanged(name, this->value(name, QJSValue(QString())));
    return oldValue;
}

QJSValue Environment::remove(const QString& name)
{
    const QByteArray key = name.toUtf8();
    if (!qEnvironmentVariableIsSet(key.constData()))
        return QJSValue(QJSValue::UndefinedValue);
    const QJSValue oldValue(QString::fromUtf8(qgetenv(key.constData())));
    qunsetenv(key.constData());
    return oldValue;
}

bool Environment::isSet(const QString& name) const
{
    return qEnvironmentVariableIsSet(name.toUtf8().constData());
}

bool Environment::isEmpty(const QString& name) const
{
    // Qt also answers true for a variable that is not set; isSet tells the two cases apart.
    return qEnvironmentVariableIsEmpty(name.toUtf8().constData());
}

void Environment::setVariables(const QVariantMap& variables, bool overwrite)
{
    // QVariantMap iterates in sorted key order.
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        // Without overwrite, a map of A and B where A is already set writes only B.
        if (overwrite || !qEnvironmentVariableIsSet(key.constData()))
            qputenv(key.constData(), it.value().toString().toUtf8());
    }
}
