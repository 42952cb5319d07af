// Each value is checked as typed, before anything converts it: no signs,
// spaces, octal or hexadecimal get through, and nothing out of range is
// clamped.
#include "tool/option_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "geometry/catalogue.h"
#include "tool/commands.h"
#include "tool/curve.h"
#include "tool/failure.h"
#include "tool/setting.h"
#include "tool/text.h"
#include "tool/version.h"
#include "tool/view_keys.h"

namespace {

// Digits only, and few enough that none wraps around.
struct CountRange {
    // Both ends belong to the range. A high above 999999999 could not be reached, since read
    // refuses more than nine characters before it converts.
    int low, high;
    std::string text() const { return std::to_string(low) + " to " + std::to_string(high); }
    bool read(const std::string& s, int& n) const {
        // An empty string needs its own test, as find_first_not_of finds nothing wrong in it.
        // Leading zeros pass but count towards the nine: 007 reads as 7, while 0000000001 is
        // refused.
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        // Nine digits come to at most 999999999, which a 32-bit int holds. n is written before the
        // range test, so after false it may be untouched or hold the number that was out of range;
        // use it only after true.
        n = std::atoi(s.c_str());
        return n >= low && n <= high;
    }
};
// A table or a volume takes sums of many slices; a file to print, no more
// than a slicer can take in (the command's mostCylinders).
const CountRange CYLINDERS{1, 100000}, SECTIONS{3, 720};
// Below 240 pixels a side a plot's text has no room to be read.
const CountRange PICTURE_SIDE{240, 10000};

// N, A-B, or a comma list of those, each in `range`; empty for anything else.
std::vector<int> countList(const std::string& text, CountRange range = CYLINDERS) {
    std::vector<int> counts;
    // end stops at the text's size after the last item. A trailing comma leaves end one short of
    // it, so "2,4," goes round once more with an empty item and the whole list is refused. An
    // empty text skips the loop and gives the empty list, which callers take as an error.
    for (size_t start = 0, end = 0; end < text.size(); start = end + 1) {
        end = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, end - start);
        size_t dash = item.find('-');
        int a, b;
        // A single number is read into both a and b, so the loop below handles it as a range of
        // one. Only the first dash splits: "1-2-3" leaves "2-3" for the upper end, which the
        // digits test refuses. "5-2" fails on a > b.
        if (dash == std::string::npos
                ? !range.read(item, a) || !range.read(item, b)
                : !range.read(item.substr(0, dash), a) || !range.read(item.substr(dash + 1), b) || a > b)
            return {};
        // Counts stay in the order typed and repeats are kept: "4,1-2,2" gives 4, 1, 2, 2.
        for (int c = a; c <= b; c++) counts.push_back(c);
    }
    return counts;
}

// Callers pass in `typed` the name the user wrote, so the message shows the same spelling back. n
// has no value until read succeeds, and the throw keeps it from being used before that.
int count(CountRange range, const std::string& typed, const std::string& value) {
    int n;
    if (!range.read(value, n))
        throw BadInput(typed + " " + inQuotes(value) + ": expected a whole number from " + range.text());
    return n;
}

// No valid text gives an empty list, so emptiness alone can stand for a refusal. A caller may
// therefore take element 0 of the result without a test, as --sections does.
std::vector<int> counts(CountRange range, const std::string& typed, const std::string& value) {
    std::vector<int> list = countList(value, range);
    if (list.empty())
        throw BadInput(typed + " " + inQuotes(value) + ": expected counts from " + range.text() +
                       ", as N, A-B or a comma list of those");
    return list;
}

// The same words serve the help line and the shell's completions, so a profile added to the
// catalogue shows up in both without a change here.
std::vector<std::string> profileWords() {
    std::vector<std::string> words;
    for (int i = 0; i < profileCount; i++) words.push_back(profiles[i].name);
    return words;
}

std::vector<std::string> ruleWords() {
    std::vector<std::string> words;
    for (int i = 0; i < ruleCount; i++) words.push_back(rules[i].name);
    return words;
}

