/*
 * Hands the public text parameter to the template base, which reads and writes it.
 */
#include "tasks/QmlGPString.h"

QmlGPString::QmlGPString(VexaRuntimeQt::GPString* rtParameter, QObject* parent)
    : QmlGPValueParameter(rtParameter, parent)
{ }
