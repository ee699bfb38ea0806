/*
 * Registers the wrapper types with the QML engine under the given uri at major version 1. Call it
 * before loading QML that reads these objects, since the engine must know their types by then.
 */
#include "tasks/QmlGPValueTypes.h"

#include "tasks/QmlGPJobParameter.h"
#include "tasks/QmlGPJobResource.h"
#include "tasks/QmlGPMapImage.h"
#include "tasks/QmlGPMessage.h"
#include "tasks/QmlGPParameter.h"
#include "tasks/QmlGPParameterInfo.h"

#include <QtQml>

void registerGPValueTypes(const char* uri)
{
    qmlRegisterAnonymousType<QmlGPParameter>(uri, 1);
    qmlRegisterAnonymousType<QmlGPParameterInfo>(uri, 1);
    qmlRegisterAnonymousType<QmlGPJobResource>(uri, 1);
    qmlRegisterAnonymousType<QmlGPJobParameter>(uri, 1);
    qmlRegisterAnonymousType<QmlGPMessage>(uri, 1);
    qmlRegisterAnonymousType<QmlGPMapImage>(uri, 1);
}
