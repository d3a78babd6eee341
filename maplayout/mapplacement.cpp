#include "maplayout/mapplacement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Gaps as the dot layout has them: nodesep 0.35 inch between boxes, ranksep 0.5 inch between rows.
constexpr double kBoxGap = 0.35 * 72;
constexpr double kRowGap = 0.5 * 72;
// Between the reached boxes and the band of the unreached ones.
constexpr double kBandGap = 2 * kRowGap;
// The margin around the drawing (Graphviz's pad).
constexpr double kMargin = 4;
// Graphviz's arrowhead: 10 points long at arrowsize 1.
constexpr double kHeadLength = 10;
// Arrows back up one row run this far beside the forward arrows between the same rows.
constexpr double kBesideOffset = 8;

void CheckStop(const std::stop_token& stop) {
    if (stop.stop_requested())
        throw MapLayoutCancelled();
}

// The arrows leaving each box: offsets into map.Arrows, which are in screen order already.
std::vector<std::size_t> ArrowStarts(const AssistantMap& map) {
    std::vector<std::size_t> starts(map.Boxes.size() + 1, 0);
    for (const MapArrow& arrow : map.Arrows)
        ++starts[static_cast<std::size_t>(arrow.From) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    return starts;
}

MapPoint operator+(MapPoint a, MapPoint b) {
    return {a.X + b.X, a.Y + b.Y};
}
MapPoint operator-(MapPoint a, MapPoint b) {
    return {a.X - b.X, a.Y - b.Y};
}
MapPoint operator*(double f, MapPoint a) {
    return {f * a.X, f * a.Y};
}

MapPoint Center(const MapBoxPlace& box) {
    return {box.Left + box.Width / 2, box.Top + box.Height / 2};
}

// Where the line from `inside` (a point in the box) towards `toward` leaves the box.
MapPoint Border(const MapBoxPlace& box, MapPoint inside, MapPoint toward) {
    const MapPoint d = toward - inside;
    double t = std::numeric_limits<double>::infinity();
    if (d.X > 0)
        t = std::min(t, (box.Left + box.Width - inside.X) / d.X);
    else if (d.X < 0)
        t = std::min(t, (box.Left - inside.X) / d.X);
    if (d.Y > 0)
        t = std::min(t, (box.Top + box.Height - inside.Y) / d.Y);
    else if (d.Y < 0)
        t = std::min(t, (box.Top - inside.Y) / d.Y);
    if (!std::isfinite(t))
        return inside;
    return inside + t * d;
}

// A path from `start` through the controls to the arrowhead's tip `tip`: the curve ends at the base of
// the head, as Graphviz draws it.
void SetPath(MapArrowPlace& place, MapPoint start, MapPoint c1, MapPoint c2, MapPoint tip) {
    MapPoint d = tip - c2;
    double length = std::hypot(d.X, d.Y);
    if (length < 1e-6) {
        d = tip - start;
        length = std::hypot(d.X, d.Y);
    }
    const MapPoint base = length < 1e-6 ? tip : tip - (kHeadLength / length) * d;
    place.Curve = {start, c1, c2, base};
    place.HasHead = true;
    place.Head = tip;
}

void SetStraight(MapArrowPlace& place, MapPoint start, MapPoint tip) {
    const MapPoint d = tip - start;
    const double length = std::hypot(d.X, d.Y);
    const MapPoint base = length <= kHeadLength ? start : tip - (kHeadLength / length) * d;
    place.Curve = {start, start + (1.0 / 3) * (base - start), start + (2.0 / 3) * (base - start), base};
    place.HasHead = true;
    place.Head = tip;
}

} // namespace

MapLayers FindMapLayers(const AssistantMap& map) {
    const std::size_t count = map.Boxes.size();
    const std::vector<std::size_t> starts = ArrowStarts(map);
    MapLayers layers;
    layers.Layer.assign(count, -1);
    layers.Component.assign(count, -1);
    layers.Order.reserve(count);
    int component = 0;
    // Counts per layer of the component being walked, for Widest.
    std::vector<int> perLayer;
    auto walk = [&](int first) {
        perLayer.clear();
        std::size_t next = layers.Order.size();
        layers.Layer[static_cast<std::size_t>(first)] = 0;
        layers.Component[static_cast<std::size_t>(first)] = component;
        layers.Order.push_back(first);
        while (next < layers.Order.size()) {
            const int box = layers.Order[next++];
            const int layer = layers.Layer[static_cast<std::size_t>(box)];
            if (static_cast<std::size_t>(layer) >= perLayer.size())
                perLayer.resize(static_cast<std::size_t>(layer) + 1, 0);
            layers.Widest = std::max(layers.Widest, ++perLayer[static_cast<std::size_t>(layer)]);
            for (std::size_t a = starts[static_cast<std::size_t>(box)];
                 a < starts[static_cast<std::size_t>(box) + 1]; ++a) {
                const auto to = static_cast<std::size_t>(map.Arrows[a].To);
                if (layers.Layer[to] >= 0)
                    continue;
                layers.Layer[to] = layer + 1;
                layers.Component[to] = component;
                layers.Order.push_back(static_cast<int>(to));
            }
        }
        ++component;
    };
    if (map.Start >= 0 && static_cast<std::size_t>(map.Start) < count)
        walk(map.Start);
    else
        component = 1;
    for (std::size_t i = 0; i < count; ++i)
        if (layers.Layer[i] < 0)
            walk(static_cast<int>(i));
    return layers;
}

