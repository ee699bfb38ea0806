#include "core/failure_text.h"

#include "common/errors/Exception.h"

#include <exception>

namespace VexaRuntimeQt {

QString failure_text()
{
    const std::exception_ptr failure = std::current_exception();
    if (!failure)
        return QString();
    try {
        std::rethrow_exception(failure);
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        if (!error.message().empty())
            return QString::fromStdString(error.message());
        return QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) { }
    return QString();
}

} // namespace VexaRuntimeQt
