/*
 * Binds the shared value parameter template to floating-point number parameters.
 */
#include "tasks/QmlGPDouble.h"

QmlGPDouble::QmlGPDouble(VexaRuntimeQt::GPDouble* rtParameter, QObject* parent)
    : QmlGPValueParameter(rtParameter, parent)
{ }
