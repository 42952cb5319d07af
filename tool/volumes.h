// The disk method's numbers for one setting of viewerState.
#pragma once

struct Volumes {
    double diskSum;     // what the method computes: pi r^2 h a slice, or a frustum's volume
    double drawnSolid;  // what the viewer draws: its sections are S-gons, not circles
    double integral;    // pi times the integral of f^2 over [-1, 1], exact
};

// Rebuilds viewerState's mesh and takes the radii from it.
Volumes computeVolumes();
// pi times the integral of f^2 over [-1, 1] for the profile kind 0..3.
double exactIntegral(int profile);
// How far `value` lies from `exact`, in per cent of it.
double errorPercent(double value, double exact);
