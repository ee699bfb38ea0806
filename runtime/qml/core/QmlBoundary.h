#pragma once

#include "core/guarded_call.h"

#include <utility>

class QObject;

// Calls from QML into the runtime cross here, on the runtime's own guard
// (core/guarded_call.h). A failure the runtime throws (an engine exception,
// the public API's refusal, any std::exception) must not leave a getter,
// invokable or slot: Qt's event loop and the script engine would end the
// application. It becomes the call's neutral result, reported as the call's
// type says:
// - Error: a runtime object emits its error signal; the map item, which has
//   none, writes a warning;
// - Warning: a warning naming the call;
// - Silent: nothing, where the neutral result is the whole answer (a text
//   that names no point gives an empty one).
namespace QmlBoundary {

enum class Report { Error, Warning, Silent };

// `what` is null for a failure that is no std::exception.
void report(QObject* object, const char* call, const char* what, Report how);

// The work's result, or `neutral` when it throws.
template <typename Result, typename Work>
Result guardedOr(const QObject* object, const char* call, Result neutral, Work&& work,
    Report how = Report::Error) noexcept
{
    return VexaRuntimeQt::guarded_or(std::move(neutral), std::forward<Work>(work),
        [&](const char* what) { report(const_cast<QObject*>(object), call, what, how); });
}

// The work's result, or its type's default (null, false, 0, empty) when it
// throws. Work without a result answers whether it ran to its end.
template <typename Work>
auto guarded(const QObject* object, const char* call, Work&& work, Report how = Report::Error) noexcept
{
    return VexaRuntimeQt::guarded(std::forward<Work>(work),
        [&](const char* what) { report(const_cast<QObject*>(object), call, what, how); });
}

} // namespace QmlBoundary
