// Parsing velmora-solid's command line, strictly: a value is a name from its
// list or a whole number in range, and nothing else.
#include "tool/options.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const PROFILE_NAMES[4] = {"|x|", "x*x", "sqrt(|1-x*x|)", "sqrt(|x|)"};
const char* const MODE_NAMES[3] = {"frustums", "centered", "minimum"};

namespace {

const char* const USAGE =
    "usage: velmora-solid volume [OPTIONS]            the volumes for one setting\n"
    "       velmora-solid table  [OPTIONS]            the same for a list of cylinder counts\n"
    "       velmora-solid export [OPTIONS] -o FILE    the solid as binary STL (.stl), ASCII STL\n"
    "                                                 (.stl with --ascii) or OBJ (.obj); - is stdout\n"
    "options, each defaulting to the viewer's start-up setting:\n"
    "  --function NAME  |x|, x*x, sqrt(|1-x*x|), sqrt(|x|), or 0 to 3 (default |x|)\n"
    "  --mode NAME      frustums, centered, minimum, or 0 to 2 (default frustums)\n"
    "  --cylinders N    1 to 99 (default 10); table: a list such as 1-99 or 2,4,8 (default 1-99)\n"
    "  --sections N     3 to 99 (default 7)\n"
    "  --scale MM       export: millimetres per unit, above 0 (default 20: 40 mm long)\n"
    "  --ascii          export: ASCII STL instead of binary\n"
    "  --csv            volume, table: comma-separated values\n"
    "  -h, --help       this text\n"
    "  --version        the version\n";

std::string quoted(const std::string& value) { return "'" + value + "'"; }

// A whole number from low to high, digits only: no sign, no exponent, no
// trailing characters.
bool parseWhole(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

int wholeOption(const std::string& option, const std::string& text, int low, int high) {
    int value;
    if (!parseWhole(text, low, high, value))
        badInput(option + " " + quoted(text) + ": expected a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
    return value;
}

// A name from the list, or its index.
int nameOption(const std::string& option, const std::string& text, const char* const* names, int count) {
    for (int i = 0; i < count; i++)
        if (text == names[i]) return i;
    int index;
    if (parseWhole(text, 0, count - 1, index)) return index;
    std::string allowed;
    for (int i = 0; i < count; i++) allowed += std::string(i ? ", " : "") + names[i];
    badInput(option + " " + quoted(text) + ": expected one of " + allowed + ", or 0 to " + std::to_string(count - 1));
}

// N, A-B, or a comma list of those.
std::vector<int> cylinderList(const std::string& text) {
    std::vector<int> counts;
    const std::string allowed = ": expected counts from 1 to 99, as N, A-B or a comma list of those";
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t dash = item.find('-');
        int a, b;
        bool ok = dash == std::string::npos ? parseWhole(item, 1, 99, a) && (b = a, true)
                                            : parseWhole(item.substr(0, dash), 1, 99, a) &&
                                                  parseWhole(item.substr(dash + 1), 1, 99, b) && a <= b;
        if (!ok) badInput("--cylinders " + quoted(text) + allowed);
        for (int c = a; c <= b; c++) counts.push_back(c);
        if (comma == std::string::npos) return counts;
        start = comma + 1;
    }
}

double scaleOption(const std::string& text) {
    char* end = nullptr;
    double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || *end != '\0' ||
        !std::isfinite(value) || value <= 0)
        badInput("--scale " + quoted(text) + ": expected a finite number of millimetres above 0");
    return value;
}

bool endsWith(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

void badInput(const std::string& message) {
    std::fprintf(stderr, "velmora-solid: %s\n", message.c_str());
    std::exit(2);
}

Options parseCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "-h" || a == "--help") {
            std::fputs(USAGE, stdout);
            std::exit(std::fflush(stdout) == 0 ? 0 : 1);
        }
        if (a == "--version") {
            std::puts("velmora-solid 1.0.0");
            std::exit(std::fflush(stdout) == 0 ? 0 : 1);
        }
    }
    if (args.empty()) badInput("no command: expected volume, table or export (see --help)");
    Options o;
    const std::string& command = args[0];
    if (command == "volume")
        o.command = Command::Volume;
    else if (command == "table")
        o.command = Command::Table;
    else if (command == "export")
        o.command = Command::Export;
    else
        badInput("unknown command " + quoted(command) + ": expected volume, table or export");
    const bool exporting = o.command == Command::Export;
    if (o.command == Command::Table) o.cylinders = cylinderList("1-99");

    bool ascii = false;
    for (size_t i = 1; i < args.size(); i++) {
        std::string option = args[i], value;
        size_t equals = option.find('=');
        bool inlineValue = option.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inlineValue) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        auto only = [&](bool allowed, const char* where) {
            if (!allowed) badInput(option + " is for " + where + " only, not for " + command);
        };
        auto takesValue = [&]() -> std::string {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) badInput(option + " needs a value");
            return args[++i];
        };
        auto flag = [&] {
            if (inlineValue) badInput(option + " takes no value");
        };
        if (option == "--function") {
            o.profile = nameOption(option, takesValue(), PROFILE_NAMES, 4);
        } else if (option == "--mode") {
            o.mode = nameOption(option, takesValue(), MODE_NAMES, 3);
        } else if (option == "--cylinders") {
            std::string text = takesValue();
            o.cylinders = o.command == Command::Table ? cylinderList(text)
                                                      : std::vector<int>{wholeOption(option, text, 1, 99)};
        } else if (option == "--sections") {
            o.sections = wholeOption(option, takesValue(), 3, 99);
        } else if (option == "--scale") {
            only(exporting, "export");
            o.scale = scaleOption(takesValue());
        } else if (option == "-o" || option == "--output") {
            only(exporting, "export");
            o.output = takesValue();
            if (o.output.empty()) badInput(option + " '': expected a file name ending in .stl or .obj, or -");
        } else if (option == "--ascii") {
            only(exporting, "export");
            flag();
            ascii = true;
        } else if (option == "--csv") {
            only(!exporting, "volume and table");
            flag();
            o.csv = true;
        } else {
            badInput("unknown option " + quoted(args[i]) + " (see --help)");
        }
    }

    if (exporting) {
        if (o.output.empty()) badInput("export needs -o FILE: a file name ending in .stl or .obj, or - for standard output");
        if (o.output == "-" || endsWith(o.output, ".stl"))
            o.format = ascii ? Format::AsciiStl : Format::BinaryStl;
        else if (endsWith(o.output, ".obj") && !ascii)
            o.format = Format::Obj;
        else if (endsWith(o.output, ".obj"))
            badInput("--ascii " + quoted(o.output) + ": ASCII goes with STL files (.stl), not OBJ");
        else
            badInput("-o " + quoted(o.output) + ": expected a file name ending in .stl or .obj, or -");
    }
    return o;
}