std::vector<std::string> layoutWords() {
    std::vector<std::string> words;
    for (const LayoutRow& r : layouts) words.push_back(r.name);
    return words;
}

// "a, b, c, ": the words, each with its comma, for a list that goes on.
std::string eachWithComma(const std::vector<std::string>& words) {
    // The comma and space after the last word are wanted: callers go on with "or" and one more
    // choice.
    std::string list;
    for (const std::string& word : words) list += word + ", ";
    return list;
}

// A rule by its name, or by its index among the viewer's.
std::string ruleChoices() { return eachWithComma(ruleWords()) + "or " + CountRange{0, viewerRuleCount - 1}.text(); }
// Names are tried first, over the whole table; an index reaches only the first viewerRuleCount
// rows, so a later rule has to be named. After false, n may be ruleCount or some number out of
// range and must not index the table.
bool ruleOf(const std::string& value, int& n) {
    n = 0;
    while (n < ruleCount && value != rules[n].name) n++;
    return n < ruleCount || CountRange{0, viewerRuleCount - 1}.read(value, n);
}

// A plot's rules: a comma list of names or indices, each once, or all.
std::vector<int> ruleList(const std::string& typed, const std::string& value) {
    std::vector<int> list;
    // This takes in the rules past viewerRuleCount as well, unlike the list checkOptions fills in
    // when --mode is absent, which stops there.
    if (value == "all") {
        for (int m = 0; m < ruleCount; m++) list.push_back(m);
        return list;
    }
    // The test for an empty list sends an empty value through the loop once, so that it is refused
    // with the message below instead of coming back as no rules at all. From the second round on,
    // only the position in the text matters.
    for (size_t start = 0, end = 0; end < value.size() || list.empty(); start = end + 1) {
        end = std::min(value.find(',', start), value.size());
        const std::string item = value.substr(start, end - start);
        int n;
        if (!ruleOf(item, n))
            throw BadInput(typed + " " + inQuotes(value) + ": expected a comma list of " + ruleChoices() + ", or all");
        // The comparison is between table positions, not typed words, so a rule given once by name
        // and once by index is caught too.
        if (std::find(list.begin(), list.end(), n) != list.end())
            throw BadInput(typed + " " + inQuotes(value) + ": " + rules[n].name + " twice; name each rule once");
        list.push_back(n);
    }
    return list;
}

// Commas without spaces, so that the text shown as the default can be typed back as one value.
std::string viewersRules() {
    std::string list;
    for (int m = 0; m < viewerRuleCount; m++) list += std::string(m ? "," : "") + rules[m].name;
    return list;
}

// The counts each command takes, from the command table.
std::string cylindersHelp(const Options& start) {
    // One pass over the commands gathers three texts: the lower limits of single-count commands,
    // the names of those that take a list, and the lists' defaults.
    std::string fewer, lists, defaults;
    for (const Command& c : commands) {
        if (c.cylinderList) {
            lists += (lists.empty() ? "" : ", ") + std::string(c.name);
            // The first default stands without its command's name, and later ones follow a comma
            // and their name. If table has 1-99 and then plot has 1-1000, the text becomes "1-99,
            // plot 1-1000".
            defaults += defaults.empty() ? c.cylinderList : std::string(", ") + c.name + " " + c.cylinderList;
        } else if (c.mostCylinders < CYLINDERS.high) {
            // A single-count command is named only where its limit lies below the general one,
            // which the help line already gives.
            fewer += std::string(", ") + c.name + " " + CountRange{1, c.mostCylinders}.text();
        }
    }
    // Cuts the first default out as the example of a list: "1-99, plot 1-1000" gives "1-99". A
    // first default that held a comma itself would be cut at that comma. With one default and no
    // comma, find gives npos and the whole text is taken.
    const std::string first = defaults.substr(0, defaults.find(','));
    return CYLINDERS.text() + fewer + " (default " + std::to_string(start.cylinders[0]) + "); " + lists +
           ": a list such as " + first + " or 2,4,8 (default " + defaults + ")";
}

