#include "portal/QmlPortalShareItemParameters.h"

QmlPortalShareItemParameters::QmlPortalShareItemParameters(QObject* parent)
    : QmlPortalRestValue(parent)
{ }

QmlPortalShareItemParameters::~QmlPortalShareItemParameters() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalShareItemParameters, __VA_ARGS__)
TF_QML_PORTAL_SHARE_ITEM_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
