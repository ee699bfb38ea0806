// Datum transformations beside PROJ: a million points through
// Geocentric_Translation, Coordinate_Frame and Molodensky beside the same
// PROJ pipelines; NTv2 (proj-data's BETA2007) read whole and kept on disk, on
// 1, 4 and 8 threads, beside hgridshift; EGM96 bilinear beside vgridshift on
// proj-data's quarter-degree grid turned into the EGM96 layout; and the time
// to load each grid, whole and (EGM96) clipped to a region.

#include "support/Ratio_reporter.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran_points.h"
#include "projection/objects/pe_verttran.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each benchmark pair puts an engine routine and a PROJ operation to the same work, and main
// prints the two side by side through Ratio_reporter. Inputs come from points_in, which is
// deterministic, so both sides convert the same coordinates without sharing a buffer. The engine's
// grids are found through a scratch directory that prepare_data_home fills and names in
// PEDATAHOME, so it has to run before anything asks the engine for a grid. check_ntv2 then
// compares the NTv2 shifts with PROJ's, and timing starts only if they agree. Single-threaded PROJ
// work shares the context from context(), which main destroys last, while the threaded and the
// loading benchmarks make their own.
constexpr int point_count = 1000000;
constexpr double degree = 0.017453292519943295;
// Semi-major axis in metres, then eccentricity squared. The second follows from the flattening as
// 2f - f*f: with 1/f = 294.9786982 that is 0.0067801506 - 0.0000114926 = 0.006768658, so these
// figures and the +a and +rf in the PROJ strings must change together.
const double clarke[2] = { 6378206.4, 0.006768657997291094 };
const double wgs84[2] = { 6378137.0, 0.0066943799901413165 };
const std::string degrees = "UNIT[\"Degree\",0.0174532925199433]";

// Radians over a box, for the equation methods and the peer alike.
std::vector<double> points_in(double west, double east, double south, double north, double unit)
{
    // The result holds longitude, latitude pairs. `unit` scales both: `degree` gives radians, 1.0
    // leaves degrees for the calls that take them.
    std::vector<double> made(2 * point_count);
    // The strides' products pass 2^31: they are taken in 64 bits.
    for (int i = 0; i < point_count; ++i) {
        // The largest product is 999999 * 104729, about 1.05e11.
        const std::int64_t k = i;
        // 7919 and 104729 share no factor with 1000000, so each remainder occurs exactly once per
        // axis and the points scatter without a random generator. For the box -120..-60, 20..60, i
        // = 1 gives fractions 0.007919 and 0.104729, that is longitude -119.52486 and latitude
        // 24.18916. The fractions stay below 1, so the east and north edges themselves are not
        // reached.
        made[2 * i] = (west + (east - west) * static_cast<double>((k * 7919) % point_count) / point_count) * unit;
        made[2 * i + 1]
            = (south + (north - south) * static_cast<double>((k * 104729) % point_count) / point_count) * unit;
    }
    return made;
}

PJ_CONTEXT* context()
{
    // Made on the first call and kept for the whole run; main destroys it after the last
    // benchmark. Code that runs on several threads must not use it, which is why peer_ntv2 creates
    // its own.
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

std::vector<PJ_COORD> peer_points(const std::vector<double>& radians)
{
    // Reads exactly point_count pairs, so a shorter input would be read past its end. Height and
    // time are set to 0.
    std::vector<PJ_COORD> made(point_count);
    for (int i = 0; i < point_count; ++i)
        made[i] = proj_coord(radians[2 * i], radians[2 * i + 1], 0.0, 0.0);
    return made;
}

// Calls the method's forward function directly from the method list, with no transformation object
// (the first argument is null). It therefore needs radians and parameters already in the method's
// own units, which the callers below supply.
void engine_method(benchmark::State& state, int code, std::vector<double> values)
{
    // Pads the parameters to 16 slots with zeros, so a caller lists only the leading ones and the
    // remaining slots hold 0.
    values.resize(16, 0.0);
    const pe_method_def* entry = pe_methlist_entry_by_code(code);
    const std::vector<double> start = points_in(-120.0, -60.0, 20.0, 60.0, degree);
    std::vector<double> data = start;
    for (auto _ : state) {
        state.PauseTiming();
        // The conversion overwrites its input, so the start points are copied back before each
        // pass. Without this the shifts would pile up and later passes would convert other points
        // than the first. The copy is kept out of the measured time.
        data = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            entry->forward(nullptr, clarke, wgs84, values.data(), point_count, data.data(), nullptr));
        benchmark::ClobberMemory();
    }
}

