#pragma once
// The command line of the desktop program as a table: the program reads its arguments from it, and the
// manual page is written from it, so that the two never disagree.

#include <string_view>

namespace apps {

struct DesktopOption {
  std::string_view name;   // without the dashes: "cal"
  std::string_view value;  // the value's name: "DB"
  std::string_view help;
};

inline constexpr DesktopOption kDesktopOptions[] = {
    {"input", "AUDIOFILE", "Replay an audio file (WAV, FLAC) as the input."},
    {"cal", "DB", "Take DB (40 to 200) as the level at full scale, as if just calibrated."},
    {"korr", "A,C,Z", "Take A,C,Z as the correction values in dB."},
};

// The one argument without an option.
inline constexpr DesktopOption kDesktopFile = {"file", "FILE.rvm", "A measurement file (.rvm) to show."};

// What the desktop program's exit status says.
struct DesktopExit {
  int status;
  std::string_view meaning;
};
inline constexpr DesktopExit kDesktopExits[] = {
    {0, "the window was closed, or a program already running was brought to the front"},
    {1, "an unknown option or an option without its value"},
    {2, "--cal or --korr with a value that cannot be right"},
};

inline constexpr int kDesktopExitBadOption = 2;

}  // namespace apps
