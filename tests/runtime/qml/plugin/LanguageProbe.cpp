// Probe for the translation tests: makes the number of engines its argument
// asks for, each importing the runtime module, and prints the file of each
// engine's translator and how many translators the application installed.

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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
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
    return 0;
}
