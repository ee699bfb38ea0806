/*
 * Wraps a public inherited domain, either one made here or one handed in.
 */
#include "features/QmlInheritedDomain.h"

#include "features/InheritedDomain.h"

QmlInheritedDomain::QmlInheritedDomain(QObject* parent)
    : QmlDomain(new VexaRuntimeQt::InheritedDomain, parent)
{
    // The wrapper owns the domain it made itself.
    rtDomain()->setParent(this);
}

QmlInheritedDomain::QmlInheritedDomain(QObject* rtObject, QObject* parent)
    : QmlDomain(rtObject, parent)
{ }

QmlInheritedDomain::~QmlInheritedDomain() = default;

#include "moc_QmlInheritedDomain.cpp"