std::string profileNames() { return eachWithComma(profileWords()); }

std::string layoutChoices(const char* last) {
    // Counts on three rows in the table; `last` is what joins the second to the third.
    return std::string(layouts[0].name) + ", " + layouts[1].name + last + layouts[2].name;
}

// Digits with at most one point among them, then perhaps an exponent.
bool isDecimal(const std::string& s) {
    // Moves i past a run of digits and returns its length, so that the caller can tell "no digits"
    // from "some". The cast matters because isdigit is undefined for a negative char.
    auto digits = [&](size_t& i) {
        const size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
        return i - from;
    };
    size_t i = 0, mantissa = digits(i);
    // The pre-increment steps over the point before counting on. Digits on either side will do:
    // "5." and ".5" pass, "." alone has a mantissa of 0 digits and fails.
    if (i < s.size() && s[i] == '.') mantissa += digits(++i);
    if (mantissa == 0) return false;
    // Once there is an e, digits have to follow it, with or without a sign: "1e3" and "1e-3" pass,
    // "1e" and "1e+" do not.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        if (++i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
        if (digits(i) == 0) return false;
    }
    // Whatever the steps above did not consume makes the text invalid: "0x10" stops at the x,
    // "1.2.3" at the second point.
    return i == s.size();
}

// Millimetres in decimal, from `low` (or just above it) to `high`: no
// hexadecimal, no infinity, no sign.
struct Millimetres {
    // high itself is allowed whatever aboveLow says.
    double low, high;
    bool aboveLow;  // low itself is refused
    std::string text() const {
        return aboveLow ? printed("above %g, at most %g", low, high) : printed("from %g to %g", low, high);
    }
    double read(const std::string& typed, const std::string& value) const {
        const bool decimal = isDecimal(value);
        // strtod runs only on text that isDecimal passed, so it cannot meet "inf", "nan" or a
        // hexadecimal number. "1e999" has a valid form but overflows to infinity, which the test
        // against high refuses.
        const double mm = decimal ? std::strtod(value.c_str(), nullptr) : 0;
        if (!decimal || !(aboveLow ? mm > low : mm >= low) || !(mm <= high))
            throw BadInput(typed + " " + inQuotes(value) + ": expected a decimal number of millimetres " + text());
        return mm;
    }
};
// The default solid, 2 units long, is then 2 micrometres to 20 metres:
// past either end the value is a slip, not a model.
const Millimetres SCALE{0.001, 10000, false}, GAP{0, 1000, true};

// Three decimal numbers of degrees, each with a sign if it likes, at most
// a full turn either way.
void readTurn(Options& o, const std::string& typed, const std::string& value) {
    size_t start = 0;
    // The first two numbers end at a comma and the third takes all the rest, so "1,2,3,4" leaves
    // "3,4" for the last one and is refused as not decimal.
    for (int k = 0; k < 3; k++) {
        const size_t end = k < 2 ? value.find(',', start) : value.size();
        std::string item = end == std::string::npos ? "" : value.substr(start, end - start);
        // isDecimal takes no sign, so one is stripped and remembered here; a second one, as in
        // "--5", is left in place and refused. The limit below is then tested on the size alone
        // and holds for both directions.
        const bool negative = !item.empty() && item[0] == '-';
        if (negative || (!item.empty() && item[0] == '+')) item.erase(0, 1);
        if (end == std::string::npos || !isDecimal(item) || !(std::strtod(item.c_str(), nullptr) <= 360))
            throw BadInput(typed + " " + inQuotes(value) + ": expected X,Y,Z, three decimal numbers of degrees from "
                           "-360 to 360");
        o.turn[k] = (negative ? -1 : 1) * std::strtod(item.c_str(), nullptr);
        // A missing comma has thrown by now. Without that, npos + 1 would wrap to 0 and the next
        // number would be read from the start of the text again.
        start = end + 1;
    }
}

using Read = std::function<void(Options&, const std::string&, const std::string&)>;

