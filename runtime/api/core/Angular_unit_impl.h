#pragma once

#include "core/Unit_impl.h"

namespace VexaRuntimeQt {

// The implementation of a AngularUnit; the engine decides the kind of the id.
class Angular_unit_impl : public Unit_impl
{
public:
    explicit Angular_unit_impl(int wkid, QObject* parent = nullptr)
        : Unit_impl(wkid, parent)
    { }
};

} // namespace VexaRuntimeQt
