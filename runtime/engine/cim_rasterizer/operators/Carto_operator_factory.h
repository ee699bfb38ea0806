#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Vexa_runtimecore::Cim_rasterizer {

class Carto_operator;

// The one registry of carto operators, by type code: the line effects below
// 100 (1 control points, 2 arrows, 4 cut curves, 5 dashes, 9 jogs, 11 offset
// copies, 15 reverse, 16 rotate, 21 bands, 22 waves) and the placements
// from 100. Its table is filled when
// the factory is made and never changed, so any thread reads it without a
// lock.
class Carto_operator_factory : public std::enable_shared_from_this<Carto_operator_factory>
{
public:
    Carto_operator_factory(const Carto_operator_factory&) = delete;
    Carto_operator_factory& operator=(const Carto_operator_factory&) = delete;

    // Made by the first call from any thread.
    static std::shared_ptr<Carto_operator_factory> instance();

    // The shared instance filed under `type`; a code without an operator
    // throws std::invalid_argument "unsupported carto operator".
    std::shared_ptr<Carto_operator> get_operator(std::int32_t type) const;

private:
    Carto_operator_factory();
    void add(std::shared_ptr<Carto_operator> op);

    std::unordered_map<std::int32_t, std::shared_ptr<Carto_operator>> operators_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
