// A stdio stream whose bytes are kept for the caller, for a library that
// writes to a FILE* and closes it itself, as PLplot does.
#pragma once

#include <cstdio>
#include <string>

struct MemoryStream {
    std::FILE* file = nullptr;
    char* bytes = nullptr;  // open_memstream's buffer
    size_t size = 0;
    int copy = -1;          // Windows: a second descriptor of the temporary file
};

// Opens `stream`; false, with errno, when it cannot.
bool openMemoryStream(MemoryStream& stream);
// The bytes written, once the library has closed `stream.file`; false,
// with errno, when they cannot be read back.
bool takeBytes(MemoryStream& stream, std::string& bytes);
// Frees what the stream holds but its file, which the library closes; a
// file still open is left to the process's end.
void dropMemoryStream(MemoryStream& stream);
