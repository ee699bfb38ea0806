#pragma once

#include "geodatabase/names/Guid.h"

#include <boost/uuid/string_generator.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace geodatabase_test {

// Boost's reading of a GUID's text, nothing where it refuses the text: the
// oracle of the engine's own reading of the plain forms.
inline std::optional<Vexa_runtimecore::Geodatabase::Guid> boost_guid(const std::string& text)
{
    try {
        const auto uuid = boost::uuids::string_generator()(text.begin(), text.end());
        Vexa_runtimecore::Geodatabase::Guid guid;
        std::copy(uuid.begin(), uuid.end(), guid.begin());
        return guid;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

} // namespace geodatabase_test
