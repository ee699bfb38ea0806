#include "system/KeyEventUtility.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QObject>

namespace {

struct RecordedKey
{
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat;
    int count;
};

class KeyRecorder : public QObject
{
public:
    QList<RecordedKey> keys;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            keys.append({ key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count() });
            return true;
        }
        return QObject::event(event);
    }
};

TEST(KeyEventUtility, NullTextSendsThePortableKeyName)
{
    KeyRecorder target;
    KeyEventUtility::sendKeyEvent(&target, Qt::Key_Return, Qt::NoModifier, QString());
    ASSERT_EQ(target.keys.size(), 2);
    EXPECT_EQ(target.keys[0].type, QEvent::KeyPress);
    EXPECT_EQ(target.keys[0].text, QStringLiteral("Return"));
    EXPECT_EQ(target.keys[1].type, QEvent::KeyRelease);
    EXPECT_TRUE(target.keys[1].text.isEmpty());
    EXPECT_FALSE(target.keys[0].autoRepeat);
    EXPECT_EQ(target.keys[0].count, 1);
}

TEST(KeyEventUtility, CharactersUseTheUpperCaseKeyCode)
{
    KeyRecorder target;
    for (QChar c : QStringLiteral("ab"))
        KeyEventUtility::sendCharacterKey(&target, c);
    ASSERT_EQ(target.keys.size(), 4);
    EXPECT_EQ(target.keys[0].key, int(Qt::Key_A));
    EXPECT_EQ(target.keys[0].text, QStringLiteral("a"));
    EXPECT_EQ(target.keys[2].key, int(Qt::Key_B));
    EXPECT_EQ(target.keys[2].text, QStringLiteral("b"));
}

TEST(KeyEventUtility, DescriptionDefaults)
{
    KeyRecorder target;
    KeyEventUtility::sendKeyDescription(&target, {});
    ASSERT_EQ(target.keys.size(), 2);
    EXPECT_EQ(target.keys[0].key, KeyEventUtility::kNoKey);
    EXPECT_EQ(target.keys[0].modifiers, Qt::NoModifier);

    target.keys.clear();
    KeyEventUtility::sendKeyDescription(&target,
        { { QStringLiteral("key"), int(Qt::Key_Tab) }, { QStringLiteral("modifiers"), int(Qt::ShiftModifier) },
            { QStringLiteral("text"), QStringLiteral("\t") } });
    EXPECT_EQ(target.keys[0].key, int(Qt::Key_Tab));
    EXPECT_EQ(target.keys[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(target.keys[0].text, QStringLiteral("\t"));
}

// Each key of a sequence splits into the low 25 bits (key) and the high bits
// (modifiers) and is sent with an empty text.
TEST(KeyEventUtility, SequenceSplitsKeyAndModifierMasks)
{
    KeyRecorder target;
    KeyEventUtility::sendKeySequence(&target, QKeySequence(QStringLiteral("Ctrl+Shift+S, Alt+F4")));
    ASSERT_EQ(target.keys.size(), 4);
    EXPECT_EQ(target.keys[0].key, int(Qt::Key_S));
    EXPECT_EQ(target.keys[0].modifiers, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(target.keys[0].text.isEmpty());
    EXPECT_EQ(target.keys[2].key, int(Qt::Key_F4));
    EXPECT_EQ(target.keys[2].modifiers, Qt::AltModifier);

    target.keys.clear();
    KeyEventUtility::sendKeySequence(&target, QKeySequence());
    EXPECT_TRUE(target.keys.isEmpty());

    // Keypad is a modifier bit too, above the 25-bit key mask.
    EXPECT_EQ(unsigned(Qt::KeypadModifier) & KeyEventUtility::kModifierMask, unsigned(Qt::KeypadModifier));
    EXPECT_EQ(int(Qt::Key_unknown) & KeyEventUtility::kKeyMask, int(Qt::Key_unknown));
}

} // namespace
