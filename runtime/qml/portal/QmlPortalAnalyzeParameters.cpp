/*
 * Generates the accessors of the analyze parameters from the property list in the header.
 */
#include "portal/QmlPortalAnalyzeParameters.h"

QmlPortalAnalyzeParameters::QmlPortalAnalyzeParameters(QObject* parent)
    : QmlPortalRestValue(parent)
{ }

QmlPortalAnalyzeParameters::~QmlPortalAnalyzeParameters() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalAnalyzeParameters, __VA_ARGS__)
// The last column picks the conversion form: fileType uses FileType, itemId uses Same.
TF_QML_PORTAL_ANALYZE_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
