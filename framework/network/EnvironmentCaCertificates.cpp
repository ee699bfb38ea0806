#include "network/EnvironmentCaCertificates.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

Q_LOGGING_CATEGORY(caCategory, "velkit.network.ca")

// The folders of the system's own certificates, which Qt trusts already:
// a bundle there (the usual value of SSL_CERT_FILE) is not read again, which
// would only cost start-up time.
bool inSystemFolder(const QString& path)
{
    static const QStringList folders = { QStringLiteral("/etc/ssl/certs"), QStringLiteral("/etc/pki/tls/certs"),
        QStringLiteral("/etc/pki/ca-trust/extracted/pem") };
    return folders.contains(QFileInfo(path).canonicalPath());
}

int addOnce()
{
    const QString path = QFile::decodeName(qgetenv("SSL_CERT_FILE"));
    if (path.isEmpty() || inSystemFolder(path))
        return 0;

    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certificates.isEmpty()) {
        qCWarning(caCategory) << "No certificate in SSL_CERT_FILE" << path;
        return 0;
    }

    // Setting a list ends the loading of system roots on demand, so the
    // system's roots go into the list too; a file of system roots only (the
    // usual bundle) changes nothing.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> trusted = QSslConfiguration::systemCaCertificates();
    for (const QSslCertificate& certificate : configuration.caCertificates()) {
        if (!trusted.contains(certificate))
            trusted.append(certificate);
    }
    int added = 0;
    for (const QSslCertificate& certificate : certificates) {
        if (!trusted.contains(certificate)) {
            trusted.append(certificate);
            ++added;
        }
    }
    if (added == 0)
        return 0;
    configuration.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(configuration);
    qCInfo(caCategory) << "Trusting" << added << "certificates of SSL_CERT_FILE" << path;
    return added;
}

} // namespace

int addEnvironmentCaCertificates()
{
    // Every engine's set-up calls this; the default configuration is global.
    static const int added = addOnce();
    return added;
}
