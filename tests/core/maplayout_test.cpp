#include "maplayout/maplayout.h"

#include "assistantbuilder.h"
#include "maplayout/mapplacement.h"
#include "model/assistroot.h"
#include "support/error.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <future>
#include <stop_token>
#include <string>
#include <vector>

using testbuild::Option;
using testbuild::Screen;

namespace {

// S1 (start) -> S2 -> S3 -> back to S1, S1 -> S3 by a button without caption, S4 unreachable with a
// web page, S5 a dead end nothing reaches.
void MakeSmallMap(TAssistRoot& root) {
    root.FirstScreen = "S1";
    TAssistScreen& s1 = Screen(root, "S1", "Welcome");
    Option(s1, "S1.1", akGoto, "S2", "Next");
    Option(s1, "S1.2", akGotoButton, "S3", "");
    TAssistScreen& s2 = Screen(root, "S2", "Middle");
    Option(s2, "S2.1", akGoto, "S3", "On");
    TAssistScreen& s3 = Screen(root, "S3", "End");
    Option(s3, "S3.1", akGoto, "S1", "Again");
    TAssistScreen& s4 = Screen(root, "S4", "Orphan");
    Option(s4, "S4.1", akInternet, "https://example.org/", "Site");
    Screen(root, "S5", "Alone");
}

bool Inside(MapPoint p, const MapBoxPlace& box, double margin) {
    return p.X >= box.Left - margin && p.X <= box.Left + box.Width + margin && p.Y >= box.Top - margin &&
           p.Y <= box.Top + box.Height + margin;
}

bool Overlap(const MapBoxPlace& a, const MapBoxPlace& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// Boxes lie inside the drawing and apart; every arrow starts at its screen's box and its head ends at
// the target's box; a label is placed exactly when the option has a caption.
void ExpectConsistent(const AssistantMap& map, const MapLayout& layout) {
    ASSERT_EQ(layout.Boxes.size(), map.Boxes.size());
    ASSERT_EQ(layout.Arrows.size(), map.Arrows.size());
    for (std::size_t i = 0; i < layout.Boxes.size(); ++i) {
        const MapBoxPlace& box = layout.Boxes[i];
        EXPECT_GT(box.Width, 0) << i;
        EXPECT_GT(box.Height, 0) << i;
        EXPECT_GE(box.Left, -0.5) << i;
        EXPECT_GE(box.Top, -0.5) << i;
        EXPECT_LE(box.Left + box.Width, layout.Width + 0.5) << i;
        EXPECT_LE(box.Top + box.Height, layout.Height + 0.5) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(box, layout.Boxes[j])) << i << " and " << j;
    }
    for (std::size_t i = 0; i < layout.Arrows.size(); ++i) {
        const MapArrowPlace& place = layout.Arrows[i];
        const MapArrow& arrow = map.Arrows[i];
        ASSERT_GE(place.Curve.size(), 4u) << i;
        EXPECT_EQ((place.Curve.size() - 1) % 3, 0u) << i;
        EXPECT_TRUE(Inside(place.Curve.front(), layout.Boxes[static_cast<std::size_t>(arrow.From)], 2)) << i;
        ASSERT_TRUE(place.HasHead) << i;
        EXPECT_TRUE(Inside(place.Head, layout.Boxes[static_cast<std::size_t>(arrow.To)], 2)) << i;
        EXPECT_EQ(place.HasLabel, !arrow.Label.empty()) << i;
    }
}

TEST(MapLayoutTest, PlacesBoxesArrowsAndLabels) {
    TAssistRoot root(testbuild::User);
    MakeSmallMap(root);
    const AssistantMap map = BuildAssistantMap(root);
    const MapLayout layout = LayOutMap(map);
    EXPECT_FALSE(layout.Fast);
    ExpectConsistent(map, layout);
    // Top to bottom along the chain S1 -> S2 -> S3.
    EXPECT_LT(layout.Boxes[0].Top, layout.Boxes[1].Top);
    EXPECT_LT(layout.Boxes[1].Top, layout.Boxes[2].Top);
    // A box with badges has room for their line.
    EXPECT_GT(layout.Boxes[3].Height, layout.Boxes[1].Height);
}

TEST(MapLayoutTest, FasterSettingsAboveTheChosenSize) {
    TAssistRoot root(testbuild::User);
    MakeSmallMap(root);
    const AssistantMap map = BuildAssistantMap(root);
    EXPECT_FALSE(UsesFastLayout(map, MapLayoutOptions{5}));
    EXPECT_TRUE(UsesFastLayout(map, MapLayoutOptions{4}));
    const MapLayout layout = LayOutMap(map, MapLayoutOptions{4});
    EXPECT_TRUE(layout.Fast);
    ExpectConsistent(map, layout);
    // The faster settings are part of the graph, so the DOT text shows them; the normal one has none.
    // Captions leave the ranking: tooltips then, labels otherwise.
    const std::string fast = MapToDot(map, MapLayoutOptions{4});
    EXPECT_NE(fast.find("splines=line"), std::string::npos) << fast;
    EXPECT_NE(fast.find("tooltip=Next"), std::string::npos) << fast;
    EXPECT_EQ(fast.find("label=Next"), std::string::npos) << fast;
    const std::string normal = MapToDot(map, MapLayoutOptions{5});
    EXPECT_EQ(normal.find("splines"), std::string::npos) << normal;
    EXPECT_NE(normal.find("label=Next"), std::string::npos) << normal;
    // The caption of the fast layout sits on its arrow, between the two boxes of S1 -> S2.
    const MapArrowPlace& next = layout.Arrows[0];
    EXPECT_GT(next.LabelCenter.Y, layout.Boxes[0].Top + layout.Boxes[0].Height);
    EXPECT_LT(next.LabelCenter.Y, layout.Boxes[1].Top);
}

TEST(MapLayoutTest, EmptyAssistantGivesAnEmptyLayout) {
    TAssistRoot root(testbuild::User);
    const MapLayout layout = LayOutMap(BuildAssistantMap(root));
    EXPECT_TRUE(layout.Boxes.empty());
    EXPECT_TRUE(layout.Arrows.empty());
}

TEST(MapLayoutTest, LayoutsFromTwoThreadsAtOnceAreBothWhole) {
    TAssistRoot root(testbuild::User);
    MakeSmallMap(root);
    const AssistantMap map = BuildAssistantMap(root);
    auto first = std::async(std::launch::async, [&map] { return LayOutMap(map); });
    auto second = std::async(std::launch::async, [&map] { return LayOutMap(map); });
    ExpectConsistent(map, first.get());
    ExpectConsistent(map, second.get());
}

TEST(MapDotTest, WritesBoxesArrowsAndMarks) {
    TAssistRoot root(testbuild::User);
    MakeSmallMap(root);
    const std::string dot = MapToDot(BuildAssistantMap(root));
    EXPECT_EQ(dot.rfind("digraph map {", 0), 0u) << dot;
    for (const char* piece :
         {"s0 -> s1", "s1 -> s2", "s2 -> s0", "s0 -> s2", "label=Next", "\"S1\\nWelcome\"",
          "\"S4\\nOrphan\\n[web]\"", "peripheries=2", "#dbeafe", "dashed"})
        EXPECT_NE(dot.find(piece), std::string::npos) << piece << "\n" << dot;
}

TEST(MapDotTest, TextsStayTextForGraphviz) {
    TAssistRoot root(testbuild::User);
    root.FirstScreen = "A\\N";
    Screen(root, "A\\N", "line\none \"quoted\"");
    const std::string dot = MapToDot(BuildAssistantMap(root));
    // The backslash is doubled (Graphviz would read \N as the node's name), the line break is drawn as
    // its control picture (U+240A), and cgraph quotes the double quotes.
    EXPECT_NE(dot.find("A\\\\N\\nline\xE2\x90\x8Aone \\\"quoted\\\""), std::string::npos) << dot;
    const std::string svg = RenderMap(BuildAssistantMap(root), "svg");
    EXPECT_NE(svg.find(">A\\N</text>"), std::string::npos) << svg;
}

// Every text of the SVG: the element texts and the attribute values, as an XML reader gives them.
void CollectTexts(const pugi::xml_node& node, std::vector<std::string>& texts) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element && std::string(child.name()) == "text")
            texts.emplace_back(child.text().get());
        for (const pugi::xml_attribute& attribute : child.attributes())
            if (std::string(attribute.name()) == "xlink:title")
                texts.emplace_back(attribute.value());
        CollectTexts(child, texts);
    }
}

