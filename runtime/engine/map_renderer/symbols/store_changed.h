#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Stores a value that differs from the field's; true when it did, so that
// a setter redraws or lays out again only on a real change.
template <typename T>
bool store_changed(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
