/*
 * Stores the arguments once; nothing changes them afterwards, as the CONSTANT property requires.
 */
#include "HostCommandLine.h"

HostCommandLine::HostCommandLine(const QStringList& positionalArguments, QObject* parent)
    : QObject(parent)
    , m_positionalArguments(positionalArguments)
{ }
