#pragma once

#include <exception>
#include <type_traits>
#include <utility>

class QObject;

// Calls from QML into the runtime cross here. A failure the runtime throws
// (an engine exception, the public API's refusal, any std::exception) must
// not leave a getter, invokable or slot: Qt's event loop and the script
// engine would end the application. It becomes the call's neutral result,
// and the object reports it: a runtime object through its error signal, the
// map item (which has none) by a warning.
namespace QmlBoundary {

// `what` is null for a failure that is no std::exception.
void report(QObject* object, const char* call, const char* what);

// The work's result, or `neutral` when it throws.
template <typename Result, typename Work>
Result guardedOr(const QObject* object, const char* call, Result neutral, Work&& work) noexcept
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::exception& failure) {
        report(const_cast<QObject*>(object), call, failure.what());
    } catch (...) {
        report(const_cast<QObject*>(object), call, nullptr);
    }
    return neutral;
}

// The work's result, or its type's default (null, false, 0, empty) when it
// throws; nothing for work without a result.
template <typename Work>
auto guarded(const QObject* object, const char* call, Work&& work) noexcept
{
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        guardedOr(object, call, false, [&] {
            work();
            return true;
        });
    } else {
        return guardedOr(object, call, Result(), work);
    }
}

} // namespace QmlBoundary
