#include "KeyEventUtility.h"

#include <QCoreApplication>
#include <QKeyEvent>

void KeyEventUtility::sendKeyEvent(QObject* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!target)
        return;

    const QString pressText = text.isNull() ? QKeySequence(key).toString(QKeySequence::PortableText) : text;

    QKeyEvent press(QEvent::KeyPress, key, modifiers, pressText, false, 1);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), false, 1);
    QCoreApplication::sendEvent(target, &release);
}

void KeyEventUtility::sendCharacterKey(QObject* target, QChar character)
{
    sendKeyEvent(target, character.toUpper().unicode(), Qt::NoModifier, QString(character));
}

void KeyEventUtility::sendKeyDescription(QObject* target, const QVariantMap& description)
{
    const int key = description.value(QStringLiteral("key"), kNoKey).toInt();
    const auto modifiers = Qt::KeyboardModifiers(description.value(QStringLiteral("modifiers"), 0).toInt());
    const QVariant text = description.value(QStringLiteral("text"));
    sendKeyEvent(target, key, modifiers, text.isValid() ? text.toString() : QString());
}

void KeyEventUtility::sendKeySequence(QObject* target, const QKeySequence& sequence)
{
    for (int i = 0; i < sequence.count(); ++i) {
        const unsigned combined = unsigned(sequence[uint(i)]);
        sendKeyEvent(
            target, int(combined & kKeyMask), Qt::KeyboardModifiers(combined & kModifierMask), QStringLiteral(""));
    }
}
