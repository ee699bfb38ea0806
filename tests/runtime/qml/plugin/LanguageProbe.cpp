// Probe for the translation tests: makes the number of engines its argument
// asks for, each importing the runtime module, and prints the file of each
// engine's translator, how many translators the application installed, and
// how often the plugin's entry points ran (from their messages in the
// plugin's category, which the environment's rules let through).

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

class LanguageChanges : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

int registered = 0;
int initialized = 0;

void countEntries(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "Terrix.Runtime.Plugin") != 0)
        return;
    // Each entry point's first line: its signature and the module's URI.
    if (!message.endsWith(QLatin1String(" Terrix.Velkit.Runtime")))
        return;
    if (message.contains(QLatin1String("VelkitRuntimePlugin::registerTypes")))
        ++registered;
    if (message.contains(QLatin1String("VelkitRuntimePlugin::initializeEngine")))
        ++initialized;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(countEntries);
    LanguageChanges changes;
    app.installEventFilter(&changes);

    const int engines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1;
    std::vector<std::unique_ptr<QQmlEngine>> made;
    for (int i = 0; i < engines; ++i) {
        auto engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        QQmlComponent component(engine.get());
        component.setData("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\nQtObject {}", QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        for (const QTranslator* translator : engine->findChildren<QTranslator*>())
            std::printf("translator %s\n", qPrintable(translator->filePath()));
        made.push_back(std::move(engine));
    }
    std::printf("installed %d\n", changes.count);
    std::printf("registerTypes %d initializeEngine %d\n", registered, initialized);
    return 0;
}
