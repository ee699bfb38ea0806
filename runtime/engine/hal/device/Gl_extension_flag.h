#pragma once

#include "hal/device/gl_extensions.h"

#include <optional>

namespace Vexa_runtimecore::HAL {

// Whether an extension is present on the context current at the first
// question that found one: looked up once, as searching the extension string
// costs more than the state calls that depend on it. Its owner lives on one
// context.
class Gl_extension_flag
{
public:
    explicit Gl_extension_flag(const char* name)
        : m_name(name)
    { }

    bool present()
    {
        if (!m_present)
            m_present = find_gl_extension(m_name);
        return m_present.value_or(false);
    }

private:
    const char* m_name;
    std::optional<bool> m_present;
};

} // namespace Vexa_runtimecore::HAL
