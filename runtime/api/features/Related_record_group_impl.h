#pragma once

#include <QList>

namespace VexaRuntimeQt {

class Graphic;

// The records related to one source feature. The records without a Qt parent
// and off any graphics layer belong to it.
class Related_record_group_impl
{
public:
    Related_record_group_impl() = default;
    Related_record_group_impl(const Related_record_group_impl&) = delete;
    Related_record_group_impl& operator=(const Related_record_group_impl&) = delete;
    ~Related_record_group_impl();

    // The id copied, every record cloned without parent.
    Related_record_group_impl* clone() const;

    // "objectId" when present, then "relatedRecords" replacing the records
    // (the owned ones deleted).
    void read_json(const QString& json);

    qint64 object_id = -1;
    QList<Graphic*> records;

private:
    void delete_owned_records();
};

} // namespace VexaRuntimeQt