// The counterpart of engine_method: the same box in radians, the same restore outside the timing,
// but with points as PJ_COORD, PROJ's own array form. The conversion from pairs to PJ_COORD
// happens once, before the loop.
void peer_pipeline(benchmark::State& state, const std::string& definition)
{
    PJ* operation = proj_create(context(), definition.c_str());
    const std::vector<PJ_COORD> start = peer_points(points_in(-120.0, -60.0, 20.0, 60.0, degree));
    std::vector<PJ_COORD> data = start;
    for (auto _ : state) {
        state.PauseTiming();
        data = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(proj_trans_array(operation, PJ_FWD, point_count, data.data()));
        benchmark::ClobberMemory();
    }
    proj_destroy(operation);
}

// These two wrap a middle step: geodetic to geocentric on the source ellipsoid, then back to
// geodetic on WGS84. The first ends in "+step " and the second begins with a space, so the text
// put between them must be a bare operation such as "+proj=helmert ...".
const std::string cart_in = "+proj=pipeline +step +proj=cart +a=6378206.4 +rf=294.9786982 +step ";
const std::string cart_out = " +step +inv +proj=cart +ellps=WGS84";

void engine_geocentric_translation(benchmark::State& state)
{
    engine_method(state, 9603, { -8.0, 160.0, 176.0 });
}
void peer_geocentric_translation(benchmark::State& state)
{
    peer_pipeline(state, cart_in + "+proj=helmert +x=-8 +y=160 +z=176" + cart_out);
}
void engine_coordinate_frame(benchmark::State& state)
{
    // Three shifts in metres, three rotations in radians and a scale difference as a plain ratio.
    // 4.84813681109536e-6 is one arc-second in radians, so 0.1 becomes about 4.848e-7. The PROJ
    // string below states the same values in its own units, arc-seconds and parts per million:
    // +rx=0.1 and +s=1.2.
    engine_method(state, 9607,
        { -8.0, 160.0, 176.0, 0.1 * 4.84813681109536e-6, 0.2 * 4.84813681109536e-6, 0.3 * 4.84813681109536e-6,
            1.2e-6 });
}
void peer_coordinate_frame(benchmark::State& state)
{
    // +convention fixes the sign of the rotations; the position-vector convention would turn the
    // other way and no longer match the engine's method. +exact asks for the full rotation matrix
    // instead of the small-angle form.
    peer_pipeline(state,
        cart_in + "+proj=helmert +x=-8 +y=160 +z=176 +rx=0.1 +ry=0.2 +rz=0.3 +s=1.2 +exact +convention=coordinate_frame"
            + cart_out);
}
void engine_molodensky(benchmark::State& state)
{
    engine_method(state, 9604, { -8.0, 160.0, 176.0 });
}
void peer_molodensky(benchmark::State& state)
{
    // Molodensky works on geodetic coordinates directly, so no geocentric steps surround it. The
    // ellipsoids enter as differences, target minus source: da = 6378137 - 6378206.4 = -69.4, and
    // df = 1/298.257223563 - 1/294.9786982, about -0.0000372646.
    peer_pipeline(
        state, "+proj=molodensky +a=6378206.4 +rf=294.9786982 +da=-69.4 +df=-0.000037264639 +dx=-8 +dy=160 +dz=176");
}

// The grids: BETA2007 linked and EGM96 written into a scratch data home.
std::string data_home;