// A flag's read: it sets its field.
Read sets(bool Options::*field) {
    // The pointer to member is copied into the lambda, and the field is found in whichever Options
    // the read is given. The value is ignored, as a flag has none.
    return [field](Options& o, const std::string&, const std::string&) { o.*field = true; };
}

// The setting's options, which every command takes.
std::vector<OptionRow> settingRows(const Options& start) {
    // `start` is a local of optionTable, and the rows outlive it. The help lines copy its defaults
    // into strings, and the reads capture nothing: each works on the `o` it is handed.
    const Setting& setting = start.setting;
    return {
        {"--function", "EXPR", profileNames() + "or an expression in x (default " + setting.outer.text + ")",
         [](Options& o, const std::string& typed, const std::string& value) {
             o.setting.outer = readCurve(typed, value);
         },
         false, profileWords()},
        {"--inner", "EXPR",
         profileNames() + "or an expression in x: the region between it and f, not between f and the x axis "
                          "(default none)",
         [](Options& o, const std::string& typed, const std::string& value) {
             o.setting.inner = readCurve(typed, value);
         },
         false, profileWords()},
        {"--interval", "A,B", "two constant expressions, A below B (default -1,1)",
         [](Options& o, const std::string& typed, const std::string& value) {
             const Interval i = readInterval(typed, value);
             o.setting.a = i.a, o.setting.b = i.b;
         }},
        {"--axis", "x|y|LINE",
         "x (y=0) or a line y=K: disks or washers; y (x=0) or a line x=H: shells; K and H constant expressions, "
         "the region on one side of the line (default " + setting.axisText + ")",
         [](Options& o, const std::string& typed, const std::string& value) { readAxis(o.setting, typed, value); },
         // The two axes by name; a line is a form to fill in, not a word.
         false, {"x", "y"}},
        {"--mode", "NAME",
         ruleChoices() + " (default " + rules[setting.rule].name + "); plot: a comma list of those, or all (default " +
             viewersRules() + ")",
         [](Options& o, const std::string& typed, const std::string& value) {
             // The value means a list or a single rule depending on the command, so o.command must
             // be set before this runs. With a list, setting.rule takes its first entry, so that
             // code wanting one rule still finds a valid one.
             if (o.command->ruleList) {
                 o.rules = ruleList(typed, value);
                 o.setting.rule = o.rules[0];
             } else if (!ruleOf(value, o.setting.rule)) {
                 throw BadInput(typed + " " + inQuotes(value) + ": expected one of " + ruleChoices());
             }
         },
         false, ruleWords(), {"all"}},
        {"--cylinders", "N", cylindersHelp(start),
         [](Options& o, const std::string& typed, const std::string& value) {
              // The result is a list either way, with one element where the command takes a single
              // count. Lists are held to the general range, single counts to the command's own
              // limit.
              o.cylinders = o.command->cylinderList ? counts(CYLINDERS, typed, value)
                                                   : std::vector<int>{count({1, o.command->mostCylinders}, typed, value)};
         }},
        {"--sections", "N",
         SECTIONS.text() + " (default " + std::to_string(setting.sections) + "); table: a list, each count a block of rows",
         [](Options& o, const std::string& typed, const std::string& value) {
             o.sections = o.command->sectionList ? counts(SECTIONS, typed, value)
                                                 : std::vector<int>{count(SECTIONS, typed, value)};
             // Code that works with one count reads setting.sections, and a table starts from the
             // first of its list. Element 0 exists, since both branches refuse a value that gives
             // no count.
             o.setting.sections = o.sections[0];
         }},
    };
}

