/*
 * Binds the shared value parameter template to date and time parameters.
 */
#include "tasks/QmlGPDate.h"

QmlGPDate::QmlGPDate(VexaRuntimeQt::GPDate* rtParameter, QObject* parent)
    : QmlGPValueParameter(rtParameter, parent)
{ }
