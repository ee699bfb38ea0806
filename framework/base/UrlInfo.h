#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>

// A URL taken apart for QML, one property per component, with the query as a
// map of parameters; writing a property puts the URL together again.
class UrlInfo : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString scheme READ scheme WRITE setScheme NOTIFY urlChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY urlChanged)
    Q_PROPERTY(QString topLevelDomain READ topLevelDomain NOTIFY urlChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY urlChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY urlChanged)
    Q_PROPERTY(QString userInfo READ userInfo WRITE setUserInfo NOTIFY urlChanged)
    Q_PROPERTY(QString authority READ authority WRITE setAuthority NOTIFY urlChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY urlChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY urlChanged)
    Q_PROPERTY(bool hasFragment READ hasFragment NOTIFY urlChanged)
    Q_PROPERTY(QString fragment READ fragment WRITE setFragment NOTIFY urlChanged)
    Q_PROPERTY(int port READ port WRITE setPort NOTIFY urlChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY urlChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY urlChanged)
    Q_PROPERTY(bool isLocalFile READ isLocalFile NOTIFY urlChanged)
    Q_PROPERTY(QString localFile READ localFile WRITE setLocalFile NOTIFY urlChanged)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY urlChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY urlChanged)
    Q_PROPERTY(QVariantMap queryParameters READ queryParameters WRITE setQueryParameters NOTIFY urlChanged)
    Q_PROPERTY(QString queryPairDelimiter READ queryPairDelimiter WRITE setQueryPairDelimiter NOTIFY urlChanged)
    Q_PROPERTY(QString queryValueDelimiter READ queryValueDelimiter WRITE setQueryValueDelimiter NOTIFY urlChanged)

public:
    explicit UrlInfo(QObject* parent = nullptr);
    explicit UrlInfo(const QUrl& url, QObject* parent = nullptr);

    // Reads give components fully decoded (host, user name, password, path,
    // file name) or pretty-decoded (user info, authority, fragment, query);
    // writes take the same forms. Writing the value already read changes nothing.
    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);
    QString scheme() const { return m_url.scheme(); }
    void setScheme(const QString& scheme);
    QString host() const { return m_url.host(QUrl::FullyDecoded); }
    void setHost(const QString& host);
    QString topLevelDomain() const;
    QString userName() const;
    void setUserName(const QString& userName);
    QString password() const;
    void setPassword(const QString& password);
    QString userInfo() const { return m_url.userInfo(QUrl::PrettyDecoded); }
    void setUserInfo(const QString& userInfo);
    QString authority() const { return m_url.authority(QUrl::PrettyDecoded); }
    void setAuthority(const QString& authority);
    QString path() const { return m_url.path(QUrl::FullyDecoded); }
    void setPath(const QString& path);
    QString fileName() const { return m_url.fileName(QUrl::FullyDecoded); }
    bool hasFragment() const { return m_url.hasFragment(); }
    QString fragment() const { return m_url.fragment(QUrl::PrettyDecoded); }
    void setFragment(const QString& fragment);
    int port() const { return m_url.port(kDefaultPort); }
    // -1 removes the port.
    void setPort(int port);
    bool isEmpty() const { return m_url.isEmpty(); }
    bool isValid() const { return m_url.isValid(); }
    bool isLocalFile() const { return m_url.isLocalFile(); }
    QString localFile() const { return m_url.toLocalFile(); }
    // Replaces the whole URL by the path's local-file URL.
    void setLocalFile(const QString& localFile);
    bool hasQuery() const { return m_url.hasQuery(); }
    QString query() const { return m_url.query(QUrl::PrettyDecoded); }
    void setQuery(const QString& query);

    // Parameter names and values fully decoded ("+" read as a blank), split
    // at the current delimiters; a later name replaces an earlier one.
    QVariantMap queryParameters() const;
    // A new query of the map's parameters in name order, encoded so that
    // reading it back gives the same texts; an empty map removes the query.
    void setQueryParameters(const QVariantMap& parameters);

    QString queryPairDelimiter() const { return m_pairDelimiter; }
    // The first character; an empty text restores "&".
    void setQueryPairDelimiter(const QString& delimiter);
    QString queryValueDelimiter() const { return m_valueDelimiter; }
    // The first character; an empty text restores "=".
    void setQueryValueDelimiter(const QString& delimiter);

    // The string parsed tolerantly; whether the result is valid.
    Q_INVOKABLE bool fromString(const QString& string);
    // Qt's reading of typed input: local paths (relative ones against the
    // working directory when given) become file URLs, other text gets a scheme.
    Q_INVOKABLE bool fromUserInput(const QString& userInput, const QString& workingDirectory = QString());
    Q_INVOKABLE bool isParentOf(const QUrl& url) const { return m_url.isParentOf(url); }

signals:
    void urlChanged();

private:
    static constexpr int kDefaultPort = -1;

    QString encodeQueryText(const QString& text) const;

    QUrl m_url;
    QChar m_pairDelimiter = QLatin1Char('&');
    QChar m_valueDelimiter = QLatin1Char('=');
};
