#pragma once

namespace Vexa_runtimecore::Geometry {

// A function whose roots are sought, with the derivatives the search may use.
class Root_finder_function
{
public:
    virtual ~Root_finder_function() = default;
    // Derivative levels to search: 1 means the function only.
    virtual int get_derivative_count() const = 0;
    // The given derivative (0: the function) at t.
    virtual double evaluate(int derivative, double t) const = 0;
};

// a3 t^3 + a2 t^2 + a1 t + a0, searched as a function only.
class Cubic_root_finder_function : public Root_finder_function
{
public:
    Cubic_root_finder_function(double a3, double a2, double a1, double a0)
        : a3(a3)
        , a2(a2)
        , a1(a1)
        , a0(a0)
    { }
    int get_derivative_count() const override { return 1; }
    double evaluate(int derivative, double t) const override
    {
        return derivative == 1 ? 0.0 : ((a3 * t + a2) * t + a1) * t + a0;
    }

    double a3;
    double a2;
    double a1;
    double a0;
};

} // namespace Vexa_runtimecore::Geometry