// The options of some commands only, then those that stand alone.
std::vector<OptionRow> ownRows(const Options& start) {
    return {
        {"-o,--output", "FILE",
         "the file to write: .stl (binary, or ASCII with --ascii), .obj or .3mf, or - for standard output; plot: "
#ifdef VELMORA_PLOT_SVG_ONLY
         ".svg only in this build (no .png or .pdf); picture: .png",
#else
         ".svg, .png or .pdf; picture: .png",
#endif
         [](Options& o, const std::string& typed, const std::string& value) {
             // Only an empty name is refused at this point; the ending is not looked at here.
             if (value.empty())
                 throw BadInput(typed + " '': expected a file name ending in " + endingsOf(*o.command));
             o.output = value;
         },
         true},
        {"--scale", "MM",
         "millimetres per unit, " + SCALE.text() + printed(" (default %g: %g mm long)", start.scale, 2 * start.scale),
         [](Options& o, const std::string& typed, const std::string& value) { o.scale = SCALE.read(typed, value); }},
        {"--layout", "NAME",
         printed("%s (%s), %s (%s) or %s (%s) (default %s)", layouts[0].name, layouts[0].lies, layouts[1].name,
                 layouts[1].lies, layouts[2].name, layouts[2].lies, layouts[static_cast<int>(start.layout)].name),
         [](Options& o, const std::string& typed, const std::string& value) {
             const auto row = std::find_if(std::begin(layouts), std::end(layouts),
                                           [&](const LayoutRow& r) { return value == r.name; });
             if (row == std::end(layouts))
                 throw BadInput(typed + " " + inQuotes(value) + ": expected " + layoutChoices(" or "));
             // The row's position becomes the Layout value, so the rows of layouts have to stand
             // in the enumeration's order. The default in the help line above relies on the same
             // order.
             o.layout = static_cast<Layout>(row - std::begin(layouts));
         },
         false, layoutWords()},
        {"--gap", "MM", "upright, halves: millimetres between parts, " + GAP.text() + printed(" (default %g)", start.gap),
         [](Options& o, const std::string& typed, const std::string& value) { o.gap = GAP.read(typed, value); }},
        {"--force", "", "replace a read-only file", sets(&Options::force)},
        {"--ascii", "", "ASCII STL instead of binary", sets(&Options::ascii)},
        {"--csv", "", "comma-separated values", sets(&Options::csv)},
        {"--size", "WxH",
         "pixels of a PNG or the window, the proportions of an SVG or PDF; each " + PICTURE_SIDE.text() + " (default " +
             std::to_string(start.width) + "x" + std::to_string(start.height) + "; picture 1600x1200)",
         [](Options& o, const std::string& typed, const std::string& value) {
             // "800x600" splits into 800 and 600. The test for npos has to come first, since x + 1
             // would wrap to 0 and read the whole text as the height. A second x ends up in the
             // height and fails its digits test.
             const size_t x = value.find('x');
             if (x == std::string::npos || !PICTURE_SIDE.read(value.substr(0, x), o.width) ||
                 !PICTURE_SIDE.read(value.substr(x + 1), o.height))
                 throw BadInput(typed + " " + inQuotes(value) + ": expected WxH, each a whole number from " +
                                PICTURE_SIDE.text());
         }},
        {"--turn", "X,Y,Z", "degrees about the screen's x, y and z axes, in turn, after the start view "
         "(default 0,0,0)",
         [](Options& o, const std::string& typed, const std::string& value) { readTurn(o, typed, value); }},
        {"--transparent", "", "a transparent background", sets(&Options::transparent)},
        {"-h,--help", "", "this text", nullptr},
        {"--version", "", "the version", nullptr},
    };
}

}  // namespace

// The table is built on the first call and the same one is returned from then on, so references to
// its rows stay good. defaultOptions runs while the static is being built and must not call back
// into this function.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table = [] {
        const Options start = defaultOptions();
        std::vector<OptionRow> rows = settingRows(start), own = ownRows(start);
        rows.insert(rows.end(), own.begin(), own.end());
        return rows;
    }();
    return table;
}

Options defaultOptions() {
    Options o;
    // The default curve goes through the same reader as a typed one, and the help takes its
    // wording from the text that leaves.
    o.setting.outer = readCurve("--function", profiles[0].name);
    return o;
}

