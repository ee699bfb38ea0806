// The registration table against tests/data/runtime/qml/registrations.txt:
// its rows stand in the module's order with their kinds, and registered in
// this process they behave as their kinds say.

#include "TestObjects.h"

#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextStream>

#include <memory>

namespace RegistrationTest {

struct Row
{
    QString name;
    QString kind;
};

QList<Row> readRows()
{
    QList<Row> rows;
    QFile file(QStringLiteral(RUNTIME_QML_DATA_DIR "/registrations.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rows.append({ line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1, 1) });
    }
    return rows;
}

QString kindName(QmlUtils::Kind kind)
{
    switch (kind) {
    case QmlUtils::Kind::Creatable:
        return QStringLiteral("creatable");
    case QmlUtils::Kind::Uncreatable:
        return QStringLiteral("uncreatable");
    case QmlUtils::Kind::Singleton:
        return QStringLiteral("singleton");
    }
    return {};
}

TEST(QmlRegistrationTable, followsTheModulesOrder)
{
    const QList<Row> rows = readRows();
    ASSERT_EQ(rows.size(), 228);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.kind == "creatable"; }), 171);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.kind == "uncreatable"; }), 56);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.kind == "singleton"; }), 1);

    // Every row of the table is the next matching row of the data file: the
    // rows later issues fill go in between, in place.
    const std::vector<QmlUtils::Registration>& table = QmlUtils::registrations();
    int next = 0;
    for (const QmlUtils::Registration& registration : table) {
        const Row wanted { QLatin1String(registration.name), kindName(registration.kind) };
        while (next < rows.size() && (rows.at(next).name != wanted.name || rows.at(next).kind != wanted.kind))
            ++next;
        ASSERT_LT(next, rows.size()) << registration.name << " out of order or of the wrong kind";
        ++next;
    }
    EXPECT_GE(table.size(), 5u);
    EXPECT_EQ(QLatin1String(table.front().name), QStringLiteral("RuntimeObject"));
    if (table.size() == size_t(rows.size())) {
        EXPECT_EQ(next, rows.size());
    }
}

TEST(QmlRegistrationTable, refusesUncreatableTypesWithTheirReason)
{
    TestObjects::registerRuntimeModule();
    QQmlEngine engine;
    for (const char* type : { "RuntimeObject", "Enums", "RuntimeError" }) {
        QQmlComponent component(&engine);
        component.setData(
            QByteArrayLiteral("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\n") + type + " {}", QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_FALSE(object) << type;
        EXPECT_TRUE(component.errorString().contains(QStringLiteral("The Terrix type %1 is not creatable").arg(type)))
            << component.errorString().toStdString();
    }
}

} // namespace RegistrationTest
