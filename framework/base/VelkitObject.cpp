#include "VelkitObject.h"

#ifdef VELKIT_OBJECT_NAMESPACE
namespace VELKIT_OBJECT_NAMESPACE {
#endif

VelkitObject::VelkitObject(QObject* parent)
    : QObject(parent)
{ }

#ifdef VELKIT_OBJECT_NAMESPACE
} // namespace VELKIT_OBJECT_NAMESPACE
#endif
