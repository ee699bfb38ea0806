/*
 * Gives scripts the address of a file parameter, read and written through the public parameter the
 * base class refers to.
 */
#include "tasks/QmlGPDataFile.h"

#include "tasks/GPDataFile.h"

QmlGPDataFile::QmlGPDataFile(VexaRuntimeQt::GPDataFile* rtParameter, QObject* parent)
    : QmlGPParameter(rtParameter, parent)
{
}

QmlGPDataFile::~QmlGPDataFile() = default;

VexaRuntimeQt::GPDataFile* QmlGPDataFile::typed() const
{
    // The constructor takes nothing but a GPDataFile, so the static cast holds; a null pointer
    // stays null, which callers test.
    return static_cast<VexaRuntimeQt::GPDataFile*>(const_cast<QmlGPDataFile*>(this)->rtParameter());
}

QUrl QmlGPDataFile::url() const
{
    const VexaRuntimeQt::GPDataFile* parameter = typed();
    return parameter ? parameter->url() : QUrl();
}

void QmlGPDataFile::setUrl(const QUrl& url)
{
    VexaRuntimeQt::GPDataFile* parameter = typed();
    if (!parameter || url == parameter->url())
        return;
    parameter->setUrl(url.toString());
    emit urlChanged();
}

void QmlGPDataFile::emitChanged()
{
    QmlGPParameter::emitChanged();
    emit urlChanged();
}
