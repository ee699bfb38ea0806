#pragma once

#include "core/Exception.h"

#include "common/errors/Exception.h"

#include <QString>

#include <exception>

namespace VexaRuntimeQt {

// Runs an engine call whose refusals the caller is to see: they leave the
// API as the public Exception with the engine's text, never as engine
// exceptions.
template <typename Call>
auto with_public_errors(Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        throw Exception(QString::fromStdString(error.message()));
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& error) {
        throw Exception(QString::fromUtf8(error.what()));
    }
}

} // namespace VexaRuntimeQt
