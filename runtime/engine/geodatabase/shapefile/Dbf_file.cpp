#include "geodatabase/shapefile/Dbf_file.h"

#include "geodatabase/shapefile/dbf_value_type.h"
#include "geodatabase/shapefile/shapefile_bytes.h"
#include "geodatabase/shapefile/sidecar_path.h"

#include "common/errors/Exception.h"
#include "common/text/Date_time.h"
#include "common/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::int64_t dbf_header_size = 32;
constexpr std::int64_t dbf_descriptor_size = 32;
// A .cpg names a code page in a few characters; anything longer names none.
constexpr std::int64_t largest_cpg = 64;

Dbf_code_page read_code_page(const std::string& path, std::uint8_t language_driver)
{
    Shape_file::Binary_file cpg;
    if (cpg.open(Shape_file::find_sidecar(path, "cpg")) && cpg.size() <= largest_cpg) {
        std::string text(static_cast<std::size_t>(cpg.size()), '\0');
        if (cpg.read_at(0, text.data(), cpg.size())) {
            const Dbf_code_page page = code_page_from_cpg(text);
            if (page != Dbf_code_page::unknown)
                return page;
        }
    }
    return code_page_from_language_driver(language_driver);
}

// Truncated toward zero and held to the type's range (a NaN gives 0).
template <typename Integer>
Integer truncated(double value)
{
    if (std::isnan(value))
        return 0;
    const double low = std::numeric_limits<Integer>::min();
    const double high = std::numeric_limits<Integer>::max();
    return static_cast<Integer>(std::clamp(std::trunc(value), low, high));
}

