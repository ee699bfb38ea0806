/*
 * Binds the shared value parameter template to yes or no parameters.
 */
#include "tasks/QmlGPBoolean.h"

QmlGPBoolean::QmlGPBoolean(VexaRuntimeQt::GPBoolean* rtParameter, QObject* parent)
    : QmlGPValueParameter(rtParameter, parent)
{ }
