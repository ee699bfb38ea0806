#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Common {

// Push interface of the engine's JSON writers. An operation that would make
// the document malformed raises before writing anything.
class JSON_writer
{
public:
    virtual ~JSON_writer() = default;
    virtual void reset() = 0;
    virtual void start_object() = 0;
    virtual void start_array() = 0;
    virtual void end_object() = 0;
    virtual void end_array() = 0;
    virtual void add_field_name(const std::string& name) = 0;
    virtual void add_string(const std::string& value) = 0;
    virtual void add_double(double value, int precision) = 0;
    virtual void add_double(double value) = 0;
    virtual void add_int64(std::int64_t value) = 0;
    virtual void add_int32(std::int32_t value) = 0;
    virtual void add_bool(bool value) = 0;
    virtual void add_null() = 0;
    virtual void add_member(const std::string& name, const char* value) = 0;
    virtual void add_member(const std::string& name, const std::string& value) = 0;
    virtual void add_member(const std::string& name, bool value) = 0;
    virtual void add_member(const std::string& name, float value) = 0;
    virtual void add_member(const std::string& name, double value) = 0;
    virtual void add_member(const std::string& name, std::int64_t value) = 0;
    virtual void add_member(const std::string& name, std::int32_t value) = 0;
    virtual void add_member_null(const std::string& name) = 0;
};

} // namespace Vexa_runtimecore::Common
