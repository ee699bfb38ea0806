#pragma once

#include <QString>

#include <optional>

// One synchronous call into the desktop's secret store through QtKeychain.
// QtKeychain's jobs are asynchronous; each call here runs its job in a local
// event loop and returns its outcome. The secret never leaves these calls
// except as the result of a read.
namespace KeychainCall {

enum class Outcome {
    Done, // the call succeeded
    NotFound, // no entry under the key
    Unavailable, // no store answers (no session bus, no service, locked)
    Failed // the store answered with an error
};

struct ReadResult
{
    Outcome outcome = Outcome::Failed;
    QString secret;
};

ReadResult read(const QString& service, const QString& key);
Outcome write(const QString& service, const QString& key, const QString& secret);
Outcome remove(const QString& service, const QString& key);

} // namespace KeychainCall
