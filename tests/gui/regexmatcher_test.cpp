// The find panel's matcher: plain and regular-expression matching, offsets in UTF-8 bytes.
#include "editor/find/regexmatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RegexCase {
    const char* name;
    std::string text;
    const char* pattern;
    bool matchCase, wholeWords, regex;
    std::vector<TTextMatch> expected;
};

class RegexMatcherTest : public ::testing::TestWithParam<RegexCase> {};

TEST_P(RegexMatcherTest, FindsTheExpectedMatches) {
    const RegexCase& c = GetParam();
    TRegexMatcher matcher(QString::fromUtf8(c.pattern), c.matchCase, c.wholeWords, c.regex);
    ASSERT_TRUE(matcher.IsValid()) << matcher.Error().toStdString();
    EXPECT_EQ(matcher.FindAll(c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexMatcherTest,
    ::testing::Values(
        RegexCase{"PlainIgnoresCase", "Router router", "ROUTER", false, false, false, {{0, 6}, {7, 6}}},
        RegexCase{"PlainMatchCase", "Router router", "router", true, false, false, {{7, 6}}},
        RegexCase{"PlainIsNotARegex", "a.b axb", "a.b", false, false, false, {{0, 3}}},
        RegexCase{"WholeWords", "routers router", "router", false, true, false, {{8, 6}}},
        RegexCase{"Regex", "S1 S22 X3", "S\\d+", true, false, true, {{0, 2}, {3, 3}}},
        RegexCase{"RegexWholeWords", "S1 XS2", "S\\d", true, true, true, {{0, 2}}},
        RegexCase{"Utf8Offsets", "\xc3\xa9t\xc3\xa9 router", "router", false, false, false, {{6, 6}}},
        RegexCase{"AcrossLines", "one\ntwo", "e\\nt", true, false, true, {{2, 3}}},
        RegexCase{"OffsetsAfterAstralCharacters",
                  "\xF0\x9F\x98\x80x\xC3\xA9x\xE2\x82\xACx",
                  "x",
                  true,
                  false,
                  true,
                  {{4, 1}, {7, 1}, {11, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The byte offsets of all matches come from one pass over the text (10,000 matches in 1 MB took 24 s
// when the text up to each match was converted to UTF-8 again): each offset lands after the two-byte
// letter before it. How long it takes is measured in bench/, never asserted here.
TEST(RegexMatcher, ManyMatchesInALongTextAllLandAtTheirBytes) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "\xC3\xA9x" + std::string(97, 'y');
    const TRegexMatcher matcher(QStringLiteral("x"), true, false, true);
    const std::vector<TTextMatch> matches = matcher.FindAll(text);
    ASSERT_EQ(matches.size(), 10000u);
    EXPECT_EQ(matches[1], (TTextMatch{100 + 2, 1}));
    EXPECT_EQ(matches.back(), (TTextMatch{9999 * 100 + 2, 1}));
}

TEST(RegexMatcher, InvalidRegexGivesAClearMessageAndNoMatches) {
    TRegexMatcher matcher(QStringLiteral("a(b"), false, false, true);
    EXPECT_FALSE(matcher.IsValid());
    EXPECT_TRUE(matcher.Error().startsWith(QStringLiteral("Invalid regular expression at position ")))
        << matcher.Error().toStdString();
    EXPECT_TRUE(matcher.FindAll("a(b").empty());
    // The same text as plain text is valid.
    EXPECT_TRUE(TRegexMatcher(QStringLiteral("a(b"), false, false, false).IsValid());
    // The position counts in the typed text, also when whole words wrap it into a larger expression.
    for (bool wholeWords : {false, true})
        EXPECT_EQ(TRegexMatcher(QStringLiteral("a(b"), false, wholeWords, true).Error().toStdString(),
                  "Invalid regular expression at position 3: missing closing parenthesis")
            << wholeWords;
}

TEST(RegexMatcher, ReplacementExpandsGroupsOnlyForRegex) {
    const std::string text = "id S12 end";
    TRegexMatcher regex(QStringLiteral("S(\\d+)"), true, false, true);
    const auto matches = regex.FindAll(text);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(regex.Replacement(text, matches[0], "Screen\\1"), "Screen12");
    TRegexMatcher plain(QStringLiteral("S12"), true, false, false);
    EXPECT_EQ(plain.Replacement(text, plain.FindAll(text).at(0), "x\\1"), "x\\1");
}

TEST(RegexMatcher, ReplacementReadsGroupsFromTheMatchInItsText) {
    // Look-around and word boundaries look outside the found text: the groups come from the match
    // where it was found, not from matching the found text again on its own.
    const struct {
        const char* text;
        const char* pattern;
        bool wholeWords;
        const char* replaceWith;
        std::vector<std::string> expected; // one replacement per match
    } cases[] = {
        {"hi! yo!", "(\\w+)(?=!)", false, "[\\1]", {"[hi]", "[yo]"}},
        {"a-1 b-2", "(?<=-)(\\d)", false, "<\\1>", {"<1>", "<2>"}},
        {"x1 x2", "(?<!a)x(\\d)", false, "y\\1", {"y1", "y2"}},
        {"cat category", "(cat)", true, "\\1s", {"cats"}},
        {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9!", "(\\w+)(?=!)", false, "<\\1>", {"<\xc3\xa9t\xc3\xa9>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        TRegexMatcher regex(QString::fromUtf8(c.pattern), true, c.wholeWords, true);
        const auto matches = regex.FindAll(c.text);
        ASSERT_EQ(matches.size(), c.expected.size());
        for (std::size_t i = 0; i < matches.size(); ++i)
            EXPECT_EQ(regex.Replacement(c.text, matches[i], c.replaceWith), c.expected[i]);
    }
}

} // namespace
