// Every geographic and projected system of the built-in database, made by
// code, written as text and read back by PROJ, beside PROJ's own EPSG
// definition of the same code: ellipsoid, prime meridian, unit and
// projection parameters must agree within 1e-9 relative. PROJ is the oracle
// here only; the engine never links it.

#include "projection/database/pe_builtin_tables.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_verttran.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pe_proj_data_suite_test {

constexpr double relative_tolerance = 1e-9;

struct Context_free
{
    void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};

struct Pj_free
{
    void operator()(PJ* pj) const { proj_destroy(pj); }
};
using Pj = std::unique_ptr<PJ, Pj_free>;

struct Object_free
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Object_free>;

bool close(double a, double b)
{
    const double difference = std::fabs(a - b);
    return difference <= relative_tolerance * std::max(std::fabs(a), std::fabs(b)) || difference <= 1e-12;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// One side's reading of a coordinate system, in metres and radians.
struct Definition
{
    double axis = 0;
    double inverse_flattening = 0;
    double prime_meridian = 0;
    double unit = 0;
    std::string method_code;
    std::map<std::string, double> parameters; // by EPSG parameter code
};

class Proj_oracle
{
public:
    Proj_oracle()
        : context_(proj_context_create())
        , reader_(proj_context_create())
    {
        // The text is read without PROJ's database: its names would only
        // send PROJ searching for aliases (milliseconds a text), and what is
        // compared is the numbers the text holds.
        const char* nowhere[] = { "/nonexistent" };
        proj_context_set_search_paths(reader_.get(), 1, nowhere);
        for (PJ_CONTEXT* c : { context_.get(), reader_.get() })
            proj_log_func(c, nullptr, [](void*, int, const char*) {});
    }

    PJ_CONTEXT* context() const { return context_.get(); }

    Pj from_text(const char* text) const { return Pj(proj_create(reader_.get(), text)); }

    Pj from_epsg(int code) const
    {
        return Pj(
            proj_create_from_database(context(), "EPSG", std::to_string(code).c_str(), PJ_CATEGORY_CRS, 0, nullptr));
    }

    // Empty text when the definition was read, else what was missing.
    std::string read(PJ* crs, Definition& out) const
    {
        PJ_CONTEXT* c = context();
        Pj ellipsoid(proj_get_ellipsoid(c, crs));
        int computed = 0;
        double minor = 0;
        if (!ellipsoid
            || !proj_ellipsoid_get_parameters(
                c, ellipsoid.get(), &out.axis, &minor, &computed, &out.inverse_flattening))
            return "no ellipsoid";
        Pj meridian(proj_get_prime_meridian(c, crs));
        double longitude = 0;
        double factor = 0;
        if (!meridian || !proj_prime_meridian_get_parameters(c, meridian.get(), &longitude, &factor, nullptr))
            return "no prime meridian";
        out.prime_meridian = longitude * factor;
        Pj system(proj_crs_get_coordinate_system(c, crs));
        if (!system
            || !proj_cs_get_axis_info(
                c, system.get(), 0, nullptr, nullptr, nullptr, &out.unit, nullptr, nullptr, nullptr))
            return "no axis unit";
        if (proj_get_type(crs) != PJ_TYPE_PROJECTED_CRS)
            return {};
        Pj conversion(proj_crs_get_coordoperation(c, crs));
        const char* code = nullptr;
        if (!conversion || !proj_coordoperation_get_method_info(c, conversion.get(), nullptr, nullptr, &code))
            return "no conversion";
        out.method_code = code ? code : "";
        const int count = proj_coordoperation_get_param_count(c, conversion.get());
        for (int i = 0; i < count; ++i) {
            const char* parameter = nullptr;
            double value = 0;
            double unit = 0;
            proj_coordoperation_get_param(c, conversion.get(), i, nullptr, nullptr, &parameter, &value, nullptr, &unit,
                nullptr, nullptr, nullptr, nullptr);
            out.parameters[parameter ? parameter : ""] = value * (unit > 0 ? unit : 1.0);
        }
        return {};
    }

    // Both conversions give the same points across the area of use (the
    // same projection under two parameterisations, such as Mercator by a
    // scale factor and by a standard parallel).
    bool same_points(PJ* ours, PJ* theirs) const
    {
        PJ_CONTEXT* c = context();
        double west = 0, south = 0, east = 0, north = 0;
        if (!proj_get_area_of_use(c, theirs, &west, &south, &east, &north, nullptr))
            return false;
        if (east < west)
            east += 360;
        Pj first(proj_crs_get_coordoperation(c, ours));
        Pj second(proj_crs_get_coordoperation(c, theirs));
        if (!first || !second)
            return false;
        Pj a(proj_normalize_for_visualization(c, first.get()));
        Pj b(proj_normalize_for_visualization(c, second.get()));
        if (!a || !b)
            return false;
        for (double u : { 0.25, 0.5, 0.75 })
            for (double v : { 0.25, 0.5, 0.75 }) {
                double lon = west + u * (east - west);
                if (lon > 180)
                    lon -= 360;
                const double lat = south + v * (north - south);
                const PJ_COORD x = proj_trans(a.get(), PJ_FWD, proj_coord(lon, lat, 0, 0));
                const PJ_COORD y = proj_trans(b.get(), PJ_FWD, proj_coord(lon, lat, 0, 0));
                const double size = std::max(std::hypot(x.xy.x, x.xy.y), 1.0);
                if (!std::isfinite(x.xy.x) || std::hypot(x.xy.x - y.xy.x, x.xy.y - y.xy.y) > 1e-9 * size + 1e-6)
                    return false;
            }
        return true;
    }

private:
    std::unique_ptr<PJ_CONTEXT, Context_free> context_;
    std::unique_ptr<PJ_CONTEXT, Context_free> reader_;
};

// The reason the two definitions differ, or an empty text.
std::string compare(const Definition& ours, const Definition& theirs)
{
    if (!close(ours.axis, theirs.axis))
        return "semi-major axis " + number(ours.axis) + " vs " + number(theirs.axis);
    if (!close(ours.inverse_flattening, theirs.inverse_flattening))
        return "inverse flattening " + number(ours.inverse_flattening) + " vs " + number(theirs.inverse_flattening);
    if (!close(ours.prime_meridian, theirs.prime_meridian))
        return "prime meridian " + number(ours.prime_meridian) + " vs " + number(theirs.prime_meridian);
    if (!close(ours.unit, theirs.unit))
        return "unit " + number(ours.unit) + " vs " + number(theirs.unit);
    if (ours.method_code != theirs.method_code)
        return "method " + ours.method_code + " vs " + theirs.method_code;
    for (const auto& [code, value] : theirs.parameters) {
        const auto found = ours.parameters.find(code);
        if (found == ours.parameters.end())
            return "parameter " + code + " missing";
        if (!close(found->second, value))
            return "parameter " + code + " " + number(found->second) + " vs " + number(value);
    }
    return {};
}

// The EPSG methods whose systems must all agree: Transverse Mercator,
// Lambert conic, Mercator, Albers, Lambert azimuthal and the stereographic kinds.
const std::set<std::string>& main_methods()
{
    static const std::set<std::string> methods { "9807", "9801", "9802", "1102", "9804", "9805", "1024", "1026", "9841",
        "9822", "9820", "1027", "9809", "9810", "9829", "9830" };
    return methods;
}

struct Outcome
{
    int code;
    std::string method;
    std::string reason;
};

int write_object(int kind, const pe_object* object, char* text)
{
    if (kind == PE_TYPE_GEOGCS)
        return pe_geogcs_to_string(reinterpret_cast<const pe_geogcs*>(object), nullptr, 0, PE_BUFFER_MAX, text);
    return pe_projcs_to_string(reinterpret_cast<const pe_projcs*>(object), nullptr, 0, PE_BUFFER_MAX, text);
}

// Writes an object as text, reads it with PROJ and compares it with PROJ's
// definition of the code the object carries (a superseded code gives its
// replacement's object, so that is the definition to meet).
Outcome check_object(const Proj_oracle& proj, int kind, int code, const pe_object* object, const pe_err& err)
{
    Outcome outcome { code, {}, {} };
    Pj theirs = proj.from_epsg(object && object->code > 0 ? object->code : code);
    Definition expected;
    Definition got;
    char text[PE_BUFFER_MAX];
    if (!theirs)
        outcome.reason = "not in PROJ's database";
    else if (std::string missing = proj.read(theirs.get(), expected); !missing.empty())
        outcome.reason = "PROJ's definition has " + missing;
    else if (outcome.method = expected.method_code; !object)
        outcome.reason = "not made: error " + std::to_string(err.code);
    else if (write_object(kind, object, text) != 0)
        outcome.reason = "not written";
    else if (Pj ours = proj.from_text(text); !ours)
        outcome.reason = "PROJ cannot read the text";
    else if (missing = proj.read(ours.get(), got); !missing.empty())
        outcome.reason = "the text has " + missing;
    else {
        outcome.reason = compare(got, expected);
        if (outcome.reason.rfind("method", 0) == 0 && proj.same_points(ours.get(), theirs.get())) {
            Definition same = got;
            same.method_code = expected.method_code;
            same.parameters = expected.parameters;
            outcome.reason = compare(same, expected);
        }
    }
    return outcome;
}

// Every code of the kind's built-in table that PROJ's database has.
std::vector<Outcome> check_kind(int kind)
{
    const Proj_oracle proj;
    const pe_builtin_object_table* table = pe_builtin_object_table_of(kind);
    std::vector<Outcome> outcomes;
    for (int i = 0; i < table->count; ++i) {
        const int code = table->code_at(i);
        if (code >= 100000)
            continue; // this system's own codes (102100) are no EPSG codes
        pe_err err {};
        Object object(pe_factory_by_type_errext(kind, code, &err));
        outcomes.push_back(check_object(proj, kind, code, object.get(), err));
    }
    return outcomes;
}

// The rows that disagree, with their reasons, for whoever reads the log.
void list_disagreements(const char* what, const std::vector<Outcome>& outcomes)
{
    int agreeing = 0;
    for (const Outcome& outcome : outcomes) {
        if (outcome.reason.empty())
            ++agreeing;
        else
            std::cout << what << " " << outcome.code << " (EPSG method " << outcome.method << "): " << outcome.reason
                      << "\n";
    }
    std::cout << what << ": " << agreeing << " of " << outcomes.size() << " agree with PROJ\n";
}

TEST(Proj_data_suite, every_geographic_system_agrees_with_proj)
{
    const std::vector<Outcome> outcomes = check_kind(PE_TYPE_GEOGCS);
    list_disagreements("geographic", outcomes);
    EXPECT_GT(outcomes.size(), 400u);
    for (const Outcome& outcome : outcomes)
        EXPECT_EQ(outcome.reason, "") << "geographic " << outcome.code;
}

TEST(Proj_data_suite, projected_systems_agree_with_proj)
{
    const std::vector<Outcome> outcomes = check_kind(PE_TYPE_PROJCS);
    list_disagreements("projected", outcomes);
    EXPECT_GT(outcomes.size(), 4000u);
    std::size_t agreeing = 0;
    for (const Outcome& outcome : outcomes) {
        agreeing += outcome.reason.empty();
        if (main_methods().count(outcome.method) != 0) {
            EXPECT_EQ(outcome.reason, "") << "projected " << outcome.code << " (EPSG method " << outcome.method << ")";
        }
    }
    EXPECT_GT(agreeing * 10, outcomes.size() * 9);
}

// A geographic transformation's systems, grid and parameter values (in
// metres and radians, by EPSG parameter code) beside PROJ's operation of the
// same code; the reason they differ, or an empty text.
std::string compare_transformation(PJ_CONTEXT* c, const pe_geogtran* ours, PJ* theirs)
{
    Pj source(proj_get_source_crs(c, theirs));
    Pj target(proj_get_target_crs(c, theirs));
    // A system whose code changed is met under its new code, as the factory
    // gives it.
    auto system_code = [](PJ* crs) {
        const char* code = crs ? proj_get_id_code(crs, 0) : nullptr;
        Object made(code ? pe_factory_by_type_errext(PE_TYPE_GEOGCS, std::atoi(code), nullptr) : nullptr);
        return made ? made->code : -1;
    };
    const int first = system_code(source.get());
    const int second = system_code(target.get());
    if (ours->geogcs1->code != first || ours->geogcs2->code != second)
        return "systems " + std::to_string(ours->geogcs1->code) + " " + std::to_string(ours->geogcs2->code) + " vs "
            + std::to_string(first) + " " + std::to_string(second);
    const char* grid = nullptr;
    if (proj_coordoperation_get_grid_used_count(c, theirs) > 0) {
        proj_coordoperation_get_grid_used(c, theirs, 0, &grid, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        std::string name = grid ? grid : "";
        name = name.substr(0, name.rfind('.'));
        const pe_parameter* dataset = ours->parameters[15];
        if (dataset == nullptr || "Dataset_" + name != dataset->name)
            return "grid " + name + " vs " + (dataset ? dataset->name : "none");
        return {};
    }
    // EPSG parameter: our slot and what one unit of it is in metres or
    // radians (rotations and offsets in arc-seconds, scale in parts per
    // million).
    constexpr double arc_second = 4.84813681109536e-6;
    const std::map<std::string, std::pair<int, double>> slots { { "8605", { 0, 1.0 } }, { "8606", { 1, 1.0 } },
        { "8607", { 2, 1.0 } }, { "8608", { 3, arc_second } }, { "8609", { 4, arc_second } },
        { "8610", { 5, arc_second } }, { "8611", { 6, 1e-6 } }, { "8617", { 7, 1.0 } }, { "8618", { 8, 1.0 } },
        { "8667", { 9, 1.0 } }, { "8602", { 10, arc_second } }, { "8601", { 11, arc_second } } };
    const int count = proj_coordoperation_get_param_count(c, theirs);
    for (int i = 0; i < count; ++i) {
        const char* code = nullptr;
        double value = 0;
        double unit = 0;
        proj_coordoperation_get_param(
            c, theirs, i, nullptr, nullptr, &code, &value, nullptr, &unit, nullptr, nullptr, nullptr, nullptr);
        const auto slot = slots.find(code ? code : "");
        if (slot == slots.end())
            continue; // Molodensky's ellipsoid differences come from the two systems
        const pe_parameter* parameter = ours->parameters[slot->second.first];
        const double got = parameter ? parameter->value * slot->second.second : 0.0;
        if (!close(got, value * (unit > 0 ? unit : 1.0)))
            return "parameter " + slot->first + " " + number(got) + " vs " + number(value * unit);
    }
    return {};
}

TEST(Proj_data_suite, every_geographic_transformation_agrees_with_proj)
{
    const Proj_oracle proj;
    const pe_builtin_object_table* table = pe_builtin_object_table_of(PE_TYPE_GEOGTRAN);
    std::vector<Outcome> outcomes;
    for (int i = 0; i < table->count; ++i) {
        const int code = table->code_at(i);
        pe_err err {};
        Object object(pe_factory_by_type_errext(PE_TYPE_GEOGTRAN, code, &err));
        const int made = object && object->code > 0 ? object->code : code;
        Pj theirs(proj_create_from_database(
            proj.context(), "EPSG", std::to_string(made).c_str(), PJ_CATEGORY_COORDINATE_OPERATION, 0, nullptr));
        Outcome outcome { code, {}, {} };
        if (!object)
            outcome.reason = "not made: error " + std::to_string(err.code);
        else if (!theirs)
            outcome.reason = "not in PROJ's database";
        else
            outcome.reason = compare_transformation(
                proj.context(), reinterpret_cast<const pe_geogtran*>(object.get()), theirs.get());
        outcomes.push_back(outcome);
    }
    list_disagreements("geographic transformation", outcomes);
    EXPECT_GT(outcomes.size(), 1000u);
    for (const Outcome& outcome : outcomes)
        EXPECT_EQ(outcome.reason, "") << "geographic transformation " << outcome.code;
}

// Every vertical offset's two systems and offset (in metres) beside PROJ's
// operation of the same code.
TEST(Proj_data_suite, every_vertical_transformation_agrees_with_proj)
{
    const Proj_oracle proj;
    PJ_CONTEXT* c = proj.context();
    const pe_builtin_object_table* table = pe_builtin_object_table_of(PE_TYPE_VERTTRAN);
    std::vector<Outcome> outcomes;
    for (int i = 0; i < table->count; ++i) {
        const int code = table->code_at(i);
        Object object(pe_factory_by_type_errext(PE_TYPE_VERTTRAN, code, nullptr));
        const auto* ours = reinterpret_cast<const pe_verttran*>(object.get());
        Pj theirs(proj_create_from_database(
            c, "EPSG", std::to_string(code).c_str(), PJ_CATEGORY_COORDINATE_OPERATION, 0, nullptr));
        Outcome outcome { code, {}, {} };
        if (!ours || !theirs) {
            outcome.reason = ours ? "not in PROJ's database" : "not made";
        } else {
            Pj source(proj_get_source_crs(c, theirs.get()));
            Pj target(proj_get_target_crs(c, theirs.get()));
            const char* first = source ? proj_get_id_code(source.get(), 0) : nullptr;
            const char* second = target ? proj_get_id_code(target.get(), 0) : nullptr;
            double value = 0;
            double unit = 0;
            proj_coordoperation_get_param(c, theirs.get(), 0, nullptr, nullptr, nullptr, &value, nullptr, &unit,
                nullptr, nullptr, nullptr, nullptr);
            const pe_parameter* offset = ours->parameters[0];
            if (!first || !second || std::to_string(ours->vertcs1->code) != first
                || std::to_string(ours->vertcs2->code) != second)
                outcome.reason = "systems";
            else if (offset == nullptr || !close(offset->value, value * unit))
                outcome.reason = "offset " + number(offset ? offset->value : 0.0) + " vs " + number(value * unit);
        }
        outcomes.push_back(outcome);
    }
    list_disagreements("vertical transformation", outcomes);
    EXPECT_GT(outcomes.size(), 30u);
    for (const Outcome& outcome : outcomes)
        EXPECT_EQ(outcome.reason, "") << "vertical transformation " << outcome.code;
}

// The comparison itself sees a wrong value: a central meridian moved by a
// millionth of a degree, a spheroid stretched by ten centimetres, and a
// superseded code's object set beside its replacement's definition.
TEST(Proj_data_suite, comparison_reports_what_differs)
{
    const Proj_oracle proj;
    pe_err err {};
    Object utm(pe_factory_by_type_errext(PE_TYPE_PROJCS, 32633, &err));
    ASSERT_NE(utm, nullptr);
    EXPECT_EQ(check_object(proj, PE_TYPE_PROJCS, 32633, utm.get(), err).reason, "");
    reinterpret_cast<pe_projcs*>(utm.get())->parameters[2]->value += 1e-6;
    EXPECT_EQ(check_object(proj, PE_TYPE_PROJCS, 32633, utm.get(), err).reason.rfind("parameter 8802 ", 0), 0u);

    Object wgs(pe_factory_by_type_errext(PE_TYPE_GEOGCS, 4326, &err));
    ASSERT_NE(wgs, nullptr);
    pe_spheroid* spheroid = pe_datum_spheroid(pe_geogcs_datum(reinterpret_cast<pe_geogcs*>(wgs.get())));
    spheroid->axis += 0.1;
    EXPECT_EQ(check_object(proj, PE_TYPE_GEOGCS, 4326, wgs.get(), err).reason.rfind("semi-major axis", 0), 0u);

    // 2155 was published with the wrong sign of its central meridian and
    // replaced by 2194: the factory follows the change.
    Object samoa(pe_factory_by_type_errext(PE_TYPE_PROJCS, 2155, &err));
    ASSERT_NE(samoa, nullptr);
    EXPECT_EQ(samoa->code, 2194);
    EXPECT_EQ(check_object(proj, PE_TYPE_PROJCS, 2155, samoa.get(), err).reason, "");
}

// A part that a kept object still uses is not replaced by a part defined
// otherwise: the NAD Michigan systems keep their own spheroid although their
// geographic system 4268 was deprecated in favour of 4267 (plain Clarke 1866).
TEST(Proj_data_suite, parts_in_use_keep_their_own_definition)
{
    const Proj_oracle proj;
    pe_err err {};
    Object michigan(pe_factory_by_type_errext(PE_TYPE_PROJCS, 26811, &err));
    ASSERT_NE(michigan, nullptr);
    EXPECT_EQ(check_object(proj, PE_TYPE_PROJCS, 26811, michigan.get(), err).reason, "");
    Object geographic(pe_factory_by_type_errext(PE_TYPE_GEOGCS, 4268, &err));
    ASSERT_NE(geographic, nullptr);
    EXPECT_EQ(geographic->code, 4268);
    EXPECT_EQ(geographic->status & PE_STATUS_DISCONTINUED, PE_STATUS_DISCONTINUED);
}

} // namespace pe_proj_data_suite_test
