#include "VelkitObject.h"

VelkitObject::VelkitObject(QObject* parent)
    : QObject(parent)
{ }
