/*
 * Writes the man(7) pages of the command-line and desktop programs and a bash completion script
 * from the programs' own option tables. cliPage hands each command to commandSection, and
 * commandSection gives each option one .TP item. The item's text is the table's help line or, when
 * that is empty, the matching entry of kNotes. problems checks that each option has exactly one of
 * the two and that no note names an option that no longer exists, so it belongs before the pages
 * are written. Text bound for a page passes through roff, and bashCompletion turns the same tables
 * into one case branch per command, with valueWords picking the option values that are fixed word
 * lists.
 */
#include "packaging/manual/manual_pages.h"

#include <algorithm>
#include <set>

#include "apps/cli/exit_codes.h"
#include "apps/desktop_options.h"

namespace manual {

namespace {

// Options whose line in the table has no help text: their command's usage text speaks of them, the
// manual gives each its own line.
constexpr OptionNote kNotes[] = {
    {"convert", "--password", "the password of an enciphered input file"},
    {"convert", "--new-password", "encipher the written file with this password (default: the input's own)"},
    {"convert", "--salvage", "take what can still be read of a damaged file instead of refusing it"},
    {"convert", "--force", "write over an existing output file"},
    {"correction", "--mode",
     "one: one microphone moved between the places and the measurement position; two: two microphones "
     "recorded at once; none: no correction; direct: values given with --values; file: the values of a "
     "measurement file"},
    {"correction", "--place", "a recording at one of the loudest places the audience reaches (live: its name); "
                              "give it once per place"},
    {"correction", "--position", "the recording at the measurement position"},
    {"correction", "--input", "one stereo recording of both microphones: M left, R right"},
    {"correction", "--values", "the correction values of A, C and Z weighting in dB (--mode direct)"},
    {"correction", "--text", "the description of the measurement position (direct: the calculation)"},
    {"correction", "--from", "the measurement file whose correction values are taken (--mode file)"},
    {"correction", "--duration", "live: seconds measured at each place"},
    {"correction", "--level", "live: level of the test noise in dB below full scale"},
    {"correction", "--io", "live input: the driver kind (wave: ALSA, asio: JACK, was: PulseAudio)"},
    {"correction", "--device", "live input: the device"},
    {"correction", "--json", "the result as one JSON object"},
    {"csv", "--sep", "the separator of the columns"},
    {"csv", "--decimal", "the decimal sign; a decimal comma goes with semicolons"},
    {"csv", "--header", "a first line naming the columns"},
    {"csv", "--quantities", "the quantities written (default: those the measurement shows)"},
    {"csv", "--lang", "the language of the header and the texts"},
    {"csv", "--password", "the password of an enciphered measurement file"},
    {"csv", "--salvage", "take what can still be read of a damaged file instead of refusing it"},
    {"csv", "--force", "write over an existing output file"},
    {"demo", "--force", "write over an existing output file"},
    {"devices", "--json", "the drivers and devices as JSON"},
    {"info", "--password", "the password of an enciphered measurement file"},
    {"info", "--json", "the measurement as one JSON object"},
    {"measure", "--preset", "the regulation: din (DIN 15905-5, built in) or a preset file"},
    {"measure", "--out", "the measurement file (default: a name from the start time in the user folder)"},
    {"measure", "--duration", "end the measurement after this many minutes (default: until stopped)"},
    {"measure", "--interval", "the save interval in seconds (default: the stored one)"},
    {"measure", "--input", "replay an audio file (WAV, FLAC) in real time as the input"},
    {"measure", "--fast", "replay the --input file as fast as possible on its own clock"},
    {"measure", "--io", "live input: the driver kind (wave: ALSA, asio: JACK, was: PulseAudio; "
                        "default: the stored audio configuration)"},
    {"measure", "--device", "live input: the device (default: the stored one)"},
    {"measure", "--cal", "take DB (40 to 200) as the level at full scale for this run, instead of the stored "
                         "calibration; the protocol says that it was given"},
    {"measure", "--korr", "take A,C,Z as the correction values in dB (each within -60 to +60) for this run"},
    {"measure", "--record-exceedances", "record the audio around limit exceedances as WAV files"},
    {"measure", "--password", "encipher the measurement file with this password"},
    {"measure", "--force", "write over an existing --out file instead of taking the next free name"},
    {"protocol", "--lang", "the language of the protocol"},
    {"protocol", "--password", "the password of an enciphered file; - reads it from the first line of standard "
                               "input, so that it does not show in the process list"},
    {"protocol", "--pdf", "write the printed protocol as a PDF file instead of the text protocol on standard output"},
    {"protocol", "--parts", "the parts of the printed protocol"},
    {"protocol", "--colour", "print in colour (the print colours of the program options)"},
    {"protocol", "--marks", "mark the exceedances in the list of single values"},
    {"protocol", "--salvage", "take what can still be read of a damaged file instead of refusing it"},
    {"protocol", "--force", "write over an existing PDF file"},
    {"restore", "--out", "the rebuilt measurement file (default: in the user folder)"},
    {"restore", "--force", "write over an existing output file"},
};

// An exit status and the sentence the EXIT STATUS section prints under it.
struct ExitMeaning {
  int status;
  std::string_view meaning;
};

// Listed on the page in this order, each status in bold with its meaning below.
constexpr ExitMeaning kExits[] = {
    {cli::kExitDone, "done"},
    {cli::kExitDamaged,
     "damaged or unreadable data, or nothing written (a measurement, CSV, PDF or restored file that could not be "
     "saved)"},
    {cli::kExitBadInput,
     "bad input or options: an unknown option, a value without sense, a missing input, an output that may not "
     "be written"},
    {cli::kExitWrongPassword, "wrong or missing password"},
    {cli::kExitRefused,
     "a procedure refused to run: another measurement runs, the audio input does not run, the measurement did "
     "not start, nothing to restore, a calibration or correction no measurement chain can give"},
};

// Text for man(7): backslashes and dashes escaped, no line that a formatter takes for a request.
std::string roff(std::string_view text) {
  // Escapes text for a page: a line may not begin with '.' or '\'', backslashes become \e and
  // dashes become \-, so that options such as --force print as minus signs that can be copied.
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // \& is a zero-width escape, so the formatter no longer reads the line as a request: ".rvm" at
    // the start of a line becomes "\&.rvm". Only the first character of the text and each
    // character right after a newline get it.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    // Set after each character, so it holds only for the one character that follows a newline.
    lineStart = c == '\n';
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  return out;
}

// A help text in one line ('\n' in the table only breaks the usage's column).
std::string oneLine(std::string_view text) {
  // Joins a wrapped help line: newlines become spaces, then runs of spaces shrink to one.
  std::string s(text);
  std::replace(s.begin(), s.end(), '\n', ' ');
  // A space is dropped when the last kept character is already a space, so "the save\n   interval"
  // becomes "the save interval".
  std::string out;
  for (char c : s)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

// A linear search through kNotes; it returns the first entry matching both names, or nullptr when
// there is none.
const OptionNote* noteOf(std::string_view command, std::string_view option) {
  for (const OptionNote& n : kNotes)
    if (n.command == command && n.option == option) return &n;
  return nullptr;
}

std::string optionText(const cli::Command& c, const cli::Option& o) {
  // A help line in the table wins over a note. With neither, the text stays empty and only a
  // default, if any, is written.
  std::string text = !o.help.empty() ? oneLine(o.help) : noteOf(c.name, o.name) ? std::string(noteOf(c.name, o.name)->text) : "";
  // A help line "the port" with byDefault "8080" gives "the port (default 8080)".
  if (!o.byDefault.empty()) text += " (default " + std::string(o.byDefault) + ")";
  return text;
}

// "usage: auralon-cli x ...\n       auralon-cli x ..." without the "usage: " and its indentation.
std::string synopsisLines(std::string_view synopsis) {
  // Each synopsis line loses its "usage: " prefix. A continuation line loses the first seven
  // columns when all of them are spaces, so every alternative begins at the left margin. A line
  // with fewer leading spaces is kept as it is.
  constexpr std::string_view kUsage = "usage: ";
  std::string out;
  std::size_t from = 0;
  while (from < synopsis.size()) {
    // A final newline ends the loop with from equal to the size, so it adds no empty line. Each
    // line kept gets its own '\n' for the .nf block.
    std::size_t end = synopsis.find('\n', from);
    if (end == std::string_view::npos) end = synopsis.size();
    std::string_view line = synopsis.substr(from, end - from);
    if (line.starts_with(kUsage)) line.remove_prefix(kUsage.size());
    else if (line.size() >= kUsage.size() && line.find_first_not_of(' ') >= kUsage.size())
      line.remove_prefix(kUsage.size());
    out += roff(line) + "\n";
    from = end + 1;
  }
  return out;
}

// The text after the synopsis in a summary line ("info FILE [--json]   show a measurement file").
std::string summaryText(std::string_view summary) {
  // A summary puts at least three spaces between its synopsis and its text. With no such gap, or
  // only spaces after it, the result is empty.
  const std::size_t gap = summary.find("   ");
  if (gap == std::string_view::npos) return {};
  const std::size_t text = summary.find_first_not_of(' ', gap);
  return text == std::string_view::npos ? std::string() : std::string(summary.substr(text));
}

// Writes one .TP item. The names must already be page markup, because they are not escaped here;
// only the value and the text go through roff.
void optionItem(std::string& page, std::string_view names, std::string_view value, std::string_view text) {
  page += ".TP\n" + std::string(names);
  if (!value.empty()) page += " \\fI" + roff(value) + "\\fR";
  page += "\n" + roff(text) + "\n";
}

// Bold for an option name; roff turns each dash into \-.
std::string boldOption(std::string_view name) { return "\\fB" + roff(name) + "\\fR"; }

// Each command becomes a subsection: the name, then the synopsis inside .nf/.fi so that its lines
// are not filled together, then the description, then one item per option.
void commandSection(std::string& page, const cli::Command& c) {
  page += ".SS " + roff(c.name) + "\n.nf\n" + synopsisLines(c.synopsis) + ".fi\n";
  // The long description is used if the command has one; otherwise the text part of its summary
  // line.
  const std::string about = c.about.empty() ? summaryText(c.summary) : std::string(c.about);
  // A newline is added only when the text lacks one, so the next request starts on a line of its
  // own.
  if (!about.empty()) page += ".PP\n" + roff(about) + (about.ends_with('\n') ? "" : "\n");
  for (const cli::Option& o : c.options) {
    std::string names = boldOption(o.name);
    if (!o.alias.empty()) names += ", " + boldOption(o.alias);
    // Only options of Kind::Value show their value placeholder in italics.
    optionItem(page, names, o.kind == cli::Kind::Value ? o.value : std::string_view{}, optionText(c, o));
  }
  // -h/--help is not in the option table; it is listed unless the command has Help::None, which is
  // the same test bashCompletion uses to offer --help.
  if (c.help != cli::Help::None) optionItem(page, "\\fB\\-h\\fR, \\fB\\-\\-help\\fR", {}, "print the usage of the command");
}

// The FILES entries that both pages share. They are written as ready markup and are not passed
// through roff.
constexpr std::string_view kFiles =
    ".TP\n.I ~/.config/Velt Soft/Auralon2026.conf\n"
    "the settings, shared by both programs\n"
    ".TP\n.I ~/.local/share/Auralon_2026/\n"
    "working data: the default record, the calibration log and the backups of a running measurement\n"
    ".TP\n.I ~/Documents/Auralon_2026/\n"
    "measurement files, emergency copies, the Backup_ folders of interrupted measurements, the user's presets "
    "(RV_PRESETS)\n"
    ".TP\n.I /usr/share/auralon/\n"
    "what the program ships with: the pages of the web display (htmlDocs) and preset files (Presets)\n";

// The title line: section 1, an empty date field, a footer with the escaped version, and the
// manual name. The title itself is not escaped, and callers give fixed names.
std::string header(std::string_view title, std::string_view version) {
  return ".TH " + std::string(title) + " 1 \"\" \"Auralon 2026 " + roff(version) + "\" \"User Commands\"\n";
}

}  // namespace

// A view over the static table, so the span stays valid for the whole run.
std::span<const OptionNote> optionNotes() { return kNotes; }

// Option messages come in the order of commands and options, followed by messages for notes that
// match no option, in kNotes order.
std::vector<std::string> problems(std::span<const cli::Command* const> commands) {
  std::vector<std::string> out;
  // Only the option's name is recorded, not its alias, so a note must be keyed by the name.
  std::set<std::pair<std::string_view, std::string_view>> known;
  for (const cli::Command* c : commands)
    for (const cli::Option& o : c->options) {
      known.insert({c->name, o.name});
      // An option with neither text would leave its item on the page empty.
      if (o.help.empty() && !noteOf(c->name, o.name))
        out.push_back(std::string(c->name) + " " + std::string(o.name) + ": no help line and no note for the manual");
      // An option with both would show only its help line, because optionText ignores the note
      // then.
      if (!o.help.empty() && noteOf(c->name, o.name))
        out.push_back(std::string(c->name) + " " + std::string(o.name) + ": a help line and a note; drop the note");
    }
  // A note whose command and option pair was never seen in the tables is reported as gone.
  for (const OptionNote& n : kNotes)
    if (!known.contains({n.command, n.option}))
      out.push_back(std::string(n.command) + " " + std::string(n.option) + ": a note for an option that is gone");
  return out;
}

// Sections come in the usual manual order: NAME, SYNOPSIS, DESCRIPTION, COMMANDS, EXIT STATUS,
// FILES, SEE ALSO. Commands appear in the order of the span.
std::string cliPage(std::span<const cli::Command* const> commands, std::string_view version) {
  std::string page = header("AURALON-CLI", version);
  page += ".SH NAME\nauralon\\-cli \\- sound\\-level measurement without windows: analysis, measurement files, "
          "headless measuring station\n";
  page += ".SH SYNOPSIS\n.B auralon\\-cli\n.I COMMAND\n[\\fIoptions\\fR] [\\fIarguments\\fR]\n.br\n"
          ".B auralon\\-cli\n\\-\\-help | \\-\\-version\n";
  page += ".SH DESCRIPTION\n"
          "The headless side of Auralon 2026, the sound\\-level meter for events with amplified sound. It analyses "
          "recordings as if they had been captured, reads, converts and exports measurement files (.rvm), "
          "calibrates the measurement chain, determines correction values and measures live without a display, "
          "with the same results as the desktop program \\fBauralon\\fR(1).\n"
          ".PP\nWithout a command, \\fB\\-\\-help\\fR lists the commands and \\fB\\-\\-version\\fR prints the "
          "version.\n";
  page += ".SH COMMANDS\n";
  for (const cli::Command* c : commands) commandSection(page, *c);
  // The exit statuses come from the shared kExits table and not from each command.
  page += ".SH EXIT STATUS\nEvery command ends with the same status for the same outcome.\n";
  for (const ExitMeaning& e : kExits) page += ".TP\n.B " + std::to_string(e.status) + "\n" + roff(e.meaning) + "\n";
  page += ".SH FILES\n" + std::string(kFiles);
  // The service files are listed only on this page, after the shared FILES entries.
  page += ".TP\n.I /lib/systemd/system/auralon\\-measure.service\n"
          "the measuring station as a service: \\fBauralon\\-cli measure\\fR as the system user auralon, "
          "its settings and data under /var/lib/auralon\n"
          ".TP\n.I /etc/default/auralon\\-measure\n"
          "the options the service gives to \\fBmeasure\\fR\n";
  page += ".SH SEE ALSO\n\\fBauralon\\fR(1)\n";
  return page;
}

// Built like cliPage, but from the desktop program's own tables of options, file argument and exit
// statuses.
std::string desktopPage(std::string_view version) {
  std::string page = header("AURALON", version);
  page += ".SH NAME\nauralon \\- sound\\-level meter for events with amplified sound, and its protocol\n";
  // One bracketed "--name VALUE" per desktop option, then the file argument, then a second
  // synopsis for --version.
  page += ".SH SYNOPSIS\n.B auralon\n";
  for (const apps::DesktopOption& o : apps::kDesktopOptions)
    page += "[\\fB\\-\\-" + roff(o.name) + "\\fR \\fI" + roff(o.value) + "\\fR]\n";
  page += "[\\fI" + roff(apps::kDesktopFile.value) + "\\fR]\n.br\n.B auralon\n\\-\\-version\n";
  page += ".SH DESCRIPTION\n"
          "Measures the sound pressure level of a calibrated measurement microphone at 48 kHz with A, C and Z "
          "weighting, checks it against the limits of a regulation (DIN 15905\\-5 built in), warns before and at "
          "the limit, stores every measurement crash\\-safe and produces the protocol the regulation asks for. "
          "Calibration, function checks, correction values, the web display and the Art\\-Net status output are "
          "reached from the menus.\n"
          ".PP\nA measurement file given as the argument is shown in the protocol viewer after the start. Only "
          "one instance runs: a second start brings the first window to the front, hands it the measurement "
          "file it was given (a double click in the file manager) and ends.\n";
  // Each option gets two dashes in front of its name, and boldOption escapes them along with the
  // rest of the name.
  page += ".SH OPTIONS\n";
  for (const apps::DesktopOption& o : apps::kDesktopOptions)
    optionItem(page, boldOption("--" + std::string(o.name)), o.value, o.help);
  optionItem(page, "\\fI" + roff(apps::kDesktopFile.value) + "\\fR", {}, apps::kDesktopFile.help);
  optionItem(page, "\\fB\\-h\\fR, \\fB\\-\\-help\\fR", {}, "Print the options.");
  optionItem(page, "\\fB\\-v\\fR, \\fB\\-\\-version\\fR", {}, "Print the version (also without a display).");
  // Statuses and meanings come from apps::kDesktopExits, in its order.
  page += ".SH EXIT STATUS\n";
  for (const apps::DesktopExit& e : apps::kDesktopExits)
    page += ".TP\n.B " + std::to_string(e.status) + "\n" + roff(e.meaning) + "\n";
  page += ".SH FILES\n" + std::string(kFiles);
  page += ".SH SEE ALSO\n\\fBauralon\\-cli\\fR(1)\n";
  return page;
}

// Splits the value at each '|'. Because the loop runs while from <= size, an empty value or a
// trailing '|' yields an empty word.
std::vector<std::string> valueWords(std::string_view value) {
  std::vector<std::string> words;
  std::size_t from = 0;
  bool allLower = true, allLetters = true;
  while (from <= value.size()) {
    std::size_t end = value.find('|', from);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view w = value.substr(from, end - from);
    // Both flags stay true only while every word so far passes: allLower needs a non-empty word of
    // lowercase letters only, and allLetters needs a single capital letter.
    allLower = allLower && !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    allLetters = allLetters && w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z';
    words.emplace_back(w);
    from = end + 1;
  }
  // "wave|asio|was" and "M|R" are words to choose from; "FILE.wav", "P|-" or "din|PATH" name something
  // of the user's (a file completes as a file; the words that are given stay offered).
  if (words.size() < 2) return {};
  // When the words are mixed, only the lowercase ones are kept, so "din|PATH" gives just "din" and
  // "P|-" gives nothing.
  if (allLower || allLetters) return words;
  std::vector<std::string> some;
  for (const std::string& w : words)
    if (std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }) && !w.empty()) some.push_back(w);
  return some;
}

