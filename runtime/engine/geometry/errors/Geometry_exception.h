#pragma once

#include "common/errors/Exception.h"

// The geometry model's own failure kinds: X(class, code, what() text).
#define VEXA_GEOMETRY_EXCEPTION_KINDS(X)                                                                               \
    X(Corrupted_geometry_exception, 2001, "Geometry is corrupted and can not be used.")                                \
    X(Empty_geometry_exception, 2002, "Geometry is empty")                                                             \
    X(Buffer_is_too_small_exception, 2004, "Input buffer does not have enough space to copy results to.")              \
    X(Invalid_shapetype_exception, 2005, "Shape buffer can not be used with this geometry type.")                      \
    X(Non_simple_geometry_exception, 2007, "Method requires simple geometry. Call Operator_simplify.")                 \
    X(Notation_conversion_exception, 2009, "Notation conversion exception.")

namespace Vexa_runtimecore::Geometry {

// The common type to catch for every geometry kind; nothing throws it bare.
// A copy sliced to this class keeps the code and answers the family's text.
class Geometry_exception : public Common::Exception
{
public:
    const char* what() const noexcept override { return "Geometry exception"; }

protected:
    explicit Geometry_exception(int code)
        : Common::Exception(code, {}, Common::facility_geometry)
    { }
};

#define VEXA_DEFINE_GEOMETRY_EXCEPTION(name, kind_code, text)                                                          \
    class name : public Geometry_exception                                                                             \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr int kind_code_value = kind_code;                                                              \
        name()                                                                                                         \
            : Geometry_exception(kind_code)                                                                            \
        { }                                                                                                            \
        const char* what() const noexcept override { return text; }                                                    \
    };
VEXA_GEOMETRY_EXCEPTION_KINDS(VEXA_DEFINE_GEOMETRY_EXCEPTION)
#undef VEXA_DEFINE_GEOMETRY_EXCEPTION

} // namespace Vexa_runtimecore::Geometry