// Captions that Graphviz would read as something else: entities, markup, quotes, its own escape
// sequences and control characters. The SVG must parse, and the box, the arrow's label (its tooltip in
// the faster layout) and the box's tooltip must show exactly the caption (control characters as their
// Control Pictures symbols).
TEST(MapRenderTest, HostileCaptionsAreDrawnAsTheyAre) {
    const struct {
        const char* name;
        std::string caption;
        std::string shown;
    } cases[] = {
        {"hex entity", "&#x41;BC", "&#x41;BC"},
        {"named entity", "R&amp;D", "R&amp;D"},
        {"control entity", "&#1;", "&#1;"},
        {"lone ampersand", "a & b &", "a & b &"},
        {"markup", "<b>bold</b>", "<b>bold</b>"},
        {"quotes", "\"double\" 'single'", "\"double\" 'single'"},
        {"backslashes", "a\\b \\N \\n \\l \\\\ end\\", "a\\b \\N \\n \\l \\\\ end\\"},
        {"control characters",
         "a\x01"
         "b\tc\nd\x7F",
         "a\xE2\x90\x81"
         "b\xE2\x90\x89"
         "c\xE2\x90\x8A"
         "d\xE2\x90\xA1"},
        {"nul", std::string("x\0y", 3), "x\xE2\x90\x80y"},
        {"cdata end", "]]> <!-- -->", "]]> <!-- -->"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAssistRoot root(testbuild::User);
        root.FirstScreen = "S1";
        TAssistScreen& s1 = Screen(root, "S1", c.caption);
        Option(s1, "S1.1", akGoto, "S2", c.caption);
        Screen(root, "S2", "Two");
        for (const int fastAbove : {400, 0}) {
            const std::string svg = RenderMap(BuildAssistantMap(root), "svg", MapLayoutOptions{fastAbove});
            pugi::xml_document document;
            const pugi::xml_parse_result parsed = document.load_string(svg.c_str());
            ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset << "\n" << svg;
            std::vector<std::string> texts;
            CollectTexts(document, texts);
            // The box's caption line, the arrow's label or tooltip, the box's tooltip ("ID: caption").
            EXPECT_EQ(std::count(texts.begin(), texts.end(), c.shown), 2) << svg;
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "S1: " + c.shown), 1) << svg;
        }
    }
}

