#pragma once

#include <QApplication>
#include <QPointer>
#include <QUrl>

// The program's application object: adds the plugin folder beside the
// program to Qt's library paths, and delivers URLs of the program's own scheme,
// from the command line or from file-open events, to the root QML object.
class QmlApplication : public QApplication
{
    Q_OBJECT

public:
    QmlApplication(int& argc, char** argv);

    bool event(QEvent* e) override;

    void setAppObject(QObject* object);
    QObject* appObject() const { return m_appObject; }

    // Makes the root object's method the handler of the scheme's URLs inside
    // this process. The operating system is not told about the scheme.
    void registerUrlScheme(const QString& scheme, const QString& method = QStringLiteral("openUrl"));
    QString urlScheme() const { return m_urlScheme; }

    // Delivers the URL of the program's scheme found among the arguments, once.
    void initialize();

    static void setOpenUrl(const QUrl& url);
    static void addPluginFolder(const QString& programFolder);

private:
    void processArguments();
    bool isOwnScheme(const QUrl& url) const;
    static QUrl loggable(const QUrl& url);

    QPointer<QObject> m_appObject;
    QString m_urlScheme;
};
