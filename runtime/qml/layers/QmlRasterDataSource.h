#pragma once

#include "layers/QmlDataSource.h"

// A data source of a raster of the service's workspace, by name. Not
// declared in QML: only the data-source factory makes it.
class QmlRasterDataSource : public QmlDataSource
{
    Q_OBJECT

public:
    // For a public source (not owned).
    QmlRasterDataSource(QObject* rtObject, QObject* parent);
    ~QmlRasterDataSource() override;
};
