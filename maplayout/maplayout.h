#pragma once
// Lays out an assistant map and writes it as DOT text, SVG or PNG through Graphviz's own writers (the
// gvc and cgraph libraries).
//
// Every routine builds the same Graphviz graph from the map: one node per box ("s" + screen position,
// labelled with the screen's ID, its caption and a line of badges), one edge per arrow labelled with the
// option's caption. Coordinates are in points (1/72 inch) with the origin at the top left and y growing
// downwards, as a QGraphicsScene has them.
//
// How much layout a map gets depends on its size and shape (ChooseMapLayout), so that every map is laid
// out in time that grows with its size:
// - Full: Graphviz's `dot` with its normal settings (curved arrows routed around the boxes, captions
//   placed beside the arrows), for maps of at most `FastAbove` boxes whose arrows cross few layers.
// - Fast: `dot` with bounded work (straight arrows, captions left out of the ranking, few
//   network-simplex and crossing-reduction passes, small search), for maps of at most `LayeredAbove`
//   boxes whose arrows cross a bounded number of layers.
// - Layered: our own placement (mapplacement.h): layers by distance from the start screen, wide layers
//   wrapped into rows, arrows drawn straight or arced; Graphviz only measures the boxes and, for SVG
//   and PNG, draws the picture with its `nop2` engine, which keeps the given positions. Used above
//   `LayeredAbove` boxes and for every map whose arrows would give `dot` too much to place, such as
//   a chain whose every screen leads back to the start.
// Above `FastAbove` boxes and in the layered form the captions are the arrows' tooltips and the
// layout puts them at the middle of their arrow. In the bounded fast form an arrow that does not lead
// one layer further from the start is left out of dot's ranking (constraint=false). `Full = true` in the
// options gives the layout as it was before these bounds: `dot` over the whole map, with the faster
// settings above `FastAbove`, however long it takes.
//
// Graphviz keeps global state and is not safe to call from two threads at once: every routine here
// holds one process-wide lock while it uses Graphviz, so callers may use any thread.
#include "model/assistantmap.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

enum class MapLayoutKind {
    Full,   // dot, normal settings
    Fast,   // dot, bounded settings
    Layered // our own placement
};

struct MapPoint {
    double X = 0;
    double Y = 0;
};

struct MapBoxPlace {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

struct MapArrowPlace {
    // A cubic Bezier path: the first point, then three points (two controls and an end) per piece.
    std::vector<MapPoint> Curve;
    // The arrowhead runs from the last point of Curve to Head (Graphviz ends the curve at its base).
    bool HasHead = false;
    MapPoint Head;
    bool HasLabel = false;
    MapPoint LabelCenter;
};

struct MapLayout {
    double Width = 0;
    double Height = 0;
    std::vector<MapBoxPlace> Boxes;    // by box, as in the map
    std::vector<MapArrowPlace> Arrows; // by arrow, as in the map
    bool Fast = false;                 // not the full layout: straight arrows, captions on them
    MapLayoutKind Kind = MapLayoutKind::Full;
};

struct MapLayoutOptions {
    // Maps with more boxes than this are laid out with the faster settings (no arrow captions in
    // dot's ranking, straight arrows).
    int FastAbove = 400;
    // Maps with more boxes than this get the layered placement instead of dot.
    int LayeredAbove = 1000;
    // The most work (DotWork: boxes plus the layers the arrows cross) the full and the fast dot
    // layouts are given; a map that needs more gets the next form. About a quarter of a second of
    // dot's time each on a 2-core machine of 2026.
    std::int64_t FullWorkLimit = 2000;
    std::int64_t FastWorkLimit = 10000;
    // The most boxes in one row of the layered placement.
    int RowBoxes = 40;
    // The layout as it was before the bounds above: dot over the whole map (faster settings above
    // FastAbove), whatever its size and shape. May take minutes and gigabytes; cannot be stopped
    // while dot runs.
    bool Full = false;
    // Called on the laying-out thread between stages with the share done so far (0 to 1).
    std::function<void(double)> Progress = {};
};

// Thrown by LayOutMap, MapToDot and RenderMap when their stop token is requested.
class MapLayoutCancelled : public std::runtime_error {
public:
    MapLayoutCancelled() : std::runtime_error("The layout of the map was stopped.") {}
};

// Which layout the map gets (see the top of this file).
MapLayoutKind ChooseMapLayout(const AssistantMap& map, const MapLayoutOptions& options = {});
// True unless the map gets the full layout.
bool UsesFastLayout(const AssistantMap& map, const MapLayoutOptions& options = {});

// The positions of the boxes, arrows and arrow labels. Throws AppError when Graphviz fails.
//
// Stopping: when `stop` is requested the layout throws MapLayoutCancelled at its next check, so a
// caller that no longer wants the result (the map changed again, the user pressed Cancel) requests
// the stop and drops the thread's result. It is checked between the stages: before dot, between the
// slices of boxes Graphviz measures for the layered placement (1,000 at a time), between the
// placement's steps. dot itself cannot be interrupted, but it only ever gets maps within the work
// limits above, so the wait for a stop stays short (unless `Full` is set). `Progress` in the options
// reports the share done at the same points. MapToDot and RenderMap take the same token; RenderMap
// measures and draws the layered form in one Graphviz pass each, and sees a stop between them.
MapLayout LayOutMap(const AssistantMap& map, const MapLayoutOptions& options = {}, std::stop_token stop = {});

// The graph as DOT text, with the attributes the layout uses (`dot -Tsvg` draws the same picture).
// In the layered form the DOT text carries the positions (pos) and asks for Graphviz's nop2 engine.
std::string MapToDot(const AssistantMap& map, const MapLayoutOptions& options = {},
                     std::stop_token stop = {});

// The laid-out map in a Graphviz output format ("svg", "png"); the bytes of the file. Throws AppError
// when Graphviz fails or does not know the format.
std::string RenderMap(const AssistantMap& map, std::string_view format, const MapLayoutOptions& options = {},
                      std::stop_token stop = {});

// The text of a box's label as Graphviz draws it: the ID, the caption (shortened) and the badges.
std::string BoxLabelText(const MapBox& box);
