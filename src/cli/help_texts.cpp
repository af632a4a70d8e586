// The --help texts; see help_texts.h.
#include "cli/help_texts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv {

// Holds the fixed texts of --help and --version and the one function that sends them out. Once the
// options are parsed, print_cli_main passes the command to help_text, or takes kVersionText, and
// returns the result of write_standard_output as the exit status, before any BatchProgram exists.
// The help pages are private to this file and are reached through help_text, while the header's
// extern declaration makes the version text visible to other files.
const char* const kVersionText = "quorvanix 6.60\n";

namespace {

// The exit statuses promised here are kExitFailed and kExitUsage in print_cli.cpp, so the numbers
// must change together.
const char* const kProgramHelp =
    "Usage: quorvanix [COMMAND [OPTION]... FILE...]\n"
    "Browse, format and print plain-text files. Without a COMMAND, start the\n"
    "full-screen program in the current directory.\n"
    "\n"
    "Commands:\n"
    "  print     format and print files as one job\n"
    "  pages     count the pages of a file in each of the four print modes\n"
    "  inspect   report a file's form feeds, left margin, tabs and longest line\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "'quorvanix COMMAND --help' shows the options of a command.\n"
    "Exit status: 0 when all went well, 1 when a file or destination failed,\n"
    "2 for a bad option or settings file.\n";

// Adjacent literals join into one string, so each line carries its own newline. With --redirect,
// run_print sets copies_left to 1 whatever --copies says: --redirect --copies 5 still prints one
// copy.
const char* const kPrintHelp =
    "Usage: quorvanix print [OPTION]... FILE...\n"
    "Format the FILEs and print them as one job, in this order (- is standard\n"
    "input). Each option overrides one setting for this run only.\n"
    "\n"
    "  --to DEST            print to a device name (LPT1, PRN, COM1, ...), a back\n"
    "                         end (cups:QUEUE, cups-raw:QUEUE, cups-text:QUEUE,\n"
    "                         cups-pages:QUEUE, device:PATH, file:PATH, pdf:PATH\n"
    "                         for the pages as a PDF file), a file (appended to),\n"
    "                         or - for standard output\n"
    "  --redirect           write as the redirect command does: its rules for codes,\n"
    "                         carriage returns, form feeds, and one copy\n"
    "  --settings FILE      read this configuration file instead of the user's\n"
    "  --mode N             use print mode N, 0 to 3\n"
    "  --header             print the boxed header on every page\n"
    "  --no-header          print no header\n"
    "  --line-numbers       number the lines\n"
    "  --margins L,R        left and right margin (R 0: none)\n"
    "  --page-length N      print N lines to a page, 1 to 255\n"
    "  --skip N             skip N lines at the perforation\n"
    "  --pages A-B          print pages A to B of every copy (A- to the end)\n"
    "  --copies N           print N copies of every file, 1 to 99\n"
    "  --box                translate line-drawing characters through the box table\n"
    "  --filter             leave out control characters\n"
    "  --encoding ENC       read the files as auto (the default), cp437 or utf-8\n"
    "  --codepage NAME      the code page a raw destination gets: 437 (the default),\n"
    "                         utf-8, or a one-byte code page iconv knows (cp850)\n"
    "  --verbose            say on standard error where the job goes, and how\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n";

// There is no --to, --mode, --pages or --copies here, because run_pages opens no destination and
// goes through modes 0 to 3 itself.
const char* const kPagesHelp =
    "Usage: quorvanix pages [OPTION]... FILE\n"
    "Count the pages FILE prints in each of the four print modes (- is standard\n"
    "input).\n"
    "\n"
    "  --settings FILE      read this configuration file instead of the user's\n"
    "  --header             count with the boxed header on every page\n"
    "  --no-header          count with no header\n"
    "  --line-numbers       count with numbered lines\n"
    "  --margins L,R        left and right margin (R 0: none)\n"
    "  --page-length N      count N lines to a page, 1 to 255\n"
    "  --skip N             skip N lines at the perforation\n"
    "  --box                translate line-drawing characters through the box table\n"
    "  --filter             leave out control characters\n"
    "  --encoding ENC       read the file as auto (the default), cp437 or utf-8\n"
    "  --codepage NAME      the code page the pages would be printed in\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n";

// Settings and layout options are absent because print_cli_main skips load_run_settings for
// inspect. choose_text_codes still runs, so --encoding does have an effect.
const char* const kInspectHelp =
    "Usage: quorvanix inspect [OPTION]... FILE\n"
    "Report FILE's form feeds, common left margin, tabs and longest line.\n"
    "\n"
    "  --encoding ENC       read the file as auto (the default), cp437 or utf-8\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n";

}  // namespace

// The comparison is exact and case-sensitive. An empty or unknown command falls through to the
// program's help, so the result is never null; it points to a literal that the caller must not
// free.
const char* help_text(const std::string& command) {
  if (command == "print") return kPrintHelp;
  if (command == "pages") return kPagesHelp;
  if (command == "inspect") return kInspectHelp;
  return kProgramHelp;
}

// A successful fputs may only have filled the buffer, so success also needs a clean flush and no
// error mark left on the stream by earlier output.
int write_standard_output(const char* text) {
  // The result is kept rather than returned at once, so the flush is attempted even after a failed
  // write.
  bool written = std::fputs(text, stdout) >= 0;
  // Buffered output fails only when it is sent.
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return 0;
  // The message goes to standard error because standard output is the stream that just failed.
  std::fprintf(stderr, "quorvanix: cannot write standard output: %s\n", std::strerror(errno));
  // Equal to kExitFailed, since print_cli_main hands this value straight back as its exit status.
  return 1;
}

}  // namespace qv
