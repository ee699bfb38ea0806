#pragma once

namespace VexaRuntimeQt {

// The data of an OwnershipBasedAccessControlForFeatures.
struct Ownership_based_access_control_for_features_impl
{
    bool allow_others_to_update = false;
    bool allow_others_to_delete = false;
};

} // namespace VexaRuntimeQt
