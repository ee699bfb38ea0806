#pragma once

// A QML engine with the runtime module registered (never loading the
// plugin), objects made from QML text, waits that serve the GUI thread's
// events, and the geocoding category's debug lines caught while a test runs.

#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class LocatorFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool registered = [] {
            QmlUtils::registerTypes("Terrix.Velkit.Runtime");
            return true;
        }();
        Q_UNUSED(registered)
    }

    void SetUp() override
    {
        engine = std::make_unique<QQmlEngine>();
        QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.Geocode.debug=true"));
        caught = &lines;
        previousHandler = qInstallMessageHandler(&LocatorFixture::catchLine);
    }

    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        caught = nullptr;
        QLoggingCategory::setFilterRules(QString());
        objects.clear();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An object of the QML text (imports added), owned by the test.
    template <typename T = QObject>
    T* make(const QString& body)
    {
        QQmlComponent component(engine.get());
        component.setData(
            ("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\n" + body).toUtf8(), QUrl("qrc:/test.qml"));
        QObject* object = component.create();
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        if (!object)
            return nullptr;
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        objects.emplace_back(object);
        return qobject_cast<T*>(object);
    }

    // Serves events until the condition holds or the time is up.
    static bool serveUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    // The caught lines holding the text.
    int linesWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : lines)
            count += line.contains(text);
        return count;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> objects;
    QStringList lines;

private:
    static void catchLine(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (caught)
            caught->append(message);
    }

    static inline QStringList* caught = nullptr;
    QtMessageHandler previousHandler = nullptr;
};
