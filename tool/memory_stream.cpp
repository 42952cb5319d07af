#include "tool/memory_stream.h"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

// Windows has no open_memstream: a temporary file, kept in memory where
// there is room and deleted once its last descriptor closes, with a second
// descriptor to read it back through after the library closed its own.
bool openMemoryStream(MemoryStream& stream) {
    char folder[MAX_PATH + 1], name[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > sizeof folder || GetTempFileNameA(folder, "vms", 0, name) == 0) {
        errno = EACCES;
        return false;
    }
    stream.file = std::fopen(name, "w+bTD");
    if (stream.file == nullptr) {
        const int error = errno;
        DeleteFileA(name);
        errno = error;
        return false;
    }
    stream.copy = _dup(_fileno(stream.file));
    if (stream.copy < 0) {
        const int error = errno;
        std::fclose(stream.file);
        stream.file = nullptr;
        errno = error;
        return false;
    }
    return true;
}

bool takeBytes(MemoryStream& stream, std::string& bytes) {
    bytes.clear();
    if (_lseeki64(stream.copy, 0, SEEK_SET) != 0) return false;
    char block[65536];
    int got;
    while ((got = _read(stream.copy, block, sizeof block)) > 0) bytes.append(block, static_cast<size_t>(got));
    return got == 0;
}

void dropMemoryStream(MemoryStream& stream) {
    if (stream.copy >= 0) _close(stream.copy);
    stream.copy = -1;
}
#else
bool openMemoryStream(MemoryStream& stream) {
    stream.file = open_memstream(&stream.bytes, &stream.size);
    return stream.file != nullptr;
}

bool takeBytes(MemoryStream& stream, std::string& bytes) {
    bytes.assign(stream.bytes ? stream.bytes : "", stream.size);
    return true;
}

void dropMemoryStream(MemoryStream& stream) {
    std::free(stream.bytes);
    stream.bytes = nullptr;
    stream.size = 0;
}
#endif
