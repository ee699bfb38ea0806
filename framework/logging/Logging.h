#pragma once

#include "SyslogRecordFormatter.h"
#include "SyslogSender.h"

#include <QFile>
#include <QObject>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <shared_mutex>

class QHostInfo;

// The framework's log output. While enabled, every message the process writes
// through Qt's logging becomes one syslog-formatted record, written to a log
// file or sent as one UDP datagram to a syslog host. One object per process,
// made by instance() and never destroyed; QML cannot create one.
//
// Messages arrive on whichever thread logs them. Threads format their records
// side by side and write them one at a time, so every record stays whole; an
// output is opened or closed only while no record is being made. A message raised while the handler runs on the same
// thread (for example a Qt warning from writing the file) goes only to the handler that was installed before, never
// back into the log.
class Logging : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QUrl outputLocation READ outputLocation WRITE setOutputLocation NOTIFY outputLocationChanged)
    Q_PROPERTY(bool append READ append WRITE setAppend NOTIFY appendChanged)
    Q_PROPERTY(QString messagePattern READ messagePattern WRITE setMessagePattern NOTIFY messagePatternChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString userData READ userData WRITE setUserData NOTIFY userDataChanged)

public:
    static constexpr quint16 kDefaultSyslogPort = 514;

    // The one object of the process, made on first use on any thread and
    // handed to the application's thread.
    static Logging* instance();

    ~Logging() override;

    // Enabling opens the output. For a syslog host given by name the look-up
    // runs off the GUI thread: enabled turns true (and enabledChanged is
    // emitted) when it succeeds; disabling meanwhile withdraws the request.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Fixed while logging is enabled or waiting for its syslog host.
    QUrl outputLocation() const { return m_outputLocation; }
    void setOutputLocation(const QUrl& location);

    bool append() const { return m_append; }
    void setAppend(bool append);

    QString messagePattern() const { return m_messagePattern; }
    void setMessagePattern(const QString& pattern);

    QString name() const { return m_name; }
    void setName(const QString& name);

    QString userData() const { return m_userData; }
    void setUserData(const QString& userData);

    // The text with its credentials hidden as in the log's records, for
    // texts that leave the process another way (telemetry reports).
    Q_INVOKABLE QString maskedText(const QString& text) const;

    // Installed as Qt's message handler while logging is enabled.
    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

signals:
    void enabledChanged();
    void outputLocationChanged();
    void appendChanged();
    void messagePatternChanged();
    void nameChanged();
    void userDataChanged();

private:
    enum class OutputKind { None, File, Syslog };
    enum class OpenResult { Failed, Opened, Pending };

    Logging();

    void enable();
    void finishEnabling();
    void disable();

    OpenResult openOutput();
    bool openLogFile();
    OpenResult resolveOutputHost(quint16 defaultPort);
    void hostLookedUp(const QHostInfo& info);
    void useSyslogHost(const QHostAddress& address, quint16 port);
    void cancelHostLookup();
    bool waitingForHost() const { return m_hostLookupId >= 0; }
    void closeOutput();

    void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // The caller holds m_stateLock, shared at least.
    QByteArray formatRecord(const QString& text, QtMsgType type, const QMessageLogContext& context) const;
    // The caller holds m_stateLock exclusively, or shared and m_ioMutex.
    void writeBytes(const QByteArray& record);
    void flushFile();

    // The caller holds m_stateLock exclusively.
    void writeField(const QString& label, const QString& value);
    void writeEndRecord();

    void writeStartRecords();

    // Held shared while a record is made and written, exclusively while the
    // output or the formatter changes. Standard locks rather than Qt's, so that
    // thread sanitizers can check this code against an uninstrumented Qt.
    std::shared_mutex m_stateLock;
    // Serialises writes to the output between the threads that log.
    std::mutex m_ioMutex;
    std::atomic<bool> m_active { false };
    OutputKind m_kind = OutputKind::None;
    QFile m_file;
    SyslogSender m_sender;
    SyslogRecordFormatter m_formatter;

    // Used on the application's thread only.
    bool m_enabled = false;
    QUrl m_outputLocation;
    bool m_append = false;
    QString m_messagePattern;
    QString m_name;
    QString m_userData;
    int m_hostLookupId = -1;
    QString m_lookupHost;
    quint16 m_lookupPort = 0;
};
