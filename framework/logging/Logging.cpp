#include "Logging.h"

#include "files/FileUtility.h"

#include "LogOutputLocation.h"
#include "LogSecretMasker.h"
#include "LogTextEscaper.h"
#include "base/VelkitLogging.h"
#include "base/VelkitVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHostInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QSslSocket>
#include <QSysInfo>
#include <QVector>

namespace {

// The handler that was installed before logging was enabled; null while
// logging is disabled. Read by every thread that logs.
std::atomic<QtMessageHandler> previousHandler { nullptr };

// How deep the current thread is inside Logging::messageHandler.
thread_local int handlerDepth = 0;

// Counts a handler call for as long as the guard lives, so an early return or an exception
// restores the depth too. A copy would subtract twice, so none can be made.
struct HandlerDepthGuard
{
    HandlerDepthGuard() { ++handlerDepth; }
    ~HandlerDepthGuard() { --handlerDepth; }
    HandlerDepthGuard(const HandlerDepthGuard&) = delete;
    HandlerDepthGuard& operator=(const HandlerDepthGuard&) = delete;
};

// Local time without an offset; the time formatRecord hands to the formatter is UTC.
QString localTimeText()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

} // namespace

Logging* Logging::instance()
{
    // The static holds a plain pointer, so exit does not destroy the object, and the language lets
    // one thread build it while others wait.
    static Logging* const logging = [] {
        auto* object = new Logging;
        // Velkit.logging hands it to QML; no engine may ever delete it.
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        // The first caller may be a worker thread; on the application's thread the object can
        // still receive lookup answers after that worker ends. With no application yet, it stays
        // where it was made.
        const QCoreApplication* application = QCoreApplication::instance();
        if (application && object->thread() != application->thread())
            object->moveToThread(application->thread());
        return object;
    }();
    return logging;
}

// The pattern equals Qt's own default, so it is not passed to qSetMessagePattern here.
Logging::Logging()
    : m_messagePattern(QStringLiteral("%{if-category}%{category}: %{endif}%{message}"))
{ }

// Keeps the order of disable() but emits no signal.
Logging::~Logging()
{
    cancelHostLookup();
    if (m_enabled)
        qInstallMessageHandler(previousHandler.exchange(nullptr));
    closeOutput();
}

void Logging::setEnabled(bool enabled)
{
    // While a lookup is pending m_enabled is still false, so setEnabled(false) lands here and must
    // cancel it, or the answer would enable logging later.
    if (enabled == m_enabled) {
        if (!enabled)
            cancelHostLookup();
        return;
    }
    if (enabled)
        enable();
    else
        disable();
}

void Logging::setOutputLocation(const QUrl& location)
{
    if (m_enabled || waitingForHost() || location == m_outputLocation)
        return;
    m_outputLocation = location;
    emit outputLocationChanged();
}

void Logging::setAppend(bool append)
{
    if (append == m_append)
        return;
    m_append = append;
    emit appendChanged();
}

void Logging::setMessagePattern(const QString& pattern)
{
    if (pattern == m_messagePattern)
        return;
    qSetMessagePattern(pattern);
    m_messagePattern = pattern;
    emit messagePatternChanged();
}

void Logging::setName(const QString& name)
{
    if (name == m_name)
        return;
    {
        // Logging threads read the formatter under this lock. It is released before the signal,
        // since a slot that logs would ask for it again on the same thread.
        const std::lock_guard<std::shared_mutex> lock(m_stateLock);
        m_formatter.setName(name);
    }
    m_name = name;
    emit nameChanged();
}

QString Logging::maskedText(const QString& text) const
{
    return LogSecretMasker::mask(text);
}

void Logging::setUserData(const QString& userData)
{
    if (userData == m_userData)
        return;
    {
        const std::lock_guard<std::shared_mutex> lock(m_stateLock);
        m_formatter.setUserData(userData);
    }
    m_userData = userData;
    emit userDataChanged();
}

void Logging::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QtMessageHandler previous = previousHandler.load();
    // A message raised inside the handler (depth 1) reaches the previous
    // handler only; one raised inside that is dropped, so nothing recurses.
    if (handlerDepth > 1)
        return;
    // Must be read before the guard adds one, or every message would count as nested and none
    // would reach the log.
    const bool nested = handlerDepth > 0;
    const HandlerDepthGuard guard;
    // Secrets are masked, and control characters escaped, before the message
    // goes anywhere: the log and the handler installed before this one (the
    // console) alike.
    const QString safe = LogTextEscaper::escaped(LogSecretMasker::mask(message));
    if (!nested)
        instance()->handleMessage(type, context, safe);
    if (previous)
        previous(type, context, safe);
}

void Logging::enable()
{
    if (waitingForHost())
        return;
    // Pending and Failed both leave logging off with no signal; after Pending, hostLookedUp()
    // calls finishEnabling() if an address arrives.
    if (openOutput() == OpenResult::Opened)
        finishEnabling();
}

