/*
 * Expands the header's property table into the accessors for the publish parameters, all kept in
 * one runtime value.
 */
#include "portal/QmlPortalPublishItemParameters.h"

QmlPortalPublishItemParameters::QmlPortalPublishItemParameters(QObject* parent)
    : QmlPortalRestValue(parent)
{ }

QmlPortalPublishItemParameters::~QmlPortalPublishItemParameters() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalPublishItemParameters, __VA_ARGS__)
TF_QML_PORTAL_PUBLISH_ITEM_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
