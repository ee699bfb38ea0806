#pragma once

namespace VexaRuntimeQt {

// Which edits a user may make to a feature: create, delete, update.
class EditCapabilities
{
public:
    EditCapabilities() = default;
    EditCapabilities(bool create, bool remove, bool update)
        : create_(create)
        , delete_(remove)
        , update_(update)
    { }

    bool canCreate() const { return create_; }
    bool canDelete() const { return delete_; }
    bool canUpdate() const { return update_; }

private:
    bool create_ = false;
    bool delete_ = false;
    bool update_ = false;
};

} // namespace VexaRuntimeQt
