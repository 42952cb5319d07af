// Writing a file so that it is whole or absent, whatever ends the program.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes through `write` into a temporary file in the target's folder, then
// renames it over the target, so that a failure or a signal leaves the old
// file as it was and nothing beside it. A symlink is written through to the
// file it names. CannotWrite, with the reason, when it fails.
// A file the user may not write, or that no one may, is refused unless
// `force`; then the folder's permission decides.
void writeFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write,
                            bool force = false);
