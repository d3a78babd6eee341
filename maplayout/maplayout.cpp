#include "maplayout/maplayout.h"

#include "maplayout/mapplacement.h"
#include "support/error.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::mutex& GraphvizLock() {
    static std::mutex lock;
    return lock;
}

// One Graphviz context for the process, made on first use (it loads the plugin list once). Call with
// the lock held. It stays alive until the process ends.
GVC_t* Context() {
    static GVC_t* context = gvContext();
    if (context == nullptr)
        throw AppError("Graphviz could not be started.");
    return context;
}

// A text as Graphviz must be given it to draw exactly that text. Graphviz reads escape sequences
// (\n, \l, \N, \G...) in labels, so a backslash is doubled (a tooltip is read twice, first for the
// escapes and then for \N and the like, so there it is doubled twice: `backslash`); it turns entities
// ("&amp;",
// "&#x41;", "&#1;") into their characters before drawing, so every "&" becomes "&amp;" and comes out as
// itself; its SVG writer escapes "<", ">" and quotes on its own. Control characters cannot stand in
// XML and have no shape: each is written as its symbol from the Control Pictures block (U+2400 for
// NUL to U+241F, U+2421 for DEL), so a caption with a line break or a stray 0x01 is drawn visibly and
// the SVG stays well-formed.
std::string LabelText(std::string_view text, std::string_view backslash = "\\\\") {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            result += backslash;
        } else if (c == '&') {
            result += "&amp;";
        } else if (u < 0x20 || u == 0x7F) {
            const unsigned symbol = u == 0x7F ? 0x2421 : 0x2400 + u; // three UTF-8 bytes: E2 90 xx
            result += static_cast<char>(0xE2);
            result += static_cast<char>(0x80 | ((symbol >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (symbol & 0x3F));
        } else {
            result += c;
        }
    }
    return result;
}

// A text as Graphviz must be given it as a tooltip to show exactly that text.
std::string TooltipText(std::string_view text) {
    return LabelText(text, "\\\\\\\\");
}

// At most `limit` characters (UTF-8 sequences are kept whole), with "..." when shortened.
std::string Shortened(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (count++ == limit)
            return std::string(text.substr(0, i)) + "...";
    }
    return std::string(text);
}

// Collects what agwrite writes.
int PutString(void* channel, const char* text) {
    static_cast<std::string*>(channel)->append(text);
    return 0;
}
int Flush(void*) {
    return 0;
}

Agiodisc_t StringIo = {nullptr, PutString, Flush};

struct GraphDeleter {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};
using GraphPtr = std::unique_ptr<Agraph_t, GraphDeleter>;

void Set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

void CheckStop(const std::stop_token& stop) {
    if (stop.stop_requested())
        throw MapLayoutCancelled();
}

void Report(const MapLayoutOptions& options, double done) {
    if (options.Progress)
        options.Progress(done);
}

// What a graph is built for: the form of the layout and, for the bounded dot forms, the arrows dot is
// not to rank by.
struct GraphPlan {
    MapLayoutKind Kind = MapLayoutKind::Full;
    bool Bounded = false;    // the bounded settings of the fast form (not the layout as it was)
    std::vector<bool> Loose; // by arrow: constraint=false; empty for none
};

MapLayoutKind Choose(const AssistantMap& map, const MapLayoutOptions& options, const MapLayers& layers) {
    const auto boxes = static_cast<std::int64_t>(map.Boxes.size());
    if (options.Full)
        return boxes > options.FastAbove ? MapLayoutKind::Fast : MapLayoutKind::Full;
    if (boxes > options.LayeredAbove)
        return MapLayoutKind::Layered;
    if (boxes <= options.FastAbove && DotWork(map, layers, true) <= options.FullWorkLimit)
        return MapLayoutKind::Full;
    if (DotWork(map, layers, false) <= options.FastWorkLimit)
        return MapLayoutKind::Fast;
    return MapLayoutKind::Layered;
}

