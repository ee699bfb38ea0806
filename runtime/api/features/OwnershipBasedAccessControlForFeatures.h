#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Ownership_based_access_control_for_features_impl;

// Whether users other than a feature's owner may update or delete it. Copies
// are independent.
class OwnershipBasedAccessControlForFeatures
{
public:
    OwnershipBasedAccessControlForFeatures();
    OwnershipBasedAccessControlForFeatures(const OwnershipBasedAccessControlForFeatures& other);
    OwnershipBasedAccessControlForFeatures& operator=(const OwnershipBasedAccessControlForFeatures& other);
    ~OwnershipBasedAccessControlForFeatures();

    bool isAllowOthersToUpdate() const;
    bool isAllowOthersToDelete() const;

    // Both flags: JSON true or a number other than 0; anything else false.
    void setJson(const QString& json);
    // Only a value without data is empty, whatever the flags say.
    bool isEmpty() const;

private:
    std::shared_ptr<Ownership_based_access_control_for_features_impl> m_impl;
};

} // namespace VexaRuntimeQt
