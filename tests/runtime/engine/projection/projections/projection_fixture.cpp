#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_projcs_points.h"

#include <charconv>

namespace projection_fixture {

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string sphere = "GEOGCS[\"GCS_Sphere\",DATUM[\"D_Sphere\",SPHEROID[\"Sphere\",6371000.0,0.0]],"
                           "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string unit_sphere = "GEOGCS[\"GCS_Unit\",DATUM[\"D_Unit\",SPHEROID[\"Unit\",1.0,0.0]],"
                                "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

namespace {

std::string number(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

std::string projcs_text(
    const std::string& method, const std::vector<std::pair<std::string, double>>& parameters, const std::string& geogcs)
{
    std::string text = "PROJCS[\"Test_" + method + "\"," + geogcs + ",PROJECTION[\"" + method + "\"],";
    for (const auto& [name, value] : parameters)
        text += "PARAMETER[\"" + name + "\"," + number(value) + "],";
    return text + "UNIT[\"Meter\",1.0]]";
}

Projcs read(const std::string& text, pe_err* err)
{
    return Projcs(pe_projcs_from_string_errext(text.c_str(), nullptr, err));
}

Projcs make(
    const std::string& method, const std::vector<std::pair<std::string, double>>& parameters, const std::string& geogcs)
{
    return read(projcs_text(method, parameters, geogcs));
}

int forward(pe_projcs* projcs, std::vector<double>& points)
{
    return pe_projcs_forward_points(projcs, static_cast<int>(points.size() / 2), points.data());
}

int inverse(pe_projcs* projcs, std::vector<double>& points)
{
    return pe_projcs_inverse_points(projcs, static_cast<int>(points.size() / 2), 0.0, points.data());
}

Method::Method(const char* name)
    : def(pe_projlist_entry_by_name(name))
    , info(def != nullptr ? pe_projinfolist_entry_by_code(def->code) : nullptr)
{ }

std::vector<double> values_from_degrees(std::vector<double> values)
{
    values.resize(16, 0.0);
    for (int slot : { 2, 3, 4, 6, 7, 8, 9, 10, 11, 14 })
        values[slot] *= degree;
    return values;
}

} // namespace projection_fixture