std::string completionWords() {
    std::string text;
    for (const OptionRow& row : optionTable()) {
        // Takes the last of the names: "-o,--output" gives "--output". Without a comma rfind
        // returns npos, and npos + 1 is 0, so the whole name is kept.
        const std::string name = row.names.substr(row.names.rfind(',') + 1);
        if (!row.choices.empty()) text += name;
        for (const std::string& word : row.choices) text += " " + word;
        if (!row.choices.empty()) text += "\n";
        // The words in `more` hold just for commands that take a list of rules, so each of those
        // gets a line of its own, led by the command's name and holding the extra words alone.
        if (row.more.empty()) continue;
        for (const Command& c : commands)
            if (c.ruleList) {
                text += std::string(c.name) + " " + name;
                for (const std::string& word : row.more) text += " " + word;
                text += "\n";
            }
    }
    return text;
}

std::string helpEpilogue() {
    // The max keeps the subtraction from wrapping when the text is already wider than the column:
    // 12 characters in a width of 10 add 0 spaces.
    auto pad = [](std::string text, size_t width) { return text.append(std::max(width, text.size()) - text.size(), ' '); };
    std::string text = "rules, each summed over the slices, and what a slice adds by each method, where\n";
    const Method methods[] = {Method::Disks, Method::Washers, Method::Shells};
    for (Method m : methods) text += "  " + wrapped(methodSymbols(m), 2, 4);
    size_t nameWide = 0;
    for (int r = 0; r < ruleCount; r++) nameWide = std::max(nameWide, std::strlen(rules[r].name) + 2);
    // `at` is the column where the formulas begin: two spaces, the rule's column and the method's.
    // With a longest rule name of 9 letters nameWide is 11, methodWide is 7 + 2 = 9, and at is 22.
    const size_t methodWide = std::strlen("washers") + 2, at = 2 + nameWide + methodWide;
    // A rule's name is printed on its disks line and left blank on the others, which reads
    // properly only while Disks comes first in `methods`.
    for (int r = 0; r < ruleCount; r++)
        for (Method m : methods)
            text += "  " + pad(m == Method::Disks ? rules[r].name : "", nameWide) + pad(methodName(m), methodWide) +
                    wrapped(ruleFormula(r, m), at, at);
    text += "view: the mouse and the keys\n";
    // The keys' column is 18 wide after two spaces, which is where the 20 comes from; change them
    // together.
    for (const ViewKey& k : viewKeys) text += "  " + pad(k.keys, 18) + wrapped(k.does, 20, 20);
    text += "exit status: 0 done, 1 the output could not be written, 2 bad input (one line\n"
            "says why). See man velmora-solid for more.\n";
    return text;
}

void checkOptions(Options& o) {
    // o.command is followed without a test, so it must be set by the time this is called.
    const Command& command = *o.command;
    Setting& setting = o.setting;
    // The default depends on the command, so it can be filled in only now. countList reports
    // nothing when it fails, so the command table's own text has to be one it accepts.
    if (command.cylinderList && !o.gave("--cylinders")) o.cylinders = countList(command.cylinderList);
    if (command.ruleList && o.rules.empty())
        for (int m = 0; m < viewerRuleCount; m++) o.rules.push_back(m);
    // checkAxis runs at one of two moments. For Axis::Y it comes before the command's check; for
    // Axis::X it waits until the end, when any built-in curve has been replaced by its formula.
    if (setting.axis == Axis::Y) checkAxis(setting);
    if (command.check) command.check(o);
    // Past [-1, 1] a built-in name means its formula: the viewer's function
    // bends away from it there, for its rings' sake.
    if (setting.a < -1 || setting.b > 1)
        for (Curve* curve : {&setting.outer, &setting.inner})
            if (curve->builtIn >= 0) {
                // The curve is overwritten as a whole, so its text is set aside and put back: it
                // goes on showing the name instead of the formula.
                const std::string name = curve->text;
                *curve = readCurve(curve == &setting.outer ? "--function" : "--inner", profiles[curve->builtIn].expression);
                curve->text = name;
            }
    if (setting.axis == Axis::X) checkAxis(setting);
}