void Logging::finishEnabling()
{
    // Written while the handler is not yet installed, so these records head the session and no
    // message can slip in above them.
    writeStartRecords();
    previousHandler.store(qInstallMessageHandler(&Logging::messageHandler));
    m_enabled = true;
    emit enabledChanged();
}

void Logging::disable()
{
    // Must come before closeOutput(): a message raised there would otherwise enter handleMessage()
    // and ask for a lock this thread already holds. Another thread still in the handler waits for
    // the lock, then finds m_active false.
    qInstallMessageHandler(previousHandler.exchange(nullptr));
    closeOutput();
    m_enabled = false;
    emit enabledChanged();
}

// Closes whatever was open, then opens the current location. A file gives Opened or Failed at
// once; syslog gives Pending when the host needs a lookup, and m_active stays false until the
// address is known.
Logging::OpenResult Logging::openOutput()
{
    const LogOutputLocation location(m_outputLocation);
    {
        const std::lock_guard<std::shared_mutex> lock(m_stateLock);
        m_active = false;
        if (m_file.isOpen())
            m_file.close();
        m_sender.close();
        m_formatter.cacheHostName();
        if (location.kind() == LogOutputLocation::Kind::Syslog) {
            m_kind = OutputKind::Syslog;
            m_formatter.setVersion(location.syslogVersion());
        } else {
            m_kind = OutputKind::File;
            m_file.setFileName(location.filePath());
        }
    }
    if (m_kind == OutputKind::File)
        return openLogFile() ? OpenResult::Opened : OpenResult::Failed;
    return resolveOutputHost(kDefaultSyslogPort);
}

bool Logging::openLogFile()
{
    bool folderReady = true;
    if (m_outputLocation.isEmpty()) {
        const QString folder = LogOutputLocation::defaultFolder();
        folderReady = FileUtility::ensureFolder(folder);
        const QString fileName = LogOutputLocation::defaultFileName(
            QCoreApplication::applicationName(), m_append, QDateTime::currentDateTime());
        const QString path = QDir(folder).filePath(fileName);
        {
            const std::lock_guard<std::shared_mutex> lock(m_stateLock);
            m_file.setFileName(path);
        }
        // Kept even when opening fails, so the next attempt tries this file.
        m_outputLocation = QUrl::fromLocalFile(path);
        emit outputLocationChanged();
    }
    // Checked after the location is stored, so a folder failure keeps the chosen file too.
    if (!folderReady)
        return false;

    const std::lock_guard<std::shared_mutex> lock(m_stateLock);
    if (m_file.fileName().isEmpty())
        return false;
    const QIODevice::OpenMode mode
        = QIODevice::WriteOnly | QIODevice::Text | (m_append ? QIODevice::Append : QIODevice::Truncate);
    m_active = m_file.open(mode);
    return m_active;
}

Logging::OpenResult Logging::resolveOutputHost(quint16 defaultPort)
{
    const LogOutputLocation location(m_outputLocation);
    const QString host = location.host();
    if (host.isEmpty()) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Empty hostname:" << m_outputLocation;
        return OpenResult::Failed;
    }
    const quint16 port = location.port(defaultPort);

    QHostAddress literal;
    if (literal.setAddress(host)) {
        useSyslogHost(literal, port);
        return OpenResult::Opened;
    }

    // A name service can take seconds to answer; Qt looks the name up on a
    // worker thread and enabling completes when the answer arrives.
    m_lookupHost = host;
    m_lookupPort = port;
    m_hostLookupId = QHostInfo::lookupHost(host, this, &Logging::hostLookedUp);
    return OpenResult::Pending;
}

void Logging::hostLookedUp(const QHostInfo& info)
{
    // Drops the answer to a cancelled lookup: cancelling sets the id to -1, and a later lookup has
    // an id of its own.
    if (info.lookupId() != m_hostLookupId)
        return;
    m_hostLookupId = -1;

    if (info.error() != QHostInfo::NoError) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Remote host lookup error:" << m_lookupHost;
        return;
    }
    if (info.addresses().isEmpty()) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "No remote address:" << m_lookupHost;
        return;
    }
    useSyslogHost(info.addresses().constFirst(), m_lookupPort);
    finishEnabling();
}

void Logging::useSyslogHost(const QHostAddress& address, quint16 port)
{
    {
        const std::lock_guard<std::shared_mutex> lock(m_stateLock);
        m_sender.setDestination(address, port);
        m_active = true;
    }
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "url:" << m_outputLocation << "address:" << address.toString()
                                << "port:" << port;
}

void Logging::cancelHostLookup()
{
    if (!waitingForHost())
        return;
    QHostInfo::abortHostLookup(m_hostLookupId);
    m_hostLookupId = -1;
}

void Logging::closeOutput()
{
    const std::lock_guard<std::shared_mutex> lock(m_stateLock);
    // The end record needs the file open and the kind still set, so it comes before the resets
    // below. An output that never opened gets none.
    if (m_active)
        writeEndRecord();
    if (m_file.isOpen())
        m_file.close();
    m_sender.close();
    m_kind = OutputKind::None;
    m_formatter.clearHostName();
    m_active = false;
}

