// The builder's test host:
//   loomcraft_test_host [--product-version <text>] [--tools-path <folder>]
//                       [--until-input-closes] <file.qml> [argument...]
// With --until-input-closes it quits when its standard input closes, so a
// test ends it the way a user closes the tool (the QML may quit earlier).

#include "HostCommandLine.h"
#include "HostOutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSocketNotifier>
#include <QUrl>
#include <QtWebEngine/QtWebEngine>

#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The builder's sign-in dialog shows a web page: Qt WebEngine shares
    // OpenGL contexts between threads, set up before the application object.
    QtWebEngine::initialize();
    QApplication application(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption productVersion(QStringLiteral("product-version"),
        QStringLiteral("The tool's version line."), QStringLiteral("text"), QStringLiteral("1.0.0"));
    const QCommandLineOption toolsPath(QStringLiteral("tools-path"),
        QStringLiteral("The folder of the programs tool:// links start."), QStringLiteral("folder"),
        QCoreApplication::applicationDirPath());
    const QCommandLineOption untilInputCloses(
        QStringLiteral("until-input-closes"), QStringLiteral("Quit when standard input closes."));
    parser.addOptions({ productVersion, toolsPath, untilInputCloses });
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The QML file to load."));
    parser.process(application);
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        parser.showHelp(2);

    std::unique_ptr<QSocketNotifier> input;
    if (parser.isSet(untilInputCloses)) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &application, [&input] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                input->setEnabled(false);
                QCoreApplication::quit();
            }
        });
    }

    HostCommandLine commandLine(positional.mid(1));
    HostOutput output;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
    engine.rootContext()->setContextProperty(QStringLiteral("commandLine"), &commandLine);
    engine.rootContext()->setContextProperty(QStringLiteral("productVersion"), parser.value(productVersion));
    engine.rootContext()->setContextProperty(QStringLiteral("toolsPath"), parser.value(toolsPath));
    engine.rootContext()->setContextProperty(QStringLiteral("host"), &output);
    QObject::connect(&engine, &QQmlEngine::quit, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&engine, &QQmlEngine::exit, &application, &QCoreApplication::exit, Qt::QueuedConnection);

    engine.load(QUrl::fromLocalFile(positional.first()));
    if (engine.rootObjects().isEmpty())
        return 1;
    return application.exec();
}
