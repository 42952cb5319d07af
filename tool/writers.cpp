// STL and OBJ writers.
#include "tool/writers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "tool/three_mf.h"

namespace {

// The unit normal of a face's corners; (0, 0, 0) cannot happen for a face
// of the solid.
inline void unitNormalOf(const Vertex corner[3], double n[3]) {
    faceNormal(corner[0], corner[1], corner[2], n);
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0)
        for (int i = 0; i < 3; i++) n[i] /= length;
}

void unitNormal(const ClosedMesh& s, size_t t, double n[3]) {
    const Vertex corner[3] = {s.vertices[s.triangles[t]], s.vertices[s.triangles[t + 1]], s.vertices[s.triangles[t + 2]]};
    unitNormalOf(corner, n);
}

// A coordinate as the file stores it. Through a volatile float, since
// GCC 12's vectoriser at -O3 drops the rounding from the loop over corners,
// and the normals then differ between optimised builds.
float stored(double value) {
    volatile float rounded = static_cast<float>(value);
    return rounded;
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
    // A reused block rather than the whole file in memory: fresh pages of a
    // file-sized buffer cost more than the writing. The header goes in the
    // first, so that each block passes stdio's buffer in one write.
    const size_t FACETS = 4096, HEADER = 84;
    std::vector<unsigned char> block(HEADER + FACETS * 50, 0);
    std::memset(block.data(), ' ', 80);
    std::memcpy(block.data(), name.data(), name.size() < 80 ? name.size() : 80);
    std::memcpy(block.data() + 80, &count, 4);
    size_t t = 0, first = HEADER;
    do {
        unsigned char* at = block.data() + first;
        for (size_t f = 0; f < FACETS && t < s.triangles.size(); f++, t += 3) {
            // The corners rounded once, for the file and for the normal: of
            // the corners as stored, since rounded to floats a small ring far
            // from the origin tilts its faces by 1e-3, which a reader would
            // take for a wrong normal.
            float corners[9];
            Vertex corner[3];
            for (int k = 0; k < 3; k++) {
                const Vertex& v = s.vertices[s.triangles[t + k]];
                corners[3 * k] = stored(v.x);
                corners[3 * k + 1] = stored(v.y);
                corners[3 * k + 2] = stored(v.z);
                corner[k] = {corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]};
            }
            double n[3];
            unitNormalOf(corner, n);
            for (double c : n) putFloat(at, c);
            std::memcpy(at, corners, sizeof corners);
            at += sizeof corners;
            *at++ = 0, *at++ = 0;  // no attributes
        }
        const size_t bytes = at - block.data();
        if (std::fwrite(block.data(), 1, bytes, out) != bytes) return false;
        first = 0;
    } while (t < s.triangles.size());
    return true;
}

// Text made in a reused block and written out whenever it fills, so that
// the first write that fails ends the file: a full disk or a closed pipe
// stops it at once, not after formatting the rest for nothing.
class TextOut {
public:
    explicit TextOut(std::FILE* out) : out_(out), block_(BLOCK) {}
    // Room for one facet or line of numbers; false once a write failed.
    bool ready() {
        if (BLOCK - used_ < LINE) flush();
        return !failed_;
    }
    bool flush() {
        if (!failed_ && used_ > 0) failed_ = std::fwrite(block_.data(), 1, used_, out_) != used_;
        used_ = 0;
        return !failed_;
    }
    // Text of any length, such as a header that names the setting.
    void text(std::string_view s) {
        if (s.size() > BLOCK - used_) {
            flush();
            if (s.size() > BLOCK) {
                failed_ = failed_ || std::fwrite(s.data(), 1, s.size(), out_) != s.size();
                return;
            }
        }
        std::memcpy(block_.data() + used_, s.data(), s.size());
        used_ += s.size();
    }
    // Within a line that ready() made room for.
    void put(std::string_view s) {
        std::memcpy(block_.data() + used_, s.data(), s.size());
        used_ += s.size();
    }
    // As %.17g prints it: every digit a double has.
    void number(double value) {
        char* at = block_.data() + used_;
        used_ = std::to_chars(at, block_.data() + BLOCK, value, std::chars_format::general, 17).ptr - block_.data();
    }
    void number(int value) {
        char* at = block_.data() + used_;
        used_ = std::to_chars(at, block_.data() + BLOCK, value).ptr - block_.data();
    }

private:
    static constexpr size_t BLOCK = 1 << 16;
    // A facet of ASCII STL: 12 numbers of at most 24 characters, and its words.
    static constexpr size_t LINE = 512;
    std::FILE* out_;
    std::vector<char> block_;
    size_t used_ = 0;
    bool failed_ = false;
};

void triple(TextOut& o, double x, double y, double z) {
    o.number(x);
    o.put(" ");
    o.number(y);
    o.put(" ");
    o.number(z);
}

// ASCII STL and OBJ carry every digit of a double, so a file read back has
// the solid's volume to rounding.
bool writeAsciiStl(std::FILE* out, const ClosedMesh& s, const std::string& name) {
    TextOut o(out);
    o.text("solid " + name + "\n");
    for (size_t t = 0; t < s.triangles.size(); t += 3) {
        if (!o.ready()) return false;
        double n[3];
        unitNormal(s, t, n);
        o.put("  facet normal ");
        triple(o, n[0], n[1], n[2]);
        o.put("\n    outer loop\n");
        for (int k = 0; k < 3; k++) {
            const Vertex& v = s.vertices[s.triangles[t + k]];
            o.put("      vertex ");
            triple(o, v.x, v.y, v.z);
            o.put("\n");
        }
        o.put("    endloop\n  endfacet\n");
    }
    o.text("endsolid " + name + "\n");
    return o.flush();
}

bool writeObj(std::FILE* out, const ClosedMesh& s, const std::string& name) {
    TextOut o(out);
    o.text("# " + name + "\no velmora\n");
    for (const Vertex& v : s.vertices) {
        if (!o.ready()) return false;
        o.put("v ");
        triple(o, v.x, v.y, v.z);
        o.put("\n");
    }
    for (size_t t = 0; t < s.triangles.size(); t += 3) {
        if (!o.ready()) return false;
        o.put("f ");
        o.number(s.triangles[t] + 1);
        o.put(" ");
        o.number(s.triangles[t + 1] + 1);
        o.put(" ");
        o.number(s.triangles[t + 2] + 1);
        o.put("\n");
    }
    return o.flush();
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