// A double beyond float's range becomes an infinity, not undefined behaviour.
float to_float(double value)
{
    if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<float>(value);
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// At most this many digits make a number exact in a double (and in an
// int64 while it is read).
constexpr int largest_plain_digits = 15;

// A field of blanks around an optional sign and at most 15 digits (every N
// field without decimals, as writers pad them) is read here: the value is
// exact in a double, so it equals what the general conversion gives. A
// longer run of digits is left to the general conversion before it is
// summed, where it would overflow an int64 from 19 digits on.
bool plain_integer(const std::uint8_t* bytes, int length, double& value)
{
    int i = 0;
    while (i < length && bytes[i] == ' ')
        ++i;
    const bool negative = i < length && bytes[i] == '-';
    if (i < length && (bytes[i] == '-' || bytes[i] == '+'))
        ++i;
    const int first = i;
    std::int64_t digits = 0;
    while (i < length && bytes[i] >= '0' && bytes[i] <= '9') {
        if (i - first == largest_plain_digits)
            return false;
        digits = digits * 10 + (bytes[i++] - '0');
    }
    if (i == first)
        return false;
    while (i < length && bytes[i] == ' ')
        ++i;
    if (i != length)
        return false;
    value = double(negative ? -digits : digits);
    return true;
}

bool is_all(const std::uint8_t* bytes, int length, std::uint8_t c)
{
    return std::all_of(bytes, bytes + length, [c](std::uint8_t b) { return b == c; });
}

// dBASE's null number: blanks, or asterisks (what dBASE writes for a value
// too wide for its field), padded with blanks by some writers.
bool is_null_number(const std::uint8_t* bytes, int length)
{
    return std::all_of(bytes, bytes + length, [](std::uint8_t c) { return c == ' ' || c == '*'; });
}

// dBASE's null date: blanks or zeros.
bool is_null_date(const std::uint8_t* bytes, int length)
{
    return is_all(bytes, length, ' ') || is_all(bytes, length, '0');
}

// dBASE's null logical: "?" or a blank, the logical not yet set.
bool is_null_logical(const std::uint8_t* bytes, int length)
{
    return length == 0 || bytes[0] == '?' || bytes[0] == ' ';
}

// The number in a field; false for dBASE's null. A plain integer, the
// common case, is read before the null is looked for.
bool number_of(const std::uint8_t* bytes, int length, double& value)
{
    value = 0;
    if (plain_integer(bytes, length, value))
        return true;
    if (is_null_number(bytes, length))
        return false;
    Common::string_to_double(reinterpret_cast<const char*>(bytes), length, value);
    return true;
}

int two_digits(const std::uint8_t* bytes)
{
    return (bytes[0] - '0') * 10 + (bytes[1] - '0');
}

// Midnight of the eight digits YYYYMMDD of a Gregorian date (from 1583 on,
// months 1-12, days 1-31), as Date_time::from_iso_string computes it from the
// Julian day number, without its text; others are left to it.
std::optional<Common::Date_time> gregorian_midnight(const std::uint8_t* digits)
{
    const std::int64_t year = two_digits(digits) * 100 + two_digits(digits + 2);
    const int month = two_digits(digits + 4);
    const int day = two_digits(digits + 6);
    if (year < 1583 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // Days from 1970-01-01 of the proleptic Gregorian calendar.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = y / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    const std::int64_t days = era * 146097 + day_of_era - 719468;
    return Common::Date_time(days * 86400000);
}

bool is_digits(const std::uint8_t* bytes, int length)
{
    return std::all_of(bytes, bytes + length, [](std::uint8_t c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool Dbf_file::open(const std::string& path)
{
    close();
    std::uint8_t header[dbf_header_size];
    if (!file_.open(path) || !file_.read_at(0, header, dbf_header_size)) {
        close();
        return false;
    }
    record_count_ = Shape_file::read_little_uint32(header + 4);
    header_length_ = Shape_file::read_little_uint16(header + 8);
    record_length_ = Shape_file::read_little_uint16(header + 10);
    const std::int64_t field_slots = (header_length_ - dbf_header_size) / dbf_descriptor_size;
    const bool consistent = header_length_ >= dbf_header_size && header_length_ <= file_.size()
        && (record_count_ == 0 || record_length_ > 0)
        && std::int64_t(record_count_) <= (file_.size() - header_length_) / std::max<std::int64_t>(record_length_, 1);
    if (!consistent) {
        close();
        return false;
    }
    code_page_ = read_code_page(path, header[29]);
    std::int32_t offset = 1;
    for (std::int64_t i = 0; i < field_slots; ++i) {
        std::uint8_t descriptor[dbf_descriptor_size];
        if (!file_.read_at(dbf_header_size + i * dbf_descriptor_size, descriptor, dbf_descriptor_size)) {
            close();
            return false;
        }
        // The terminator: some writers leave room after it in the header.
        if (descriptor[0] == 0x0D)
            break;
        Dbf_field_descriptor field;
        const auto* name = reinterpret_cast<const char*>(descriptor);
        to_utf8(std::string_view(name, std::find(name, name + 11, '\0') - name), code_page_, field.name);
        field.type = static_cast<char>(descriptor[11]);
        field.length = descriptor[16];
        field.decimal_count = descriptor[17];
        field.offset = offset;
        offset += field.length;
        if (offset > record_length_) {
            close();
            return false;
        }
        fields_.push_back(field);
        types_.push_back(dbf_value_type(field));
    }
    record_.assign(static_cast<std::size_t>(record_length_) + 1, 0);
    return true;
}

void Dbf_file::close()
{
    file_.close();
    record_count_ = 0;
    header_length_ = record_length_ = 0;
    fields_.clear();
    types_.clear();
    code_page_ = Dbf_code_page::unknown;
    record_.clear();
    cached_record_ = -1;
}

bool Dbf_file::load_record(std::int32_t index)
{
    if (index < 0 || std::uint32_t(index) >= record_count_)
        return false;
    if (index == cached_record_)
        return true;
    cached_record_ = -1;
    if (!file_.read_at(header_length_ + std::int64_t(index) * record_length_, record_.data(), record_length_))
        return false;
    if (record_[0] == 0x1A)
        record_[0] = ' ';
    cached_record_ = index;
    return true;
}

bool Dbf_file::is_deleted(std::int32_t index)
{
    return load_record(index) && record_[0] == '*';
}

void Dbf_file::get_values(std::int32_t index, std::vector<Row_value>& values, std::size_t start)
{
    if (values.size() < start + fields_.size())
        values.resize(start + fields_.size());
    const bool loaded = load_record(index);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        Row_value& value = values[start + i];
        value.set_null();
        if (loaded)
            read_value(i, value);
    }
}

void Dbf_file::read_value(std::size_t index, Row_value& value)
{
    const Dbf_field_descriptor& field = fields_[index];
    const std::uint8_t* bytes = record_.data() + field.offset;
    const int length = field.length;
    switch (types_[index]) {
    case Value_type::string: {
        const auto* text = reinterpret_cast<const char*>(bytes);
        std::size_t size = std::find(text, text + length, '\0') - text;
        while (size > 0 && text[size - 1] == ' ')
            --size;
        to_utf8(std::string_view(text, size), code_page_, text_);
        value.assign_text(text_.data(), text_.size());
        break;
    }
    case Value_type::date: {
        // A null, blank or damaged date is no date: null.
        if (length < 8 || is_null_date(bytes, length) || !is_digits(bytes, 8))
            break;
        if (const auto date = gregorian_midnight(bytes)) {
            value = *date;
            break;
        }
        const char text[10] = { char(bytes[0]), char(bytes[1]), char(bytes[2]), char(bytes[3]), '-', char(bytes[4]),
            char(bytes[5]), '-', char(bytes[6]), char(bytes[7]) };
        try {
            value = Common::Date_time::from_iso_string(std::string(text, sizeof text));
        } catch (const Common::Exception&) { }
        break;
    }
    case Value_type::float32:
        if (double number; number_of(bytes, length, number))
            value = to_float(number);
        break;
    case Value_type::float64:
        if (double number; number_of(bytes, length, number))
            value = number;
        break;
    case Value_type::int32:
        if (double number; number_of(bytes, length, number))
            value = truncated<std::int32_t>(number);
        break;
    case Value_type::int16:
        if (field.type == 'L') {
            if (is_null_logical(bytes, length))
                break;
            const char first = static_cast<char>(bytes[0]);
            value = std::int16_t(first == '1' || first == 'T' || first == 'Y' || first == 't' || first == 'y' ? 1 : 0);
        } else if (double number; number_of(bytes, length, number))
            value = truncated<std::int16_t>(number);
        break;
    default:
        break;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
