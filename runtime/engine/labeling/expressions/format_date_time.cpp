#include "labeling/expressions/format_date_time.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Labeling {

namespace {

struct Pattern_step
{
    const char* find;
    const char* replace;
};

// In this order; an earlier step's output is searched by the later steps.
constexpr Pattern_step pattern_steps[] = {
    { "s", "%S" },
    { "H", "%H" },
    { "h", "%I" },
    { "yyyy", "%Y" },
    { "y", "%y" },
    { "m", "%M" },
    { "MMMM", "%B" },
    { "MMM", "%b" },
    { "dddd", "%A" },
    { "ddd", "%a" },
    { "d", "%d" },
};

void replace_all(std::string& text, std::string_view find, std::string_view replace)
{
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        out.append(text, from, at - from);
        out.append(replace);
        from = at + find.size();
    }
    out.append(text, from, std::string::npos);
    text.swap(out);
}

// Longest text a label date may take: a pattern that formats to nothing or to
// more gives the empty text instead of a buffer without end.
constexpr std::size_t max_formatted_size = 4096;

} // namespace

std::string time_format_of_pattern(const std::string& pattern)
{
    if (pattern.empty() || pattern.find('%') != std::string::npos)
        return pattern;
    std::string format = pattern;
    for (const Pattern_step& step : pattern_steps)
        replace_all(format, step.find, step.replace);
    // Every M left is a month number; "%M" and "%B" keep their letters.
    std::string out;
    out.reserve(format.size() * 2);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            out.push_back('%');
            out.push_back(format[++i]);
        } else if (format[i] == 'M') {
            out.append("%m");
        } else {
            out.push_back(format[i]);
        }
    }
    return out;
}

std::string format_date_time(const Map_renderer::Variant& date, const std::string& pattern)
{
    const auto* held = date.get_if<Map_renderer::Variant::Date_wrapper>();
    if (pattern.empty() || held == nullptr)
        return {};
    // Dates hold milliseconds since 1970-01-01 UTC.
    const double seconds = std::floor(held->value / 1000.0);
    if (!(seconds >= 0.0 && seconds <= 4294967295.0))
        return {};
    const std::time_t time = static_cast<std::time_t>(static_cast<std::uint32_t>(seconds));
    std::tm local {};
    if (localtime_r(&time, &local) == nullptr)
        return {};
    const std::string format = time_format_of_pattern(pattern);
    for (std::size_t size = format.size() * 2; size <= max_formatted_size; size *= 2) {
        std::vector<char> buffer(size);
        const std::size_t written = std::strftime(buffer.data(), buffer.size(), format.c_str(), &local);
        if (written > 0)
            return std::string(buffer.data(), written);
    }
    return {};
}

} // namespace Vexa_runtimecore::Labeling
