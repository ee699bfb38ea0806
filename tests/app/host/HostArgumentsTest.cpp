/*
 * Checks that the no-splash switch is found and removed in any letter case, and that raw program
 * arguments are read as UTF-8.
 */
#include "HostArguments.h"

#include <gtest/gtest.h>

namespace {

TEST(HostArguments, NoSplashInAnyLetterCase)
{
    for (const char* spelling : { "-nosplash", "-NoSplash", "-NOSPLASH" })
        EXPECT_TRUE(HostArguments::hasNoSplash({ QStringLiteral("prog"), QString::fromLatin1(spelling) })) << spelling;
    // Near misses: only the whole argument counts, so a second dash or an extra letter makes it
    // something else.
    EXPECT_FALSE(HostArguments::hasNoSplash({ QStringLiteral("prog"), QStringLiteral("--nosplash") }));
    EXPECT_FALSE(HostArguments::hasNoSplash({ QStringLiteral("prog"), QStringLiteral("-nosplashx") }));
    EXPECT_EQ(
        HostArguments::withoutNoSplash({ QStringLiteral("prog"), QStringLiteral("-NoSplash"), QStringLiteral("x") }),
        (QStringList { QStringLiteral("prog"), QStringLiteral("x") }));
}

TEST(HostArguments, DecodesUtf8WhateverTheLocale)
{
    QByteArray program("prog");
    // The escapes are the UTF-8 bytes of ö (two) and € (three); a one-byte decoding would give
    // five characters in place of two.
    QByteArray link("terrix-tallyform://?field:name=J\xc3\xb6rg\xe2\x82\xac");
    char* argv[] = { program.data(), link.data() };
    const QStringList arguments = HostArguments::decode(2, argv);
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments.at(1), QStringLiteral("terrix-tallyform://?field:name=Jörg€"));
}

} // namespace
