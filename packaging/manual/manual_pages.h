#pragma once
// The manual pages auralon(1) and auralon-cli(1) and the bash completion of auralon-cli, written from
// the same tables the programs read their command lines from: a command, an option or an exit status
// that the programs know is in the pages, and one they no longer know cannot stay there.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/cli/toolkit.h"

namespace manual {

// A description for the manual of an option whose table entry has no help line (its command's usage
// explains it in its text): command and option name, and what the option does.
struct OptionNote {
  std::string_view command;
  std::string_view option;
  std::string_view text;
};
std::span<const OptionNote> optionNotes();

// What is missing or left over: options with neither a help line nor a note, notes of options that do
// not exist. Empty when the pages can be written.
std::vector<std::string> problems(std::span<const cli::Command* const> commands);

// The pages in man(7) markup; `version` goes into the page footer.
std::string cliPage(std::span<const cli::Command* const> commands, std::string_view version);
std::string desktopPage(std::string_view version);
// A bash completion script for auralon-cli: commands, their options and the values of options that
// take one of a few words.
std::string bashCompletion(std::span<const cli::Command* const> commands);

// The words an option value may take ("wave|asio|was" -> wave, asio, was); empty when the value is a
// name for something of the user's (a file, a number).
std::vector<std::string> valueWords(std::string_view value);

}  // namespace manual
