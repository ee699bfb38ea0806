/*
 * Registers the velkit_images resources, which static linking can otherwise drop.
 */
#include "ImageResources.h"

#include <QtGlobal>

void initImageResources()
{
    Q_INIT_RESOURCE(velkit_images);
}