GraphPlan Plan(const AssistantMap& map, const MapLayoutOptions& options, const MapLayers& layers) {
    GraphPlan plan;
    plan.Kind = Choose(map, options, layers);
    plan.Bounded = !options.Full;
    // dot ranks by every arrow, so arrows back to earlier screens stretch its ranks and its work; the
    // bounded fast form ranks by the arrows that lead one layer further from the start only. (The full
    // form keeps them all: its maps are small, and the arrows that skip along keep the picture deep.)
    if (plan.Bounded && plan.Kind == MapLayoutKind::Fast) {
        plan.Loose.reserve(map.Arrows.size());
        for (const MapArrow& arrow : map.Arrows)
            plan.Loose.push_back(!IsForwardArrow(layers, arrow));
    }
    return plan;
}

// The Graphviz graph of the map; `io` receives agwrite's output when given.
GraphPtr BuildGraph(const AssistantMap& map, const GraphPlan& plan, Agdisc_t* discipline,
                    std::vector<Agnode_t*>& nodes, std::vector<Agedge_t*>& edges) {
    GraphPtr graph(agopen(const_cast<char*>("map"), Agdirected, discipline));
    if (!graph)
        throw AppError("Graphviz could not make the map's graph.");
    Agraph_t* g = graph.get();
    const bool fast = plan.Kind != MapLayoutKind::Full;
    // Graph attributes first: cgraph declares each attribute with its default before the first use.
    agattr(g, AGRAPH, const_cast<char*>("rankdir"), const_cast<char*>("TB"));
    agattr(g, AGRAPH, const_cast<char*>("nodesep"), const_cast<char*>("0.35"));
    agattr(g, AGRAPH, const_cast<char*>("ranksep"), const_cast<char*>("0.5"));
    agattr(g, AGRAPH, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    if (fast)
        agattr(g, AGRAPH, const_cast<char*>("splines"), const_cast<char*>("line"));
    if (plan.Kind == MapLayoutKind::Fast) {
        agattr(g, AGRAPH, const_cast<char*>("mclimit"), const_cast<char*>("0.1"));
        agattr(g, AGRAPH, const_cast<char*>("nslimit"), const_cast<char*>("1"));
        agattr(g, AGRAPH, const_cast<char*>("nslimit1"), const_cast<char*>("1"));
        if (plan.Bounded) {
            agattr(g, AGRAPH, const_cast<char*>("searchsize"), const_cast<char*>("5"));
            agattr(g, AGRAPH, const_cast<char*>("remincross"), const_cast<char*>("false"));
        }
    }
    if (plan.Kind == MapLayoutKind::Layered) {
        // The positions are ours (pos on every node and edge): nop2 keeps them and only draws.
        agattr(g, AGRAPH, const_cast<char*>("layout"), const_cast<char*>("nop2"));
        agattr(g, AGRAPH, const_cast<char*>("overlap"), const_cast<char*>("true"));
    }
    agattr(g, AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
    // Rounded corners are drawn as many small curves, which makes up a sixth of drawing a large map:
    // the layered form draws plain boxes.
    agattr(g, AGNODE, const_cast<char*>("style"),
           const_cast<char*>(plan.Kind == MapLayoutKind::Layered ? "filled" : "rounded,filled"));
    agattr(g, AGNODE, const_cast<char*>("fillcolor"), const_cast<char*>("white"));
    agattr(g, AGNODE, const_cast<char*>("color"), const_cast<char*>("black"));
    agattr(g, AGNODE, const_cast<char*>("penwidth"), const_cast<char*>("1"));
    agattr(g, AGNODE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(g, AGNODE, const_cast<char*>("fontsize"), const_cast<char*>("10"));
    agattr(g, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
    agattr(g, AGNODE, const_cast<char*>("tooltip"), const_cast<char*>(""));
    agattr(g, AGEDGE, const_cast<char*>("fontname"), const_cast<char*>("Helvetica"));
    agattr(g, AGEDGE, const_cast<char*>("fontsize"), const_cast<char*>("9"));
    agattr(g, AGEDGE, const_cast<char*>("label"), const_cast<char*>(""));
    agattr(g, AGEDGE, const_cast<char*>("tooltip"), const_cast<char*>(""));

    nodes.reserve(map.Boxes.size());
    for (const MapBox& box : map.Boxes) {
        const std::string name = "s" + std::to_string(box.Screen);
        Agnode_t* node = agnode(g, const_cast<char*>(name.c_str()), 1);
        Set(node, "label", BoxLabelText(box));
        std::string tooltip = TooltipText(box.ID + ": " + box.Caption);
        for (const MapBadge& badge : box.Badges)
            tooltip += "&#10;" + TooltipText(badge.Tooltip);
        Set(node, "tooltip", tooltip);
        if (box.Start) {
            Set(node, "fillcolor", "#dbeafe");
            Set(node, "penwidth", "2.5");
            Set(node, "color", "#1d4ed8");
        } else if (box.Unreachable) {
            Set(node, "fillcolor", "#fde2e2");
            Set(node, "color", "#b91c1c");
            Set(node, "style", "rounded,filled,dashed");
        }
        if (box.DeadEnd)
            Set(node, "peripheries", "2");
        nodes.push_back(node);
    }
    edges.reserve(map.Arrows.size());
    for (std::size_t i = 0; i < map.Arrows.size(); ++i) {
        const MapArrow& arrow = map.Arrows[i];
        const std::string name = "e" + std::to_string(i);
        Agedge_t* edge =
            agedge(g, nodes[static_cast<std::size_t>(arrow.From)], nodes[static_cast<std::size_t>(arrow.To)],
                   const_cast<char*>(name.c_str()), 1);
        // Edge labels take part in dot's ranking as nodes of their own, which makes a large layout
        // several times slower: the faster settings leave them out (LayOutMap then puts the caption at
        // the middle of the arrow) and keep the caption as the arrow's tooltip.
        if (!arrow.Label.empty())
            Set(edge, fast ? "tooltip" : "label",
                fast ? TooltipText(Shortened(arrow.Label, 30)) : LabelText(Shortened(arrow.Label, 30)));
        if (!plan.Loose.empty() && plan.Loose[i])
            Set(edge, "constraint", "false");
        edges.push_back(edge);
    }
    return graph;
}

// Lays the graph out with the engine ("dot", or "nop2" for given positions).
void Layout(Agraph_t* graph, const char* engine) {
    if (gvLayout(Context(), graph, engine) != 0)
        throw AppError("Graphviz could not lay out the map.");
}

// A coordinate as Graphviz reads it: a dot for the decimal point whatever the locale.
std::string Num(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
}

// How many boxes Graphviz measures at a time, so that a stop is seen between the slices.
constexpr std::size_t kMeasureSlice = 1000;

// The boxes' sizes as Graphviz makes them for their labels: the boxes are measured without arrows,
// all at one place, by the nop2 engine (which only sizes and draws).
std::vector<MapBoxSize> MeasureBoxes(const AssistantMap& map, const MapLayoutOptions& options,
                                     const std::stop_token& stop) {
    std::vector<MapBoxSize> sizes(map.Boxes.size());
    GraphPlan plan;
    plan.Kind = MapLayoutKind::Layered;
    AssistantMap part;
    for (std::size_t first = 0; first < map.Boxes.size(); first += kMeasureSlice) {
        CheckStop(stop);
        const std::size_t last = std::min(map.Boxes.size(), first + kMeasureSlice);
        part.Boxes.assign(map.Boxes.begin() + static_cast<std::ptrdiff_t>(first),
                          map.Boxes.begin() + static_cast<std::ptrdiff_t>(last));
        std::vector<Agnode_t*> nodes;
        std::vector<Agedge_t*> edges;
        GraphPtr graph = BuildGraph(part, plan, nullptr, nodes, edges);
        agattr(graph.get(), AGNODE, const_cast<char*>("pos"), const_cast<char*>("0,0"));
        Layout(graph.get(), "nop2");
        for (std::size_t i = 0; i < nodes.size(); ++i)
            sizes[first + i] = MapBoxSize{ND_width(nodes[i]) * 72.0, ND_height(nodes[i]) * 72.0};
        gvFreeLayout(Context(), graph.get());
        Report(options, 0.8 * static_cast<double>(last) / static_cast<double>(map.Boxes.size()));
    }
    return sizes;
}

// Our placement of the map, its boxes measured by Graphviz.
MapLayout PlaceMap(const AssistantMap& map, const MapLayoutOptions& options, const MapLayers& layers,
                   const std::stop_token& stop) {
    const std::vector<MapBoxSize> sizes = MeasureBoxes(map, options, stop);
    MapLayout layout = PlaceLayered(map, layers, sizes, options.RowBoxes, stop);
    Report(options, 0.9);
    return layout;
}

// Gives the graph's nodes and edges the placement's positions (Graphviz's y grows upwards).
void SetPositions(const MapLayout& layout, const std::vector<Agnode_t*>& nodes,
                  const std::vector<Agedge_t*>& edges) {
    if (nodes.empty())
        return;
    const double height = layout.Height;
    auto point = [height](MapPoint p) { return Num(p.X) + "," + Num(height - p.Y); };
    Agraph_t* graph = agraphof(nodes.front());
    Agsym_t* nodePos = agattr(graph, AGNODE, const_cast<char*>("pos"), const_cast<char*>(""));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const MapBoxPlace& box = layout.Boxes[i];
        std::string text = point(MapPoint{box.Left + box.Width / 2, box.Top + box.Height / 2});
        agxset(nodes[i], nodePos, text.data());
    }
    Agsym_t* edgePos = agattr(graph, AGEDGE, const_cast<char*>("pos"), const_cast<char*>(""));
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const MapArrowPlace& place = layout.Arrows[i];
        std::string pos = place.HasHead ? "e," + point(place.Head) : std::string();
        for (const MapPoint& p : place.Curve)
            pos += (pos.empty() ? "" : " ") + point(p);
        agxset(edges[i], edgePos, pos.data());
    }
}

// Lays out and places the layered map in one Graphviz pass, for drawing it: every box is put at one
// place and every arrow given a path of one piece, so that nop2 measures the boxes and sets up the
// drawing without routing anything; the placement's positions and paths are then written into the
// laid-out graph, which Graphviz draws as it is. (Setting them as attributes and laying the graph out
// again would measure every label a second time.)
void LayOutPlaced(Agraph_t* graph, const AssistantMap& map, const MapLayoutOptions& options,
                  const MapLayers& layers, const std::vector<Agnode_t*>& nodes,
                  const std::vector<Agedge_t*>& edges, const std::stop_token& stop) {
    agattr(graph, AGNODE, const_cast<char*>("pos"), const_cast<char*>("0,0"));
    agattr(graph, AGEDGE, const_cast<char*>("pos"), const_cast<char*>("e,0,0 0,0 0,0 0,0 0,0"));
    Layout(graph, "nop2");
    std::vector<MapBoxSize> sizes(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        sizes[i] = MapBoxSize{ND_width(nodes[i]) * 72.0, ND_height(nodes[i]) * 72.0};
    Report(options, 0.5);
    MapLayout layout;
    try {
        layout = PlaceLayered(map, layers, sizes, options.RowBoxes, stop);
    } catch (...) {
        gvFreeLayout(Context(), graph);
        throw;
    }
    const double height = layout.Height;
    auto flipped = [height](MapPoint p) { return pointf{p.X, height - p.Y}; };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const MapBoxPlace& box = layout.Boxes[i];
        ND_coord(nodes[i]) = flipped(MapPoint{box.Left + box.Width / 2, box.Top + box.Height / 2});
        if (textlabel_t* label = ND_label(nodes[i]))
            label->pos = ND_coord(nodes[i]);
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const MapArrowPlace& place = layout.Arrows[i];
        // nop2 gives every arrow the one-piece path of its pos; should it have made another (a
        // loop), the path is replaced, allocated as Graphviz allocates it (gvFreeLayout frees it).
        const auto points = place.Curve.size();
        splines* spl = ED_spl(edges[i]);
        if (spl == nullptr) {
            spl = static_cast<splines*>(std::calloc(1, sizeof(splines)));
            ED_spl(edges[i]) = spl;
        }
        if (spl->size < 1 || spl->list == nullptr) {
            std::free(spl->list);
            spl->list = static_cast<bezier*>(std::calloc(1, sizeof(bezier)));
            spl->size = 1;
        }
        for (int extra = 1; extra < spl->size; ++extra)
            std::free(spl->list[extra].list);
        spl->size = 1;
        bezier& piece = spl->list[0];
        if (piece.size != static_cast<int>(points)) {
            std::free(piece.list);
            piece.list = static_cast<pointf*>(std::calloc(points, sizeof(pointf)));
            piece.size = static_cast<int>(points);
        }
        for (std::size_t k = 0; k < points; ++k)
            piece.list[k] = flipped(place.Curve[k]);
        piece.sflag = 0;
        piece.eflag = place.HasHead ? 1 : 0;
        piece.ep = flipped(place.Head);
    }
    GD_bb(graph) = boxf{{0, 0}, {layout.Width, layout.Height}};
    Report(options, 0.9);
}

MapPoint Flipped(pointf p, double top) {
    return MapPoint{p.x, top - p.y};
}

// The point halfway along the middle piece of a Bezier path.
MapPoint Middle(const std::vector<MapPoint>& curve) {
    if (curve.size() < 4)
        return curve.empty() ? MapPoint{} : curve.front();
    const std::size_t pieces = (curve.size() - 1) / 3;
    const std::size_t first = 3 * (pieces / 2);
    const MapPoint& a = curve[first];
    const MapPoint& b = curve[first + 1];
    const MapPoint& c = curve[first + 2];
    const MapPoint& d = curve[first + 3];
    return MapPoint{(a.X + 3 * b.X + 3 * c.X + d.X) / 8, (a.Y + 3 * b.Y + 3 * c.Y + d.Y) / 8};
}

} // namespace

MapLayoutKind ChooseMapLayout(const AssistantMap& map, const MapLayoutOptions& options) {
    return Choose(map, options, FindMapLayers(map));
}

bool UsesFastLayout(const AssistantMap& map, const MapLayoutOptions& options) {
    return ChooseMapLayout(map, options) != MapLayoutKind::Full;
}

std::string BoxLabelText(const MapBox& box) {
    std::string label = LabelText(Shortened(box.ID, 30)) + "\\n" + LabelText(Shortened(box.Caption, 36));
    if (!box.Badges.empty()) {
        std::string badges;
        for (const MapBadge& badge : box.Badges)
            badges += (badges.empty() ? "[" : " [") + badge.Label + "]";
        label += "\\n" + LabelText(Shortened(badges, 48));
    }
    return label;
}

MapLayout LayOutMap(const AssistantMap& map, const MapLayoutOptions& options, std::stop_token stop) {
    CheckStop(stop);
    const MapLayers layers = FindMapLayers(map);
    const GraphPlan plan = Plan(map, options, layers);
    MapLayout result;
    result.Kind = plan.Kind;
    result.Fast = plan.Kind != MapLayoutKind::Full;
    if (map.Boxes.empty())
        return result;
    std::lock_guard<std::mutex> hold(GraphvizLock());
    CheckStop(stop);
    if (plan.Kind == MapLayoutKind::Layered) {
        result = PlaceMap(map, options, layers, stop);
        Report(options, 1);
        return result;
    }
    std::vector<Agnode_t*> nodes;
    std::vector<Agedge_t*> edges;
    GraphPtr graph = BuildGraph(map, plan, nullptr, nodes, edges);
    CheckStop(stop);
    Report(options, 0.1);
    Layout(graph.get(), "dot");
    const boxf bounds = GD_bb(graph.get());
    const double top = bounds.UR.y;
    result.Width = bounds.UR.x - bounds.LL.x;
    result.Height = bounds.UR.y - bounds.LL.y;
    result.Boxes.reserve(nodes.size());
    for (Agnode_t* node : nodes) {
        const double width = ND_width(node) * 72.0;
        const double height = ND_height(node) * 72.0;
        const MapPoint center = Flipped(ND_coord(node), top);
        result.Boxes.push_back(MapBoxPlace{center.X - width / 2, center.Y - height / 2, width, height});
    }
    result.Arrows.reserve(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        Agedge_t* edge = edges[i];
        MapArrowPlace& place = result.Arrows.emplace_back();
        if (const splines* spl = ED_spl(edge)) {
            for (int b = 0; b < spl->size; ++b) {
                const bezier& piece = spl->list[b];
                // Pieces after the first continue the path: their first point repeats the last one.
                for (int k = (b == 0 || place.Curve.empty()) ? 0 : 1; k < piece.size; ++k)
                    place.Curve.push_back(Flipped(piece.list[k], top));
                if (piece.eflag) {
                    place.HasHead = true;
                    place.Head = Flipped(piece.ep, top);
                }
            }
        }
        if (const textlabel_t* label = ED_label(edge); label != nullptr && label->set) {
            place.HasLabel = true;
            place.LabelCenter = Flipped(label->pos, top);
        } else if (!map.Arrows[i].Label.empty()) {
            place.HasLabel = true;
            place.LabelCenter = Middle(place.Curve);
        }
    }
    gvFreeLayout(Context(), graph.get());
    Report(options, 1);
    return result;
}

std::string MapToDot(const AssistantMap& map, const MapLayoutOptions& options, std::stop_token stop) {
    CheckStop(stop);
    const MapLayers layers = FindMapLayers(map);
    const GraphPlan plan = Plan(map, options, layers);
    std::lock_guard<std::mutex> hold(GraphvizLock());
    Agdisc_t discipline = {&AgMemDisc, &AgIdDisc, &StringIo};
    std::vector<Agnode_t*> nodes;
    std::vector<Agedge_t*> edges;
    MapLayout placed;
    if (plan.Kind == MapLayoutKind::Layered)
        placed = PlaceMap(map, options, layers, stop);
    GraphPtr graph = BuildGraph(map, plan, &discipline, nodes, edges);
    if (plan.Kind == MapLayoutKind::Layered)
        SetPositions(placed, nodes, edges);
    std::string text;
    if (agwrite(graph.get(), &text) != 0)
        throw AppError("Graphviz could not write the map's graph.");
    return text;
}

std::string RenderMap(const AssistantMap& map, std::string_view format, const MapLayoutOptions& options,
                      std::stop_token stop) {
    CheckStop(stop);
    const MapLayers layers = FindMapLayers(map);
    const GraphPlan plan = Plan(map, options, layers);
    std::lock_guard<std::mutex> hold(GraphvizLock());
    std::vector<Agnode_t*> nodes;
    std::vector<Agedge_t*> edges;
    GraphPtr graph = BuildGraph(map, plan, nullptr, nodes, edges);
    CheckStop(stop);
    if (plan.Kind == MapLayoutKind::Layered)
        LayOutPlaced(graph.get(), map, options, layers, nodes, edges, stop);
    else
        Layout(graph.get(), "dot");
    // From here the layout is freed however the routine ends.
    struct LaidOut {
        Agraph_t* Graph;
        ~LaidOut() { gvFreeLayout(Context(), Graph); }
    } laidOut{graph.get()};
    CheckStop(stop);
    // Written through a memory stream, which grows its buffer geometrically: gvRenderData grows its
    // own a page at a time, which copies a large map's picture over and over.
    const std::string formatText(format);
    char* data = nullptr;
    std::size_t length = 0;
    FILE* stream = ::open_memstream(&data, &length);
    if (stream == nullptr)
        throw AppError("Graphviz could not write the map as " + formatText + ".");
    const int status = gvRender(Context(), graph.get(), formatText.c_str(), stream);
    std::fclose(stream);
    std::string bytes;
    if (status == 0 && data != nullptr)
        bytes.assign(data, length);
    std::free(data);
    if (status != 0)
        throw AppError("Graphviz could not write the map as " + formatText + ".");
    return bytes;
}
