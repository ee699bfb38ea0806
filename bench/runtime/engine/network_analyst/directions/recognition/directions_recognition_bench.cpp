// The directions' maneuver recognizers over a generated leg of 10^4
// elements (about one maneuver per 10 elements: turns, ramp runs, forks,
// a restriction): the twelve of NA Plenar's recognition list prepared,
// asked about every element and finished as one leg, beside the pass that only reads TURNANGLE and
// ROADGROUP per element (the floor every recognizer pays); and the
// recognition manager's run of the same leg with NA Plenar (recognition,
// conflict rules, instruction selection, order and ends) beside the
// recognizers' pass alone. Reports ns per element, the ratios and how far
// the manager's run raises the process's peak resident memory.

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/recognition/Recognition_manager.h"
#include "network_analyst/directions/recognition/create_recognizers.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

// Builds one synthetic leg on first use and times three ways of reading it. Each attribute name
// gets a Generated evaluator over the shared element vector, and recognizers, recognition data and
// manager reach the elements through the list of those evaluators. main builds the leg and makes
// one untimed pass each way before the benchmarks start, so setup and first-use costs stay out of
// the figures. All benchmarks share that single instance and its recognizer objects.
constexpr std::int32_t element_count = 10'000;
constexpr std::int32_t meters_units = 3;

// What differs from element to element. The other attributes are constants or follow from the
// index inside Generated.
struct Element
{
    double turn_angle = 0.0;
    std::int32_t road_group = 1;
    std::string name;
    std::vector<std::string> restrictions;
};

// One evaluator per name over the generated elements.
class Generated : public Na::Recognition_data::Evaluator_base
{
public:
    // Keeps only a pointer to the vector, so the leg must outlive the evaluator and stay at its
    // address. Its contents may still be filled in later.
    Generated(const std::string& name, const std::vector<Element>& leg)
        : Evaluator_base(name, value_type_of(name))
        , leg_(&leg)
    { }

    // As the real evaluators of these names: the rules read their values
    // by type.
    static std::int32_t value_type_of(const std::string& name)
    {
        if (name == "NAME" || name == "BASE_NAME")
            return 8;
        if (name == "ROADGROUP")
            return 2;
        if (name == "TURNANGLE" || name == "CURVE_ANGLE" || name == "FROMAZIMUTH" || name == "TOAZIMUTH"
            || name == "LENGTH")
            return 6;
        return 0;
    }

    void records_count(std::int32_t& out) override { out = static_cast<std::int32_t>(leg_->size()); }
    // Only Intersection holds, at the turns of more than 45 degrees.
    bool fact_value(std::int32_t, std::int32_t to) override
    {
        // The nested expression folds an angle onto its distance from straight on: 90 gives 90,
        // -20 gives 20 and 340 also gives 20. Of the generated angles only the 90s pass 45.
        return name() == "Intersection" && std::abs(180.0 - std::abs(180.0 - at(to).turn_angle)) > 45.0;
    }
    // The first element has no predecessor to name, so it gets -1 instead of 0.
    void int64_value(std::int32_t i, std::int64_t& out) override { out = i == 0 ? -1 : i; }
    void integer_list_value(std::int32_t i, Integers& out) override
    {
        // The caller's list may be reused, so it is emptied first; elements in the middle of the
        // leg leave it empty.
        out.clear();
        if (name() == "ADJACENCIES")
            out = { 0, 1 };
        else if (i == 0)
            out = { 0 };
        else if (i + 1 == element_count)
            out = { 1 };
    }
    void integer_value(std::int32_t i, std::int32_t& out) override
    {
        out = name() == "ROADGROUP" ? at(i).road_group : name() == "FROMVALENCY" ? 2 : 0;
    }
    void double_value(std::int32_t i, double& out) override
    {
        out = name() == "TURNANGLE"           ? at(i).turn_angle
            : name() == "LENGTH"              ? 25.0
            : name() == "POSITION_DIFFERENCE" ? 1.0
                                              : 0.0;
    }
    void bool_value(std::int32_t, bool& out) override { out = false; }
    // The product is formed in 32 bits before it widens. The last element gives 9,999,000, which
    // fits; a leg beyond about 2.1 million elements would overflow.
    void date_value(std::int32_t i, std::int64_t& out) override { out = 1000 * i; }
    void string_value(std::int32_t i, std::string& out) override { out = at(i).name; }
    void string_list_value(std::int32_t i, Texts& out) override { out = at(i).restrictions; }
    void string_list_after(std::int32_t, Texts& out) override { out.clear(); }
    void stop_string_list_value(std::int32_t, Texts& out) override { out.clear(); }
    void string_before(std::int32_t, std::string& out) override { out.clear(); }
    void string_after(std::int32_t, std::string& out) override { out.clear(); }
    void adjacent_double_value(std::int32_t i, std::int32_t q, double& out) override
    {
        // Puts the two neighbours 20 degrees to either side of the element's own angle: at a 90
        // degree turn, q 0 gives 70 and any other q gives 110.
        out = at(i).turn_angle + (q == 0 ? -20.0 : 20.0);
    }
    void adjacent_integer_value(std::int32_t i, std::int32_t, std::int32_t& out) override { out = at(i).road_group; }
    void adjacent_string_value(std::int32_t, std::int32_t, std::string& out) override { out = "Branch"; }
    // Stop types step by two, so the stops at the two ends of the leg read 0 and 2.
    void stop_integer_value(std::int32_t k, std::int32_t& out) override { out = name() == "STOP_TYPE" ? 2 * k : 0; }
    void stop_date_value(std::int32_t, std::int64_t& out) override { out = 0; }

private:
    const Element& at(std::int32_t i) const
    {
        // The index is checked here because operator[] does not check it. Methods that answer
        // without the element skip this check.
        check_index(i, leg_->size());
        return (*leg_)[static_cast<std::size_t>(i)];
    }

