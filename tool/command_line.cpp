// What CLI11 cannot be told, done around it: words refused in the order
// they were typed, naming the option as typed; CLI11's own forms that the
// program does not take (-oFILE, --flag=value, --name= with the value in
// the next word); an option of another command, and one given twice, in
// words of our own; --help and --version wherever they stand; and the
// help laid out in columns.
#include "tool/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tool/commands.h"
#include "tool/failure.h"
#include "tool/option_table.h"
#include "tool/text.h"
#include "tool/version.h"

namespace {

// The group of an option that its commands cannot do without.
const char* const NEEDED = "needed";

// "--name" of "--name=value"; any other word whole.
std::string nameIn(const std::string& word) { return word.compare(0, 2, "--") ? word : word.substr(0, word.find('=')); }

// The long name of an option, which the command table uses: the last of
// "-o,--output".
std::string longName(const std::string& names) { return names.substr(names.rfind(',') + 1); }

// The commands that take an option, a bit for each in the table's order;
// 0 for those that stand before any command.
unsigned scopeOf(const OptionRow& row) {
    unsigned scope = 0;
    for (size_t i = 0; i < commands.size(); i++) {
        const std::vector<std::string>& takes = commands[i].options;
        if (std::find(takes.begin(), takes.end(), longName(row.names)) != takes.end()) scope |= 1u << i;
    }
    return scope;
}
unsigned every() { return (1u << commands.size()) - 1; }

struct CommandLine {
    std::vector<std::string> words, rest;  // CLI11 takes the words from the back of rest
    CLI::App app{"", "velmora-solid"};
    std::vector<CLI::App*> subcommands;                           // in the order of the table
    std::vector<std::pair<const CLI::Option*, unsigned>> scopes;  // the commands of each option
    size_t done = 1;                                              // words taken: the command's, then the options'
    Options options = defaultOptions();

