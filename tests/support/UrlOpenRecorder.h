#pragma once

// What the window tests' documents would have the system open: the runner
// makes this the URL handler of every scheme a test uses, so
// Qt.openUrlExternally reaches no browser or file manager, and hands it to
// the documents as "urlOpenRecorder".

#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlOpenRecorder : public QObject
{
    Q_OBJECT

public:
    explicit UrlOpenRecorder(QObject* parent = nullptr);
    ~UrlOpenRecorder() override;

    Q_INVOKABLE QStringList opened() const { return m_opened; }
    Q_INVOKABLE void clear() { m_opened.clear(); }

public slots:
    void open(const QUrl& url);

private:
    QStringList m_opened;
};