    const std::vector<Element>* leg_;
};

struct Recognition
{
    // The order matters: the leg is filled, then the evaluators are listed, and only then are
    // recognizers, data and manager made from the finished list.
    Recognition()
    {
        // A fixed seed repeats the same leg in each run with the same standard library, so timings
        // can be compared between runs.
        std::mt19937 random(172);
        std::uniform_real_distribution<double> slight(-20.0, 20.0);
        std::uniform_int_distribution<int> pick(0, 99);
        leg.resize(element_count);
        for (std::int32_t i = 0; i < element_count; ++i) {
            Element& e = leg[static_cast<std::size_t>(i)];
            // The name changes every 20 elements, which gives 500 streets: elements 0 to 19 are
            // Street 0 and element 9,999 is on Street 499.
            e.name = "Street " + std::to_string(i / 20);
            const int p = pick(random);
            // Of the hundred equally likely picks, 0 to 6 make a right-angle turn, 7 and 8 a 20
            // degree bend, and the rest a slight angle. That is about 700 turns and 200 bends. The
            // slight angle is drawn only when needed, so changing these shares shifts all later
            // draws.
            e.turn_angle = p < 7 ? 90.0 : p < 9 ? 20.0 : slight(random);
            // Three elements in each hundred, 50 to 52, or 300 over the leg.
            if (i % 100 >= 50 && i % 100 < 53)
                e.road_group = 3;
            // Two elements in each thousand, 500 and 501. They never meet the group 3 runs, since
            // 500 leaves 0 when divided by 100.
            if (i % 1000 >= 500 && i % 1000 < 502)
                e.road_group = 12;
            // Five elements in a row out of each 400, starting at 200, which makes 25 restricted
            // stretches over the leg.
            if (i % 400 >= 200 && i % 400 < 205)
                e.restrictions = { "Slow" };
        }
        for (const char* name :
            { "RECORDS_COUNT", "STOPS", "STOP_NAME", "STOP_TYPE", "STOP_SIDE", "LENGTH", "TIME", "SID", "OID", "EID",
                "POSITION_DIFFERENCE", "CUMULATIVE_LENGTH", "SHAPE", "ROADGROUP", "NAME", "BASE_NAME", "TURNANGLE",
                "CURVE_ANGLE", "FROMAZIMUTH", "TOAZIMUTH", "ETA", "UTC_SHIFT", "ADJACENCIES", "FROMVALENCY", "ONEWAY",
                "FORK_SIDE", "SIGN_ID", "RESTRICTIONS", "DELTA_Z", "FROM_POSITION", "Intersection", "NameChanged",
                "AzimuthChange", "TurnAzimuth", "ClassChange", "EnterFerry", "ExitFerry", "BorderCrossing" }) {
            // owned keeps the evaluators alive and list holds bare pointers to them. Each one sits
            // in its own heap block, so the pointers stay valid while owned grows.
            owned.push_back(std::make_unique<Generated>(name, leg));
            list.push_back(owned.back().get());
        }
        const auto plenar = Na::select_builtin_style("NA Plenar");
        // The recognizers are moved out of the returned collection and their type keys dropped;
        // their order is kept for recognize().
        for (auto& [type, recognizer] : Na::create_recognizers(plenar->recognizers, list, meters_units))
            recognizers.push_back(std::move(recognizer));
        data = std::make_unique<Na::Recognition_data>(
            list, std::vector<std::string> { "NAME" }, std::vector<std::string> {});
        // Configured once here, so run() measures the recognition alone.
        manager.configure(*plenar, *data, meters_units);
    }

