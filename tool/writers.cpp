// STL and OBJ writers.
#include "tool/writers.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tool/three_mf.h"

namespace {

// A coordinate as the file stores it. Through a volatile float, since
// GCC 12's vectoriser at -O2 drops the rounding from a loop over corners.
double stored(double value, bool inFloats) {
    if (!inFloats) return value;
    volatile float rounded = static_cast<float>(value);
    return rounded;
}

// The face's unit normal; (0, 0, 0) cannot happen for a face of the solid.
// Of the corners as the file stores them: rounded to floats, a small ring
// far from the origin tilts its faces by 1e-3, which a reader would take
// for a wrong normal.
void unitNormal(const ClosedMesh& s, size_t t, double n[3], bool inFloats) {
    Vertex corner[3];
    for (int k = 0; k < 3; k++) {
        const Vertex& v = s.vertices[s.triangles[t + k]];
        corner[k] = {stored(v.x, inFloats), stored(v.y, inFloats), stored(v.z, inFloats)};
    }
    faceNormal(corner[0], corner[1], corner[2], n);
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0)
        for (int i = 0; i < 3; i++) n[i] /= length;
}

// Binary STL is little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "binary STL is written for little-endian machines");
void putFloat(unsigned char*& at, double value) {
    float f = static_cast<float>(value);
    std::memcpy(at, &f, 4);
    at += 4;
}

bool writeBinaryStl(std::FILE* out, const ClosedMesh& s, const std::string& name) {
    const uint32_t count = static_cast<uint32_t>(s.triangles.size() / 3);
    unsigned char header[84];
    std::memset(header, ' ', 80);
    std::memcpy(header, name.data(), name.size() < 80 ? name.size() : 80);
    std::memcpy(header + 80, &count, 4);
    if (std::fwrite(header, 1, 84, out) != 84) return false;
    // A reused block rather than the whole file in memory: fresh pages of a
    // file-sized buffer cost more than the writing.
    const size_t FACETS = 4096;
    std::vector<unsigned char> block(FACETS * 50, 0);
    size_t t = 0;
    while (t < s.triangles.size()) {
        unsigned char* at = block.data();
        for (size_t f = 0; f < FACETS && t < s.triangles.size(); f++, t += 3) {
            double n[3];
            unitNormal(s, t, n, true);
            for (double c : n) putFloat(at, c);
            for (int k = 0; k < 3; k++) {
                const Vertex& v = s.vertices[s.triangles[t + k]];
                putFloat(at, v.x);
                putFloat(at, v.y);
                putFloat(at, v.z);
            }
            at += 2;  // no attributes
        }
        const size_t bytes = at - block.data();
        if (std::fwrite(block.data(), 1, bytes, out) != bytes) return false;
    }
    return true;
}

// ASCII STL and OBJ carry every digit of a double, so a file read back has
// the solid's volume to rounding.
bool writeAsciiStl(std::FILE* out, const ClosedMesh& s, const std::string& name) {
    std::fprintf(out, "solid %s\n", name.c_str());
    for (size_t t = 0; t < s.triangles.size(); t += 3) {
        double n[3];
        unitNormal(s, t, n, false);
        std::fprintf(out, "  facet normal %.17g %.17g %.17g\n    outer loop\n", n[0], n[1], n[2]);
        for (int k = 0; k < 3; k++) {
            const Vertex& v = s.vertices[s.triangles[t + k]];
            std::fprintf(out, "      vertex %.17g %.17g %.17g\n", v.x, v.y, v.z);
        }
        std::fprintf(out, "    endloop\n  endfacet\n");
    }
    std::fprintf(out, "endsolid %s\n", name.c_str());
    return std::ferror(out) == 0;
}

bool writeObj(std::FILE* out, const ClosedMesh& s, const std::string& name) {
    std::fprintf(out, "# %s\no velmora\n", name.c_str());
    for (const Vertex& v : s.vertices) std::fprintf(out, "v %.17g %.17g %.17g\n", v.x, v.y, v.z);
    for (size_t t = 0; t < s.triangles.size(); t += 3)
        std::fprintf(out, "f %d %d %d\n", s.triangles[t] + 1, s.triangles[t + 1] + 1, s.triangles[t + 2] + 1);
    return std::ferror(out) == 0;
}

}  // namespace

bool writeSolid(std::FILE* out, const ClosedMesh& solid, Format format, const std::string& name) {
    bool written = false;
    switch (format) {
    case Format::BinaryStl: written = writeBinaryStl(out, solid, name); break;
    case Format::AsciiStl: written = writeAsciiStl(out, solid, name); break;
    case Format::Obj: written = writeObj(out, solid, name); break;
#ifndef VELMORA_NO_3MF
    case Format::ThreeMf: written = write3mf(out, solid, name); break;
#else
    case Format::ThreeMf: break;  // refused on the command line
#endif
    }
    return written && std::fflush(out) == 0;
}
