/*
 * Checks the key digests that WebEngineTrust takes from certificates and the browser flags it
 * builds from them. The certificates are made during the tests by the openssl program, which also
 * supplies the expected digests, so it has to be installed. A digest is the base64 form of a
 * SHA-256 hash over the public key in DER: one helper gets it from openssl alone, the other hashes
 * what subjectPublicKeyInfo returns. SSL_CERT_FILE and SSL_CERT_DIR belong to the whole process,
 * so the fixture clears them before and after each test.
 */
#include "WebEngineTrust.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using VelkitWebView::WebEngineTrust;

namespace {

// openssl's own answers are the oracle.
QByteArray openssl(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    process.write(input);
    // Closing the channel marks the end of input; without it a command that reads its standard
    // input would go on waiting.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

// A self-signed certificate of a new key of the kind ("rsa:2048" or an EC
// curve), as PEM.
QByteArray makeCertificate(const QTemporaryDir& folder, const QString& name, const QString& keyKind)
{
    const QString key = folder.filePath(name + ".key");
    const QString certificate = folder.filePath(name + ".pem");
    // The -nodes option leaves the key unencrypted, so openssl does not ask for a passphrase.
    QStringList arguments = { "req", "-x509", "-nodes", "-days", "2", "-subj", "/CN=" + name, "-keyout", key, "-out",
        certificate };
    if (keyKind.startsWith("rsa"))
        arguments << "-newkey" << keyKind;
    else
        arguments << "-newkey" << "ec" << "-pkeyopt" << "ec_paramgen_curve:" + keyKind;
    openssl(arguments);
    QFile file(certificate);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString opensslKeyDigest(const QByteArray& pem)
{
    // The key is taken out as PEM, turned into DER and hashed in binary form, because the hash
    // must cover the raw DER bytes and not their text.
    const QByteArray publicKey = openssl({ "x509", "-pubkey", "-noout" }, pem);
    const QByteArray der = openssl({ "pkey", "-pubin", "-outform", "DER" }, publicKey);
    return QString::fromLatin1(openssl({ "dgst", "-sha256", "-binary" }, der).toBase64());
}

QString digestOf(const QByteArray& pem)
{
    const QByteArray key = WebEngineTrust::subjectPublicKeyInfo(QSslCertificate(pem, QSsl::Pem).toDer());
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toBase64());
}

class WebEngineTrustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qunsetenv("SSL_CERT_FILE");
        qunsetenv("SSL_CERT_DIR");
    }

    void TearDown() override
    {
        qunsetenv("SSL_CERT_FILE");
        qunsetenv("SSL_CERT_DIR");
    }

    QTemporaryDir folder;
};

} // namespace

// The key of RSA and EC certificates, as openssl reads it.
TEST_F(WebEngineTrustTest, KeyInformationIsTheCertificatesOwn)
{
    for (const QString& kind : { QStringLiteral("rsa:2048"), QStringLiteral("prime256v1") }) {
        // The first three letters of the kind keep the file names apart: portal-rsa and
        // portal-pri.
        const QByteArray pem = makeCertificate(folder, "portal-" + kind.left(3), kind);
        EXPECT_EQ(digestOf(pem), opensslKeyDigest(pem)) << kind.toStdString();
    }
}

TEST_F(WebEngineTrustTest, BytesThatAreNoCertificateHaveNoKey)
{
    for (const QByteArray& bytes : { QByteArray(), QByteArray("\x30", 1), QByteArray("\x30\x84\xff\xff\xff\xff", 6),
             QByteArray("\x30\x03\x30\x01\x02", 5), QByteArray("not a certificate") })
        EXPECT_TRUE(WebEngineTrust::subjectPublicKeyInfo(bytes).isEmpty()) << bytes.toHex().constData();
}

// The authorities of SSL_CERT_FILE and SSL_CERT_DIR, each once; the
// system's own ones (a bundle may repeat them) are not passed on.
TEST_F(WebEngineTrustTest, DigestsOfTheProgramsOwnAuthorities)
{
    // With neither variable set the list is empty, although the system has authorities of its own.
    EXPECT_TRUE(WebEngineTrust::trustedKeyDigests().isEmpty());

    const QByteArray first = makeCertificate(folder, "first", "rsa:2048");
    const QByteArray second = makeCertificate(folder, "second", "prime256v1");
    QFile bundle(folder.filePath("bundle.pem"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    ASSERT_FALSE(system.isEmpty());
    // Four certificates go in and two digests must come out, in file order: the system's own is
    // left out and the repeated first one counts once.
    bundle.write(system.first().toPem() + first + second + first);
    bundle.close();
    qputenv("SSL_CERT_FILE", bundle.fileName().toLocal8Bit());
    EXPECT_EQ(WebEngineTrust::trustedKeyDigests(), QStringList({ opensslKeyDigest(first), opensslKeyDigest(second) }));

    QTemporaryDir certificateFolder;
    // The name has the form that openssl uses in a certificate folder, eight hexadecimal digits
    // and a number.
    QFile third(certificateFolder.filePath("abcd1234.0"));
    ASSERT_TRUE(third.open(QIODevice::WriteOnly));
    const QByteArray thirdPem = makeCertificate(folder, "third", "rsa:2048");
    third.write(thirdPem);
    third.close();
    qputenv("SSL_CERT_DIR", certificateFolder.path().toLocal8Bit());
    // SSL_CERT_FILE is still set, so both sources count, the file's digests before the folder's.
    EXPECT_EQ(WebEngineTrust::trustedKeyDigests(),
        QStringList({ opensslKeyDigest(first), opensslKeyDigest(second), opensslKeyDigest(thirdPem) }));
}

TEST_F(WebEngineTrustTest, FlagsGainTheListOnce)
{
    const QStringList digests = { "AAA=", "BBB=" };
    EXPECT_EQ(WebEngineTrust::withTrustedKeys("", digests), "--ignore-certificate-errors-spki-list=AAA=,BBB=");
    // The outer spaces are dropped, so exactly one space separates the old flag from the new one.
    EXPECT_EQ(WebEngineTrust::withTrustedKeys(" --disable-gpu ", digests),
        "--disable-gpu --ignore-certificate-errors-spki-list=AAA=,BBB=");
    EXPECT_EQ(WebEngineTrust::withTrustedKeys("--disable-gpu", {}), "--disable-gpu");
    // A list that is already in the flags stays as it is; the digests are neither merged into it
    // nor added as a second flag.
    EXPECT_EQ(WebEngineTrust::withTrustedKeys("--ignore-certificate-errors-spki-list=CCC=", digests),
        "--ignore-certificate-errors-spki-list=CCC=");
}
