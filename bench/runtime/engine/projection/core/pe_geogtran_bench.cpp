// Geographic transformations beside their peers: a million points through
// pe_geogtran_transform_points with a pass-through method beside calling
// that method directly (the core's own cost around the method), and reading
// and writing a transformation text of two systems and seven parameters
// beside PROJ's proj_create and proj_as_wkt on a WKT2 BOUNDCRS with the
// same Helmert parameters.

#include "support/Ratio_reporter.h"

#include "projection/objects/pe_geogtran_points.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string nad27 = "GEOGCS[\"GCS_North_American_1927\",DATUM[\"D_North_American_1927\",SPHEROID["
                          "\"Clarke_1866\",6378206.4,294.9786982]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
                          "0.0174532925199433]]";
const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// Built from nad27 and wgs84 during static initialization, which runs in order of definition
// within a source file, so both must stay above this line. check_inputs expects the engine to
// write the result back character for character.
const std::string engine_text = "GEOGTRAN[\"NAD_1927_To_WGS_1984\"," + nad27 + "," + wgs84
    + ",METHOD[\"Position_Vector\"],PARAMETER[\"X_Axis_Translation\",-8.0],PARAMETER[\"Y_Axis_Translation\",160.0],"
      "PARAMETER[\"Z_Axis_Translation\",176.0],PARAMETER[\"X_Axis_Rotation\",0.1],PARAMETER[\"Y_Axis_Rotation\","
      "0.2],PARAMETER[\"Z_Axis_Rotation\",0.3],PARAMETER[\"Scale_Difference\",1.2]]";

// Builds one WKT2 system. The names are put inside quotes, while axis and rf are pasted in as bare
// number text, so they must be valid WKT numbers. For "WGS 84", "6378137" and "298.257223563" the
// middle part becomes ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]].
std::string geogcrs(const char* name, const char* datum, const char* ellipsoid, const char* axis, const char* rf)
{
    return std::string("GEOGCRS[\"") + name + "\",DATUM[\"" + datum + "\",ELLIPSOID[\"" + ellipsoid + "\"," + axis + ","
        + rf
        + ",LENGTHUNIT[\"metre\",1]]],PRIMEM[\"Greenwich\",0,ANGLEUNIT[\"degree\",0.0174532925199433]],"
          "CS[ellipsoidal,2],AXIS[\"latitude\",north,ORDER[1],ANGLEUNIT[\"degree\",0.0174532925199433]],"
          "AXIS[\"longitude\",east,ORDER[2],ANGLEUNIT[\"degree\",0.0174532925199433]]]";
}

// The result starts with a comma so that calls can be chained after an earlier element. The value
// and unit go in unquoted: "X-axis translation", "-8" and a metre unit give ,PARAMETER["X-axis
// translation",-8,LENGTHUNIT["metre",1]].
std::string parameter(const char* name, const char* value, const char* unit)
{
    return std::string(",PARAMETER[\"") + name + "\"," + value + "," + unit + "]";
}

// The seven values repeat those of engine_text and must be changed together with them. Here the
// units are spelled out: metres for the shifts, arc-seconds for the rotations, parts per million
// for the scale. The final "]]" closes ABRIDGEDTRANSFORMATION and then BOUNDCRS.
const std::string peer_text = "BOUNDCRS[SOURCECRS["
    + geogcrs("NAD27", "North American Datum 1927", "Clarke 1866", "6378206.4", "294.978698213898") + "],TARGETCRS["
    + geogcrs("WGS 84", "World Geodetic System 1984", "WGS 84", "6378137", "298.257223563")
    + "],ABRIDGEDTRANSFORMATION[\"NAD27 to WGS 84\",METHOD[\"Position Vector transformation (geog2D domain)\","
      "ID[\"EPSG\",9606]]"
    + parameter("X-axis translation", "-8", "LENGTHUNIT[\"metre\",1]")
    + parameter("Y-axis translation", "160", "LENGTHUNIT[\"metre\",1]")
    + parameter("Z-axis translation", "176", "LENGTHUNIT[\"metre\",1]")
    + parameter("X-axis rotation", "0.1", "ANGLEUNIT[\"arc-second\",4.84813681109536E-06]")
    + parameter("Y-axis rotation", "0.2", "ANGLEUNIT[\"arc-second\",4.84813681109536E-06]")
    + parameter("Z-axis rotation", "0.3", "ANGLEUNIT[\"arc-second\",4.84813681109536E-06]")
    + parameter("Scale difference", "1.2", "SCALEUNIT[\"parts per million\",1E-06]") + "]]";

