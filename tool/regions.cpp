// Polygons for the revolve. Every region is wound counter-clockwise: along
// the inner boundary left to right, then back along the outer one.
#include "tool/regions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double rounded(double r, double bound) { return std::fabs(r) < bound ? 0 : r; }

// Repeated points and points inside a run along the axis are left in: the
// revolve passes over them.
void add(Region& region, RegionPoint p) { region.push_back(p); }

}  // namespace

std::vector<Region> stepsRegions(const std::vector<double>& x, const std::vector<double>& outer,
                                 const std::vector<double>& inner, double bound) {
    const int C = static_cast<int>(outer.size());
    std::vector<double> R(C), r(C, 0.0);
    for (int i = 0; i < C; i++) {
        R[i] = rounded(outer[i], bound);
        if (!inner.empty()) r[i] = rounded(inner[i], bound);
    }
    auto empty = [&](int i) { return R[i] - r[i] < bound; };
    // Neighbours that do not overlap touch at most along a circle: they are
    // separate parts, not one region that crosses itself.
    auto apart = [&](int i) { return r[i] > R[i - 1] - bound || r[i - 1] > R[i] - bound; };

    std::vector<Region> regions;
    for (int s = 0; s < C;) {
        if (empty(s)) {
            s++;
            continue;
        }
        int e = s + 1;
        while (e < C && !empty(e) && !apart(e)) e++;
        // A neighbour within the bound makes no step: the slice starts at the
        // radius the one before it ended with.
        auto same = [&](const std::vector<double>& v, int i) { return i > s && std::fabs(v[i] - v[i - 1]) < bound; };
        Region region;
        for (int i = s; i < e; i++) {
            if (!same(r, i)) add(region, {x[i], r[i]});
            add(region, {x[i + 1], r[i]});
        }
        for (int i = e - 1; i >= s; i--) {
            add(region, {x[i + 1], R[i]});
            if (!same(R, i)) add(region, {x[i], R[i]});
        }
        regions.push_back(std::move(region));
        s = e;
    }
    return regions;
}

std::vector<Region> chordsRegions(const std::vector<double>& x, const std::vector<double>& outer,
                                  const std::vector<double>& inner, double bound) {
    const int C = static_cast<int>(outer.size()) - 1;
    std::vector<double> F(C + 1), G(C + 1, 0.0);
    for (int j = 0; j <= C; j++) {
        F[j] = rounded(outer[j], bound);
        if (!inner.empty()) G[j] = rounded(inner[j], bound);
        if (F[j] - G[j] < bound) G[j] = F[j];  // closed: one point, not two
    }
    auto closed = [&](int j) { return F[j] == G[j]; };

    // Split at every closed ring, so that parts which only touch there are
    // parts of their own.
    std::vector<Region> regions;
    for (int s = 0; s < C;) {
        int e = s + 1;
        while (e < C && !closed(e)) e++;
        if (e - s > 1 || !closed(s) || !closed(e)) {
            Region region;
            for (int j = s; j <= e; j++) add(region, {x[j], G[j]});
            for (int j = e; j >= s; j--) add(region, {x[j], F[j]});
            regions.push_back(std::move(region));
        }
        s = e;
    }
    return regions;
}

std::vector<Region> shellRegions(std::vector<Region> heights) {
    // Swapping the two coordinates mirrors the plane, so the winding turns
    // round too.
    for (Region& region : heights) {
        for (RegionPoint& p : region) std::swap(p.axial, p.radius);
        std::reverse(region.begin(), region.end());
    }
    return heights;
}
