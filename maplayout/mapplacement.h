#pragma once
// The map's shape as the layout sees it, and the layered placement used for maps too large or too
// tangled for Graphviz's `dot`. Plain geometry: no Graphviz here (maplayout.cpp measures the boxes
// with Graphviz and hands their sizes in).
//
// Layers. A breadth-first walk from the start screen along the arrows (in arrow order) gives every
// box it reaches its distance from the start: its layer. The boxes it does not reach are walked the
// same way from each such box in list order, each walk a component of its own with layers counted
// from 0. Every arrow from a box of layer L leads to layer L + 1 at most, so the arrows that lead one
// layer down (forward arrows) form a tree-like skeleton; the others lead back, sideways or across
// components.
#include "maplayout/maplayout.h"

#include <cstdint>
#include <stop_token>
#include <vector>

struct MapLayers {
    std::vector<int> Layer;     // by box: distance from its component's first box
    std::vector<int> Component; // by box: 0 for the boxes the start reaches, then 1, 2... (a map
                                // without a start has no component 0)
    std::vector<int> Order;     // the boxes in walk order: component by component, layer by layer
    int Widest = 0;             // the most boxes in one layer of one component
};

MapLayers FindMapLayers(const AssistantMap& map);

// Whether the arrow leads from one layer to the next of the same component.
bool IsForwardArrow(const MapLayers& layers, const MapArrow& arrow);

// What `dot` has to place, counted from the layers: one per box and one per layer an arrow crosses
// (dot puts a hidden node on every rank a long arrow passes, and ranks its label as a node of its
// own, which doubles the ranks an arrow crosses). A chain whose every screen leads back to the start
// grows with the square of its length here, as dot's work does.
std::int64_t DotWork(const AssistantMap& map, const MapLayers& layers, bool arrowLabels);

struct MapBoxSize {
    double Width = 0;
    double Height = 0;
};

// Places the boxes row by row: each layer of the reached component in walk order, at most
// `rowBoxes` boxes a row (a wider layer takes several rows), every row centred; the unreached
// components follow below in a band of their own, their layers side by side. Arrows to the next row
// are straight; arrows back up one row run beside the forward ones; arrows along a row arc over it;
// all others (back to the start, across many rows) arc out to the right, further the longer they are.
// Coordinates as MapLayout has them (points, origin top left, y down). Throws MapLayoutCancelled when
// `stop` is requested.
MapLayout PlaceLayered(const AssistantMap& map, const MapLayers& layers, const std::vector<MapBoxSize>& sizes,
                       int rowBoxes, const std::stop_token& stop);