// Returns false when a PROJ grid is absent or the EGM96 file has an unexpected size; main then
// stops. The scratch directory stays in place after the run and is used again by the next one.
bool prepare_data_home()
{
    data_home = (std::filesystem::temp_directory_path() / "pe_transformations_bench").string();
    std::filesystem::create_directories(data_home + "/ntv2");
    std::filesystem::create_directories(data_home + "/vertical/egm");
    // Replaces any PEDATAHOME already in the environment, for this process only.
    setenv("PEDATAHOME", data_home.c_str(), 1);
    const std::string beta = "/usr/share/proj/BETA2007.gsb";
    const std::string gtx = "/usr/share/proj/egm96_15.gtx";
    if (!std::filesystem::exists(beta) || !std::filesystem::exists(gtx))
        return false;
    // create_symlink throws if the name is taken, and an earlier run leaves its link behind.
    // Removing it deletes the link, not the grid it points to.
    std::filesystem::remove(data_home + "/ntv2/BETA2007.gsb");
    std::filesystem::create_symlink(beta, data_home + "/ntv2/BETA2007.gsb");
    std::ifstream in(gtx, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 40-byte header, then 721 rows of 1440 four-byte floats: 4153000 bytes in all. The loop
    // below indexes the buffer without further tests and relies on this one.
    if (bytes.size() != 40u + 721u * 1440u * 4u)
        return false;
    std::ofstream out(data_home + "/vertical/egm/egm96_15.grd", std::ios::binary);
    // The bounds in degrees and the two steps. Their span fits the node counts written below: 180
    // / 0.25 + 1 = 721 rows and 360 / 0.25 + 1 = 1441 columns.
    const float header[6] = { -90.0f, 90.0f, 0.0f, 360.0f, 0.25f, 0.25f };
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // The source rows run from south to north and the output from north to south, hence the
    // descending count.
    for (int r = 720; r >= 0; --r)
        for (int c = 0; c <= 1440; ++c) {
            // The source starts at longitude -180 and the output at 0, half a turn or 720 columns
            // later. Output column 0 reads source column 720, column 720 reads 0, and column 1440
            // reads 720 again, so the meridian at 360 repeats the one at 0 and closes the grid.
            const unsigned char* big = bytes.data() + 40 + (static_cast<std::size_t>(r) * 1440 + (c + 720) % 1440) * 4;
            // The source floats are big-endian; reversing the bytes gives the native order of a
            // little-endian machine, the order in which the header above is written there.
            const unsigned char native[4] = { big[3], big[2], big[1], big[0] };
            out.write(reinterpret_cast<const char*>(native), 4);
        }
    return true;
}

// `value` is the dataset parameter that selects how the grid is held: 0 reads it into memory, 1
// leaves it on disk. The caller owns the result and frees it with pe_geogtran_free. Both
// coordinate systems are in degrees, so points go in and come out in degrees.
pe_geogtran* ntv2_transformation(double value)
{
    const std::string text = "GEOGTRAN[\"DHDN_To_ETRS89\",GEOGCS[\"DHDN\",DATUM[\"D_Deutsches_Hauptdreiecksnetz\","
                             "SPHEROID[\"Bessel_1841\",6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0],"
        + degrees
        + "],GEOGCS[\"ETRS89\",DATUM[\"D_ETRS_1989\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],"
          "PRIMEM[\"Greenwich\",0],"
        + degrees + "],METHOD[\"NTv2\"],PARAMETER[\"Dataset_BETA2007\"," + std::to_string(value) + "]]";
    return pe_geogtran_from_string_errext(text.c_str(), nullptr);
}

const std::vector<double>& germany()
{
    // Built once, on first use; C++ makes that first call safe when several benchmark threads
    // arrive together, and afterwards the points are only read.
    static const std::vector<double> made = points_in(6.5, 14.5, 47.8, 54.5, 1.0);
    return made;
}

// One transformation shared by all threads, each converting its share.
void engine_ntv2(benchmark::State& state, double value)
{
    // Both transformations are made on the first call, whichever one is asked for, and live until
    // the process ends. One thread makes them while the others wait, outside the timed loop.
    static pe_geogtran* memory = ntv2_transformation(0.0);
    static pe_geogtran* disk = ntv2_transformation(1.0);
    pe_geogtran* transformation = value == 0.0 ? memory : disk;
    // Point_count divides evenly by the registered thread counts 1, 4 and 8. With 8 threads a
    // share is 125000 points and thread 7 takes points 875000 to 999999; a count that does not
    // divide would leave the last points out. The factor 2 below turns points into array
    // positions.
    const int share = point_count / state.threads();
    const std::vector<double> start(germany().begin() + 2 * share * state.thread_index(),
        germany().begin() + 2 * share * (state.thread_index() + 1));
    std::vector<double> data = start;
    for (auto _ : state) {
        state.PauseTiming();
        data = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(pe_geogtran_transform_points(transformation, share, data.data(), 0, 0));
    }
}

void engine_ntv2_memory(benchmark::State& state)
{
    engine_ntv2(state, 0.0);
}
void engine_ntv2_disk(benchmark::State& state)
{
    engine_ntv2(state, 1.0);
}

void peer_ntv2(benchmark::State& state)
{
    // PROJ objects are not shared between threads: one per thread.
    PJ_CONTEXT* own = proj_context_create();
    PJ* operation = proj_create(own, "+proj=hgridshift +grids=/usr/share/proj/BETA2007.gsb");
    const int share = point_count / state.threads();
    std::vector<PJ_COORD> start(share);
    for (int i = 0; i < share; ++i) {
        // The same slice as the engine's thread of this index takes, turned into radians for PROJ.
        const int k = share * state.thread_index() + i;
        start[i] = proj_coord(germany()[2 * k] * degree, germany()[2 * k + 1] * degree, 0.0, 0.0);
    }
    std::vector<PJ_COORD> data = start;
    for (auto _ : state) {
        state.PauseTiming();
        data = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(proj_trans_array(operation, PJ_FWD, share, data.data()));
    }
    proj_destroy(operation);
    proj_context_destroy(own);
}

// Both grid readings move every point as hgridshift does before anything is
// timed: the worst difference is printed, and one beyond 1e-9 degrees (some
// 0.1 mm) or a point left unconverted stops the run.
bool check_ntv2()
{
    constexpr int sample = 100000;
    // The first tenth of the points is enough to cover the whole box, since the strides in
    // points_in sweep it hundreds of times within the sample.
    const std::vector<double> start(germany().begin(), germany().begin() + 2 * sample);
    PJ* operation = proj_create(context(), "+proj=hgridshift +grids=/usr/share/proj/BETA2007.gsb");
    std::vector<PJ_COORD> expected(sample);
    for (int i = 0; i < sample; ++i)
        expected[i] = proj_coord(start[2 * i] * degree, start[2 * i + 1] * degree, 0.0, 0.0);
    proj_trans_array(operation, PJ_FWD, sample, expected.data());
    proj_destroy(operation);
    bool agree = true;
    for (double value : { 0.0, 1.0 }) {
        pe_geogtran* transformation = ntv2_transformation(value);
        std::vector<double> data = start;
        const int converted = pe_geogtran_transform_points(transformation, sample, data.data(), 0, 0);
        pe_geogtran_free(transformation);
        double worst = 0.0;
        for (int i = 0; i < sample; ++i)
            worst = std::fmax(worst,
                std::fmax(std::fabs(data[2 * i] - expected[i].lp.lam / degree),
                    std::fabs(data[2 * i + 1] - expected[i].lp.phi / degree)));
        std::fprintf(stderr, "NTv2 %s beside hgridshift: %d of %d points, worst %.3g deg\n",
            value == 0.0 ? "in memory" : "on disk", converted, sample, worst);
        // Accumulated rather than returned at once, so the figures for both readings are printed
        // even when the first one fails.
        agree = agree && converted == sample && worst <= 1e-9;
    }
    return agree;
}

// Returns null when the text is not read; otherwise the caller frees the result with
// pe_verttran_free. The setup belongs here because the callers go straight to the method's forward
// function.
pe_verttran* egm96_transformation()
{
    const std::string text = "VERTTRAN[\"V\",GEOGCS[\"WGS84\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                             "298.257223563]],PRIMEM[\"Greenwich\",0],"
        + degrees
        + "],VERTCS[\"E\",VDATUM[\"Ellipsoid\"],PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\","
          "1.0],UNIT[\"Meter\",1.0]],VERTCS[\"G\",VDATUM[\"EGM96\"],PARAMETER[\"Vertical_Shift\",0.0],"
          "PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]],VTMETHOD[\"EGM96\"],"
          "PARAMETER[\"Dataset_egm96_15\",0.0]]";
    pe_verttran* made = pe_verttran_from_string_errext(text.c_str(), nullptr);
    if (made != nullptr)
        pe_verttran_setup(made, 1);
    return made;
}

