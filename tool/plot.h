// velmora-solid's pictures: curves on logarithmic axes with reference
// slopes, drawn by PLplot into an SVG, PNG or PDF file. It draws what it is
// given and knows nothing of the rules.
#pragma once

#include <string>
#include <vector>

struct PlotSeries {
    std::string name;        // in the legend
    std::vector<double> x, y;  // each above 0
};

struct PlotData {
    std::string title, xLabel, yLabel;
    std::vector<PlotSeries> series;
    // Dashed lines y = k x^-p, one for each order p, named "order p".
    std::vector<int> orders;
};

// Writes the picture to `path`, whose ending plotDevice knows, whole or
// not at all: width x height pixels for PNG, those proportions for SVG and
// PDF. CannotWrite, with the reason, when it fails; PLplot prints nothing.
// `force` as for writeFileSafely.
void writePlot(const std::string& path, const PlotData& data, int width, int height, bool force = false);
