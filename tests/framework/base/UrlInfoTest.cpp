#include "base/UrlInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

TEST(UrlInfo, ReadsEachComponent)
{
    const UrlInfo info(
        QUrl(QStringLiteral("https://us%40er:p%3Ass@www.example.co.uk:8443/dir/my%20file.txt?a=1&b=x%26y#part%20two")));
    EXPECT_EQ(info.scheme(), QStringLiteral("https"));
    EXPECT_EQ(info.host(), QStringLiteral("www.example.co.uk"));
    EXPECT_EQ(info.topLevelDomain(), QStringLiteral(".co.uk"));
    EXPECT_EQ(info.userName(), QStringLiteral("us@er"));
    EXPECT_EQ(info.password(), QStringLiteral("p:ss"));
    EXPECT_EQ(info.userInfo(), QStringLiteral("us@er:p%3Ass"));
    EXPECT_EQ(info.authority(), QStringLiteral("us%40er:p%3Ass@www.example.co.uk:8443"));
    EXPECT_EQ(info.path(), QStringLiteral("/dir/my file.txt"));
    EXPECT_EQ(info.fileName(), QStringLiteral("my file.txt"));
    EXPECT_EQ(info.port(), 8443);
    EXPECT_TRUE(info.hasFragment());
    EXPECT_EQ(info.fragment(), QStringLiteral("part two"));
    EXPECT_TRUE(info.hasQuery());
    EXPECT_EQ(info.query(), QStringLiteral("a=1&b=x%26y"));
    EXPECT_TRUE(info.isValid());
    EXPECT_FALSE(info.isEmpty());
    EXPECT_FALSE(info.isLocalFile());
    EXPECT_EQ(info.localFile(), QString());

    const UrlInfo empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.port(), -1);
    EXPECT_FALSE(empty.hasQuery());
    EXPECT_TRUE(empty.queryParameters().isEmpty());
}

