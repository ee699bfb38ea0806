#include "UrlInfo.h"

#include <QStringList>

namespace {

// Query text as the user meant it: a "+" is a blank (form encoding) and every
// percent escape is decoded, delimiters included.
QString decodeQueryText(const QStringRef& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

} // namespace

UrlInfo::UrlInfo(QObject* parent)
    : QObject(parent)
{ }

UrlInfo::UrlInfo(const QUrl& url, QObject* parent)
    : QObject(parent)
    , m_url(url)
{ }

void UrlInfo::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

void UrlInfo::setScheme(const QString& scheme)
{
    if (scheme == this->scheme())
        return;
    m_url.setScheme(scheme);
    emit urlChanged();
}

void UrlInfo::setHost(const QString& host)
{
    if (host == this->host())
        return;
    m_url.setHost(host, QUrl::DecodedMode);
    emit urlChanged();
}

QString UrlInfo::topLevelDomain() const
{
    // Qt's only public-suffix lookup; deprecated, but with no successor in Qt 5.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return m_url.topLevelDomain(QUrl::FullyDecoded);
    QT_WARNING_POP
}

// QUrl keeps the old user name and password texts when a new authority has
// no user information; only userInfo() tells that they are gone.
QString UrlInfo::userName() const
{
    return m_url.userInfo().isEmpty() ? QString() : m_url.userName(QUrl::FullyDecoded);
}

QString UrlInfo::password() const
{
    return m_url.userInfo().isEmpty() ? QString() : m_url.password(QUrl::FullyDecoded);
}

void UrlInfo::setUserName(const QString& userName)
{
    if (userName == this->userName())
        return;
    m_url.setUserName(userName, QUrl::DecodedMode);
    emit urlChanged();
}

void UrlInfo::setPassword(const QString& password)
{
    if (password == this->password())
        return;
    m_url.setPassword(password, QUrl::DecodedMode);
    emit urlChanged();
}

void UrlInfo::setUserInfo(const QString& userInfo)
{
    if (userInfo == this->userInfo())
        return;
    m_url.setUserInfo(userInfo, QUrl::TolerantMode);
    emit urlChanged();
}

void UrlInfo::setAuthority(const QString& authority)
{
    if (authority == this->authority())
        return;
    m_url.setAuthority(authority, QUrl::TolerantMode);
    emit urlChanged();
}

void UrlInfo::setPath(const QString& path)
{
    if (path == this->path())
        return;
    m_url.setPath(path, QUrl::DecodedMode);
    emit urlChanged();
}

void UrlInfo::setFragment(const QString& fragment)
{
    if (fragment == this->fragment())
        return;
    m_url.setFragment(fragment, QUrl::TolerantMode);
    emit urlChanged();
}

void UrlInfo::setPort(int port)
{
    if (port == this->port())
        return;
    m_url.setPort(port);
    emit urlChanged();
}

void UrlInfo::setLocalFile(const QString& localFile)
{
    if (localFile == this->localFile())
        return;
    m_url = QUrl::fromLocalFile(localFile);
    emit urlChanged();
}

void UrlInfo::setQuery(const QString& query)
{
    if (query == this->query())
        return;
    m_url.setQuery(query, QUrl::TolerantMode);
    emit urlChanged();
}

QVariantMap UrlInfo::queryParameters() const
{
    QVariantMap parameters;
    if (!m_url.hasQuery())
        return parameters;

    // Split first, decode after: an encoded delimiter inside a value ("%26")
    // must not split it.
    const QString query = m_url.query(QUrl::PrettyDecoded);
    const QVector<QStringRef> pairs = query.splitRef(m_pairDelimiter, Qt::SkipEmptyParts);
    for (const QStringRef& pair : pairs) {
        const int separator = pair.indexOf(m_valueDelimiter);
        if (separator < 0)
            parameters.insert(decodeQueryText(pair), QString());
        else
            parameters.insert(decodeQueryText(pair.left(separator)), decodeQueryText(pair.mid(separator + 1)));
    }
    return parameters;
}

QString UrlInfo::encodeQueryText(const QString& text) const
{
    // Keep what reads the same in a query; encode "%", "+", "#", blanks and
    // the current delimiters, so the text comes back unchanged.
    QByteArray delimiters;
    for (const QChar delimiter : { m_pairDelimiter, m_valueDelimiter }) {
        if (delimiter.unicode() < 0x80)
            delimiters.append(char(delimiter.unicode()));
    }
    QByteArray keep("!$'()*,;:@/?&=");
    for (const char delimiter : delimiters)
        keep.replace(delimiter, QByteArray());
    // Non-ASCII delimiters need no mention: every non-ASCII character is encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep, delimiters));
}

void UrlInfo::setQueryParameters(const QVariantMap& parameters)
{
    if (parameters.isEmpty()) {
        m_url.setQuery(QString());
    } else {
        QStringList pairs;
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            pairs.append(encodeQueryText(it.key()) + m_valueDelimiter + encodeQueryText(it.value().toString()));
        m_url.setQuery(pairs.join(m_pairDelimiter), QUrl::TolerantMode);
    }
    emit urlChanged();
}

void UrlInfo::setQueryPairDelimiter(const QString& delimiter)
{
    const QChar character = delimiter.isEmpty() ? QLatin1Char('&') : delimiter.at(0);
    if (character == m_pairDelimiter)
        return;
    m_pairDelimiter = character;
    emit urlChanged();
}

void UrlInfo::setQueryValueDelimiter(const QString& delimiter)
{
    const QChar character = delimiter.isEmpty() ? QLatin1Char('=') : delimiter.at(0);
    if (character == m_valueDelimiter)
        return;
    m_valueDelimiter = character;
    emit urlChanged();
}

bool UrlInfo::fromString(const QString& string)
{
    m_url = QUrl(string, QUrl::TolerantMode);
    emit urlChanged();
    return m_url.isValid();
}

bool UrlInfo::fromUserInput(const QString& userInput, const QString& workingDirectory)
{
    m_url = QUrl::fromUserInput(userInput, workingDirectory);
    emit urlChanged();
    return m_url.isValid();
}
