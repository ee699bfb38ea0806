#include "core/Object.h"

namespace VexaRuntimeQt {

Object::Object(QObject* parent)
    : QObject(parent)
{ }

Object::~Object() = default;

} // namespace VexaRuntimeQt
