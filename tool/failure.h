// How velmora-solid fails: a refusal of what it was asked, or a file that
// could not be written. Both are thrown where the fault is found and caught
// once, in main, which prints the one line and ends with the status.
#pragma once

#include <stdexcept>
#include <string>

// Bad input: status 2. The message names the option, the value and what is
// allowed, on one line.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An output that could not be written: status 1, with no partial file left.
struct CannotWrite : std::runtime_error {
    CannotWrite(const std::string& what, const std::string& reason)
        : std::runtime_error("cannot write " + what + ": " + reason) {}
};
