// velmora-solid: the numbers of the disk, washer and shell methods for a
// setting, and the solid a rule draws as a closed mesh for a 3D printer.
#include <cstdio>

#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/failure.h"

int main(int argc, char** argv) {
    try {
        const Options o = readCommandLine(argc, argv);
        if (o.command) return o.command->run(o);
        std::fputs(o.reply.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const BadInput& refusal) {
        std::fprintf(stderr, "velmora-solid: %s\n", refusal.what());
        return 2;
    } catch (const CannotWrite& failure) {
        std::fprintf(stderr, "velmora-solid: %s\n", failure.what());
        return 1;
    }
}