TEST(MapRenderTest, WritesSvgAndPngThroughGraphviz) {
    TAssistRoot root(testbuild::User);
    MakeSmallMap(root);
    const AssistantMap map = BuildAssistantMap(root);
    const std::string svg = RenderMap(map, "svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find(">Welcome</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Next</text>"), std::string::npos);
    const std::string png = RenderMap(map, "png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_THROW(RenderMap(map, "no-such-format"), AppError);
}

TEST(MapLabelTest, ShortensLongTextsAndListsBadges) {
    MapBox box;
    box.ID = "S1";
    box.Caption = std::string(40, 'x');
    EXPECT_EQ(BoxLabelText(box), "S1\\n" + std::string(36, 'x') + "...");
    // Shortening counts characters, not bytes: a UTF-8 sequence is never cut.
    std::string accented;
    for (int i = 0; i < 40; ++i)
        accented += "\xC3\xA9";
    box.Caption = accented;
    box.Badges = {MapBadge{0, akInternet, false, "web", ""}, MapBadge{1, akNote, false, "notes", ""}};
    EXPECT_EQ(BoxLabelText(box), "S1\\n" + accented.substr(0, 72) + "...\\n[web] [notes]");
}

// Shapes that used to keep dot busy for minutes. Screen S0 is the start.

// S0 -> S1 -> ... -> S(n-1), and every screen but the first also leads back to the start.
void MakeChainBackToStart(TAssistRoot& root, int count) {
    root.FirstScreen = "S0";
    for (int i = 0; i < count; ++i) {
        TAssistScreen& screen = Screen(root, "S" + std::to_string(i), "Step " + std::to_string(i));
        if (i + 1 < count)
            Option(screen, "N" + std::to_string(i), akGoto, "S" + std::to_string(i + 1), "Next");
        if (i > 0)
            Option(screen, "B" + std::to_string(i), akGotoButton, "S0", "Back to the start");
    }
}

// One menu screen with an option to each of `count` screens, each of which leads back to the menu.
void MakeMenu(TAssistRoot& root, int count) {
    root.FirstScreen = "S0";
    TAssistScreen& menu = Screen(root, "S0", "Menu");
    for (int i = 1; i <= count; ++i)
        Option(menu, "M" + std::to_string(i), akGoto, "S" + std::to_string(i), "Topic " + std::to_string(i));
    for (int i = 1; i <= count; ++i)
        Option(Screen(root, "S" + std::to_string(i), "Topic"), "R" + std::to_string(i), akGoto, "S0", "Menu");
}

// A ring S0 -> S1 -> ... -> S0.
void MakeRing(TAssistRoot& root, int count) {
    root.FirstScreen = "S0";
    for (int i = 0; i < count; ++i)
        Option(Screen(root, "S" + std::to_string(i)), "O" + std::to_string(i), akGoto,
               "S" + std::to_string((i + 1) % count), "On");
}

// Three random links a screen (fixed seed); the last tenth of the screens only lead to each other,
// so that no path from the start reaches them, and every twentieth screen is a dead end.
void MakeRandom(TAssistRoot& root, int count) {
    root.FirstScreen = "S0";
    std::uint32_t state = 12345;
    auto next = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    const int reached = count - count / 10;
    for (int i = 0; i < count; ++i) {
        TAssistScreen& screen = Screen(root, "S" + std::to_string(i));
        if (i % 20 == 19)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int target = i < reached ? next(reached) : reached + next(count - reached);
            Option(screen, "O" + std::to_string(i) + "." + std::to_string(k), akGoto,
                   "S" + std::to_string(target), "Link");
        }
    }
}

TEST(MapLayoutBoundsTest, EveryShapeIsLaidOutWholeWithTheBoundedForm) {
    struct Case {
        const char* Name;
        std::function<void(TAssistRoot&)> Make;
        MapLayoutKind Kind;
    };
    const Case cases[] = {
        {"ring of 30", [](TAssistRoot& r) { MakeRing(r, 30); }, MapLayoutKind::Full},
        {"chain of 30 back to the start", [](TAssistRoot& r) { MakeChainBackToStart(r, 30); },
         MapLayoutKind::Full},
        // Took dot more than ten minutes with the earlier settings.
        {"chain of 100 back to the start", [](TAssistRoot& r) { MakeChainBackToStart(r, 100); },
         MapLayoutKind::Fast},
        {"chain of 500 back to the start", [](TAssistRoot& r) { MakeChainBackToStart(r, 500); },
         MapLayoutKind::Layered},
        {"menu of 100 options", [](TAssistRoot& r) { MakeMenu(r, 100); }, MapLayoutKind::Full},
        {"menu of 450 options", [](TAssistRoot& r) { MakeMenu(r, 450); }, MapLayoutKind::Fast},
        {"menu of 1,200 options", [](TAssistRoot& r) { MakeMenu(r, 1200); }, MapLayoutKind::Layered},
        {"random links, 1,500 screens", [](TAssistRoot& r) { MakeRandom(r, 1500); }, MapLayoutKind::Layered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAssistRoot root(testbuild::User);
        c.Make(root);
        const AssistantMap map = BuildAssistantMap(root);
        EXPECT_EQ(ChooseMapLayout(map), c.Kind);
        const MapLayout layout = LayOutMap(map);
        EXPECT_EQ(layout.Kind, c.Kind);
        EXPECT_EQ(layout.Fast, c.Kind != MapLayoutKind::Full);
        ExpectConsistent(map, layout);
    }
}

TEST(MapLayoutBoundsTest, BoundedDotRanksOnlyByForwardArrows) {
    TAssistRoot root(testbuild::User);
    MakeChainBackToStart(root, 100);
    const AssistantMap map = BuildAssistantMap(root);
    const std::string dot = MapToDot(map);
    for (const char* setting : {"nslimit=1", "nslimit1=1", "mclimit=0.1", "searchsize=5", "remincross=false"})
        EXPECT_NE(dot.find(setting), std::string::npos) << setting;
    // 99 arrows back to the start are left out of the ranking, the 99 steps down are not.
    std::size_t loose = 0;
    for (std::size_t at = dot.find("constraint=false"); at != std::string::npos;
         at = dot.find("constraint=false", at + 1))
        ++loose;
    EXPECT_EQ(loose, 99u);
    EXPECT_EQ(dot.find("s0 -> s1 [constraint=false"), std::string::npos);
}

TEST(MapLayoutBoundsTest, FullOptionKeepsTheEarlierLayout) {
    TAssistRoot root(testbuild::User);
    MakeChainBackToStart(root, 100);
    const AssistantMap map = BuildAssistantMap(root);
    MapLayoutOptions full;
    full.Full = true;
    EXPECT_EQ(ChooseMapLayout(map, full), MapLayoutKind::Full);
    const std::string dot = MapToDot(map, full);
    EXPECT_EQ(dot.find("constraint"), std::string::npos);
    EXPECT_NE(dot.find("label=\"Back to the start\""), std::string::npos);
    TAssistRoot large(testbuild::User);
    MakeMenu(large, 1200);
    const std::string fast = MapToDot(BuildAssistantMap(large), full);
    EXPECT_NE(fast.find("nslimit=1"), std::string::npos);
    EXPECT_EQ(fast.find("searchsize"), std::string::npos);
    EXPECT_EQ(fast.find("nop2"), std::string::npos);
}

// The thresholds are the options': the editor and amftool choose with the same numbers.
TEST(MapLayoutBoundsTest, ThresholdsComeFromTheOptions) {
    TAssistRoot root(testbuild::User);
    MakeRing(root, 30);
    const AssistantMap map = BuildAssistantMap(root);
    MapLayoutOptions options;
    EXPECT_EQ(ChooseMapLayout(map, options), MapLayoutKind::Full);
    // 30 boxes, and the arrows cross 58 layers: 29 steps down and 29 from the last screen back up to
    // the first; twice that with the captions ranked.
    options.FullWorkLimit = 146;
    EXPECT_EQ(ChooseMapLayout(map, options), MapLayoutKind::Full);
    options.FullWorkLimit = 145;
    EXPECT_EQ(ChooseMapLayout(map, options), MapLayoutKind::Fast);
    options.FastWorkLimit = 88;
    EXPECT_EQ(ChooseMapLayout(map, options), MapLayoutKind::Fast);
    options.FastWorkLimit = 87;
    EXPECT_EQ(ChooseMapLayout(map, options), MapLayoutKind::Layered);
    options = {};
    options.LayeredAbove = 29;
    EXPECT_EQ(ChooseMapLayout(map, options), MapLayoutKind::Layered);
}

TEST(MapLayoutBoundsTest, LayeredMapKeepsItsMarksAndPositions) {
    TAssistRoot root(testbuild::User);
    MakeRandom(root, 1500);
    const AssistantMap map = BuildAssistantMap(root);
    ASSERT_GT(map.UnreachableCount, 0);
    ASSERT_GT(map.DeadEndCount, 0);
    const std::string dot = MapToDot(map);
    EXPECT_NE(dot.find("layout=nop2"), std::string::npos);
    // Every box has its position, every arrow its path; the marks are those of the full layout.
    const auto count = [&dot](const std::string& piece) {
        std::size_t n = 0;
        for (std::size_t at = dot.find(piece); at != std::string::npos; at = dot.find(piece, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("pos=\"e,"), map.Arrows.size());
    EXPECT_EQ(count("pos=\""), map.Arrows.size() + map.Boxes.size());
    EXPECT_EQ(count("rounded,filled,dashed"), static_cast<std::size_t>(map.UnreachableCount));
    EXPECT_EQ(count("peripheries=2"), static_cast<std::size_t>(map.DeadEndCount));
    const std::string svg = RenderMap(map, "svg");
    std::size_t nodes = 0, edges = 0;
    for (std::size_t at = svg.find("class=\"node\""); at != std::string::npos;
         at = svg.find("class=\"node\"", at + 1))
        ++nodes;
    for (std::size_t at = svg.find("class=\"edge\""); at != std::string::npos;
         at = svg.find("class=\"edge\"", at + 1))
        ++edges;
    EXPECT_EQ(nodes, map.Boxes.size());
    EXPECT_EQ(edges, map.Arrows.size());
    // The unreached screens lie below every reached one.
    const MapLayout layout = LayOutMap(map);
    double reachedBottom = 0, unreachedTop = layout.Height;
    for (const MapBox& box : map.Boxes) {
        const MapBoxPlace& place = layout.Boxes[static_cast<std::size_t>(box.Screen)];
        if (box.Unreachable)
            unreachedTop = std::min(unreachedTop, place.Top);
        else
            reachedBottom = std::max(reachedBottom, place.Top + place.Height);
    }
    EXPECT_LT(reachedBottom, unreachedTop);
}

TEST(MapPlacementTest, RowsLayersAndArcs) {
    TAssistRoot root(testbuild::User);
    MakeMenu(root, 25);
    const AssistantMap map = BuildAssistantMap(root);
    const MapLayers layers = FindMapLayers(map);
    EXPECT_EQ(layers.Widest, 25);
    EXPECT_EQ(layers.Layer[0], 0);
    EXPECT_EQ(layers.Layer[25], 1);
    const std::vector<MapBoxSize> sizes(map.Boxes.size(), MapBoxSize{60, 30});
    const MapLayout layout = PlaceLayered(map, layers, sizes, 10, {});
    ExpectConsistent(map, layout);
    // 25 topics in rows of 10, 10 and 5 below the menu, in option order.
    std::vector<double> tops;
    for (const MapBoxPlace& box : layout.Boxes)
        if (std::find(tops.begin(), tops.end(), box.Top) == tops.end())
            tops.push_back(box.Top);
    EXPECT_EQ(tops.size(), 4u);
    EXPECT_LT(layout.Boxes[1].Left, layout.Boxes[2].Left);
    EXPECT_EQ(layout.Boxes[1].Top, layout.Boxes[10].Top);
    EXPECT_LT(layout.Boxes[10].Top, layout.Boxes[11].Top);

    // A chain back to the start: the arrows back arc out to the right, the longer ones further.
    TAssistRoot chain(testbuild::User);
    MakeChainBackToStart(chain, 6);
    const AssistantMap chainMap = BuildAssistantMap(chain);
    const MapLayout placed =
        PlaceLayered(chainMap, FindMapLayers(chainMap),
                     std::vector<MapBoxSize>(chainMap.Boxes.size(), MapBoxSize{60, 30}), 10, {});
    ExpectConsistent(chainMap, placed);
    double lastReach = 0;
    for (std::size_t i = 0; i < chainMap.Arrows.size(); ++i) {
        if (chainMap.Arrows[i].To != 0 || chainMap.Arrows[i].From == 1)
            continue; // steps down, and the back arrow that runs beside one
        const MapBoxPlace& from = placed.Boxes[static_cast<std::size_t>(chainMap.Arrows[i].From)];
        const double reach = placed.Arrows[i].Curve[1].X;
        EXPECT_GT(reach, from.Left + from.Width) << i;
        EXPECT_GT(reach, lastReach) << i;
        lastReach = reach;
    }
}

TEST(MapLayoutStopTest, AStopRequestEndsTheLayoutBetweenStages) {
    TAssistRoot root(testbuild::User);
    MakeMenu(root, 2500);
    const AssistantMap map = BuildAssistantMap(root);
    std::stop_source before;
    before.request_stop();
    EXPECT_THROW(LayOutMap(map, {}, before.get_token()), MapLayoutCancelled);
    EXPECT_THROW(RenderMap(map, "svg", {}, before.get_token()), MapLayoutCancelled);

    // A stop requested while the boxes are measured ends the layout at the next slice; progress was
    // reported up to then and not beyond.
    std::stop_source during;
    std::vector<double> reported;
    MapLayoutOptions options;
    options.Progress = [&](double done) {
        reported.push_back(done);
        during.request_stop();
    };
    EXPECT_THROW(LayOutMap(map, options, during.get_token()), MapLayoutCancelled);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_GT(reported[0], 0);
    EXPECT_LT(reported[0], 1);

    // Left alone, the same layout reports its progress in order and ends at 1.
    reported.clear();
    options.Progress = [&](double done) { reported.push_back(done); };
    const MapLayout layout = LayOutMap(map, options);
    EXPECT_EQ(layout.Boxes.size(), map.Boxes.size());
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), 1.0);
}

} // namespace
