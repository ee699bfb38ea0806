#pragma once

#include "geodatabase/definitions/Item_definition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The one catalog item of kind 1, "Workspace": the model version the
// geodatabase was made with, the user and realm that own its edits, and the
// path and device it was registered at for synchronisation. Its document is
// "DEWorkspace".
class Workspace_definition : public Item_definition
{
public:
    Workspace_definition();

    std::int32_t item_type() const override { return 1; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    // Realm, User, Path and DeviceID are optional and read in that order; an
    // element out of that order ends them. A DeviceID of odd length is
    // Bad_xml_exception, one with a character that is no hexadecimal digit
    // Common::Invalid_argument_exception.
    void read_xml(Xml_item_reader& reader) override;

    // True when the file is still where, and on the device where, it was
    // registered, or when it was never registered at all.
    bool matches_location(const std::string& path, const std::vector<std::uint8_t>& device_id) const;

    std::int32_t major_version() const { return major_version_; }
    void set_major_version(std::int32_t version) { major_version_ = version; }
    std::int32_t minor_version() const { return minor_version_; }
    void set_minor_version(std::int32_t version) { minor_version_ = version; }
    std::int32_t bugfix_version() const { return bugfix_version_; }
    void set_bugfix_version(std::int32_t version) { bugfix_version_ = version; }
    const std::string& user() const { return user_; }
    void set_user(std::string user) { user_ = std::move(user); }
    const std::string& realm() const { return realm_; }
    void set_realm(std::string realm) { realm_ = std::move(realm); }
    const std::string& path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }
    const std::vector<std::uint8_t>& device_id() const { return device_id_; }
    void set_device_id(std::vector<std::uint8_t> device_id) { device_id_ = std::move(device_id); }

private:
    std::int32_t major_version_ = 3;
    std::int32_t minor_version_ = 0;
    std::int32_t bugfix_version_ = 0;
    std::string user_;
    std::string realm_;
    std::string path_;
    std::vector<std::uint8_t> device_id_;
};

} // namespace Vexa_runtimecore::Geodatabase