    CommandLine(int argc, char** argv);
    const Command* command() const;
    void add(const OptionRow& row);
    // The words read: BadInput for the first not taken; the help or the
    // version as the reply.
    void read();
    std::string help() const;
    [[noreturn]] void unknown(const std::string& word) const;
    // The commands of `scope` as "a, b" then `last` and "c".
    std::string list(unsigned scope, const char* last) const;
    // Refuses a first word that is no command, then the first word before
    // `end` that no option took.
    void refuseUntaken(size_t end) const;
    // The checks of an option's word as CLI11 hands its value over: the
    // name as typed.
    std::string arrive(const CLI::Option* option, unsigned scope, std::string& value);
};

CommandLine::CommandLine(int argc, char** argv) : words(argv + 1, argv + argc), rest(words.rbegin(), words.rend()) {
    app.set_help_flag();  // before the commands, which would copy it
    app.fallthrough()->require_subcommand(1);
    app.formatter_fn([this](const CLI::App*, std::string, CLI::AppFormatMode) { return help(); });
    for (const Command& c : commands) subcommands.push_back(app.add_subcommand(c.name, c.help));
    for (const OptionRow& row : optionTable()) add(row);
}

const Command* CommandLine::command() const {
    if (app.get_subcommands().empty()) return nullptr;
    const auto at = std::find(subcommands.begin(), subcommands.end(), app.get_subcommands()[0]);
    return &commands[at - subcommands.begin()];
}

void CommandLine::add(const OptionRow& row) {
    const unsigned scope = scopeOf(row);
    std::string help = row.help;
    if (scope != every() && scope) help = list(scope, ", ") + ": " + help;
    CLI::Option* option;
    if (row.names == "-h,--help")
        option = app.set_help_flag(row.names, help);
    else if (row.names == "--version")
        option = app.set_version_flag(row.names, VERSION, help);
    else if (row.value.empty())
        option = app.add_flag(row.names)->description(help);
    else
        option = app.add_option_function<std::string>(row.names, [](const std::string&) {}, help);
    if (row.needed) option->group(NEEDED);
    scopes.push_back({option, scope});
    option->type_name(row.value)->trigger_on_parse()->transform([this, option, scope, &row](std::string value) {
        const std::string typed = arrive(option, scope, value);
        if (row.read) row.read(options, typed, value);
        return value;
    });
}

void CommandLine::read() {
    // For the bash completion, which asks the program it completes; left
    // out of the help, as no user types it.
    if (words.size() == 1 && words[0] == "--completion-words") {
        options.reply = completionWords();
        return;
    }
    // Help and version win wherever they stand, as another option's value too.
    for (const std::string& word : words) {
        if (app.get_help_ptr()->check_name(word)) {
            options.reply = app.help();
            return;
        }
        if (app.get_version_ptr()->check_name(word)) {
            options.reply = std::string(VERSION) + "\n";
            return;
        }
    }
    try {
        app.parse(rest);
    } catch (const CLI::ArgumentMismatch&) {
        // The last word wants a value after it: its check, given none, says so.
        std::string none;
        if (CLI::Option* option = app.get_option_no_throw(nameIn(words.back()))) (*option->get_validator(0))(none);
    } catch (const CLI::Error& error) {
        refuseUntaken(words.size());
        throw BadInput(error.what());
    }
    refuseUntaken(words.size());
}

void CommandLine::unknown(const std::string& word) const {
    throw BadInput("unknown option " + inQuotes(word) + " (see " + app.get_help_ptr()->get_name() + ")");
}

std::string CommandLine::list(unsigned scope, const char* last) const {
    std::string text;
    for (size_t i = 0; i < commands.size(); i++)
        if (scope >> i & 1) text += (text.empty() ? "" : ", ") + std::string(commands[i].name);
    size_t comma = text.rfind(", ");
    return comma == std::string::npos ? text : text.replace(comma, 2, last);
}

void CommandLine::refuseUntaken(size_t end) const {
    const std::string expected = "expected " + list(every(), " or ");
    if (words.empty()) throw BadInput("no command: " + expected + " (see " + app.get_help_ptr()->get_name() + ")");
    if (!command() || words[0] != command()->name) throw BadInput("unknown command " + inQuotes(words[0]) + ": " + expected);
    if (done < end) unknown(words[done]);
}

std::string CommandLine::arrive(const CLI::Option* option, unsigned scope, std::string& value) {
    const size_t at = words.size() - rest.size();
    const bool flag = option->get_items_expected_max() == 0;
    const size_t start = flag || words[at - 1] != value ? at - 1 : at - 2;
    refuseUntaken(start);
    const std::string& word = words[start];
    const std::string typed = nameIn(word);
    if (!option->check_name(typed) || !scope) unknown(word);
    const Command* c = command();
    if (!(scope >> (c - commands.data()) & 1))
        throw BadInput(typed + " is for " + list(scope, " and ") + " only, not for " + c->name);
    if (typed != word && flag) throw BadInput(typed + " takes no value");
    if (typed == word && !flag && start + 1 == at) throw BadInput(typed + " needs a value");  // CLI11 ran out of words
    if (typed != word && start + 2 == at) value.clear();  // "--name=", with nothing after the =
    const std::string name = longName(option->get_name(false, true));
    if (!options.given.insert(name).second) throw BadInput(typed + ": given twice; give each option once");
    options.command = c;
    done = at;
    return typed;
}

std::string CommandLine::help() const {
    auto pad = [](std::string text, size_t width) {
        return text.append(std::max(width, text.size()) - text.size(), ' ');
    };
    auto head = [](const CLI::Option* option, bool allNames) {
        std::string names = option->get_name(false, true);  // "-h,--help"
        if (!allNames) names = names.substr(0, names.find(','));
        for (size_t i = names.find(','); i != std::string::npos; i = names.find(',', i)) names.insert(++i, " ");
        return option->get_type_name().empty() ? names : names + " " + option->get_type_name();
    };
    size_t nameWidth = 0, usageWidth = 0, headWidth = 0;
    for (const Command& c : commands) nameWidth = std::max(nameWidth, std::string(c.name).size());
    std::vector<std::string> usages;
    for (size_t i = 0; i < commands.size(); i++) {
        usages.push_back(pad(commands[i].name, nameWidth) + " [OPTIONS]");
        for (const auto& [option, scope] : scopes)
            if (option->get_group() == NEEDED && scope >> i & 1) usages[i] += " " + head(option, false);
        usageWidth = std::max(usageWidth, usages[i].size() + 2);
    }
    for (const CLI::Option* option : app.get_options())
        if (!option->get_description().empty()) headWidth = std::max(headWidth, head(option, true).size() + 2);
    std::string text, indent = pad("", std::string("usage: ").size() + app.get_name().size() + 1 + usageWidth);
    for (size_t i = 0; i < commands.size(); i++)
        text += (i ? "       " : "usage: ") + app.get_name() + " " + pad(usages[i], usageWidth) +
                wrapped(commands[i].help, indent.size(), indent.size());
    text += "options, each defaulting to the viewer's start-up setting:\n";
    for (const CLI::Option* option : app.get_options())
        if (!option->get_description().empty())
            text += "  " + pad(head(option, true), headWidth) +
                    wrapped(option->get_description(), 2 + headWidth, 2 + headWidth);
    return text + helpEpilogue();
}

}  // namespace

Options readCommandLine(int argc, char** argv) {
    CommandLine line(argc, argv);
    line.read();
    Options o = std::move(line.options);
    if (o.reply.empty()) {
        o.command = line.command();
        checkOptions(o);
    }
    return o;
}
