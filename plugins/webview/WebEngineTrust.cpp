#include "WebEngineTrust.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtGlobal>

namespace VelkitWebView {

namespace {

const char kSwitch[] = "--ignore-certificate-errors-spki-list";

// One DER element: where its content starts and where the element ends.
struct Element
{
    int start = 0;
    int contentStart = 0;
    int end = 0;
    unsigned char tag = 0;
};

bool readElement(const QByteArray& der, int at, int limit, Element& element)
{
    if (at + 2 > limit)
        return false;
    element.start = at;
    element.tag = static_cast<unsigned char>(der[at]);
    int position = at + 1;
    quint64 length = static_cast<unsigned char>(der[position++]);
    if (length & 0x80) {
        const int octets = int(length & 0x7f);
        if (octets == 0 || octets > 4 || position + octets > limit)
            return false;
        length = 0;
        for (int i = 0; i < octets; ++i)
            length = (length << 8) | static_cast<unsigned char>(der[position++]);
    }
    if (length > quint64(limit - position))
        return false;
    element.contentStart = position;
    element.end = position + int(length);
    return true;
}

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kExplicitVersion = 0xa0;

QString keyDigest(const QSslCertificate& certificate)
{
    const QByteArray key = WebEngineTrust::subjectPublicKeyInfo(certificate.toDer());
    return key.isEmpty() ? QString()
                         : QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toBase64());
}

} // namespace

QByteArray WebEngineTrust::subjectPublicKeyInfo(const QByteArray& certificate)
{
    // Certificate ::= SEQUENCE { tbsCertificate SEQUENCE { [0] version OPTIONAL,
    // serialNumber, signature, issuer, validity, subject, subjectPublicKeyInfo, ... } ... }
    Element outer;
    Element tbs;
    if (!readElement(certificate, 0, certificate.size(), outer) || outer.tag != kSequence
        || !readElement(certificate, outer.contentStart, outer.end, tbs) || tbs.tag != kSequence)
        return {};
    Element field;
    int at = tbs.contentStart;
    if (!readElement(certificate, at, tbs.end, field))
        return {};
    if (field.tag == kExplicitVersion)
        at = field.end;
    for (int index = 0; index < 6; ++index) {
        if (!readElement(certificate, at, tbs.end, field))
            return {};
        if (index == 5)
            return field.tag == kSequence ? certificate.mid(field.start, field.end - field.start) : QByteArray();
        at = field.end;
    }
    return {};
}

QStringList WebEngineTrust::trustedKeyDigests()
{
    QList<QSslCertificate> certificates;
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (!file.isEmpty() && QFileInfo(file).isFile())
        certificates += QSslCertificate::fromPath(file, QSsl::Pem);
    const QString folder = qEnvironmentVariable("SSL_CERT_DIR");
    if (!folder.isEmpty()) {
        const QStringList names = QDir(folder).entryList(QDir::Files);
        for (const QString& name : names)
            certificates += QSslCertificate::fromPath(QDir(folder).filePath(name), QSsl::Pem);
    }

    // The engine waives every check (the name too) for a chain that holds a
    // listed key: the system's public authorities, which it trusts anyway,
    // are left out, or any certificate they issued would pass for any name.
    QSet<QString> system;
    if (!certificates.isEmpty()) {
        const QList<QSslCertificate> systemCertificates = QSslConfiguration::systemCaCertificates();
        for (const QSslCertificate& certificate : systemCertificates)
            system.insert(keyDigest(certificate));
    }
    QStringList digests;
    for (const QSslCertificate& certificate : qAsConst(certificates)) {
        const QString digest = keyDigest(certificate);
        if (!digest.isEmpty() && !system.contains(digest) && !digests.contains(digest))
            digests.append(digest);
    }
    return digests;
}

QString WebEngineTrust::withTrustedKeys(const QString& flags, const QStringList& digests)
{
    if (digests.isEmpty() || flags.contains(QLatin1String(kSwitch)))
        return flags;
    const QString added = QLatin1String(kSwitch) + QLatin1Char('=') + digests.join(QLatin1Char(','));
    return flags.trimmed().isEmpty() ? added : flags.trimmed() + QLatin1Char(' ') + added;
}

void WebEngineTrust::apply()
{
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    const QString trusted = withTrustedKeys(flags, trustedKeyDigests());
    if (trusted != flags)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", trusted.toLocal8Bit());
}

} // namespace VelkitWebView