constexpr int point_count = 1000000;

// The benchmark's own method: passes every point through, reading and
// writing it as a real method would, and changes nothing.
int pass_through(
    const pe_geogtran*, const double*, const double*, const double* values, int count, double* points, double*)
{
    // Points are stored as pairs, so count points take 2 * count doubles: three points use indexes
    // 0 to 5. The addend comes from memory at run time, which makes the loop a real load, add and
    // store. Reading index 15 also requires PE_PARM_MAX to be at least 16.
    for (int i = 0; i < 2 * count; ++i)
        points[i] = points[i] + values[15];
    // The count is the method's result, and check_inputs expects the full point_count back from
    // the call through the engine.
    return count;
}

// Spreads the points evenly along a line: i = 0 gives (-120, 20), i = 500000 gives (-90, 40), and
// the last point lies just short of (-60, 60). The product with 60.0 or 40.0 is formed first, so
// the division is in floating point; i / point_count by itself would be 0 for the whole range.
std::vector<double> points()
{
    std::vector<double> made(2 * point_count);
    for (int i = 0; i < point_count; ++i) {
        made[2 * i] = -120.0 + 60.0 * i / point_count;
        made[2 * i + 1] = 20.0 + 40.0 * i / point_count;
    }
    return made;
}

// Reads engine_text for its name, systems and parameters, then builds a second transformation from
// them with pass_through as the method. Returns null if the text cannot be read; otherwise the
// caller frees the result.
pe_geogtran* pass_through_transformation()
{
    pe_geogtran* read = pe_geogtran_from_string_errext(engine_text.c_str(), nullptr);
    if (read == nullptr)
        return nullptr;
    pe_parameter* slots[PE_PARM_MAX] = {};
    // Copies slot by slot, so a parameter keeps the index at which the reader stored it.
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        slots[slot] = pe_parameter_clone(read->parameters[slot]);
    // The cast removes the compiler's check of the signature. The parameter list of pass_through
    // must therefore be kept equal to the one the engine calls the hook with.
    const auto hook = reinterpret_cast<pe_opaque_hook>(&pass_through);
    pe_geogtran* made
        = pe_geogtran_new_errext(read->name, pe_geogcs_clone(read->geogcs1), pe_geogcs_clone(read->geogcs2),
            pe_method_new_extended("Position_Vector", hook, hook, nullptr, nullptr), slots, nullptr);
    // Released only after its systems and parameters have been cloned; the new transformation is
    // built from the clones, so it does not depend on this object.
    pe_geogtran_free(read);
    return made;
}

// The same data goes through the engine in each iteration without being refilled. That works
// because pass_through leaves the coordinates as they were, and it keeps copying out of the
// measured time.
void engine_points(benchmark::State& state)
{
    pe_geogtran* transformation = pass_through_transformation();
    std::vector<double> data = points();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pe_geogtran_transform_points(transformation, point_count, data.data(), 0, 0));
        benchmark::ClobberMemory();
    }
    pe_geogtran_free(transformation);
}

