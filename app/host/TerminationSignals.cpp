/*
 * Carries a signal from its handler to the event loop through a socket pair. The handler writes
 * the signal's number as one byte to g_sockets[0]; the notifier wakes on g_sockets[1], and
 * readSignal() emits terminationRequested(). Sockets and flag are global because a handler
 * receives no object pointer, so one instance watches at a time.
 */
#include "TerminationSignals.h"

#include <QDebug>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals { SIGTERM, SIGHUP, SIGINT };

// The handler may only write to the socket: it runs between any two
// instructions of the program.
int g_sockets[2] = { -1, -1 };
// Cleared in the destructor, not in readSignal(), so a second signal counts as such even after the
// first was delivered.
volatile std::sig_atomic_t g_pending = 0;

extern "C" void onTerminationSignal(int signalNumber)
{
    if (g_pending) {
        std::signal(signalNumber, SIG_DFL);
        // The signal stays blocked while its own handler runs, so the default action strikes when
        // the handler returns.
        std::raise(signalNumber);
        return;
    }
    g_pending = 1;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &number, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // The sockets are made before the handlers are installed, so no handler runs without a place
    // to write.
    if (g_sockets[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sockets) != 0) {
        qWarning() << "Termination signals not watched";
        return;
    }
    ::fcntl(g_sockets[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // An instance that is not watching owns neither handlers nor sockets and must leave another's
    // in place.
    if (!m_notifier)
        return;
    // Handlers go before the sockets close, so a late signal does not write to a closed
    // descriptor.
    for (const int number : kSignals)
        std::signal(number, SIG_DFL);
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
    g_pending = 0;
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    if (::read(g_sockets[1], &number, 1) != 1)
        return;
    qInfo() << "Termination signal" << number;
    emit terminationRequested(number);
}
