// The Qt Quick Test runner of the tasks' QML tests: it hands them the
// stand-in that the test's command started around it as "standIn", and
// trusts the stand-in's certificate (SSL_CERT_FILE), as the program's host
// does; the untrusted TLS port's stays untrusted.

#include "StandIn.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSslCertificate>
#include <QSslConfiguration>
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

void trustEnvironmentCertificates()
{
    QFile file(qEnvironmentVariable("SSL_CERT_FILE"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromData(file.readAll(), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

int main(int argc, char** argv)
{
    trustEnvironmentCertificates();
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "runtime_qml_tasks", nullptr, &setup);
}

#include "TasksTestRunner.moc"
