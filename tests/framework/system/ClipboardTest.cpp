/*
 * Drives Clipboard against the application's real clipboard and checks what lands there: text,
 * HTML and colour properties, raw bytes by MIME type, and script values passed to copy(). New
 * content replaces the old as a whole, and a refused copy returns false, logs a message and leaves
 * the content alone. Copying a visual item is different: copy() only starts a grab, and the image
 * arrives later through the event loop, so that test shows a window and waits.
 */
#include "system/Clipboard.h"
#include "base/BinaryData.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

class ClipboardTest : public ::testing::Test
{
protected:
    // The clipboard belongs to the application, not to the fixture, so content from an earlier
    // test would otherwise still be there.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    // Fetched anew on each use, because the pointer QClipboard returns may become invalid once the
    // content changes.
    const QMimeData* systemData() const { return QGuiApplication::clipboard()->mimeData(); }

    QQmlEngine engine;
    Clipboard clipboard;
};

TEST_F(ClipboardTest, TextHtmlAndColourProperties)
{
    QSignalSpy changed(&clipboard, &Clipboard::dataChanged);
    EXPECT_FALSE(clipboard.dataAvailable());
    EXPECT_TRUE(clipboard.dataTypes().isEmpty());
    EXPECT_TRUE(clipboard.text().isEmpty());
    EXPECT_FALSE(clipboard.color().isValid());

    clipboard.setText(QStringLiteral("plain"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("plain"));
    EXPECT_TRUE(clipboard.html().isEmpty());
    EXPECT_TRUE(clipboard.dataAvailable());
    EXPECT_TRUE(clipboard.dataTypes().contains(QStringLiteral("text/plain")));

    // HTML replaces the plain text rather than joining it.
    clipboard.setHtml(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(clipboard.html(), QStringLiteral("<b>bold</b>"));
    EXPECT_TRUE(clipboard.text().isEmpty());
    EXPECT_EQ(clipboard.dataTypes(), QStringList { QStringLiteral("text/html") });

    clipboard.setColor(QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(clipboard.color(), QColor(0x33, 0x66, 0x99));
    EXPECT_TRUE(clipboard.html().isEmpty());

    clipboard.clear();
    EXPECT_FALSE(clipboard.dataAvailable());
    // One signal for each change: text, HTML, colour and clear.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(ClipboardTest, RawDataByMimeType)
{
    EXPECT_EQ(clipboard.data(QStringLiteral("text/plain")), nullptr); // nothing on the clipboard

    // The length is given because the first byte is zero, where a plain C string would end.
    BinaryData bytes(QByteArray("\x00\x01\xFF", 3));
    EXPECT_TRUE(clipboard.setData(QStringLiteral("application/x-tallyform"), &bytes));
    EXPECT_EQ(clipboard.dataTypes(), QStringList { QStringLiteral("application/x-tallyform") });

    // The result is marked for the script engine to collect, but it is never handed to an engine
    // here, so the test has to delete it.
    std::unique_ptr<BinaryData> same(clipboard.data(QStringLiteral("application/x-tallyform")));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->bytes(), bytes.bytes());
    EXPECT_EQ(QQmlEngine::objectOwnership(same.get()), QQmlEngine::JavaScriptOwnership);

    std::unique_ptr<BinaryData> other(clipboard.data(QStringLiteral("image/png")));
    ASSERT_NE(other, nullptr);
    // A type that is missing from a filled clipboard gives an empty object that is not null,
    // unlike the null pointer returned when the clipboard holds nothing.
    EXPECT_TRUE(other->isEmpty());
    EXPECT_FALSE(other->isNull());

    clipboard.setText(QStringLiteral("text"));
    std::unique_ptr<BinaryData> text(clipboard.data(QStringLiteral("text/plain")));
    EXPECT_EQ(text->bytes(), QByteArray("text"));

    // Null data, like a null pointer further down, empties the clipboard and still counts as
    // success. The text is set again in between so that the second call has something to remove.
    BinaryData null;
    EXPECT_TRUE(clipboard.setData(QStringLiteral("text/plain"), &null));
    EXPECT_FALSE(clipboard.dataAvailable());
    clipboard.setText(QStringLiteral("text"));
    EXPECT_TRUE(clipboard.setData(QStringLiteral("text/plain"), nullptr));
    EXPECT_FALSE(clipboard.dataAvailable());
}

// One row of the copy table: the label shown on failure, the expression to evaluate and the
// expected result.
struct CopyCase
{
    const char* name;
    const char* script;
    const char* text; // the clipboard's text afterwards
};

TEST_F(ClipboardTest, CopiesScriptValuesAsText)
{
    // Script months count from zero, so month 4 comes out as 05, in local time without an offset.
    // The object literal needs its parentheses, or it would be parsed as a block; its keys come
    // out sorted, a before b, although b was written first.
    const CopyCase cases[] = {
        { "string", "'hello'", "hello" },
        { "integer", "42", "42" },
        { "real", "3.5", "3.5" },
        { "boolean", "true", "true" },
        { "date in ISO 8601", "new Date(2021, 4, 6, 7, 8, 9)", "2021-05-06T07:08:09" },
        { "object as indented JSON", "({b: 'x', a: 1})", "{\n    \"a\": 1,\n    \"b\": \"x\"\n}\n" },
    };
    for (const CopyCase& c : cases) {
        // Without this, text left by the previous row could hide a copy that did nothing.
        clipboard.clear();
        EXPECT_TRUE(clipboard.copy(engine.evaluate(QString::fromUtf8(c.script)))) << c.name;
        EXPECT_EQ(clipboard.text(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(ClipboardTest, CopiesUrlsColoursAndEmptiness)
{
    // The escaped space and the query must both survive the trip.
    const QUrl url(QStringLiteral("https://example.com/a%20b?x=1"));
    EXPECT_TRUE(clipboard.copy(engine.toScriptValue(url)));
    ASSERT_NE(systemData(), nullptr);
    EXPECT_EQ(systemData()->urls(), QList<QUrl> { url });

    EXPECT_TRUE(clipboard.copy(engine.toScriptValue(QColor(Qt::red))));
    EXPECT_EQ(clipboard.color(), QColor(Qt::red));

    for (const char* empty : { "null", "undefined" }) {
        // There must be something on the clipboard first, or the check that copying null or
        // undefined empties it would prove nothing.
        clipboard.setText(QStringLiteral("x"));
        EXPECT_TRUE(clipboard.copy(engine.evaluate(QLatin1String(empty)))) << empty;
        EXPECT_FALSE(clipboard.dataAvailable()) << empty;
    }
}

TEST_F(ClipboardTest, RefusesWhatItCannotCopy)
{
    clipboard.setText(QStringLiteral("kept"));
    LogCapture log;

    // An array is refused, although a plain object is copied as JSON.
    EXPECT_FALSE(clipboard.copy(engine.evaluate(QStringLiteral("[1, 2]"))));
    EXPECT_TRUE(log.contains(QStringLiteral("object not supported:")));

    QObject plain;
    // The object lives on the stack, so the script engine must not take ownership and delete it
    // during garbage collection.
    QQmlEngine::setObjectOwnership(&plain, QQmlEngine::CppOwnership);
    EXPECT_FALSE(clipboard.copy(engine.newQObject(&plain)));
    EXPECT_TRUE(log.contains(QStringLiteral("qobject not supported:")));

    EXPECT_EQ(clipboard.text(), QStringLiteral("kept"));
    // Every refusal here is a warning, whereas a busy grabber further down logs at critical level.
    for (const LogCapture::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.type, QtWarningMsg);
        EXPECT_EQ(entry.category, QStringLiteral("Terrix.Velkit.Core"));
    }
}

TEST_F(ClipboardTest, CopiesAnItemAsAnImageOneGrabAtATime)
{
    // The backend has to be chosen before the first Qt Quick window is made; the software one
    // needs no graphics hardware.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.15\n"
                      "Item { width: 40; height: 30\n"
                      "  Rectangle { objectName: 'red'; width: 20; height: 10; color: 'red' }\n"
                      "  Rectangle { objectName: 'blue'; y: 10; width: 20; height: 10; color: 'blue' } }",
        QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    // This sets only the visual parent. The unique_ptr still owns the item and, being declared
    // after the view, destroys it before the view and its engine go.
    root->setParentItem(view.contentItem());
    view.resize(40, 30);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    auto* red = root->findChild<QQuickItem*>(QStringLiteral("red"));
    auto* blue = root->findChild<QQuickItem*>(QStringLiteral("blue"));
    QJSEngine* script = view.engine();

    clipboard.setText(QStringLiteral("before"));
    // True means that the grab has started, not that the clipboard has changed.
    EXPECT_TRUE(clipboard.copy(script->newQObject(red)));
    // Rendering is asynchronous: the clipboard still holds the old data, and
    // a second item is refused until the first grab is done.
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
    {
        LogCapture log;
        EXPECT_FALSE(clipboard.copy(script->newQObject(blue)));
        EXPECT_TRUE(log.contains(QStringLiteral("item grabber busy:")));
        EXPECT_EQ(log.entries().first().type, QtCriticalMsg);
    }

    ASSERT_TRUE(QTest::qWaitFor([this] { return systemData() && systemData()->hasImage(); }, 5000));
    const QImage image = qvariant_cast<QImage>(systemData()->imageData());
    // The image has the size of the rectangle, 20 by 10, not that of the 40 by 30 window.
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));

    // The finished grab no longer blocks the next one.
    EXPECT_TRUE(clipboard.copy(script->newQObject(blue)));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // The red image is still on the clipboard and already satisfies hasImage(), so the
            // wait has to look at the colour. Pixel (5, 5) is counted from the blue item's own
            // corner, although the item sits at y 10 in its parent.
            return systemData() && systemData()->hasImage()
                && QColor(qvariant_cast<QImage>(systemData()->imageData()).pixel(5, 5)) == QColor(Qt::blue);
        },
        5000));
}

} // namespace
