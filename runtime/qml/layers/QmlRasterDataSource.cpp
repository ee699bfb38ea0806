/*
 * Passes the raster source it is given straight on to QmlDataSource.
 */
#include "layers/QmlRasterDataSource.h"

QmlRasterDataSource::QmlRasterDataSource(QObject* rtObject, QObject* parent)
    : QmlDataSource(rtObject, parent)
{ }

QmlRasterDataSource::~QmlRasterDataSource() = default;

#include "moc_QmlRasterDataSource.cpp"