void engine_egm96(benchmark::State& state)
{
    pe_verttran* transformation = egm96_transformation();
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(129661);
    const std::vector<double> points = points_in(-180.0, 180.0, -89.0, 89.0, 1.0);
    std::vector<double> heights(point_count, 50.0);
    // Nothing is restored between passes. The positions are constant, so each pass looks up the
    // same grid cells, and only the heights carry over from one pass to the next.
    for (auto _ : state) {
        benchmark::DoNotOptimize(entry->forward(
            transformation, wgs84, degree, 0.0, 1.0, 1.0, nullptr, point_count, points.data(), heights.data()));
        benchmark::ClobberMemory();
    }
    pe_verttran_free(transformation);
}

void peer_egm96(benchmark::State& state)
{
    PJ* operation = proj_create(context(), "+proj=vgridshift +grids=/usr/share/proj/egm96_15.gtx");
    const std::vector<double> radians = points_in(-180.0, 180.0, -89.0, 89.0, degree);
    // The coordinates are not reset here either: vgridshift changes the height and leaves
    // longitude and latitude as they were.
    std::vector<PJ_COORD> data = peer_points(radians);
    for (auto _ : state) {
        benchmark::DoNotOptimize(proj_trans_array(operation, PJ_FWD, point_count, data.data()));
        benchmark::ClobberMemory();
    }
    proj_destroy(operation);
}