void method_points(benchmark::State& state)
{
    pe_geogtran* transformation = pass_through_transformation();
    std::vector<double> data = points();
    // The second number is 2f - f * f for the flattening f. With f = 1 / 294.9786982 from the text
    // above, that is about 0.00678015 - 0.00001149 = 0.00676866. pass_through ignores both
    // spheroids; they only complete the argument list.
    const double spheroid1[2] = { 6378206.4, 0.006768657997291094 };
    const double spheroid2[2] = { 6378137.0, 0.0066943799901413165 };
    const double values[PE_PARM_MAX] = {};
    // The pointer itself is volatile, so it is loaded again for each call and the compiler cannot
    // inline pass_through. The baseline thus pays for an indirect call, as a call through a hook
    // does.
    auto* volatile method = &pass_through;
    for (auto _ : state) {
        benchmark::DoNotOptimize(method(transformation, spheroid1, spheroid2, values, point_count, data.data(), 0));
        benchmark::ClobberMemory();
    }
    pe_geogtran_free(transformation);
}

// Created on first use and shared by the check and the peer benchmarks; main destroys it once
// these have finished.
PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

void engine_read(benchmark::State& state)
{
    for (auto _ : state) {
        pe_geogtran* transformation = pe_geogtran_from_string_errext(engine_text.c_str(), nullptr);
        benchmark::DoNotOptimize(transformation);
        pe_geogtran_free(transformation);
    }
}

void peer_read(benchmark::State& state)
{
    for (auto _ : state) {
        PJ* crs = proj_create(context(), peer_text.c_str());
        benchmark::DoNotOptimize(crs);
        proj_destroy(crs);
    }
}

void engine_write(benchmark::State& state)
{
    pe_geogtran* transformation = pe_geogtran_from_string_errext(engine_text.c_str(), nullptr);
    char buffer[PE_BUFFER_MAX];
    for (auto _ : state) {
        benchmark::DoNotOptimize(pe_geogtran_to_string(transformation, nullptr, 0, sizeof buffer, buffer));
        benchmark::ClobberMemory();
    }
    pe_geogtran_free(transformation);
}

void peer_write(benchmark::State& state)
{
    PJ* crs = proj_create(context(), peer_text.c_str());
    // The returned string belongs to the PROJ object, so it is not freed here. The object has to
    // outlive the loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(proj_as_wkt(context(), crs, PJ_WKT2_2019, nullptr));
    proj_destroy(crs);
}

// Both sides read their text, the engine writes its own back unchanged, and
// the pass-through moves every point through.
void check_inputs()
{
    pe_geogtran* transformation = pe_geogtran_from_string_errext(engine_text.c_str(), nullptr);
    char buffer[PE_BUFFER_MAX];
    // The null test comes first and the text comparison last, so the buffer is read only after a
    // successful write. Comparing a std::string with the buffer covers the full length of the
    // text.
    const bool same = transformation != nullptr
        && pe_geogtran_to_string(transformation, nullptr, 0, sizeof buffer, buffer) == 0 && engine_text == buffer;
    pe_geogtran_free(transformation);
    PJ* crs = proj_create(context(), peer_text.c_str());
    const bool peer_read_it = crs != nullptr && proj_as_wkt(context(), crs, PJ_WKT2_2019, nullptr) != nullptr;
    proj_destroy(crs);
    pe_geogtran* through = pass_through_transformation();
    std::vector<double> data = points();
    const bool moved = pe_geogtran_transform_points(through, point_count, data.data(), 0, 0) == point_count;
    pe_geogtran_free(through);
    if (!same || !peer_read_it || !moved) {
        // The flags print as 1 or 0, and a 0 marks the part that failed.
        std::fprintf(stderr, "inputs not usable: engine text %d, peer text %d, points %d\n", same, peer_read_it, moved);
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_points)->Unit(benchmark::kMillisecond);
BENCHMARK(method_points)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_read);
BENCHMARK(peer_read);
BENCHMARK(engine_write);
BENCHMARK(peer_write);

int main(int argc, char** argv)
{
    // Runs before the benchmark library is set up, so unusable inputs end the program with status
    // 1 before anything is measured.
    check_inputs();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "engine_points", "method_points" }, { "engine_read", "peer_read" }, { "engine_write", "peer_write" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(context());
    return 0;
}
