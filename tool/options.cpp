// velmora-solid's command line, read by CLI11 from one table: each option's
// names, variable and help line, the name of its value, the commands it is
// for and its check. The help is made from that table. Each value is
// checked before CLI11 converts it, as CLI11 alone would take signs, spaces
// and octal.
#include "tool/options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "geometry/catalogue.h"
#include "tool/command_line.h"
#include "tool/report.h"
#include "tool/plot.h"
#include "tool/version.h"

namespace {

// For a format with exactly one double in it. The longest use here, %.17g, needs at most 24
// characters (sign, 17 digits, point, e-308), so 32 bytes hold it with the closing zero.
std::string printed(const char* format, double x) {
    char text[32];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

// Digits only, and few enough that none wraps around.
struct Whole {
    // Inclusive at both ends, and high has to be a number of nine digits or fewer for read to let
    // it through.
    int low, high;
    std::string text() const { return std::to_string(low) + " to " + std::to_string(high); }
    bool read(const std::string& s, int& n) const {
        // The characters are checked before atoi, which would itself skip leading spaces, accept a
        // sign and stop quietly at a letter: "+5", " 5" and "5x" are refused here.
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        n = std::atoi(s.c_str());
        // On false, n may hold a number outside the range or nothing at all, so callers look at it
        // only after true.
        return n >= low && n <= high;
    }
};
// A table or a volume takes sums of many slices; a file to print, no more
// than a slicer can take in.
const Whole CYLINDERS{1, 100000}, EXPORTED_CYLINDERS{1, 1000}, SECTIONS{3, 720}, PICTURE_SIDE{100, 10000};
// The default table is the viewer's whole range; a plot's spans the decades
// in which the rules part.
const char* const DEFAULT_COUNTS = "1-99";
// Both defaults are kept as text, since the help quotes them as they stand and countList expands
// them after reading when --cylinders was not typed.
const char* const PLOTTED_COUNTS = "1-1000";

// N, A-B, or a comma list of those, each in `range`; empty for anything else.
std::vector<int> countList(const std::string& text, Whole range = CYLINDERS) {
    std::vector<int> counts;
    // The item after a trailing comma is empty and spoils the list: in "2,4," end is 3 of 4 after
    // the second item, so a third round starts at 4 and reads nothing. An empty text runs no round
    // and gives the empty list.
    for (size_t start = 0, end = 0; end < text.size(); start = end + 1) {
        end = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, end - start);
        size_t dash = item.find('-');
        int a, b;
        // Without a dash the same item fills both a and b, giving a range of one. "8-2" is
        // refused, and so is "2-4-8", whose upper end "4-8" is not digits only.
        if (dash == std::string::npos
                ? !range.read(item, a) || !range.read(item, b)
                : !range.read(item.substr(0, dash), a) || !range.read(item.substr(dash + 1), b) || a > b)
            return {};
        // b is within the range and so well below the largest int, and c can step past it to end
        // the loop. Order and repeats are kept as typed.
        for (int c = a; c <= b; c++) counts.push_back(c);
    }
    return counts;
}

// A value as written in, as CLI11 is to convert it out; bad input ends the
// process.
using Check = std::function<std::string(const std::string& typed, const std::string& value)>;

// w is captured by copy, so the check may outlive the argument. The number is written out afresh,
// which drops leading zeros: "010" goes on as "10" and cannot be taken for octal 8.
Check whole(Whole w) {
    return [w](const std::string& typed, const std::string& value) {
        int n;
        if (!w.read(value, n)) badInput(typed + " " + inQuotes(value) + ": expected a whole number from " + w.text());
        return std::to_string(n);
    };
}

// A catalogue's row by its name, or by its index among the first `indexed`.
template <class Row>
std::string choices(const Row* rows, int count, int indexed) {
    // All `count` names are listed, but the numbers offered at the end stop at indexed - 1,
    // matching what rowOf accepts.
    std::string list;
    for (int i = 0; i < count; i++) list += std::string(rows[i].name) + ", ";
    return list + "or " + Whole{0, indexed - 1}.text();
}
template <class Row>
bool rowOf(const Row* rows, int count, int indexed, const std::string& value, int& n) {
    // The search leaves n at the row found, or at count when no name fits, and only then is the
    // value tried as an index. A result of false leaves n unfit to index the rows.
    n = 0;
    while (n < count && value != rows[n].name) n++;
    return n < count || Whole{0, indexed - 1}.read(value, n);
}
template <class Row>
Check named(const Row* rows, int count, int indexed) {
    // The capture copies the pointer, not the rows, so the table has to live as long as the check.
    // The text handed back is the row's index even when a name was typed, because --mode's
    // variable is an int.
    return [=](const std::string& typed, const std::string& value) {
        int n;
        if (!rowOf(rows, count, indexed, value, n))
            badInput(typed + " " + inQuotes(value) + ": expected one of " + choices(rows, count, indexed));
        return std::to_string(n);
    };
}

// A plot's rules: a comma list of names or indices, each once, or all.
std::vector<int> modeList(const std::string& typed, const std::string& value) {
    std::vector<int> modes;
    if (value == "all") {
        // Covers every row of the catalogue, including rules that cannot be given by index.
        for (int m = 0; m < ruleCount; m++) modes.push_back(m);
        return modes;
    }
    // With an empty value the second condition forces one round, where the empty item is refused
    // by name. Otherwise the loop would end at once and return no rules, which later passes for
    // --mode not having been typed.
    for (size_t start = 0, end = 0; end < value.size() || modes.empty(); start = end + 1) {
        end = std::min(value.find(',', start), value.size());
        const std::string item = value.substr(start, end - start);
        int n;
        if (!rowOf(rules, ruleCount, viewerRuleCount, item, n))
            badInput(typed + " " + inQuotes(value) + ": expected a comma list of " +
                     choices(rules, ruleCount, viewerRuleCount) + ", or all");
        // Positions are compared, so the same rule typed once as a name and once as its index
        // counts as twice.
        if (std::find(modes.begin(), modes.end(), n) != modes.end())
            badInput(typed + " " + inQuotes(value) + ": " + rules[n].name + " twice; name each rule once");
        modes.push_back(n);
    }
    return modes;
}

std::string profileNames() {
    std::string list;
    for (int i = 0; i < profileCount; i++) list += std::string(profiles[i].name) + ", ";
    return list;
}

// A message from the curve reader ends the process; none lets the value by.
std::string accepted(const std::string& message, const std::string& value) {
    if (!message.empty()) badInput(message);
    // The text goes back unchanged: the reader has already stored its result in the setting, and
    // CLI11 only needs a value to carry on with.
    return value;
}

// Digits with at most one point among them, then perhaps an exponent.
bool isDecimal(const std::string& s) {
    // Advances i over digits and tells how many there were; isdigit needs the cast, being
    // undefined for negative char values.
    auto digits = [&](size_t& i) {
        const size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
        return i - from;
    };
    size_t i = 0, mantissa = digits(i);
    // Digits after the point add to the same count, so ".5" and "5." each have a mantissa of 1 and
    // pass, while "." has 0 and fails.
    if (i < s.size() && s[i] == '.') mantissa += digits(++i);
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Steps over the e and then one sign, if there is one; "2e" and "2e-" have no digits left
        // for the exponent and are refused.
        if (++i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
        if (digits(i) == 0) return false;
    }
    // Anything left over, such as a second point, a space or the x of "0x10", makes the answer
    // false.
    return i == s.size();
}

// Millimetres in decimal, from `low` (or just above it) to `high`: no
// hexadecimal, no infinity, no sign.
struct Millimetres {
    // With aboveLow the lower end is open, as for GAP, where 0 is refused; SCALE takes its 0.001.
    // The upper end is closed in both.
    double low, high;
    bool aboveLow;  // low itself is refused
    std::string text() const {
        return aboveLow ? "above " + printed("%g", low) + ", at most " + printed("%g", high)
                        : "from " + printed("%g", low) + " to " + printed("%g", high);
    }
    // This operator lets a Millimetres be passed to line.add as the check itself.
    std::string operator()(const std::string& typed, const std::string& value) const {
        const bool decimal = isDecimal(value);
        // A value that is not decimal is never converted. One too large for a double, such as
        // "1e999", becomes infinity and fails the test against high.
        const double mm = decimal ? std::strtod(value.c_str(), nullptr) : 0;
        if (!decimal || !(aboveLow ? mm > low : mm >= low) || !(mm <= high))
            badInput(typed + " " + inQuotes(value) + ": expected a decimal number of millimetres " + text());
        // Seventeen significant digits are enough to read the same double back, so the conversion
        // CLI11 does on this text loses nothing: 0.1 goes out as 0.10000000000000001 and returns
        // as the double nearest 0.1.
        return printed("%.17g", mm);
    }
};
// The default solid, 2 units long, is then 2 micrometres to 20 metres:
// past either end the value is a slip, not a model.
const Millimetres SCALE{0.001, 10000, false}, GAP{0, 1000, true};

// The rules from the catalogue, how they carry over to washers and shells,
// and the exit statuses: the help's last part.
std::string rulesHelp() {
    // max(width, size) - size is 0 for a text wider than its column; a plain width - size would
    // wrap to a huge count.
    auto pad = [](std::string text, size_t width) { return text.append(std::max(width, text.size()) - text.size(), ' '); };
    auto wrap = wrapped;
    std::string text;
    size_t nameWide = 0;
    // The longest name sets the column, with two spaces after it; "trapezoid", for one, needs 9 +
    // 2 = 11.
    for (int m = 0; m < ruleCount; m++) nameWide = std::max(nameWide, std::strlen(rules[m].name) + 2);
    text += "rules, each summed over the slices; what a slice of disks adds, with r0 and r1\n"
            "|f| at its ends, rm at its middle and h its width:\n";
    for (int m = 0; m < ruleCount; m++)
        text += "  " + pad(rules[m].name, nameWide) + wrap(rules[m].definition, 2 + nameWide, 2 + nameWide);
    // Disks are left out because the list above is already worded for them.
    for (Method method : {Method::Washers, Method::Shells}) {
        std::string sentence = std::string(methodRule(method)) + ".";
        // The full stop appended above guarantees a first character to change.
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        text += wrap(sentence, 0, 2);
    }
    text += "exit status: 0 done, 1 the output could not be written, 2 bad input (one line\n"
            "says why). See man velmora-solid for more.\n";
    return text;
}

}  // namespace

