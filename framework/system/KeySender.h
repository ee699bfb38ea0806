#pragma once

#include <QJSValue>

class QObject;

// Sends script-described keys to an item: the dispatch behind Velkit.sendKey
// and Velkit.sendStandardKey. Without an item the application's focused
// Qt Quick item is the target.
class KeySender
{
public:
    static void sendKey(const QJSValue& key, QObject* item);
    static void sendStandardKey(const QJSValue& key, QObject* item);

private:
    static QObject* target(QObject* item, const QJSValue& key);
    static void sendKeyTo(QObject* target, const QJSValue& key);
    static void sendStandardKeyTo(QObject* target, const QJSValue& key);
};
