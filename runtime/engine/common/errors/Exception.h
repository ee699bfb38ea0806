#pragma once

#include <exception>
#include <string>

namespace Vexa_runtimecore::Common {

// Facility numbers: the engine area that raised a failure.
inline constexpr int facility_common = 4;
inline constexpr int facility_geocoding = 5; // also every missing file
inline constexpr int facility_geodatabase = 6; // also SQLite access and network-dataset files
inline constexpr int facility_geometry = 7;
inline constexpr int facility_graphics = 8;
inline constexpr int facility_label_where_clause = 10;
inline constexpr int facility_map_rendering = 11;
inline constexpr int facility_network_analyst = 12; // the route solvers

// Root of every engine failure. A failure is told by its kind (the class), the
// kind's fixed code, the facility that raised it and a free message from the
// raise site. what() answers the kind's fixed text, never the message.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message = {}, int facility = facility_common);
    Exception(const Exception& other) = default;
    Exception& operator=(const Exception& other) = default;
    // The moved-from exception keeps its kind but answers an empty message,
    // code 0 and the common facility.
    Exception(Exception&& other) noexcept;
    Exception& operator=(Exception&& other) noexcept;
    ~Exception() override = default;

    const char* what() const noexcept override;
    virtual int code() const noexcept { return code_; }

    const std::string& message() const noexcept { return message_; }
    int facility() const noexcept { return facility_; }

protected:
    // For the kinds: their code first.
    Exception(int code, std::string message, int facility);

private:
    std::string message_;
    int code_ = 0;
    int facility_ = facility_common;
};

} // namespace Vexa_runtimecore::Common