// Grid loads: the whole grid into memory (the grids' sizes are printed once).
void engine_load_ntv2(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass starts from an empty block and unloads it again, so the measured time covers
        // both the load and the release, and passes do not accumulate memory.
        pe_coef_block block {};
        benchmark::DoNotOptimize(pe_methlist_entry_by_code(9615)->load(&block, "Dataset_BETA2007", 1, nullptr));
        pe_methlist_entry_by_code(9615)->unload(&block);
    }
}

void peer_load_ntv2(benchmark::State& state)
{
    for (auto _ : state) {
        // A new context and operation in each pass keep one pass from reusing what the previous
        // one opened. Creating and destroying them is part of the measured time.
        PJ_CONTEXT* own = proj_context_create();
        PJ* operation = proj_create(own, "+proj=hgridshift +grids=/usr/share/proj/BETA2007.gsb");
        PJ_COORD point = proj_coord(10.0 * degree, 50.0 * degree, 0.0, 0.0); // PROJ loads on first use
        benchmark::DoNotOptimize(proj_trans(operation, PJ_FWD, point));
        proj_destroy(operation);
        proj_context_destroy(own);
    }
}

void engine_load_egm96(benchmark::State& state)
{
    for (auto _ : state) {
        pe_coef_block block {};
        benchmark::DoNotOptimize(pe_vtmethlist_entry_by_code(129661)->load(&block, "Dataset_egm96_15", 0, 1, nullptr));
        pe_vtmethlist_entry_by_code(129661)->unload(&block);
    }
}

// What the peer's load measures: the transformation made and set up, then
// one height through it (a grid held in memory reads its rows on first use).
void engine_load_egm96_first_point(benchmark::State& state)
{
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(129661);
    const double point[2] = { 10.0, 50.0 };
    for (auto _ : state) {
        pe_verttran* transformation = egm96_transformation();
        // The height starts from 0 in each pass. The point is the one peer_load_egm96 converts,
        // given here in degrees with `degree` passed as the unit.
        double height = 0.0;
        benchmark::DoNotOptimize(
            entry->forward(transformation, wgs84, degree, 0.0, 1.0, 1.0, nullptr, 1, point, &height));
        pe_verttran_free(transformation);
    }
}

