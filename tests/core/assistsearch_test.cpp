// Finding and replacing over an assistant's fields with the plain matcher.
#include "model/assistsearch.h"

#include "assistantbuilder.h"
#include "model/assistoption.h"
#include "model/assistscreen.h"

#include <gtest/gtest.h>

using namespace testbuild;

namespace {

struct MatchCase {
    const char* name;
    std::string text;
    std::string pattern;
    bool matchCase;
    bool wholeWords;
    std::vector<TTextMatch> expected;
};

class PlainMatcherTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PlainMatcherTest, FindsTheExpectedMatches) {
    const MatchCase& c = GetParam();
    TPlainMatcher matcher(c.pattern, c.matchCase, c.wholeWords);
    EXPECT_EQ(matcher.FindAll(c.text), c.expected);
    EXPECT_EQ(matcher.Contains(c.text), !c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainMatcherTest,
    ::testing::Values(
        MatchCase{"IgnoreCase", "Router and ROUTER", "router", false, false, {{0, 6}, {11, 6}}},
        MatchCase{"MatchCase", "Router and router", "router", true, false, {{11, 6}}},
        MatchCase{"MatchCaseUpperPattern", "router Router", "Router", true, false, {{7, 6}}},
        MatchCase{"PartOfWord", "routers", "router", false, false, {{0, 6}}},
        MatchCase{"WholeWordRejectsPart", "routers router_x xrouter", "router", false, true, {}},
        MatchCase{"WholeWordAtPunctuation", "(router), router.", "router", false, true, {{1, 6}, {10, 6}}},
        MatchCase{"WholeWordNextToUtf8", "\xc3\xa9router router", "router", false, true, {{9, 6}}},
        MatchCase{"SeveralNotOverlapping", "aaaa", "aa", false, false, {{0, 2}, {2, 2}}},
        MatchCase{"FirstByteRepeats", "abab abc", "abc", false, false, {{5, 3}}},
        MatchCase{"AtTheEnd", "xx ab", "ab", false, false, {{3, 2}}},
        MatchCase{"EmptyPattern", "text", "", false, false, {}},
        MatchCase{"PatternLongerThanText", "ab", "abc", false, false, {}},
        MatchCase{"EmptyText", "", "a", false, false, {}},
        // Letters of other scripts fold too, and a letter and its other case take the same bytes.
        MatchCase{"IgnoreCaseLatin1",
                  "\xc3\x89T\xc3\x89 \xc3\xa9t\xc3\xa9",
                  "\xc3\xa9t\xc3\xa9",
                  false,
                  false,
                  {{0, 5}, {6, 5}}},
        MatchCase{"IgnoreCaseFirstLetterOtherLead",
                  "\xd0\x80 \xd1\x90",
                  "\xd1\x90",
                  false,
                  false,
                  {{0, 2}, {3, 2}}}, // Cyrillic U+0400 and U+0450 begin with different bytes
        MatchCase{"IgnoreCaseGreekAndCyrillic",
                  "\xce\xa3\xce\xa9 \xd0\x94\xd0\x90",
                  "\xcf\x83\xcf\x89 \xd0\xb4\xd0\xb0",
                  false,
                  false,
                  {{0, 9}}},
        MatchCase{"IgnoreCaseLatinExtendedA",
                  "\xc5\x81\xc3\xb3"
                  "d\xc5\xba",
                  "\xc5\x82\xc3\x93"
                  "D\xc5\xb9",
                  false,
                  false,
                  {{0, 7}}},
        MatchCase{"MatchCaseKeepsUtf8Case",
                  "\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9",
                  "\xc3\xa9t\xc3\xa9",
                  true,
                  false,
                  {{6, 5}}},
        MatchCase{"CapitalsBeforeTheFirstLowerCase", "RRRR router", "rx", false, false, {}},
        MatchCase{"ManyCandidatesOneMatch", "RrRrRrX rx", "rx", false, false, {{5, 2}, {8, 2}}},
        // Whole words end at punctuation and blanks of any script, not only ASCII ones.
        MatchCase{"WholeWordInGuillemets", "\xc2\xabrouter\xc2\xbb", "router", false, true, {{2, 6}}},
        MatchCase{"WholeWordAtDashAndNoBreakSpace",
                  "router\xe2\x80\x94x\xc2\xa0router",
                  "router",
                  false,
                  true,
                  {{0, 6}, {12, 6}}},
        MatchCase{"WholeWordNextToCyrillicLetter", "\xd0\xb4router", "router", false, true, {}},
        MatchCase{"WholeWordNextToDigit", "router2 2router", "router", false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An assistant with one searchable word in every kind of field.
struct SearchFixture : ::testing::Test {
    TAssistRoot root{User};
    TAssistScreen* s1 = nullptr;
    TAssistOption* o1 = nullptr;
    void SetUp() override {
        s1 = &Screen(root, "wifi", "Set up wifi");
        s1->Description = {"Plug in the router.", "Then wait for the wifi light."};
        o1 = &Option(*s1, "wifi.1", akGoto, "wifi", "Back");
        o1->Description = {"Goes on"};
        o1->Script = "echo wifi\recho done";
        TNote& note = *o1->Notes.Add();
        note.Text = "check the wifi";
        Screen(root, "wifi2", "Done");
    }
};

TEST_F(SearchFixture, EachFieldIsSearchedOnlyWhenChosen) {
    struct Row {
        unsigned fields;
        std::vector<std::pair<TSearchField, std::string>> expected; // field and item ID
    };
    const std::vector<Row> rows = {
        {sfID, {{sfID, "wifi"}, {sfID, "wifi.1"}}}, // whole words: not "wifi2"
        {sfCaption, {{sfCaption, "wifi"}}},
        {sfText, {{sfText, "wifi"}}},
        {sfOptionDescription, {}},
        {sfCommand, {{sfCommand, "wifi.1"}}},
        {sfScript, {{sfScript, "wifi.1"}}},
        {sfNotes, {{sfNotes, "wifi.1"}}},
        {sfCaption | sfNotes, {{sfCaption, "wifi"}, {sfNotes, "wifi.1"}}},
    };
    TPlainMatcher matcher("wifi", false, true);
    for (const Row& row : rows) {
        std::vector<std::pair<TSearchField, std::string>> got;
        for (const TSearchHit& hit : FindInAssistant(root, row.fields, matcher))
            got.emplace_back(hit.Field, hit.Item->ID);
        EXPECT_EQ(got, row.expected) << "fields " << row.fields;
    }
}

TEST_F(SearchFixture, AHitGivesItsLineAndTheOffsetInIt) {
    TPlainMatcher matcher("wifi", false, false);
    const auto hits = FindInAssistant(root, sfText | sfScript | sfNotes, matcher);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(HitLine(hits[0]).Text, "Then wait for the wifi light.");
    EXPECT_EQ(hits[0].LineOffset, 18u);
    EXPECT_EQ(hits[0].Offset, 20u + 18u); // after "Plug in the router.\n"
    EXPECT_EQ(hits[0].LineNumber, 2u);
    EXPECT_EQ(hits[0].Column, 19u);
    EXPECT_EQ(HitLine(hits[1]).Text, "echo wifi");
    EXPECT_EQ(hits[1].LineOffset, 5u);
    EXPECT_EQ(hits[2].NoteIndex, 0);
    EXPECT_EQ(HitLine(hits[2]).Text, "check the wifi");
    for (const TSearchHit& hit : hits)
        EXPECT_EQ(hit.Match, "wifi");
}

// The plain matcher, but reporting that a match may span lines: descriptions are then searched as
// one text instead of line by line.
class SpanningMatcher : public ITextMatcher {
public:
    explicit SpanningMatcher(std::string pattern) : m_plain(std::move(pattern), false, false) {}
    std::vector<TTextMatch> FindAll(std::string_view text) const override { return m_plain.FindAll(text); }
    bool SpansLines() const override { return true; }

private:
    TPlainMatcher m_plain;
};

// Line and column in every kind of line break, counted the same whether descriptions are searched as
// one text or line by line, and in notes, which keep their line breaks as stored.
TEST(SearchHitPlace, LineAndColumnCountBreaksAndCharacters) {
    struct Case {
        const char* name;
        std::string note;
        std::vector<std::string> description;                      // the same lines
        std::vector<std::pair<std::size_t, std::size_t>> expected; // line and column of each hit
    };
    const std::vector<Case> cases = {
        {"first line", "wifi x wifi", {"wifi x wifi"}, {{1, 1}, {1, 8}}},
        {"LF, CR and CR LF",
         "a\nwifi\rb wifi\r\n  wifi",
         {"a", "wifi\rb wifi\r", "  wifi"},
         {{2, 1}, {3, 3}, {4, 3}}},
        {"characters, not bytes",
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 wifi",
         {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 wifi"},
         {{1, 5}}},
        {"empty lines", "\n\n\nwifi", {"", "", "", "wifi"}, {{4, 1}}},
    };
    const TPlainMatcher byLine("wifi", false, false);
    const SpanningMatcher asOneText("wifi");
    ASSERT_FALSE(byLine.SpansLines());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAssistRoot root{User};
        TAssistOption& option = Option(Screen(root, "s", "s"), "o", akGoto, "s", "o");
        option.Notes.Add()->Text = c.note;
        option.Description = c.description;
        for (const ITextMatcher* matcher :
             {static_cast<const ITextMatcher*>(&byLine), static_cast<const ITextMatcher*>(&asOneText)})
            for (const TSearchField field : {sfNotes, sfOptionDescription}) {
                std::vector<std::pair<std::size_t, std::size_t>> got;
                for (const TSearchHit& hit : FindInAssistant(root, field, *matcher)) {
                    got.emplace_back(hit.LineNumber, hit.Column);
                    const THitLine line = HitLine(hit);
                    EXPECT_EQ(line.Text.substr(line.MatchOffset, 4), "wifi");
                    EXPECT_EQ(line.Text.find_first_of("\r\n"), std::string::npos) << line.Text;
                }
                EXPECT_EQ(got, c.expected) << "field " << field << ", spanning " << matcher->SpansLines();
            }
    }
}

TEST(SearchHitLine, ShowsAtMostTheAskedCharactersAroundTheMatch) {
    TAssistRoot root{User};
    TAssistOption& option = Option(Screen(root, "s", "s"), "o", akGoto, "s", "o");
    // "\xc3\xa9" is one character of two bytes: the cut never splits it.
    option.Notes.Add()->Text = "first\n0123456789\xc3\xa9wifi\xc3\xa9"
                               "abcdef\r\nlast";
    TPlainMatcher matcher("wifi", false, false);
    const auto hits = FindInAssistant(root, sfNotes, matcher);
    ASSERT_EQ(hits.size(), 1u);
    const struct {
        std::size_t before, after;
        std::string text;
        std::size_t matchOffset;
        bool cutBefore, cutAfter;
    } cases[] = {
        {std::string::npos, std::string::npos,
         "0123456789\xc3\xa9wifi\xc3\xa9"
         "abcdef",
         12, false, false},
        {1, 1, "\xc3\xa9wifi\xc3\xa9", 2, true, true},
        {3, 4,
         "89\xc3\xa9wifi\xc3\xa9"
         "abc",
         4, true, true},
        {0, 0, "wifi", 0, true, true},
        {11, 7,
         "0123456789\xc3\xa9wifi\xc3\xa9"
         "abcdef",
         12, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const THitLine line = HitLine(hits[0], c.before, c.after);
        EXPECT_EQ(line.Text, c.text);
        EXPECT_EQ(line.MatchOffset, c.matchOffset);
        EXPECT_EQ(line.CutBefore, c.cutBefore);
        EXPECT_EQ(line.CutAfter, c.cutAfter);
    }
    // A match over the lines of a description shows the lines it runs over.
    option.Description = {"one", "two", "three"};
    const auto across = FindInAssistant(root, sfOptionDescription, TPlainMatcher("e\nt", true, false));
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(HitLine(across[0]).Text, "one\ntwo");
    EXPECT_EQ(HitLine(across[0]).MatchOffset, 2u);
    // A hit whose text is gone shows nothing rather than another text's bytes.
    option.Notes.Item(0)->Text = "wifi";
    EXPECT_EQ(HitLine(hits[0]).Text, "");
}

// The shapes that took seconds to minutes when hits copied their whole line and when ignoring case
// looked for the lower-case letter to the end of the text at every capital still find every hit (how
// long they take is measured in bench/find_text, never asserted here).
TEST(SearchScaling, ManyMatchesInOneLongLineAreAllFound) {
    const struct {
        const char* name;
        std::string note;
        const char* pattern;
        std::size_t hits;
    } cases[] = {
        {"200 KB line, 8,000 hits",
         [] {
             std::string text;
             for (int i = 0; i < 8000; ++i)
                 text += "router " + std::string(17, 'y') + ' ';
             return text;
         }(),
         "router", 8000},
        {"200 KB of capitals, no lower case", std::string(200000, 'R') + "rx", "rx", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAssistRoot root{User};
        TAssistOption& option = Option(Screen(root, "s", "s"), "o", akGoto, "s", "o");
        option.Notes.Add()->Text = c.note;
        TPlainMatcher matcher(c.pattern, false, false);
        const auto hits = FindInAssistant(root, sfNotes, matcher);
        EXPECT_EQ(hits.size(), c.hits);
    }
}

TEST_F(SearchFixture, ReplaceAllChangesEveryMatchAndUndoRestores) {
    TPlainMatcher matcher("wifi", false, true);
    const auto changes = ReplaceAll(root, sfCaption | sfText | sfScript | sfNotes, matcher, "WLAN");
    ASSERT_EQ(changes.size(), 4u);
    root.Changed = false;
    ApplyChanges(changes, false);
    EXPECT_TRUE(root.Changed);
    EXPECT_EQ(s1->Caption, "Set up WLAN");
    EXPECT_EQ(s1->Description,
              (std::vector<std::string>{"Plug in the router.", "Then wait for the WLAN light."}));
    EXPECT_EQ(o1->Script, "echo WLAN\recho done");
    EXPECT_EQ(o1->Notes.Item(0)->Text, "check the WLAN");
    EXPECT_EQ(s1->ID, "wifi"); // IDs were not chosen
    ApplyChanges(changes, true);
    EXPECT_EQ(s1->Caption, "Set up wifi");
    EXPECT_EQ(s1->Description,
              (std::vector<std::string>{"Plug in the router.", "Then wait for the wifi light."}));
    EXPECT_EQ(o1->Script, "echo wifi\recho done");
    EXPECT_EQ(o1->Notes.Item(0)->Text, "check the wifi");
}

TEST_F(SearchFixture, ReplaceOneChangesOnlyThatMatch) {
    s1->Caption = "wifi wifi wifi";
    TPlainMatcher matcher("wifi", false, false);
    const auto hits = FindInAssistant(root, sfCaption, matcher);
    ASSERT_EQ(hits.size(), 3u);
    const TFieldChange change = ReplaceOne(hits[1], matcher, "lan");
    EXPECT_EQ(change.OldText, "wifi wifi wifi");
    EXPECT_EQ(change.NewText, "wifi lan wifi");
    EXPECT_EQ(s1->Caption, "wifi wifi wifi"); // nothing stored yet
}

} // namespace
