#include "geodatabase/QmlDeliveredAttachment.h"

#include "data/GeodatabaseAttachment.h"

#include <QHash>
#include <QTimer>

namespace QmlDeliveredAttachment {

// The deliveries of the current turn of the event loop, held until every
// receiver's slot has run: the calls queued for one emission are posted
// before the timer the first receiver starts.
std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> share(VexaRuntimeQt::GeodatabaseAttachment* attachment)
{
    static QHash<VexaRuntimeQt::GeodatabaseAttachment*, std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment>> current;
    if (!attachment)
        return nullptr;
    const auto found = current.constFind(attachment);
    if (found != current.constEnd())
        return found.value();
    attachment->setParent(nullptr);
    std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> shared(attachment);
    current.insert(attachment, shared);
    QTimer::singleShot(0, [attachment] { current.remove(attachment); });
    return shared;
}

} // namespace QmlDeliveredAttachment