// The same grid clipped to a region (Germany, in radians): only its rows
// and columns are read.
void engine_load_egm96_region(benchmark::State& state)
{
    // West, south, east and north come first, in radians. Passing this array instead of null is
    // the only difference from the call in engine_load_egm96.
    const double region[6] = { 5.5 * degree, 47.0 * degree, 15.5 * degree, 55.5 * degree, 0.0, 1.0 };
    for (auto _ : state) {
        pe_coef_block block {};
        benchmark::DoNotOptimize(pe_vtmethlist_entry_by_code(129661)->load(&block, "Dataset_egm96_15", 0, 1, region));
        pe_vtmethlist_entry_by_code(129661)->unload(&block);
    }
}

void peer_load_egm96(benchmark::State& state)
{
    for (auto _ : state) {
        PJ_CONTEXT* own = proj_context_create();
        PJ* operation = proj_create(own, "+proj=vgridshift +grids=/usr/share/proj/egm96_15.gtx");
        PJ_COORD point = proj_coord(10.0 * degree, 50.0 * degree, 0.0, 0.0);
        benchmark::DoNotOptimize(proj_trans(operation, PJ_FWD, point));
        proj_destroy(operation);
        proj_context_destroy(own);
    }
}

} // namespace

// The registered name is the function's name, and main pairs results by these names as text, so
// renaming a function means changing its entry there too.
BENCHMARK(engine_geocentric_translation)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_geocentric_translation)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_coordinate_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_coordinate_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_molodensky)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_molodensky)->Unit(benchmark::kMillisecond);
// Wall-clock time is what shows the gain from sharing the work between threads. UseRealTime and
// Threads also extend the reported name, for example to engine_ntv2_memory/real_time/threads:4,
// which main has to spell out in the same way.
BENCHMARK(engine_ntv2_memory)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);
BENCHMARK(engine_ntv2_disk)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);
BENCHMARK(peer_ntv2)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);
BENCHMARK(engine_egm96)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_egm96)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_load_ntv2)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_load_ntv2)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_load_egm96)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_load_egm96)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_load_egm96_region)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_load_egm96_first_point)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!prepare_data_home()) {
        std::fprintf(stderr, "proj-data's BETA2007.gsb and egm96_15.gtx are needed\n");
        return 1;
    }
    if (!check_ntv2()) {
        std::fprintf(stderr, "the engine's NTv2 shifts differ from PROJ's\n");
        return 1;
    }
    // Memory the grids take when read whole.
    // Two of each node's four floats are kept.
    std::fprintf(stderr, "grid memory: BETA2007 %.0f kB of shifts, EGM96 %.0f kB\n",
        static_cast<double>(std::filesystem::file_size("/usr/share/proj/BETA2007.gsb")) / 2.0 / 1e3,
        721.0 * 1441.0 * 4.0 / 1e3);
    benchmark::Initialize(&argc, argv);
    // The engine's name comes first, its peer's second. The three ways of loading EGM96 are all
    // set against the same peer.
    std::vector<std::pair<std::string, std::string>> pairs
        = { { "engine_geocentric_translation", "peer_geocentric_translation" },
              { "engine_coordinate_frame", "peer_coordinate_frame" }, { "engine_molodensky", "peer_molodensky" },
              { "engine_egm96", "peer_egm96" }, { "engine_load_ntv2", "peer_load_ntv2" },
              { "engine_load_egm96", "peer_load_egm96" }, { "engine_load_egm96_region", "peer_load_egm96" },
              { "engine_load_egm96_first_point", "peer_load_egm96" } };
    // Adds six pairs, memory and disk at each thread count, both set against the peer with the
    // same number of threads.
    for (const char* threads : { "1", "4", "8" })
        for (const char* kind : { "memory", "disk" })
            pairs.emplace_back(std::string("engine_ntv2_") + kind + "/real_time/threads:" + threads,
                std::string("peer_ntv2/real_time/threads:") + threads);
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Comes after the benchmarks because their PROJ operations were created in this context.
    // Nothing may call context() afterwards, since it would hand out the destroyed one.
    proj_context_destroy(context());
    return 0;
}
