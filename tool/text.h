// Small pieces of text that every part of velmora-solid's output uses.
#pragma once

#include <cstddef>
#include <string>

// printf into a string of whatever length it takes.
std::string printed(const char* format, ...)
#if defined(__GNUC__) && !defined(_WIN32)  // MinGW's printf checks differ
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// 'text', as messages quote what was given.
std::string inQuotes(const std::string& text);
// `words` in lines of at most `width` characters: the first begins at
// column `first`, the later ones are indented by `indent`; ends with a line
// end.
std::string wrapped(const std::string& words, size_t first, size_t indent, size_t width = 79);
