/*
 * Decodes the raw arguments, keeps one process-wide copy and filters a single switch out of a
 * list. The filters work on the list passed in, not on the stored copy, so main() can parse before
 * it calls setArguments().
 */
#include "HostArguments.h"

namespace {

QStringList& store()
{
    // Built on first use, so reading before setArguments() gives an empty list.
    static QStringList arguments;
    return arguments;
}

bool isNoSplash(const QString& argument)
{
    return argument.compare(QLatin1String("-nosplash"), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList HostArguments::decode(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return arguments;
}

void HostArguments::setArguments(const QStringList& arguments)
{
    store() = arguments;
}

QStringList HostArguments::arguments()
{
    return store();
}

bool HostArguments::hasNoSplash(const QStringList& arguments)
{
    return std::any_of(arguments.cbegin(), arguments.cend(), isNoSplash);
}

QStringList HostArguments::withoutNoSplash(const QStringList& arguments)
{
    QStringList result;
    std::copy_if(arguments.cbegin(), arguments.cend(), std::back_inserter(result),
        [](const QString& argument) { return !isNoSplash(argument); });
    return result;
}
