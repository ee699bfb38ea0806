// The Qt Quick Test runner of an application with a C++ back end and a QML
// front end in one process: it links libTallyformRuntime alone (no copy of
// the runtime's code of its own), the QML documents import the runtime's
// module from bin/qml, and both are to run the one runtime the library
// holds. It hands the documents the C++ side as "backEnd" and the window
// tools as "windowTestTools", and trusts the stand-in's certificate
// (SSL_CERT_FILE), as the program's host does.

#include "CppBackEnd.h"
#include "StandInControl.h"
#include "WindowTestTools.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("backEnd"), &m_backEnd);
        engine->rootContext()->setContextProperty(QStringLiteral("windowTestTools"), &m_tools);
    }

private:
    CppBackEnd m_backEnd;
    WindowTestTools m_tools;
};

int main(int argc, char** argv)
{
    StandInControl::trustEnvironmentCertificates();
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "runtime_qml_cpp_and_qml", nullptr, &setup);
}

#include "CppAndQmlRunner.moc"
