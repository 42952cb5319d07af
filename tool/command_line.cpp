/*
 * Checks each option while CLI11 is still consuming words, by comparing what is left in rest with
 * the words as typed. add puts a check that calls arrive ahead of the option's others; arrive
 * works out which words the option used, refuses through settle a word skipped before them, and
 * moves done forward. read starts the parse and settles what remains at the end. The commands must
 * be in place, in the order of Command, before options are added for some of them, since the bits
 * of a scope index that list.
 */
#include "tool/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tool/report.h"

namespace {

// The group of an option that its commands cannot do without.
const char* const NEEDED = "needed";

// "--name" of "--name=value"; any other word whole.
std::string nameIn(const std::string& word) { return word.compare(0, 2, "--") ? word : word.substr(0, word.find('=')); }

}  // namespace

unsigned bit(Command c) { return 1u << static_cast<unsigned>(c); }

std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

// rest is built from words, so words must stay declared before it. The formatter keeps this, so
// the object must stay where it was built.
CommandLine::CommandLine(int argc, char** argv, const std::string& version)
    : words(argv + 1, argv + argc), rest(words.rbegin(), words.rend()), version(version) {
    app.set_help_flag();  // before the commands, which would copy it
    app.fallthrough()->require_subcommand(1);
    app.formatter_fn([this](const CLI::App*, std::string, CLI::AppFormatMode) { return help(); });
}

const CLI::App* CommandLine::command() const {
    return app.get_subcommands().empty() ? nullptr : app.get_subcommands()[0];
}

// With no command parsed yet the result is one past the last Command; arrive asks only after
// settle has made sure of one.
Command CommandLine::current() const {
    return static_cast<Command>(std::find(commands.begin(), commands.end(), command()) - commands.begin());
}

CLI::Option* CommandLine::add(CLI::Option* option, const char* valueName, unsigned scope, Check check, bool needed) {
    if (scope != EVERY && scope && !option->get_description().empty())
        option->description(list(scope, ", ") + ": " + option->get_description());
    if (needed) option->group(NEEDED);
    scopes.push_back({option, scope});
    // trigger_on_parse runs the check as soon as the option's words are taken, while the size of
    // rest still tells where they stood. transform puts the check in front, where read finds it as
    // validator 0.
    return option->type_name(valueName)->trigger_on_parse()->transform(
        [this, option, scope, check](std::string value) {
            arrive(option, scope, value);
            return check ? check(typed, value) : value;
        });
}

void CommandLine::read() {
    auto finish = [](const std::string& text) {
        std::fputs(text.c_str(), stdout);
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    };
    // Help and version win wherever they stand, as another option's value too.
    for (const std::string& word : words) {
        if (app.get_help_ptr()->check_name(word)) finish(app.help());
        if (app.get_version_ptr()->check_name(word)) finish(version + "\n");
    }
    try {
        app.parse(rest);
    } catch (const CLI::ArgumentMismatch&) {
        // The last word wants a value after it: its check, given none, says so.
        std::string none;
        if (CLI::Option* option = app.get_option_no_throw(nameIn(words.back()))) (*option->get_validator(0))(none);
    } catch (const CLI::Error& error) {
        // A word that no option took is reported in preference to CLI11's own message.
        settle(words.size());
        badInput(error.what());
    }
    settle(words.size());
}

void CommandLine::unknown(const std::string& word) const {
    badInput("unknown option " + inQuotes(word) + " (see " + app.get_help_ptr()->get_name() + ")");
}

// Bit i stands for commands[i]. Names a, b and c with " or " as last give "a, b or c"; a single
// name has no comma to replace and stays as it is.
std::string CommandLine::list(unsigned scope, const char* last) const {
    std::string text;
    for (size_t i = 0; i < commands.size(); i++)
        if (scope >> i & 1) text += (text.empty() ? "" : ", ") + commands[i]->get_name();
    size_t comma = text.rfind(", ");
    return comma == std::string::npos ? text : text.replace(comma, 2, last);
}

