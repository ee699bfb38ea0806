/*
 * Keeps its own copy of one capabilities value, set at construction and not changed afterwards,
 * which is why its properties need no change signals.
 */
#include "features/QmlEditCapabilities.h"

QmlEditCapabilities::QmlEditCapabilities(QObject* parent)
    : QmlObject(parent)
    , m_capabilities(true, true, true)
{ }

QmlEditCapabilities::QmlEditCapabilities(const VexaRuntimeQt::EditCapabilities& capabilities, QObject* parent)
    : QmlObject(parent)
    , m_capabilities(capabilities)
{ }

QmlEditCapabilities::~QmlEditCapabilities() = default;

#include "moc_QmlEditCapabilities.cpp"
