#include "KeySender.h"

#include "KeyEventUtility.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeySequence>
#include <QQuickItem>

QObject* KeySender::target(QObject* item, const QJSValue& key)
{
    QObject* target = item ? item : qobject_cast<QQuickItem*>(QGuiApplication::focusObject());
    if (!target)
        qWarning() << Q_FUNC_INFO << "No target item:" << item << "key:" << key.toString();
    return target;
}

void KeySender::sendKey(const QJSValue& key, QObject* item)
{
    if (QObject* to = target(item, key))
        sendKeyTo(to, key);
}

void KeySender::sendStandardKey(const QJSValue& key, QObject* item)
{
    if (QObject* to = target(item, key))
        sendStandardKeyTo(to, key);
}

void KeySender::sendKeyTo(QObject* target, const QJSValue& key)
{
    if (key.isNull() || key.isUndefined())
        return;
    if (key.isString()) {
        for (const QChar c : key.toString())
            KeyEventUtility::sendCharacterKey(target, c);
    } else if (key.isArray()) {
        const int length = key.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < length; ++i)
            sendKeyTo(target, key.property(quint32(i)));
    } else if (key.isNumber()) {
        KeyEventUtility::sendKeyEvent(target, key.toInt(), Qt::NoModifier, QString());
    } else if (key.isObject() && !key.isCallable()) {
        KeyEventUtility::sendKeyDescription(target, key.toVariant().toMap());
    } else {
        qWarning() << Q_FUNC_INFO << "Unexpected key:" << key.toString();
    }
}

void KeySender::sendStandardKeyTo(QObject* target, const QJSValue& key)
{
    if (key.isNull() || key.isUndefined())
        return;
    if (key.isString()) {
        KeyEventUtility::sendKeySequence(target, QKeySequence::fromString(key.toString(), QKeySequence::NativeText));
    } else if (key.isNumber()) {
        const auto bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(key.toInt()));
        KeyEventUtility::sendKeySequence(target, bindings.value(0));
    } else if (key.isArray()) {
        const int length = key.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < length; ++i)
            sendStandardKeyTo(target, key.property(quint32(i)));
    } else {
        qWarning() << Q_FUNC_INFO << "Unexpected standard key:" << key.toString();
    }
}
