/*
 * Formats values into strings and breaks long text into indented lines; the functions share no
 * state and can be called in any order.
 */
#include "tool/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

std::string printed(const char* format, ...) {
    std::va_list args, again;
    va_start(args, format);
    // The measuring call uses up args, so the call that writes needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? n : 0, '\0');
    if (n > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

std::string wrapped(const std::string& words, size_t first, size_t indent, size_t width) {
    std::string text, line;
    const size_t lineWidth = width;
    width = lineWidth - first;
    for (size_t at = 0; at < words.size();) {
        const size_t end = std::min(words.find(' ', at), words.size());
        const std::string word = words.substr(at, end - at);
        // The 1 is the joining space: at width 10 a line of 6 takes a word of 3, not 4. A word
        // longer than the width stays whole.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            text += line + "\n" + std::string(indent, ' ');
            line.clear();
            width = lineWidth - indent;
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return text + line + "\n";
}
