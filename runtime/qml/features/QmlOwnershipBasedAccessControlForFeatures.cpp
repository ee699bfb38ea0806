/*
 * Keeps the access control as a value member, copied from the one passed in or default-made, and
 * refills it from JSON.
 */
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"

#include "core/QmlJsonUtility.h"

QmlOwnershipBasedAccessControlForFeatures::QmlOwnershipBasedAccessControlForFeatures(QObject* parent)
    : QmlObject(parent)
{ }

QmlOwnershipBasedAccessControlForFeatures::QmlOwnershipBasedAccessControlForFeatures(
    const VexaRuntimeQt::OwnershipBasedAccessControlForFeatures& control, QObject* parent)
    : QmlObject(parent)
    , m_control(control)
{ }

QmlOwnershipBasedAccessControlForFeatures::~QmlOwnershipBasedAccessControlForFeatures() = default;

void QmlOwnershipBasedAccessControlForFeatures::setJson(const QVariantMap& json)
{
    // The map is turned into text first, as the value is loaded from a JSON string.
    m_control.setJson(QmlJsonUtility::toJsonString(json));
}

#include "moc_QmlOwnershipBasedAccessControlForFeatures.cpp"
