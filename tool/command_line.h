// The words of velmora-solid's command line as CLI11 reads them, made
// strict: a word that no option took, CLI11's own forms that the program
// does not take (-oFILE, --flag=value, --name= with the value in the next
// word) and an option of another command are refused in their turn, in the
// order they were typed, naming the option as typed.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tool/options.h"

// A value as typed, checked and handed on for CLI11 to convert; bad input
// ends the process.
using Check = std::function<std::string(const std::string& typed, const std::string& value)>;
// The commands an option is for, a bit for each.
const unsigned EVERY = ~0u;
unsigned bit(Command c);
std::string inQuotes(const std::string& text);

struct CommandLine {
    std::vector<std::string> words, rest;  // CLI11 takes the words from the back of rest
    CLI::App app{"", "velmora-solid"};
    std::vector<CLI::App*> commands;                              // in the order of Command
    std::vector<std::pair<const CLI::Option*, unsigned>> scopes;  // the commands of each option
    size_t done = 1;                                              // words taken: the command's, then the options'
    std::string typed;                                            // the option as written
    std::string version;                                          // what --version prints
    std::string epilogue;                                         // the help's last part

    CommandLine(int argc, char** argv, const std::string& version);
    const CLI::App* command() const;
    Command current() const;
    // Adds an option for the commands of `scope` (0: before any command),
    // with the name of its value and its check; a needed one is named in
    // the usage of its commands too.
    CLI::Option* add(CLI::Option* option, const char* valueName, unsigned scope, Check check = {},
                     bool needed = false);
    // Reads the words; --help and --version end the process there.
    void read();
    // The usage of each command and the options, in columns as wide as
    // their widest entry, then the epilogue.
    std::string help() const;

    [[noreturn]] void unknown(const std::string& word) const;
    // The commands of `scope` as "a, b" then `last` and "c".
    std::string list(unsigned scope, const char* last) const;
    // Refuses a first word that is no command, then the first word before
    // `end` that no option took.
    void settle(size_t end) const;
    // Each option's first check, as CLI11 hands its value over.
    void arrive(const CLI::Option* option, unsigned scope, std::string& value);
};
