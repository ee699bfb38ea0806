#include "TestKeys.h"
#include "TestLog.h"
#include "TestProcess.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>

// The QML module Tallyform.TestSupport of the QML tests: the TestLog,
// TestProcess and TestKeys singletons.
// One log lives for the whole process; qmltestrunner makes an engine per test
// file, so the engines must not own it.
class TestSupportPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char* uri) override
    {
        qmlRegisterSingletonType<TestLog>(uri, 1, 0, "TestLog", [](QQmlEngine*, QJSEngine*) -> QObject* {
            static TestLog* log = new TestLog;
            QQmlEngine::setObjectOwnership(log, QQmlEngine::CppOwnership);
            return log;
        });
        qmlRegisterSingletonType<TestProcess>(
            uri, 1, 0, "TestProcess", [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestProcess; });
        qmlRegisterSingletonType<TestKeys>(
            uri, 1, 0, "TestKeys", [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestKeys; });
    }
};

#include "TestSupportPlugin.moc"