TEST(UrlInfo, WritesChangeOneComponentAndSignalOnlyChanges)
{
    UrlInfo info(QUrl(QStringLiteral("http://host/a")));
    QSignalSpy changed(&info, &UrlInfo::urlChanged);

    info.setHost(QStringLiteral("host"));
    info.setPath(QStringLiteral("/a"));
    info.setPort(-1);
    EXPECT_EQ(changed.count(), 0);

    info.setScheme(QStringLiteral("https"));
    info.setPort(8080);
    info.setPath(QStringLiteral("/a b/c"));
    info.setUserName(QStringLiteral("me@home"));
    info.setPassword(QStringLiteral("p:w"));
    info.setFragment(QStringLiteral("top"));
    info.setQuery(QStringLiteral("x=1"));
    EXPECT_EQ(changed.count(), 7);
    EXPECT_EQ(
        info.url().toString(QUrl::FullyEncoded), QStringLiteral("https://me%40home:p:w@host:8080/a%20b/c?x=1#top"));

    info.setPort(-1);
    EXPECT_EQ(info.port(), -1);
    EXPECT_EQ(info.authority(), QStringLiteral("me%40home:p:w@host"));

    info.setAuthority(QStringLiteral("other:99"));
    EXPECT_EQ(info.host(), QStringLiteral("other"));
    EXPECT_EQ(info.port(), 99);
    // Qt keeps the old user name text after an authority without one.
    EXPECT_EQ(info.userName(), QString());
    EXPECT_EQ(info.password(), QString());

    // Writing a local file replaces everything at once.
    info.setLocalFile(QStringLiteral("/tmp/some file.txt"));
    EXPECT_EQ(info.url(), QUrl(QStringLiteral("file:///tmp/some%20file.txt")));
    EXPECT_TRUE(info.isLocalFile());
    EXPECT_FALSE(info.hasQuery());
    EXPECT_FALSE(info.hasFragment());
    EXPECT_EQ(info.localFile(), QStringLiteral("/tmp/some file.txt"));
    EXPECT_EQ(info.fileName(), QStringLiteral("some file.txt"));

    changed.clear();
    info.setHost(QStringLiteral("bad host"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(info.isValid());
}

struct QueryCase
{
    const char* name;
    const char* query;
    const char* pairDelimiter;
    const char* valueDelimiter;
    QVariantMap expected;
};

void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.name;
}

class UrlInfoQuery : public ::testing::TestWithParam<QueryCase>
{
};

TEST_P(UrlInfoQuery, ReadsParametersFullyDecoded)
{
    const QueryCase& c = GetParam();
    UrlInfo info(QUrl(QStringLiteral("tallyform://survey?") + QString::fromUtf8(c.query)));
    info.setQueryPairDelimiter(QString::fromLatin1(c.pairDelimiter));
    info.setQueryValueDelimiter(QString::fromLatin1(c.valueDelimiter));
    EXPECT_EQ(info.queryParameters(), c.expected);
}

QVariantMap params(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    QVariantMap map;
    for (const auto& pair : pairs)
        map.insert(QString::fromUtf8(pair.first), QString::fromUtf8(pair.second));
    return map;
}

INSTANTIATE_TEST_SUITE_P(Queries, UrlInfoQuery,
    ::testing::Values(
        QueryCase { "a later name wins", "a=1&b=2&a=3", "&", "=", params({ { "a", "3" }, { "b", "2" } }) },
        QueryCase { "plus is a blank", "q=red+oak&n=a%2Bb", "&", "=", params({ { "q", "red oak" }, { "n", "a+b" } }) },
        QueryCase { "encoded delimiters decode after splitting", "q=x%26y%3Dz&r=%23", "&", "=",
            params({ { "q", "x&y=z" }, { "r", "#" } }) },
        QueryCase { "names decode too", "field%3Aspecies%20name=caf%C3%A9", "&", "=",
            params({ { "field:species name", "café" } }) },
        QueryCase { "link parameters", "field:height=12.5&center=47.1,8.5", "&", "=",
            params({ { "field:height", "12.5" }, { "center", "47.1,8.5" } }) },
        QueryCase { "percent sign survives", "p=100%25", "&", "=", params({ { "p", "100%" } }) },
        QueryCase { "missing values and empty pairs", "flag&&x=", "&", "=", params({ { "flag", "" }, { "x", "" } }) },
        QueryCase { "value keeps later value delimiters", "a=b=c", "&", "=", params({ { "a", "b=c" } }) },
        QueryCase { "semicolon pairs", "a=1;b=2", ";", "=", params({ { "a", "1" }, { "b", "2" } }) },
        QueryCase { "semicolon is text by default", "a=1;b=2", "&", "=", params({ { "a", "1;b=2" } }) },
        QueryCase { "colon values", "a:1&b:x%3Ay", "&", ":", params({ { "a", "1" }, { "b", "x:y" } }) }));

TEST(UrlInfo, WritingParametersRebuildsTheQuery)
{
    UrlInfo info(QUrl(QStringLiteral("https://h/p?old=1#f")));
    QSignalSpy changed(&info, &UrlInfo::urlChanged);

    info.setQueryParameters({ { QStringLiteral("b"), 2 }, { QStringLiteral("a"), 1 } });
    EXPECT_EQ(info.query(), QStringLiteral("a=1&b=2"));
    EXPECT_EQ(info.fragment(), QStringLiteral("f"));
    info.setQueryParameters(info.queryParameters());
    EXPECT_EQ(changed.count(), 2); // always signals

    // Whatever the texts hold, reading them back gives them unchanged.
    const QVariantMap tricky = params({ { "field:note", "a+b & c=d 100% #1 ;x" }, { "ü name", "é/?@" } });
    for (const char* pair : { "&", ";" }) {
        info.setQueryPairDelimiter(QString::fromLatin1(pair));
        info.setQueryParameters(tricky);
        EXPECT_EQ(info.queryParameters(), tricky) << pair << " " << info.query().toStdString();
        // Two parameters, so one delimiter; the ones inside the texts are encoded.
        EXPECT_EQ(info.url().query(QUrl::FullyEncoded).count(QLatin1Char(*pair)), 1) << pair;
    }

    info.setQueryParameters({});
    EXPECT_FALSE(info.hasQuery());
}

TEST(UrlInfo, Delimiters)
{
    UrlInfo info(QUrl(QStringLiteral("x:?a=1;b=2")));
    QSignalSpy changed(&info, &UrlInfo::urlChanged);
    info.setQueryPairDelimiter(QStringLiteral(";;"));
    EXPECT_EQ(info.queryPairDelimiter(), QStringLiteral(";"));
    EXPECT_EQ(info.queryParameters().size(), 2);
    info.setQueryPairDelimiter(QStringLiteral(";"));
    EXPECT_EQ(changed.count(), 1);
    info.setQueryPairDelimiter(QString());
    EXPECT_EQ(info.queryPairDelimiter(), QStringLiteral("&"));
    EXPECT_EQ(changed.count(), 2);

    info.setQueryValueDelimiter(QStringLiteral(":"));
    info.setQueryValueDelimiter(QString());
    EXPECT_EQ(info.queryValueDelimiter(), QStringLiteral("="));
    EXPECT_EQ(changed.count(), 4);
}

TEST(UrlInfo, FromStringAndUserInput)
{
    UrlInfo info;
    QSignalSpy changed(&info, &UrlInfo::urlChanged);
    EXPECT_TRUE(info.fromString(QStringLiteral("https://example.com/a b")));
    EXPECT_EQ(info.path(), QStringLiteral("/a b"));
    EXPECT_FALSE(info.fromString(QStringLiteral("http://exa mple.com/")));
    EXPECT_FALSE(info.isValid());
    EXPECT_EQ(changed.count(), 2);

    EXPECT_TRUE(info.fromUserInput(QStringLiteral("example.com/x")));
    EXPECT_EQ(info.url(), QUrl(QStringLiteral("http://example.com/x")));
    EXPECT_TRUE(info.fromUserInput(QStringLiteral("/tmp/form.xml")));
    EXPECT_EQ(info.localFile(), QStringLiteral("/tmp/form.xml"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("survey.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(info.fromUserInput(QStringLiteral("survey.xml"), folder.path()));
    EXPECT_EQ(info.localFile(), QDir(folder.path()).filePath(QStringLiteral("survey.xml")));
    EXPECT_EQ(changed.count(), 5);
}

TEST(UrlInfo, IsParentOf)
{
    const UrlInfo info(QUrl(QStringLiteral("https://h/surveys/")));
    EXPECT_TRUE(info.isParentOf(QUrl(QStringLiteral("https://h/surveys/trees/form.xml"))));
    EXPECT_FALSE(info.isParentOf(QUrl(QStringLiteral("https://other/surveys/trees"))));
    EXPECT_FALSE(info.isParentOf(QUrl(QStringLiteral("http://h/surveys/trees"))));
    EXPECT_FALSE(info.isParentOf(QUrl(QStringLiteral("https://h/other"))));
}

} // namespace
