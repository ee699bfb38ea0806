#pragma once

#include "geodatabase/shapefile/Binary_file.h"
#include "geodatabase/shapefile/Dbf_field_descriptor.h"
#include "geodatabase/shapefile/dbf_code_page.h"
#include "geodatabase/values/Row_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The attribute table of a shapefile, a dBASE file: a 32-byte header (record
// count at bytes 4-7, header length at 8-9, record length at 10-11, the
// language driver at 29), 32-byte field descriptors up to the header's end
// or the 0x0D that closes them, then fixed-length records whose byte 0 is
// the deletion flag ("*" for deleted). One record is kept in memory, so the
// fields of a record are read with one file access.
class Dbf_file
{
public:
    // False, with no descriptors, when the file cannot be read or its header
    // disagrees with itself or with the file: a header length below 32 or
    // past the file, a field that runs past the record length, more records
    // than the file holds. Text is converted from the code page named by the
    // file beside it with the extension "cpg", else by the language driver.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_.is_open(); }

    std::uint32_t record_count() const { return record_count_; }
    const std::vector<Dbf_field_descriptor>& field_descriptors() const { return fields_; }
    Dbf_code_page code_page() const { return code_page_; }

    // One value per descriptor for record index (from 0), typed by
    // dbf_value_type, written from values[start] on (values grows to hold
    // them; text storage of a row read before is reused): null for an
    // unsupported field, for a date that is no date and for dBASE's nulls (a
    // number of blanks or asterisks, a date of blanks or zeros, a logical
    // "?" or blank); every field null when the record cannot be read.
    void get_values(std::int32_t index, std::vector<Row_value>& values, std::size_t start);
    // Whether record index carries the deletion flag.
    bool is_deleted(std::int32_t index);

private:
    bool load_record(std::int32_t index);
    void read_value(std::size_t field, Row_value& value);

    Shape_file::Binary_file file_;
    std::uint32_t record_count_ = 0;
    std::int64_t header_length_ = 0;
    std::int64_t record_length_ = 0;
    std::vector<Dbf_field_descriptor> fields_;
    std::vector<Value_type> types_;
    Dbf_code_page code_page_ = Dbf_code_page::unknown;
    std::vector<std::uint8_t> record_;
    // The record in record_, -1 for none.
    std::int64_t cached_record_ = -1;
    std::string text_;
};

} // namespace Vexa_runtimecore::Geodatabase
