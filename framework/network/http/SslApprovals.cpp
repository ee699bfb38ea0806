#include "SslApprovals.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSslCertificate>

namespace {

// GUI thread only, like every network request.
QHash<QString, QSet<QByteArray>>& approvals()
{
    static QHash<QString, QSet<QByteArray>> approved;
    return approved;
}

QByteArray digest(const QSslCertificate& certificate)
{
    return certificate.digest(QCryptographicHash::Sha256);
}

} // namespace

void SslApprovals::approve(const QString& host, const QSslCertificate& certificate)
{
    if (!host.isEmpty() && !certificate.isNull())
        approvals()[host.toLower()].insert(digest(certificate));
}

bool SslApprovals::isApproved(const QString& host, const QSslCertificate& certificate)
{
    return !certificate.isNull() && approvals().value(host.toLower()).contains(digest(certificate));
}
