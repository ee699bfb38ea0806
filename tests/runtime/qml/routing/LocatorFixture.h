#pragma once

// The locator tests' QML engine, objects made from QML text, and the
// geocoding category's debug lines caught while a test runs.

#include "QmlFixture.h"

#include <QLoggingCategory>
#include <QStringList>

class LocatorFixture : public QmlFixture
{
protected:
    LocatorFixture() { imports = QStringLiteral("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\n"); }

    void SetUp() override
    {
        QmlFixture::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.Geocode.debug=true"));
        caught = &lines;
        previousHandler = qInstallMessageHandler(&LocatorFixture::catchLine);
    }

    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        caught = nullptr;
        QLoggingCategory::setFilterRules(QString());
        QmlFixture::TearDown();
    }

    // The caught lines holding the text.
    int linesWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : lines)
            count += line.contains(text);
        return count;
    }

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
