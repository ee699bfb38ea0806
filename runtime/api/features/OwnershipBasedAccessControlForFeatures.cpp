/*
 * Keeps two permission flags in a heap-allocated struct and fills them from JSON. The default
 * constructor allocates the struct and both copy operations duplicate it, so the getters and
 * setJson() can use the pointer without a check.
 */
#include "features/OwnershipBasedAccessControlForFeatures.h"

#include "core/json_to_variant.h"
#include "features/Ownership_based_access_control_for_features_impl.h"
#include "features/feature_json_values.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

using Impl = Ownership_based_access_control_for_features_impl;

OwnershipBasedAccessControlForFeatures::OwnershipBasedAccessControlForFeatures()
    : m_impl(std::make_shared<Impl>())
{ }

// Copies the struct, not the pointer: with a shared struct, setJson() on one object would change
// the other.
OwnershipBasedAccessControlForFeatures::OwnershipBasedAccessControlForFeatures(
    const OwnershipBasedAccessControlForFeatures& other)
    : m_impl(std::make_shared<Impl>(*other.m_impl))
{ }

OwnershipBasedAccessControlForFeatures& OwnershipBasedAccessControlForFeatures::operator=(
    const OwnershipBasedAccessControlForFeatures& other)
{
    if (this != &other)
        m_impl = std::make_shared<Impl>(*other.m_impl);
    return *this;
}

OwnershipBasedAccessControlForFeatures::~OwnershipBasedAccessControlForFeatures() = default;

bool OwnershipBasedAccessControlForFeatures::isAllowOthersToUpdate() const
{
    return m_impl->allow_others_to_update;
}

bool OwnershipBasedAccessControlForFeatures::isAllowOthersToDelete() const
{
    return m_impl->allow_others_to_delete;
}

void OwnershipBasedAccessControlForFeatures::setJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // A key missing from the text sets its flag to false instead of keeping the earlier value:
    // {"allowOthersToUpdate": 1} gives update true and delete false.
    m_impl->allow_others_to_delete = json_flag(map.value(QStringLiteral("allowOthersToDelete")));
    m_impl->allow_others_to_update = json_flag(map.value(QStringLiteral("allowOthersToUpdate")));
}

bool OwnershipBasedAccessControlForFeatures::isEmpty() const
{
    // Tests the pointer, so a new object with both flags false is not empty.
    return !m_impl;
}

} // namespace VexaRuntimeQt
