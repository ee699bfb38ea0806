#pragma once

#include "core/Object_impl.h"
#include "data/GeodatabaseEditError.h"

#include <QList>

namespace VexaRuntimeQt {

// The edit errors of one synchronisation or apply-edits run, kept apart by
// whether they concern features or attachments.
class Geodatabase_feature_table_edit_errors_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Geodatabase_feature_table_edit_errors_impl(QObject* parent = nullptr);
    ~Geodatabase_feature_table_edit_errors_impl() override;

    QList<GeodatabaseEditError> feature_errors() const { return feature_errors_; }
    QList<GeodatabaseEditError> attachment_errors() const { return attachment_errors_; }
    // Empty errors are not kept.
    void add_feature_error(const GeodatabaseEditError& error);
    void add_attachment_error(const GeodatabaseEditError& error);

private:
    QList<GeodatabaseEditError> feature_errors_;
    QList<GeodatabaseEditError> attachment_errors_;
};

} // namespace VexaRuntimeQt