bool IsForwardArrow(const MapLayers& layers, const MapArrow& arrow) {
    const auto from = static_cast<std::size_t>(arrow.From);
    const auto to = static_cast<std::size_t>(arrow.To);
    return layers.Component[from] == layers.Component[to] && layers.Layer[to] == layers.Layer[from] + 1;
}

std::int64_t DotWork(const AssistantMap& map, const MapLayers& layers, bool arrowLabels) {
    std::int64_t work = static_cast<std::int64_t>(map.Boxes.size());
    const std::int64_t factor = arrowLabels ? 2 : 1;
    for (const MapArrow& arrow : map.Arrows) {
        const std::int64_t span = std::abs(layers.Layer[static_cast<std::size_t>(arrow.To)] -
                                           layers.Layer[static_cast<std::size_t>(arrow.From)]);
        work += factor * std::max<std::int64_t>(span, 1);
    }
    return work;
}

MapLayout PlaceLayered(const AssistantMap& map, const MapLayers& layers, const std::vector<MapBoxSize>& sizes,
                       int rowBoxes, const std::stop_token& stop) {
    const std::size_t count = map.Boxes.size();
    const std::size_t perRow = static_cast<std::size_t>(std::max(1, rowBoxes));
    MapLayout result;
    result.Fast = true;
    result.Kind = MapLayoutKind::Layered;
    result.Boxes.resize(count);
    if (count == 0)
        return result;

    // Rows: the walk order lists each component layer by layer. The reached component's layers come
    // first, one row group each; the other components share a band in which layer k of every
    // component is one group. A group wider than perRow boxes is wrapped.
    struct Row {
        std::vector<int> Boxes;
        double Width = 0;
        double Height = 0;
        double Top = 0;
        bool BandStart = false;
    };
    std::vector<Row> rows;
    std::vector<std::size_t> rowOf(count, 0);
    {
        std::vector<std::vector<int>> reached;
        std::vector<std::vector<int>> unreached;
        for (const int box : layers.Order) {
            const auto b = static_cast<std::size_t>(box);
            auto& groups = layers.Component[b] == 0 ? reached : unreached;
            const auto layer = static_cast<std::size_t>(layers.Layer[b]);
            if (layer >= groups.size())
                groups.resize(layer + 1);
            groups[layer].push_back(box);
        }
        bool bandStart = false;
        for (auto* band : {&reached, &unreached}) {
            for (const std::vector<int>& group : *band) {
                for (std::size_t i = 0; i < group.size(); i += perRow) {
                    Row& row = rows.emplace_back();
                    row.BandStart = bandStart;
                    bandStart = false;
                    row.Boxes.assign(group.begin() + static_cast<std::ptrdiff_t>(i),
                                     group.begin() +
                                         static_cast<std::ptrdiff_t>(std::min(group.size(), i + perRow)));
                    for (const int box : row.Boxes)
                        rowOf[static_cast<std::size_t>(box)] = rows.size() - 1;
                }
            }
            bandStart = !rows.empty();
        }
    }
    CheckStop(stop);

    double widest = 0;
    for (Row& row : rows) {
        for (const int box : row.Boxes) {
            const MapBoxSize& size = sizes[static_cast<std::size_t>(box)];
            row.Width += size.Width;
            row.Height = std::max(row.Height, size.Height);
        }
        row.Width += kBoxGap * static_cast<double>(row.Boxes.size() - 1);
        widest = std::max(widest, row.Width);
    }
    double top = 0;
    for (Row& row : rows) {
        if (row.BandStart)
            top += kBandGap - kRowGap;
        row.Top = top;
        top += row.Height + kRowGap;
        double left = (widest - row.Width) / 2;
        for (const int box : row.Boxes) {
            const MapBoxSize& size = sizes[static_cast<std::size_t>(box)];
            result.Boxes[static_cast<std::size_t>(box)] =
                MapBoxPlace{left, row.Top + (row.Height - size.Height) / 2, size.Width, size.Height};
            left += size.Width + kBoxGap;
        }
    }
    CheckStop(stop);

    result.Arrows.resize(map.Arrows.size());
    for (std::size_t i = 0; i < map.Arrows.size(); ++i) {
        if (i % 4096 == 0)
            CheckStop(stop);
        const MapArrow& arrow = map.Arrows[i];
        MapArrowPlace& place = result.Arrows[i];
        const MapBoxPlace& from = result.Boxes[static_cast<std::size_t>(arrow.From)];
        const MapBoxPlace& to = result.Boxes[static_cast<std::size_t>(arrow.To)];
        const MapPoint a = Center(from);
        const MapPoint b = Center(to);
        const std::size_t rowFrom = rowOf[static_cast<std::size_t>(arrow.From)];
        const std::size_t rowTo = rowOf[static_cast<std::size_t>(arrow.To)];
        const double right = std::max(from.Left + from.Width, to.Left + to.Width);
        if (arrow.From == arrow.To) {
            // A loop on the box's right side.
            const double x = from.Left + from.Width;
            const double dy = from.Height / 4;
            SetPath(place, {x, a.Y - dy}, {x + 30, a.Y - dy - 12}, {x + 30, a.Y + dy + 12}, {x, a.Y + dy});
        } else if (rowTo == rowFrom + 1) {
            SetStraight(place, Border(from, a, b), Border(to, b, a));
        } else if (rowTo + 1 == rowFrom) {
            const MapPoint beside{kBesideOffset, 0};
            SetStraight(place, Border(from, a + beside, b + beside), Border(to, b + beside, a + beside));
        } else if (rowTo == rowFrom) {
            // Over the row, no higher than the gap above it.
            const double lift = std::min(kRowGap * 0.8, 12 + 0.1 * std::abs(b.X - a.X));
            const double y = std::min(from.Top, to.Top) - lift;
            SetPath(place, {a.X, from.Top}, {a.X, y}, {b.X, y}, {b.X, to.Top});
        } else if (std::abs(b.X - a.X) < (from.Width + to.Width) / 2) {
            // Between boxes of about the same column (a chain back to its start): out to the right
            // and back in, beside the boxes between them; longer arrows arc further, so that arrows
            // to the same box from different rows stay apart.
            const double bow = std::min(600.0, 20 + 0.12 * std::abs(b.Y - a.Y));
            const double x = right + bow;
            SetPath(place, {from.Left + from.Width, a.Y}, {x, a.Y}, {x, b.Y}, {to.Left + to.Width, b.Y});
        } else {
            // Across several rows to another column: leave and enter vertically, so that the arrow
            // crosses the rows between rather than running along them.
            const bool down = rowTo > rowFrom;
            const double sign = down ? 1 : -1;
            const MapPoint start{a.X, down ? from.Top + from.Height : from.Top};
            const MapPoint tip{b.X, down ? to.Top : to.Top + to.Height};
            const double reach = std::min(2 * kRowGap, std::abs(tip.Y - start.Y) / 3);
            SetPath(place, start, {a.X, start.Y + sign * reach}, {b.X, tip.Y - sign * reach}, tip);
        }
        if (!arrow.Label.empty()) {
            place.HasLabel = true;
            const std::vector<MapPoint>& c = place.Curve;
            place.LabelCenter = 0.125 * (c[0] + 3 * c[1] + 3 * c[2] + c[3]);
        }
    }
    CheckStop(stop);

    // The drawing's extent, arcs included (a Bezier curve stays within its control points), moved so
    // that it starts at the margin.
    double minX = 0, minY = 0, maxX = widest, maxY = std::max(0.0, top - kRowGap);
    for (const MapArrowPlace& place : result.Arrows)
        for (const MapPoint& p : place.Curve) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
            maxX = std::max(maxX, p.X);
            maxY = std::max(maxY, p.Y);
        }
    const MapPoint shift{kMargin - minX, kMargin - minY};
    for (MapBoxPlace& box : result.Boxes) {
        box.Left += shift.X;
        box.Top += shift.Y;
    }
    for (MapArrowPlace& place : result.Arrows) {
        for (MapPoint& p : place.Curve)
            p = p + shift;
        place.Head = place.Head + shift;
        if (place.HasLabel)
            place.LabelCenter = place.LabelCenter + shift;
    }
    result.Width = maxX - minX + 2 * kMargin;
    result.Height = maxY - minY + 2 * kMargin;
    return result;
}
