#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the event loop until the geocoding, routing or tile reply has finished or
// failed, or 20 s passed; true when it finished either way.
template <typename Reply>
bool waitForReply(Reply* reply)
{
    if (reply->isFinished())
        return true;
    QEventLoop loop;
    QObject::connect(reply, &Reply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, qOverload<typename Reply::Error, const QString&>(&Reply::error), &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->isFinished();
}
