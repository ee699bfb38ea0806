#pragma once

#include <QStringList>

// The program's arguments in full Unicode. The process receives them as UTF-8
// bytes; decoding them here, rather than through the local 8-bit codec, keeps
// every character even when the process runs in the C locale.
class HostArguments
{
public:
    static QStringList decode(int argc, char** argv);

    static void setArguments(const QStringList& arguments);
    static QStringList arguments();

    // Whether "-nosplash" is among the arguments, in any letter case.
    static bool hasNoSplash(const QStringList& arguments);

    // The arguments without "-nosplash", which the command-line parser would
    // otherwise read as a run of unknown one-letter options.
    static QStringList withoutNoSplash(const QStringList& arguments);
};
