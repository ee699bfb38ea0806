#pragma once

namespace VexaRuntimeQt {

// What the user may do with one feature of a service feature layer.
struct EditCapabilities
{
    bool create = false;
    bool remove = false;
    bool update = false;
};

} // namespace VexaRuntimeQt
