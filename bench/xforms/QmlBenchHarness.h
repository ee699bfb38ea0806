#pragma once

// A QML engine with one harness object of the form engine, loaded from the
// source folder, whose functions the benchmarks call. The engine imports the
// built framework plugin, which the form engine's components use.

#include <QByteArray>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cstdio>
#include <memory>

struct QmlBenchHarness
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root;

    explicit QmlBenchHarness(const char* qmlPath)
    {
        engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        QQmlComponent component(&engine, QUrl::fromLocalFile(QString::fromUtf8(qmlPath)));
        root.reset(component.create());
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
    }

    QVariant call(const char* method, const QVariant& argument = QVariant())
    {
        QVariant result;
        if (argument.isValid())
            QMetaObject::invokeMethod(root.get(), method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(root.get(), method, Q_RETURN_ARG(QVariant, result));
        return result;
    }
};

// The form engine writes trace lines as it works (choice lists always do);
// they are dropped so that the report stays readable. Warnings and errors
// still show.
inline void dropTraceLines(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    fprintf(stderr, "%s\n", qPrintable(message));
}
