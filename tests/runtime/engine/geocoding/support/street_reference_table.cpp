/*
 * Turns generated street records into a reference table and writes the locator built from it to a
 * file. Each record becomes two rows, one per side of the street, and the fields and shapes are
 * filled in step, so that one row number fits them all. write_street_locator runs the whole chain
 * from seed to file path.
 */
#include "support/street_reference_table.h"

#include "support/Locator_data_writer.h"

#include <fstream>
#include <stdexcept>

Reference_table street_reference_table(const std::vector<Street_record>& records)
{
    Reference_table table;
    table.fields.resize(street_postal + 1);
    // Indexed by the Street_field values, as is `values` below; both lists must keep the same
    // order, with the postal code last.
    const char16_t* names[] = { u"Prefix", u"Street", u"Type", u"From", u"To", u"Side", u"City", u"Postal" };
    for (std::uint32_t f = 0; f <= street_postal; ++f) {
        table.fields[f].name = names[f];
        table.fields[f].values.reserve(2 * records.size());
    }
    table.fields[street_name].coded = table.fields[street_name].words = true;
    table.fields[street_city].coded = table.fields[street_city].words = true;
    table.fields[street_type].coded = true;
    table.fields[street_type].spellings = Street_data_generator::street_types();
    table.fields[street_postal].number = true;
    table.shapes.reserve(2 * records.size());
    const std::u16string left = u"L", right = u"R";
    for (const Street_record& record : records) {
        // The left side comes first: the record at index 3 gives rows 6 and 7. Only the house
        // range and the side differ between the two.
        for (const bool right_side : { false, true }) {
            const std::u16string* values[] = { &record.prefix, &record.name, &record.type,
                right_side ? &record.right_from : &record.left_from, right_side ? &record.right_to : &record.left_to,
                right_side ? &right : &left, &record.city, &record.postal_code };
            for (std::uint32_t f = 0; f <= street_postal; ++f)
                table.fields[f].values.push_back(*values[f]);
            // Both rows get the full line of the segment, so there is a shape for every row.
            Stored_shape shape;
            shape.parts = { record.line };
            table.shapes.push_back(std::move(shape));
        }
    }
    table.level2 = { { street_name, street_city } };
    return table;
}

Reference_locator_options street_locator_options()
{
    Reference_locator_options options;
    options.shapes.xy_scale = 1e-4;
    options.shapes.x_origin = -12;
    options.shapes.y_origin = 35;
    options.shapes.per_block = 64;
    options.shapes.cell_size = 256;
    return options;
}

std::string write_street_locator(
    std::uint32_t count, std::uint32_t seed, const std::string& file_name, const std::string& folder)
{
    const auto records = Street_data_generator(seed).generate(count);
    const std::string bytes = write_reference_locator(street_reference_table(records), street_locator_options());
    // With no folder given, write_temporary_file chooses the place and its result is returned.
    if (folder.empty())
        return write_temporary_file(file_name, bytes);
    const std::string path = folder + "/" + file_name;
    // Binary mode keeps line-end bytes within the data from being translated on Windows.
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Flushing before the check brings out errors of buffered writes too, so a path is returned
    // only after the stream has accepted all the bytes. A file that could not be opened, as in a
    // missing folder, also ends here.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}