void Logging::handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A first look without the lock spares the formatting when there is no output; the check that
    // counts is the second one.
    if (!m_active)
        return;
    const QString text = qFormatLogMessage(type, context, message);
    if (text.isNull())
        return;

    // The output may have closed since the first look, so m_active is read again. The shared lock
    // then keeps it open until the write is done, while other threads can format alongside.
    const std::shared_lock<std::shared_mutex> state(m_stateLock);
    if (!m_active)
        return;
    const QByteArray record = formatRecord(text, type, context);
    // One record and its flush at a time, so lines from two threads do not mix. Taken after
    // m_stateLock, an order any new code must keep.
    const std::lock_guard<std::mutex> io(m_ioMutex);
    writeBytes(record);
    flushFile();
}

QByteArray Logging::formatRecord(const QString& text, QtMsgType type, const QMessageLogContext& context) const
{
    const QString record = m_formatter.format(text, type, context, QDateTime::currentDateTimeUtc());
    if (m_kind == OutputKind::File)
        return (record + QLatin1Char('\n')).toLocal8Bit();
    QByteArray datagram = record.toLocal8Bit();
    // The datagram ends before the first NUL: "ab", NUL, "cd" is sent as "ab".
    const int zero = datagram.indexOf('\0');
    if (zero >= 0)
        datagram.truncate(zero);
    return datagram;
}

// Locks nothing itself: callers hold m_stateLock exclusively, or share it and hold m_ioMutex as
// well. With OutputKind::None the record goes nowhere.
void Logging::writeBytes(const QByteArray& record)
{
    if (m_kind == OutputKind::File)
        m_file.write(record);
    else if (m_kind == OutputKind::Syslog)
        m_sender.send(record);
}

// Bypasses the message pattern: label "Kernel Type" and value "linux" give the text "$ Kernel
// Type: linux". The caller holds m_stateLock exclusively.
void Logging::writeField(const QString& label, const QString& value)
{
    const QMessageLogContext noContext;
    writeBytes(formatRecord(QStringLiteral("$ %1: %2").arg(label, value), QtInfoMsg, noContext));
}

void Logging::writeStartRecords()
{
    // Gathered before the lock is taken: some of these calls may log.
    const QCoreApplication* application = QCoreApplication::instance();
    const QString systemLocale = QLocale::system().name();
    const QString defaultLocale = QLocale().name();
    QVector<QPair<QString, QString>> fields = {
        { QStringLiteral("Logging started"), localTimeText() },
        { QStringLiteral("Application Name"), QCoreApplication::applicationName() },
        { QStringLiteral("Application Version"), QCoreApplication::applicationVersion() },
        { QStringLiteral("Application File Path"), QCoreApplication::applicationFilePath() },
        { QStringLiteral("Application Directory Path"), QCoreApplication::applicationDirPath() },
        { QStringLiteral("Velkit Version"), QString::fromLatin1(kVelkitVersion) },
        { QStringLiteral("Qt Version"), QString::fromLatin1(qVersion()) },
        { QStringLiteral("Operating System"), QSysInfo::prettyProductName() },
        { QStringLiteral("Operating System Type"), QSysInfo::productType() },
        { QStringLiteral("Operating System Version"), QSysInfo::productVersion() },
        { QStringLiteral("Kernel Type"), QSysInfo::kernelType() },
        { QStringLiteral("Kernel Version"), QSysInfo::kernelVersion() },
        { QStringLiteral("Build ABI"), QSysInfo::buildAbi() },
        { QStringLiteral("Current CPU Architecture"), QSysInfo::currentCpuArchitecture() },
        { QStringLiteral("Build CPU Architecture"), QSysInfo::buildCpuArchitecture() },
        { QStringLiteral("SSL Library Version"), QSslSocket::sslLibraryVersionString() },
        { QStringLiteral("Host name"), QHostInfo::localHostName() },
        { QStringLiteral("Domain name"), QHostInfo::localDomainName() },
    };
    if (systemLocale != defaultLocale)
        fields.append({ QStringLiteral("System locale"), systemLocale });
    fields.append({ QStringLiteral("Default locale"), defaultLocale });
    fields.append(
        { QStringLiteral("Release Type"), application ? application->property("releaseType").toString() : QString() });

    const std::lock_guard<std::shared_mutex> lock(m_stateLock);
    // The lock was free while the fields were gathered, so the output is checked again.
    if (!m_active)
        return;
    for (const auto& field : fields)
        writeField(field.first, field.second);
    flushFile();
}

// Runs inside closeOutput(), which already holds m_stateLock, so it must not take the lock again.
void Logging::writeEndRecord()
{
    writeField(QStringLiteral("Logging ended"), localTimeText());
    flushFile();
}

void Logging::flushFile()
{
    if (m_kind == OutputKind::File)
        m_file.flush();
}