void CommandLine::settle(size_t end) const {
    const std::string expected = "expected " + list(EVERY, " or ");
    if (words.empty()) badInput("no command: " + expected + " (see " + app.get_help_ptr()->get_name() + ")");
    if (!command() || words[0] != command()->get_name())
        badInput("unknown command " + inQuotes(words[0]) + ": " + expected);
    // done is the first word not yet taken, so if it lies before end, no option claimed it.
    if (done < end) unknown(words[done]);
}

void CommandLine::arrive(const CLI::Option* option, unsigned scope, std::string& value) {
    const size_t at = words.size() - rest.size();
    const bool flag = option->get_items_expected_max() == 0;
    // Only the value is handed over, so the last word taken tells the form. After the command,
    // "--n 5" gives at = 3 and a last word equal to the value, so start = 3 - 2 = 1; "--n=5" gives
    // at = 2 and a last word that differs, so start = 2 - 1 = 1.
    const size_t start = flag || words[at - 1] != value ? at - 1 : at - 2;
    // Comes first, so that an earlier bad word is named before this one and current() below has a
    // command to find.
    settle(start);
    const std::string& word = words[start];
    typed = nameIn(word);
    // "-oFILE" is kept whole by nameIn and matches no name of the option, so it ends here.
    if (!option->check_name(typed) || !scope) unknown(word);
    if (!(scope & bit(current())))
        badInput(typed + " is for " + list(scope, " and ") + " only, not for " + command()->get_name());
    if (typed != word && flag) badInput(typed + " takes no value");
    if (typed == word && !flag && start + 1 == at) badInput(typed + " needs a value");  // CLI11 ran out of words
    if (typed != word && start + 2 == at) value.clear();  // "--name=", with nothing after the =
    done = at;
}

std::string CommandLine::help() const {
    auto pad = [](std::string text, size_t width) {
        return text.append(std::max(width, text.size()) - text.size(), ' ');
    };
    auto wrap = wrapped;
    auto head = [](const CLI::Option* option, bool allNames) {
        std::string names = option->get_name(false, true);  // "-h,--help"
        if (!allNames) names = names.substr(0, names.find(','));
        // Stepping past the comma keeps the search from finding it again: "-h,--help" becomes "-h,
        // --help".
        for (size_t i = names.find(','); i != std::string::npos; i = names.find(',', i)) names.insert(++i, " ");
        return option->get_type_name().empty() ? names : names + " " + option->get_type_name();
    };
    size_t nameWidth = 0, usageWidth = 0, headWidth = 0;
    for (const CLI::App* c : commands) nameWidth = std::max(nameWidth, c->get_name().size());
    std::vector<std::string> usages;
    for (size_t i = 0; i < commands.size(); i++) {
        usages.push_back(pad(commands[i]->get_name(), nameWidth) + " [OPTIONS]");
        for (const auto& [option, scope] : scopes)
            if (option->get_group() == NEEDED && scope >> i & 1) usages[i] += " " + head(option, false);
        usageWidth = std::max(usageWidth, usages[i].size() + 2);
    }
    // An option without a description is left out of the width here and of the list below.
    for (const CLI::Option* option : app.get_options())
        if (!option->get_description().empty()) headWidth = std::max(headWidth, head(option, true).size() + 2);
    // Only the length of indent matters: it is the column where the commands' descriptions start,
    // 7 for "usage: ", 13 for the program's name, 1 for the blank and then usageWidth. The seven
    // blanks that open later usage lines keep them in that column.
    std::string text, indent = pad("", std::string("usage: ").size() + app.get_name().size() + 1 + usageWidth);
    for (size_t i = 0; i < commands.size(); i++) {
        std::string about = commands[i]->get_description();
        std::replace(about.begin(), about.end(), '\n', ' ');
        text += (i ? "       " : "usage: ") + app.get_name() + " " + pad(usages[i], usageWidth) +
                wrap(about, indent.size(), indent.size());
    }
    text += "options, each defaulting to the viewer's start-up setting:\n";
    for (const CLI::Option* option : app.get_options())
        if (!option->get_description().empty())
            text += "  " + pad(head(option, true), headWidth) +
                    wrap(option->get_description(), 2 + headWidth, 2 + headWidth);
    return text + epilogue;
}