// Produces a complete bash script: the first word completes to a command, --help or --version, and
// later words complete from that command's branch.
std::string bashCompletion(std::span<const cli::Command* const> commands) {
  std::string names;
  for (const cli::Command* c : commands) names += (names.empty() ? "" : " ") + std::string(c->name);
  // COMP_WORDS[1] is taken as the command, so the branch chosen depends only on the first word
  // after the program name.
  std::string s =
      "# bash completion for auralon-cli: its commands, their options and the words an option takes.\n"
      "# Written from the program's own option tables when it is built.\n"
      "_auralon_cli()\n{\n"
      "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "    COMPREPLY=()\n"
      "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
      "        COMPREPLY=($(compgen -W \"" + names + " --help --version\" -- \"$cur\"))\n"
      "        return\n"
      "    fi\n"
      "    local options=\"\" valued=\"\" words=\"\"\n"
      "    case ${COMP_WORDS[1]} in\n";
  for (const cli::Command* c : commands) {
    std::string options, valued, cases;
    for (const cli::Option& o : c->options) {
      // Both an option's name and its alias can be completed. Those of value options also go into
      // valued, so the word after them completes as a value.
      for (std::string_view n : {o.name, o.alias}) {
        if (n.empty()) continue;
        options += (options.empty() ? "" : " ") + std::string(n);
        if (o.kind == cli::Kind::Value) valued += (valued.empty() ? "" : " ") + std::string(n);
      }
      std::string list;
      for (const std::string& w : valueWords(o.value)) list += (list.empty() ? "" : " ") + w;
      // An inner case on the previous word sets words for each value option that has fixed words.
      if (o.kind == cli::Kind::Value && !list.empty()) cases += "                " + std::string(o.name) + ") words=\"" + list + "\" ;;\n";
    }
    // --help is offered under the same rule that commandSection uses for the page.
    if (c->help != cli::Help::None) options += (options.empty() ? "" : " ") + std::string("--help");
    s += "        " + std::string(c->name) + ")\n"
         "            options=\"" + options + "\" valued=\"" + valued + "\"\n";
    if (!cases.empty()) s += "            case $prev in\n" + cases + "            esac\n";
    s += "            ;;\n";
  }
  // For an unknown command nothing is offered. After a value option the fixed words are offered;
  // when there are none, or none match, the script falls back to file names. Otherwise a word
  // starting with '-' completes to an option and any other word to a file.
  s += "        *) return ;;\n"
       "    esac\n"
       "    if [[ \" $valued \" == *\" $prev \"* ]]; then\n"
       "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
       "        [[ -n $words && ${#COMPREPLY[@]} -gt 0 ]] || COMPREPLY+=($(compgen -f -- \"$cur\"))\n"
       "        return\n"
       "    fi\n"
       "    if [[ $cur == -* ]]; then\n"
       "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
       "    else\n"
       "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
       "    fi\n"
       "}\n"
       "complete -o filenames -F _auralon_cli auralon-cli\n";
  return s;
}

}  // namespace manual