// Does not return, and the checks depend on that: after the call they use numbers that are set
// only when reading succeeded. exit does not unwind the stack, so destructors of the callers'
// locals do not run.
void badInput(const std::string& message) {
    std::fprintf(stderr, "velmora-solid: %s\n", message.c_str());
    std::exit(2);
}

// Registers each option with its check, has the line read, then settles what needs several options
// at once: defaults that depend on the command, the axis against the interval, the file's ending
// against --ascii. The checks hold references to locals of this function, so they may run only
// before it returns.
Options parseCommandLine(int argc, char** argv) {
    Options o;
    bool ascii = false;
    CommandLine line(argc, argv, VERSION);
    line.epilogue = rulesHelp();
    CLI::App& app = line.app;
    line.commands = {app.add_subcommand("volume", "the volumes for one setting"),
                     app.add_subcommand("table", "the same, a row per count"),
                     app.add_subcommand("export", "the solid as STL, OBJ or 3MF"),
                     app.add_subcommand("plot", "each rule's error, log-log")};
    // Sets of commands as bit masks, or-ed together where an option belongs to more than one set,
    // as --output does with exporting | plotting.
    const unsigned exporting = bit(Command::Export), measuring = bit(Command::Volume) | bit(Command::Table),
                   plotting = bit(Command::Plot);

    // The options in the help's order: names, variable and help line, then
    // the value's name, the commands and the check.
    Setting& setting = o.setting;
    // The default curve has to be read before the options are added, because the help line of
    // --function quotes its text. A typed curve then replaces it.
    accepted(readCurve("--function", profiles[0].name, setting.outer), "");
    // The callback is empty because the check has done the work by then: it parses the value and
    // stores the result itself. --inner, --interval, --axis, --layout and --size are built the
    // same way.
    line.add(app.add_option_function<std::string>("--function", [](const std::string&) {},
                                                  profileNames() + "or an expression in x (default " +
                                                      setting.outer.text + ")"),
             "EXPR", EVERY, [&](const std::string& typed, const std::string& value) {
                 return accepted(readCurve(typed, value, setting.outer), value);
             });
    line.add(app.add_option_function<std::string>("--inner", [](const std::string&) {},
                                                  "an inner curve in x: washers about x, or the region "
                                                  "between two curves (default none)"),
             "EXPR", EVERY, [&](const std::string& typed, const std::string& value) {
                 // Read into a local first, so that setting.inner is assigned only once the value
                 // has been accepted and found not to be a built-in name, which builtIn >= 0
                 // marks.
                 Curve inner;
                 accepted(readCurve(typed, value, inner), value);
                 if (inner.builtIn >= 0)
                     badInput(typed + " " + inQuotes(value) + ": expected an expression in x, such as abs(x)");
                 setting.inner = inner;
                 return value;
             });
    line.add(app.add_option_function<std::string>("--interval", [](const std::string&) {},
                                                  "two constant expressions, A below B (default -1,1)"),
             "A,B", EVERY, [&](const std::string& typed, const std::string& value) {
                 return accepted(readInterval(typed, value, setting.a, setting.b), value);
             });
    line.add(app.add_option_function<std::string>("--axis", [](const std::string&) {},
                                                  "x: disks or washers; y: shells, with A at least 0 (default x)"),
             "x|y", EVERY, [&](const std::string& typed, const std::string& value) {
                 if (value != "x" && value != "y") badInput(typed + " " + inQuotes(value) + ": expected x or y");
                 // Anything but x and y has been refused on the line before, so the other branch
                 // can only mean y.
                 setting.axis = value == "x" ? Axis::X : Axis::Y;
                 return value;
             });
    std::string viewersModes;
    for (int m = 0; m < viewerRuleCount; m++) viewersModes += std::string(m ? "," : "") + rules[m].name;
    line.add(app.add_option("--mode", setting.rule,
                            choices(rules, ruleCount, viewerRuleCount) + " (default " +
                                rules[setting.rule].name + "); plot: a comma list of those, or all (default " +
                                viewersModes + ")"),
             "NAME", EVERY, [&](const std::string& typed, const std::string& value) {
                 // Outside plot the value is one rule, and the check made by named is called on
                 // the spot.
                 if (line.current() != Command::Plot)
                     return named(rules, ruleCount, viewerRuleCount)(typed, value);
                 o.rules = modeList(typed, value);
                 // CLI11 stores into setting.rule, a single int, so it is handed the first rule of
                 // the list while the whole list stays in o.rules. modeList never returns an empty
                 // one.
                 return std::to_string(o.rules[0]);
             });
    // The option is kept so that, after reading, count() can tell a typed value from the untouched
    // default.
    CLI::Option* cylinders =
        line.add(app.add_option_function<std::string>(
                     "--cylinders", [&](const std::string& value) { o.cylinders = countList(value); },
                     CYLINDERS.text() + ", export " + EXPORTED_CYLINDERS.text() + " (default " +
                         std::to_string(o.cylinders[0]) + "); table, plot: a list such as " + DEFAULT_COUNTS +
                         " or 2,4,8 (default " + DEFAULT_COUNTS + ", plot " + PLOTTED_COUNTS + ")"),
                 "N", EVERY, [&](const std::string& typed, const std::string& value) {
                     // The limit depends on the command: export takes one count up to 1000, volume
                     // one up to 100000, and table and plot take lists. So 5000 is refused for
                     // export and accepted for volume.
                     if (line.current() == Command::Export) return whole(EXPORTED_CYLINDERS)(typed, value);
                     if (line.current() != Command::Table && line.current() != Command::Plot)
                         return whole(CYLINDERS)(typed, value);
                     // The list is expanded here just to see whether it is valid; the text is
                     // passed on, and the callback above expands it again into o.cylinders.
                     if (countList(value).empty())
                         badInput(typed + " " + inQuotes(value) + ": expected counts from " + CYLINDERS.text() +
                                  ", as N, A-B or a comma list of those");
                     return value;
                 });
    line.add(app.add_option_function<std::string>(
                 "--sections",
                 [&](const std::string& value) {
                     // Element 0 exists because the check has refused text that gives no counts. A
                     // single number gives a list of one, so setting.sections ends up right for
                     // the commands that take no list.
                     o.sections = countList(value, SECTIONS);
                     setting.sections = o.sections[0];
                 },
                 SECTIONS.text() + " (default " + std::to_string(setting.sections) +
                     "); table: a list, each count a block of rows"),
             "N", EVERY, [&](const std::string& typed, const std::string& value) {
                 if (line.current() != Command::Table) return whole(SECTIONS)(typed, value);
                 if (countList(value, SECTIONS).empty())
                     badInput(typed + " " + inQuotes(value) + ": expected counts from " + SECTIONS.text() +
                              ", as N, A-B or a comma list of those");
                 return value;
             });
    line.add(app.add_option("-o,--output", o.output,
                            "the file to write: .stl (binary, or ASCII with --ascii), .obj or .3mf, or - for "
                            "standard output; plot: .svg, .png or .pdf"),
             "FILE", exporting | plotting,
             [&](const std::string& typed, const std::string& value) {
                 // Just the empty name is refused here. The ending is judged after the whole line
                 // is read, since that also depends on --ascii, which may come later on the line.
                 if (value.empty())
                     badInput(typed + " '': expected a file name ending in " +
                              (line.current() == Command::Plot ? ".svg, .png or .pdf" : ".stl, .obj or .3mf, or -"));
                 return value;
             },
             true);
    line.add(app.add_option("--scale", o.scale,
                            "millimetres per unit, " + SCALE.text() + " (default " + printed("%g", o.scale) + ": " +
                                printed("%g", 2 * o.scale) + " mm long)"),  // x runs from -1 to 1
             "MM", exporting, SCALE);
    line.add(app.add_option_function<std::string>("--layout", [](const std::string&) {},
                                                  "whole (the axis along x), upright (along z) or halves (cut "
                                                  "through the axis, laid flat) (default whole)"),
             "NAME", exporting, [&](const std::string& typed, const std::string& value) {
                 // find returns the end of the array when no name fits, which makes n 3, the
                 // number of names. Otherwise n is cast straight to a Layout, so layoutNames has
                 // to follow the enumeration's order.
                 const int n = static_cast<int>(std::find(std::begin(layoutNames), std::end(layoutNames), value) -
                                                std::begin(layoutNames));
                 if (n == 3)
                     badInput(typed + " " + inQuotes(value) + ": expected " + layoutNames[0] + ", " + layoutNames[1] +
                              " or " + layoutNames[2]);
                 o.layout = static_cast<Layout>(n);
                 return value;
             });
    // Kept, like the --cylinders option, to learn later whether the user typed it.
    CLI::Option* gap = line.add(app.add_option("--gap", o.gap,
                                               "halves: millimetres between them, " + GAP.text() + " (default " +
                                                   printed("%g", o.gap) + ")"),
                                "MM", exporting, GAP);
    line.add(app.add_flag("--force", o.force, "replace a read-only file"), "", exporting | plotting);
    line.add(app.add_flag("--ascii", ascii, "ASCII STL instead of binary"), "", exporting);
    line.add(app.add_flag("--csv", o.csv, "comma-separated values"), "", measuring);
    line.add(app.add_option_function<std::string>(
                 "--size", [](const std::string&) {},
                 "pixels of a PNG, the proportions of an SVG or PDF; each " + PICTURE_SIDE.text() + " (default " +
                     std::to_string(o.width) + "x" + std::to_string(o.height) + ")"),
             "WxH", plotting, [&](const std::string& typed, const std::string& value) {
                 // The text is split at the first x, so "900x600" gives 900 and 600. The npos test
                 // must come before x + 1 is used, as that would wrap to 0.
                 const size_t x = value.find('x');
                 if (x == std::string::npos || !PICTURE_SIDE.read(value.substr(0, x), o.width) ||
                     !PICTURE_SIDE.read(value.substr(x + 1), o.height))
                     badInput(typed + " " + inQuotes(value) + ": expected WxH, each a whole number from " +
                              PICTURE_SIDE.text());
                 return value;
             });
    line.add(app.set_help_flag("-h,--help", "this text"), "", 0);
    line.add(app.set_version_flag("--version", VERSION, "the version"), "", 0);
    // Up to here options were only declared; from here on `o` holds what was typed, and options
    // can be compared whatever their order on the line.
    line.read();

    o.command = line.current();
    // count() is 0 when the option was not typed. The default then depends on the command, 1-99
    // becoming 99 counts for a table; volume and export keep the single count `o` started with.
    if (o.command == Command::Table && cylinders->count() == 0) o.cylinders = countList(DEFAULT_COUNTS);
    if (o.command == Command::Plot && cylinders->count() == 0) o.cylinders = countList(PLOTTED_COUNTS);
    if (o.command == Command::Plot && o.rules.empty())
        for (int m = 0; m < viewerRuleCount; m++) o.rules.push_back(m);
    // The default interval starts at -1, so --axis y without --interval is refused here too.
    if (setting.axis == Axis::Y && setting.a < 0)
        badInput("--axis y: the interval starts at " + printed("%.12g", setting.a) +
                 ": turned about the y axis, x must be at least 0");
    // The rule is compared by its kind in the catalogue, so it is caught whether it was typed as a
    // name or as an index.
    if (o.command == Command::Export && rules[setting.rule].kind == RuleKind::Trapezoid)
        badInput("--mode trapezoid: the trapezoid rule draws no solid; export frustums, whose volume is the "
                 "solid the same chords sweep");
    // Past [-1, 1] a built-in name means its formula: the viewer's function
    // bends away from it there, for its rings' sake.
    if (setting.outer.builtIn >= 0 && (setting.a < -1 || setting.b > 1)) {
        // Reading the formula overwrites the curve along with its text, so the name is saved and
        // put back. This has to wait until reading is over, as --interval may stand after
        // --function.
        const std::string name = setting.outer.text;
        accepted(readCurve("--function", profiles[setting.outer.builtIn].expression, setting.outer), "");
        setting.outer.text = name;
    }
    if (o.command == Command::Export) {
        // The last four characters, or the whole name if it is shorter; the min keeps the
        // subtraction from wrapping. Lower case then makes "part.STL" match ".stl".
        std::string end = o.output.substr(o.output.size() - std::min<size_t>(4, o.output.size()));
        for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (o.output.empty())
            badInput("export needs -o FILE: a file name ending in .stl, .obj or .3mf, or - for standard output");
        // Standard output has no ending to go by and gets STL, binary unless --ascii was given.
        // The two branches for .obj and .3mf differ by that flag alone: without it they choose the
        // format, with it they are refused.
        if (o.output == "-" || end == ".stl")
            o.format = ascii ? Format::AsciiStl : Format::BinaryStl;
        else if ((end == ".obj" || end == ".3mf") && !ascii)
            o.format = end == ".obj" ? Format::Obj : Format::ThreeMf;
        else if (end == ".obj" || end == ".3mf")
            badInput("--ascii " + inQuotes(o.output) + ": ASCII goes with STL files (.stl), not " +
                     (end == ".obj" ? "OBJ" : "3MF"));
        else
            badInput("-o " + inQuotes(o.output) + ": expected a file name ending in .stl, .obj or .3mf, or -");
#ifdef VELMORA_NO_3MF
        // A build without lib3mf still recognises the ending, so the user is told the reason
        // instead of being told that .3mf is unknown.
        if (o.format == Format::ThreeMf)
            badInput("-o " + inQuotes(o.output) +
                     ": this build of velmora-solid writes no 3MF; it was built without lib3mf");
#endif
        // Looks at whether --gap was typed, not at its value, since o.gap holds a default that
        // would otherwise set this off for each of the other layouts.
        if (gap->count() > 0 && o.layout != Layout::Halves)
            badInput("--gap " + printed("%g", o.gap) + ": the gap lies between halves; it goes with --layout halves");
        // Ring vertices are 360/S degrees apart, so vertex k has one opposite it, at k + S/2, only
        // for an even S: with 36 sections 0 faces 18, with 35 nothing lies at half a turn.
        if (o.layout == Layout::Halves && setting.sections % 2 != 0)
            badInput("--layout halves: " + std::to_string(setting.sections) +
                     " sections is odd; the cut through the axis passes through two ring vertices only with an "
                     "even number of sections");
    }
    if (o.command == Command::Plot) {
#ifdef VELMORA_NO_PLOT
        // badInput ends the process, so in such a build the checks below are compiled but not
        // reached.
        badInput("plot: this build of velmora-solid has no plot command; it was built without PLplot");
#endif
        if (o.output.empty()) badInput("plot needs -o FILE: a file name ending in .svg, .png or .pdf");
        // "-" is tested ahead of the endings so that it gets a message of its own; export accepts
        // it, and plotDevice would be asked about a name that is no file.
        if (o.output == "-")
            badInput("-o -: plot writes a file, not standard output; name one ending in .svg, .png or .pdf");
        // A null device means that the ending is not one a plot can be written to, and it is found
        // out here, while the answer can still be a plain message and exit status 2.
        if (plotDevice(o.output) == nullptr)
            badInput("-o " + inQuotes(o.output) + ": expected a file name ending in .svg, .png or .pdf");
    }
    return o;
}
