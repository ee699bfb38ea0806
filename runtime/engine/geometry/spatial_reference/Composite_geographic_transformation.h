#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geographic_transformation;

// An ordered chain of datum shifts; read-only once a projection
// transformation holds it, since chains are shared between them.
class Composite_geographic_transformation
{
public:
    virtual ~Composite_geographic_transformation() = default;

    static std::shared_ptr<Composite_geographic_transformation> create();

    virtual int get_size() const = 0;
    // Out_of_range outside [0, size).
    virtual std::shared_ptr<Geographic_transformation> get_at(int index) const = 0;
    virtual void set_at(int index, std::shared_ptr<Geographic_transformation> step) = 0;
    virtual void add(std::shared_ptr<Geographic_transformation> step) = 0;
    // Invalid_call when read-only.
    virtual void check_modifiable() const = 0;
    virtual void remove_at(int index) = 0;
    // The inverse steps in reverse order, modifiable.
    virtual std::shared_ptr<Composite_geographic_transformation> get_inverse() const = 0;
    virtual bool equals(const Composite_geographic_transformation& other) const = 0;
    virtual int get_hash() const = 0;
};

} // namespace Vexa_runtimecore::Geometry
