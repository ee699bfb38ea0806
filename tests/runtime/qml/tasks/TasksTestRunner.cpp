// The Qt Quick Test runner of the tasks' QML tests: it hands them the
// stand-in that the test's command started around it as "standIn", and
// trusts the stand-in's certificate (SSL_CERT_FILE), as the program's host
// does; the untrusted TLS port's stays untrusted.

#include "StandIn.h"
#include "StandInControl.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("standIn"), &m_standIn);
    }

private:
    StandIn m_standIn;
};

int main(int argc, char** argv)
{
    StandInControl::trustEnvironmentCertificates();
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "runtime_qml_tasks", nullptr, &setup);
}

#include "TasksTestRunner.moc"
