/*
 * Registers the enums with Qt's meta-type system so that variants and queued signals can carry
 * them; the names are the qualified spellings by which Qt looks the types up.
 */
#include "core/QmlEnums.h"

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
