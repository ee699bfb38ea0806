#include "core/QmlEnums.h"

#include "core/QmlLogging.h"

void QmlEnums::registerMetaTypes()
{
    qRegisterMetaType<QmlEnums::VexaUnit>("QmlEnums::VexaUnit");
    qRegisterMetaType<QmlEnums::MgrsConversionMode>("QmlEnums::MgrsConversionMode");
    qRegisterMetaType<QmlEnums::UtmConversionMode>("QmlEnums::UtmConversionMode");
    qRegisterMetaType<QmlEnums::GarsConversionMode>("QmlEnums::GarsConversionMode");
    qRegisterMetaType<QmlEnums::ActionType>("QmlEnums::ActionType");
    qRegisterMetaType<QmlEnums::SelectionMethod>("QmlEnums::SelectionMethod");
    qRegisterMetaType<QmlEnums::MarkerRotationMode>("QmlEnums::MarkerRotationMode");
}

void QmlEnums::warnNotAKey(const char* function, const char* enumeration, int value)
{
    qCWarning(qmlCoreCategory) << function << "refuses" << value << "which is no" << enumeration;
}
