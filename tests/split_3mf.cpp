// split_3mf FILE.3mf PREFIX: each object of the package as an ASCII STL of
// its own, PREFIX1.stl, PREFIX2.stl, ..., and a line "PREFIXn.stl VOLUME"
// for each, so that the shell tests hand the parts to tools that read STL.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/read_3mf.h"
#include "tool/writers.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: split_3mf FILE.3mf PREFIX\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const ThreeMf file = read3mf(bytes);
    std::string wrong = file.error;
    if (!in) wrong = "unreadable";
    if (wrong.empty() && file.objects.empty()) wrong = "no object";
    if (!wrong.empty()) {
        std::fprintf(stderr, "split_3mf: %s: %s\n", argv[1], wrong.c_str());
        return 1;
    }
    int n = 0;
    for (const ThreeMfObject& o : file.objects) {
        const std::string path = argv[2] + std::to_string(++n) + ".stl";
        std::FILE* out = std::fopen(path.c_str(), "w");
        const bool ok = out != nullptr && writeSolid(out, o.mesh, Format::AsciiStl, o.name);
        if (out == nullptr || std::fclose(out) != 0 || !ok) {
            std::fprintf(stderr, "split_3mf: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %.9g\n", path.c_str(), signedVolume(o.mesh));
    }
    return 0;
}
