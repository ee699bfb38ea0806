#pragma once

// The shape every online task of the API shares (the query task first, then
// service information, identify, find and the tasks after them):
// - the public object makes its implementation as its Qt child, registers
//   the value types its queued signals carry, and ties each snake_case
//   implementation signal to its camelCase public twin (automatic
//   connection);
// - a background call runs the worker on Qt's global pool and keeps the
//   future in the implementation's synchronizer, which the implementation's
//   destruction waits for (cancelling nothing); a worker that throws ends
//   the task with its error signal; a blocking call runs the worker on the
//   caller's thread, untracked;
// - the worker makes one network manager of its own per fetch, reads the
//   reply as UTF-8, tests it for an error (online_task_reply_error), makes
//   the result without Qt parent and moves it to the implementation's
//   thread before it emits.

#include "core/Future_synchronizer.h"
#include "core/ServiceError.h"
#include "core/guarded_call.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <string>
#include <utility>

namespace VexaRuntimeQt {

class Network_manager;
class Reply_body_reader;
class UserCredentials;

// Registers "VexaRuntimeQt::ServiceError" (once per process).
void register_service_error_type();

// Registers T under the name (once per process).
template <typename T>
void register_task_type(const char* name)
{
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

// One plain request of the URL (requester 0, GET, the network layer adding
// "f" = "json") through the manager, with the content type as its header
// when one is given; the reply as UTF-8 text.
QString fetch_service_reply(
    Network_manager& manager, const QUrl& url, UserCredentials* credentials, const QString& content_type = QString());
// The same request, its body read by the reader in the walk that classifies
// it; the body as it came.
QByteArray fetch_service_body(Network_manager& manager, const QUrl& url, UserCredentials* credentials,
    const QString& content_type, Reply_body_reader& reader);

// The error of a reply: the service's "error" object when it has one;
// otherwise, for a reply that is no JSON object (empty, HTML, cut short, an
// array), code -1, "The service did not return a JSON object." and empty
// details, so a failed fetch never passes for an empty result. Empty for a
// reply to read.
ServiceError online_task_reply_error(const QString& reply);
// The same error from what a reader's own walk over the reply found: the
// text of its last top-level "error" object (empty when none) and whether
// the reply closed as a JSON object.
ServiceError online_task_reply_error(const std::string& error_object_text, bool closed);

// The error of a worker that threw, asked inside the guard's report: code -1
// and the failure's words (core/failure_text.h), or "The task failed." for
// a failure without any.
ServiceError online_task_failure();

// Runs the work on Qt's global pool and keeps its future. A failure the work
// throws would stay in that future, which nobody reads, and the task would
// never end: `fail` is handed its online_task_failure to emit the task's
// error signal.
template <typename Work, typename Fail>
void run_online_task(Future_synchronizer& futures, Work&& work, Fail&& fail)
{
    futures.add_future(QtConcurrent::run(
        QThreadPool::globalInstance(), [work = std::forward<Work>(work), fail = std::forward<Fail>(fail)]() mutable {
            guarded(work, [&](const char*) { fail(online_task_failure()); });
        }));
}

// The result handed to the thread of the object that emits it (a result made
// on a pool thread would otherwise stay with that thread).
template <typename Result>
Result* hand_over_result(Result* result, const QObject* owner, bool move_result)
{
    if (result && move_result && result->thread() != owner->thread())
        result->moveToThread(owner->thread());
    return result;
}

} // namespace VexaRuntimeQt
