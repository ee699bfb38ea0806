#pragma once

#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/Time_window_table.h"
#include "network_analyst/sequencing/Matrix.h"
#include "network_analyst/sequencing/Tsp_cost_context.h"
#include "network_analyst/sequencing/Tsp_move.h"
#include "network_analyst/sequencing/Tsp_move_list.h"
#include "network_analyst/sequencing/Tsp_stop.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The visiting order of a route's stops that costs least over an open path
// (no return), and the direction of travel through each no-U-turn stop
// (which of its two matrix entries the path uses). Up to 15 stops the
// optimum comes from dynamic programming over subsets; beyond, or with time
// windows, from a simulated annealing over random moves and two descents,
// deterministic for equal input. The first and the last stop stay in place
// when the settings preserve them.
class Tsp_solver
{
public:
    static constexpr std::int32_t exact_stop_limit = 15;

    // Reads the stops' curb approaches and the preserve flags; the matrix
    // has a row and a column per entry and outlives the solver.
    Tsp_solver(Matrix<double>& matrix, const std::atomic<bool>* cancel, const Route_settings& settings);
    Tsp_solver(const Tsp_solver&) = delete;
    Tsp_solver& operator=(const Tsp_solver&) = delete;
    ~Tsp_solver();

    // Every tour cost becomes the schedule's; static_mode keeps the order
    // and changes directions only. Before searching, at most once.
    void set_time_windows(const Time_window_table& table, bool static_mode);

    // The best tour by the search that fits.
    std::vector<std::int32_t> solve();
    std::vector<std::int32_t> anneal();
    // By stop: the curb approach, or for a no-U-turn stop 1 or 2 for the
    // first or second entry of the best tour.
    std::vector<std::int32_t> approaches() const;
    double tour_cost(const std::vector<std::int32_t>& tour) const;

    double best_cost() const noexcept { return best_cost_; }
    // The bytes the exact search's tables take for n stops.
    static std::size_t exact_table_bytes(std::int32_t n) noexcept;

private:
    std::vector<std::int32_t> solve_exact();
    void order_descent();
    void side_descent();
    void check_cancel() const;

    Matrix<double>* matrix_;
    const std::atomic<bool>* cancel_;
    std::int32_t n_;
    bool preserve_first_;
    bool preserve_last_;
    bool static_mode_ = false;
    std::vector<Tsp_stop> current_stops_;
    std::vector<Tsp_stop> best_stops_;
    Tsp_cost_context context_;
    std::vector<std::int32_t> best_tour_;
    std::vector<std::int32_t> current_tour_;
    double best_cost_ = std::numeric_limits<double>::max();
    double current_cost_ = std::numeric_limits<double>::max();
    std::array<std::int32_t, 2> range_ { 0, INT_MAX };
    std::mt19937 random_ { 5489 };
    std::unique_ptr<Tsp_move> improvement_;
    std::unique_ptr<Tsp_move_list> moves_;
    std::unique_ptr<Tsp_move> time_window_evaluator_;
};

} // namespace Vexa_runtimecore::Network_analyst
