/*
 * Turns TLS errors into plain lists and maps that a script can read. Each error becomes a map with
 * its number, its text and a nested map of its certificate. That map in turn nests one for the
 * subject and one for the issuer, both built from the same attribute table.
 */
#include "SslErrorReport.h"

#include "SslApprovals.h"

#include <QSslCertificate>

namespace {

QVariantMap attributeMap(const QSslCertificate& certificate, bool issuer)
{
    // The strings are the keys a reader of the map looks up. SN is read from the subject's or
    // issuer's name like the others, not from certificate.serialNumber().
    static const QList<QPair<QString, QSslCertificate::SubjectInfo>> attributes = {
        { QStringLiteral("O"), QSslCertificate::Organization },
        { QStringLiteral("CN"), QSslCertificate::CommonName },
        { QStringLiteral("L"), QSslCertificate::LocalityName },
        { QStringLiteral("OU"), QSslCertificate::OrganizationalUnitName },
        { QStringLiteral("C"), QSslCertificate::CountryName },
        { QStringLiteral("ST"), QSslCertificate::StateOrProvinceName },
        { QStringLiteral("DQ"), QSslCertificate::DistinguishedNameQualifier },
        { QStringLiteral("SN"), QSslCertificate::SerialNumber },
        { QStringLiteral("EM"), QSslCertificate::EmailAddress },
    };
    QVariantMap map;
    for (const auto& attribute : attributes) {
        const QStringList values
            = issuer ? certificate.issuerInfo(attribute.second) : certificate.subjectInfo(attribute.second);
        // An attribute the certificate lacks gets no key at all; one it has maps to a list, even
        // for a single value, since a name may repeat an attribute.
        if (!values.isEmpty())
            map.insert(attribute.first, values);
    }
    return map;
}

} // namespace

QVariantList SslErrorReport::errorList(const QList<QSslError>& errors)
{
    QVariantList list;
    for (const QSslError& error : errors) {
        list.append(QVariantMap {
            { QStringLiteral("certificate"), certificateMap(error.certificate()) },
            { QStringLiteral("error"), int(error.error()) },
            { QStringLiteral("errorString"), error.errorString() },
        });
    }
    return list;
}

QVariantMap SslErrorReport::certificateMap(const QSslCertificate& certificate)
{
    // An error without a certificate still gets every key here: isNull is then true, the
    // fingerprint is empty, and subject and issuer are empty maps.
    return {
        { QStringLiteral("effectiveDate"), certificate.effectiveDate() },
        { QStringLiteral("expiryDate"), certificate.expiryDate() },
        { QStringLiteral("isBlacklisted"), certificate.isBlacklisted() },
        { QStringLiteral("isNull"), certificate.isNull() },
        { QStringLiteral("isSelfSigned"), certificate.isSelfSigned() },
        { QStringLiteral("sha256Fingerprint"), SslApprovals::fingerprint(certificate) },
        { QStringLiteral("text"), certificate.toText() },
        { QStringLiteral("subject"), attributeMap(certificate, false) },
        { QStringLiteral("issuer"), attributeMap(certificate, true) },
    };
}