    // Adds up the items of all elements, so the caller has one number that depends on the whole
    // result.
    std::size_t run()
    {
        std::size_t items = 0;
        for (const auto& element_items : manager.run(*data))
            items += element_items.size();
        return items;
    }

    std::size_t recognize()
    {
        // Fresh data for each pass, hiding the member of the same name. Its construction is part
        // of the measured time, as are the vectors below.
        Na::Recognition_data data(list, { "NAME" }, {});
        std::vector<Na::Maneuver_recognizer*> active;
        for (const auto& recognizer : recognizers)
            if (recognizer->prepare(data))
                active.push_back(recognizer.get());
        // Sized in full up front, so a slot handed to a recognizer keeps its address until the
        // items are counted.
        std::vector<Na::Recognized_items> found(static_cast<std::size_t>(element_count));
        // Each element goes to all active recognizers before the next one, so they move along the
        // leg in step and write to the same slot in list order.
        for (std::int32_t i = 0; i < element_count; ++i)
            for (Na::Maneuver_recognizer* recognizer : active)
                recognizer->recognize(i, data, found[static_cast<std::size_t>(i)]);
        // finish closes the leg for each recognizer and must come after the last element and
        // before the count.
        for (Na::Maneuver_recognizer* recognizer : active)
            recognizer->finish();
        std::size_t items = 0;
        for (const auto& element_items : found)
            items += element_items.size();
        return items;
    }

    // Declared first and so destroyed last: the manager, data, recognizers and evaluators below
    // all go before the elements they read.
    std::vector<Element> leg;
    std::vector<std::unique_ptr<Generated>> owned;
    Na::Recognition_data::Evaluator_list list;
    std::vector<std::shared_ptr<Na::Maneuver_recognizer>> recognizers;
    std::unique_ptr<Na::Recognition_data> data;
    Na::Recognition_manager manager;
};

double peak_resident_mb()
{
    // Linux gives ru_maxrss in kilobytes, hence the division. It is the highest value the process
    // has reached and never falls.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

Recognition& recognition()
{
    // Built at the first call, which main makes before any benchmark runs.
    static Recognition instance;
    return instance;
}

void twelve_recognizers(benchmark::State& state)
{
    Recognition& r = recognition();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.recognize());
    // The rate is multiplied by the iterations and inverted, giving time per element: one
    // millisecond per pass over 10,000 elements is 100 ns.
    state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(element_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(twelve_recognizers)->Unit(benchmark::kMicrosecond);

void turn_angle_and_road_group_reads(benchmark::State& state)
{
    Recognition& r = recognition();
    Na::Recognition_data data(r.list, { "NAME" }, {});
    // Both evaluators are looked up once outside the timed loop, leaving two virtual calls and an
    // addition per element.
    Na::Recognition_data::Evaluator_base& turn = data.at(data.index_of("TURNANGLE"));
    Na::Recognition_data::Evaluator_base& road_group = data.at(data.index_of("ROADGROUP"));
    for (auto _ : state) {
        double sum = 0;
        for (std::int32_t i = 0; i < element_count; ++i) {
            double angle = 0;
            std::int32_t road_class = 0;
            turn.double_value(i, angle);
            road_group.integer_value(i, road_class);
            sum += angle + road_class;
        }
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(element_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(turn_angle_and_road_group_reads)->Unit(benchmark::kMicrosecond);

void recognition_manager_run(benchmark::State& state)
{
    Recognition& r = recognition();
    // The library may call this function several times with growing iteration counts. Each call
    // takes its own starting peak, so the growth covers that call only.
    const double before = peak_resident_mb();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.run());
    // The first run before the benchmarks set the peak: later runs must not
    // raise it.
    state.counters["peak_rss_mb"] = peak_resident_mb();
    state.counters["peak_rss_growth_mb"] = peak_resident_mb() - before;
    state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(element_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(recognition_manager_run)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Makes the first passes, whose results also show that both ways find items. The order in
    // which the arguments are evaluated is not fixed, so neither pass may rely on the other having
    // run.
    std::printf("%zu recognizers, items over %d elements: %zu, after the manager's run: %zu\n",
        recognition().recognizers.size(), element_count, recognition().recognize(), recognition().run());
    // The names must equal those of the registered functions, or the pairs find no timings.
    Ratio_reporter reporter({ { "twelve_recognizers", "turn_angle_and_road_group_reads" },
                                { "recognition_manager_run", "twelve_recognizers" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
