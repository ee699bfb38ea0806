#pragma once

#include <QKeySequence>
#include <QString>
#include <QVariantMap>

class QObject;

// Synthetic key presses delivered synchronously to a target item: each key is
// a press carrying the text followed by a release with an empty text.
class KeyEventUtility
{
public:
    static constexpr int kNoKey = 0x1ffffff;
    static constexpr int kKeyMask = 0x1ffffff;
    static constexpr unsigned kModifierMask = 0xfe000000u;

    // With a null text the press carries the key's portable name ("Return").
    static void sendKeyEvent(QObject* target, int key, Qt::KeyboardModifiers modifiers, const QString& text);
    static void sendCharacterKey(QObject* target, QChar character);
    static void sendKeyDescription(QObject* target, const QVariantMap& description);
    static void sendKeySequence(QObject* target, const QKeySequence& sequence);
};
