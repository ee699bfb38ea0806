#pragma once

namespace VexaRuntimeQt {

// Which edits a user may make to a feature of a table or of a service
// feature layer: create, delete, update.
struct EditCapabilities
{
    EditCapabilities() = default;
    EditCapabilities(bool can_create, bool can_remove, bool can_update)
        : create(can_create)
        , remove(can_remove)
        , update(can_update)
    { }

    bool canCreate() const { return create; }
    bool canDelete() const { return remove; }
    bool canUpdate() const { return update; }

    bool create = false;
    bool remove = false;
    bool update = false;
};

} // namespace VexaRuntimeQt
