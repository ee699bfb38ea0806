#pragma once

#include "core/Object.h"
#include "data/GeodatabaseEditError.h"

#include <QList>

namespace VexaRuntimeQt {

class Geodatabase_feature_table_edit_errors_impl;

// The edit errors of one synchronisation: feature errors and attachment
// errors. Owns its implementation as its Qt child.
class GeodatabaseFeatureTableEditErrors : public Object
{
    Q_OBJECT

public:
    explicit GeodatabaseFeatureTableEditErrors(QObject* parent = nullptr);
    ~GeodatabaseFeatureTableEditErrors() override;

    QList<GeodatabaseEditError> featureEditErrors() const;
    QList<GeodatabaseEditError> attachmentEditErrors() const;

    // For the API's other packages. Empty errors are not kept; add_error
    // chooses the list by isAttachment, as a synchronisation reports them.
    void add_feature_error(const GeodatabaseEditError& error);
    void add_attachment_error(const GeodatabaseEditError& error);
    void add_error(const GeodatabaseEditError& error);

private:
    Geodatabase_feature_table_edit_errors_impl* m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GeodatabaseFeatureTableEditErrors*)
