#pragma once

#include "features/FeatureEditError.h"

#include <QString>

#include <memory>

namespace Vexa_runtimecore::Geodatabase {
struct Sync_edit_error;
} // namespace Vexa_runtimecore::Geodatabase

namespace VexaRuntimeQt {

// The data of one failed edit of a feature or of an attachment in a
// geodatabase or a synchronisation. For an attachment, the object and
// global ids are those of the owning feature.
class Geodatabase_edit_error_impl
{
public:
    Geodatabase_edit_error_impl() = default;
    Geodatabase_edit_error_impl(const Geodatabase_edit_error_impl&) = default;
    Geodatabase_edit_error_impl& operator=(const Geodatabase_edit_error_impl&) = default;
    virtual ~Geodatabase_edit_error_impl();

    // Every member at its default.
    virtual bool is_empty() const;
    virtual void clear();
    // A copy of the same class.
    virtual std::unique_ptr<Geodatabase_edit_error_impl> clone() const;

    // From an engine sync error record; the layer id stays for the caller.
    void fill_from_engine(const Vexa_runtimecore::Geodatabase::Sync_edit_error& record);
    QString to_string() const;
    QString edit_operation_name() const;

    qint64 object_id = -1;
    QString global_id;
    qint64 attachment_object_id = -1;
    QString attachment_global_id;
    FeatureEditError error;
    int edit_operation = 0;
    bool is_attachment = false;
    int layer_id = -1;
};

} // namespace VexaRuntimeQt
