#pragma once

#include "features/DataSource.h"
#include "features/Layer_source_impl.h"

#include <QPointer>

namespace VexaRuntimeQt {

// A data source registered with the service. The data source it reads is
// its Qt child; one that a later reading replaces is deleted then.
class Layer_data_source_impl : public Layer_source_impl
{
    Q_OBJECT

public:
    explicit Layer_data_source_impl(QObject* parent = nullptr);
    ~Layer_data_source_impl() override;

    int type() const override;
    // Holds its own copy of the data source.
    Layer_source_impl* clone() const override;
    // "dataSource" when set, "type".
    QVariantMap to_variant_map() const override;
    // A non-empty "dataSource" replaces the data source by one of the class
    // its "type" names ("table", "queryTable", "raster", "joinTable"), none
    // for any other; an absent or empty one keeps it.
    void read_variant_map(const QVariantMap& members, int depth) override;

    DataSource* data_source() const { return m_data_source; }
    // Holds its own copy (a Qt child), so the caller keeps what it gave;
    // null leaves none.
    void set_data_source(const DataSource* source);

private:
    QPointer<DataSource> m_data_source;
};

} // namespace VexaRuntimeQt
