#pragma once

// The flags of a small service record read only where the JSON has them.

#include <QString>

#include <initializer_list>
#include <utility>

namespace VexaRuntimeQt {

// For each (key, flag) whose key the JSON object holds, the flag becomes the
// member as a boolean (false when it does not convert); the other flags keep
// their value. Text that is no JSON object sets nothing.
void read_present_flags(const QString& json, std::initializer_list<std::pair<const char*, bool*>> flags);

} // namespace VexaRuntimeQt
