/*
 * Tells a file's kind from the last four characters of its name, in any case; the messages'
 * endings and PLplot's device come from the same rows.
 */
#include "tool/formats.h"

#include <algorithm>
#include <cctype>

const FileKind solidKinds[3] = {
    {".stl", "STL", Format::BinaryStl, nullptr},
    {".obj", "OBJ", Format::Obj, nullptr},
    {".3mf", "3MF", Format::ThreeMf, nullptr},
};
const FileKind pictureKinds[3] = {
    {".svg", "SVG", Format::BinaryStl, "svg"},
    {".png", "PNG", Format::BinaryStl, "pngcairo"},
    {".pdf", "PDF", Format::BinaryStl, "pdfcairo"},
};

const FileKind* kindOf(const std::string& path, const FileKind (&kinds)[3]) {
    // A name under four characters is compared whole and matches nothing; without the min, the
    // unsigned subtraction would wrap and substr would throw.
    std::string end = path.substr(path.size() - std::min<size_t>(4, path.size()));
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const FileKind& kind : kinds)
        if (end == kind.ending) return &kind;
    return nullptr;
}

std::string endingsOf(const FileKind (&kinds)[3]) {
    return std::string(kinds[0].ending) + ", " + kinds[1].ending + " or " + kinds[2].ending;
}

const char* plotDevice(const std::string& path) {
    const FileKind* kind = kindOf(path, pictureKinds);
    return kind ? kind->device : nullptr;
}
