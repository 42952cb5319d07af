// libpng into the safe writer's temporary file; libpng's errors come back
// as a longjmp, which ends the write as failed.
#include "tool/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "tool/safe_write.h"

namespace {

// Run in a function of its own, with nothing to destroy in it, so that
// the longjmp skips no destructor.
bool encode(std::FILE* out, int width, int height, const unsigned char* rgba, bool alpha, png_bytep row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    // A frame is mostly flat colour: the fastest filter and compression
    // cost little in size and keep a large picture within its time.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = 4 * static_cast<size_t>(width);
    for (int y = 0; y < height; y++) {
        const unsigned char* from = rgba + y * stride;
        if (alpha) {
            for (size_t i = 0; i < stride; i++) row[i] = from[i];
        } else {
            for (int x = 0; x < width; x++)
                row[3 * x] = from[4 * x], row[3 * x + 1] = from[4 * x + 1], row[3 * x + 2] = from[4 * x + 2];
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::ferror(out) == 0;
}

}  // namespace

void writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba, bool alpha,
              bool force) {
    std::vector<unsigned char> row(4 * static_cast<size_t>(width));
    writeFileSafely(path, [&](std::FILE* out) { return encode(out, width, height, rgba.data(), alpha, row.data()); },
                    force);
}
