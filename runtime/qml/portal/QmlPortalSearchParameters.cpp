#include "portal/QmlPortalSearchParameters.h"

QmlPortalSearchParameters::QmlPortalSearchParameters(QObject* parent)
    : QmlPortalRestValue(parent)
{ }

QmlPortalSearchParameters::~QmlPortalSearchParameters() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalSearchParameters, __VA_ARGS__)
TF_QML_PORTAL_SEARCH_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
