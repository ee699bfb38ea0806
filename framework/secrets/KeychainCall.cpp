#include "secrets/KeychainCall.h"

#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace KeychainCall {
namespace {

// A store that does not answer within this time counts as unavailable, so a
// hung D-Bus peer cannot freeze the caller.
constexpr int kTimeoutMs = 20000;

Outcome outcomeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return Outcome::Done;
    case QKeychain::EntryNotFound:
        return Outcome::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::NotImplemented:
        return Outcome::Unavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return Outcome::Failed;
}

// Runs the job to its end. Never falls back to a plain settings file: without
// a secret store nothing is kept.
Outcome run(QKeychain::Job& job, const QString& key)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);

    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        return Outcome::Unavailable;
    return outcomeOf(job.error());
}

} // namespace

ReadResult read(const QString& service, const QString& key)
{
    QKeychain::ReadPasswordJob job(service);
    ReadResult result;
    result.outcome = run(job, key);
    if (result.outcome == Outcome::Done)
        result.secret = job.textData();
    return result;
}

Outcome write(const QString& service, const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setTextData(secret);
    return run(job, key);
}

Outcome remove(const QString& service, const QString& key)
{
    QKeychain::DeletePasswordJob job(service);
    return run(job, key);
}

} // namespace KeychainCall
