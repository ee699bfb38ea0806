#pragma once

#include "core/Unit_impl.h"

namespace VexaRuntimeQt {

// The implementation of a LinearUnit; the engine decides the kind of the id.
class Linear_unit_impl : public Unit_impl
{
public:
    explicit Linear_unit_impl(int wkid, QObject* parent = nullptr)
        : Unit_impl(wkid, parent)
    { }
};

} // namespace VexaRuntimeQt
