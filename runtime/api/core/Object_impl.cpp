#include "core/Object_impl.h"

namespace VexaRuntimeQt {

Object_impl::Object_impl(QObject* parent)
    : QObject(parent)
{ }

Object_impl::~Object_impl() = default;

} // namespace VexaRuntimeQt
