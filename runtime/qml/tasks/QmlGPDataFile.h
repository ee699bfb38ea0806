/*
 * Adds a file address to the general parameter wrapper: typed narrows the base's pointer for the
 * accessors, and emitChanged extends the base's so that reading JSON announces the address too.
 */
#pragma once

#include "tasks/QmlGPParameter.h"

#include <QUrl>

namespace VexaRuntimeQt {
class GPDataFile;
} // namespace VexaRuntimeQt

// A geoprocessing parameter holding the address of a file.
class QmlGPDataFile : public QmlGPParameter
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)

public:
    QmlGPDataFile(VexaRuntimeQt::GPDataFile* rtParameter, QObject* parent);
    ~QmlGPDataFile() override;

    QUrl url() const;
    void setUrl(const QUrl& url);

signals:
    void urlChanged();

protected:
    void emitChanged() override;

private:
    VexaRuntimeQt::GPDataFile* typed() const;
};
