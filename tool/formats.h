// The kinds of file velmora-solid writes, told by the ending of the name:
// one table for the solids and one for the pictures.
#pragma once

#include <string>

enum class Format { BinaryStl, AsciiStl, Obj, ThreeMf };

struct FileKind {
    const char* ending;  // ".stl", in lower case; a name may have it in any case
    const char* name;    // "STL", as messages name it
    Format format;       // a solid's
    const char* device;  // a picture's, as PLplot names it
};

extern const FileKind solidKinds[3];
extern const FileKind pictureKinds[3];

// The kind among `kinds` whose ending `path` has; null for none.
const FileKind* kindOf(const std::string& path, const FileKind (&kinds)[3]);
// The endings as a message lists them: ".stl, .obj or .3mf".
std::string endingsOf(const FileKind (&kinds)[3]);
// PLplot's device for a picture's file name: svg, pngcairo or pdfcairo;
// null for any other.
const char* plotDevice(const std::string& path);
