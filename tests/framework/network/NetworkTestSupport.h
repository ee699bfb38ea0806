#pragma once

#include "network/NetworkRequest.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QVariant>

// Runs the event loop until the request is done (readyState 4); false on
// timeout.
inline bool waitForDone(NetworkRequest& request, int timeoutMs = 30000)
{
    if (request.readyState() == NetworkRequest::ReadyStateComplete)
        return true;
    QEventLoop loop;
    QObject::connect(&request, &NetworkRequest::readyStateChanged, &loop, [&] {
        if (request.readyState() == NetworkRequest::ReadyStateComplete)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return request.readyState() == NetworkRequest::ReadyStateComplete;
}

// Runs the event loop for a while, for things that must not happen.
inline void spinEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Records the change signals of a request in the order they are emitted;
// readyState changes carry the new state ("readyStateChanged:2").
class SignalLog
{
public:
    explicit SignalLog(NetworkRequest* request)
    {
        add(request, &NetworkRequest::requestBodyChanged, "requestBodyChanged");
        add(request, &NetworkRequest::responseHeadersChanged, "responseHeadersChanged");
        add(request, &NetworkRequest::progressChanged, "progressChanged");
        add(request, &NetworkRequest::responseChanged, "responseChanged");
        add(request, &NetworkRequest::responseTextChanged, "responseTextChanged");
        add(request, &NetworkRequest::errorCodeChanged, "errorCodeChanged");
        add(request, &NetworkRequest::errorTextChanged, "errorTextChanged");
        add(request, &NetworkRequest::error, "error");
        QObject::connect(request, &NetworkRequest::readyStateChanged, &m_context,
            [this, request] { m_names << QStringLiteral("readyStateChanged:%1").arg(int(request->readyState())); });
    }

    const QStringList& names() const { return m_names; }

    // The log with runs of one name folded into one entry, so the number of
    // data chunks does not matter.
    QStringList folded() const
    {
        QStringList out;
        for (const QString& name : m_names) {
            if (out.isEmpty() || out.last() != name)
                out << name;
        }
        return out;
    }

private:
    template <typename Signal>
    void add(NetworkRequest* request, Signal signal, const char* name)
    {
        QObject::connect(request, signal, &m_context, [this, name] { m_names << QString::fromLatin1(name); });
    }

    QObject m_context;
    QStringList m_names;
};
