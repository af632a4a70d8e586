// The help page, key summary and info texts, byte for byte as the program shows them.
#include "setup/help_texts.h"

#include "console/console_state.h"

namespace qv {

namespace {

// Headings: one highlighted letter after another.
// clang-format off
constexpr const char* kAltSummary[] = {
    "\x01" "A" "\x01" "L" "\x01" "T" "\x01" "-" "\x01" "K" "\x01" "E" "\x01" "Y" "\x01" "S",
    "",
    "[Alt-A]    This Alt-Key Screen",
    "[Alt-B]    Toggle Ibm/User defined Box Graphics",
    "[Alt-C]    Change Colors ",
    "[Alt-D]    Delete File under cursor",
    "[Alt-F]    Toggle Cursor Flash " "\x0F",
    "[Alt-I]    Toggle on/off Information Display.",
    "[Alt-M]    Toggle auto Tag advance  " "\x11",
    "[Alt-P]    Preview # of pages printed in each P_mode",
    "[Alt-R]    Rename file under cursor",
    "[Alt-S]    Toggle Sound   " "\x0E",
};
// clang-format on

// Headings: one highlighted letter after another.
// clang-format off
constexpr const char* kCtrlSummary[] = {
    "\x01" "C" "\x01" "T" "\x01" "R" "\x01" "L" "\x01" "-" "\x01" "K" "\x01" "E" "\x01" "Y"
    "\x01" "S",
    "",
    "[Ctrl-A]   This Ctrl-Key Screen",
    "[Ctrl-B]   Toggle Mouse Left/Right buttons",
    "",
    "[Ctrl-F]   Toggle Filter on/off for removing",
    ("           characters < 32  Except Tabs Lf CR.   " "\x15"),  // one row: its last cell is 15h
    "",
    "[Ctrl-P]   Print file from page n to page n",
    "[Ctrl-R]   Refresh screen",
    "[Ctrl-S]   Set Mouse Scroll Speed (view)",
    "[Ctrl-N]   Toggle Print line numbers",
    "[Ctrl-X]   Toggle Sorting > Alpha - Extension - None",
};
// clang-format on

// Headings: one highlighted letter after another.
// clang-format off
constexpr const char* kMouseSummary[] = {
    "\x01" "M" "\x01" "O" "\x01" "U" "\x01" "S" "\x01" "E" "\x01" "-"
    "\x01" "K" "\x01" "E" "\x01" "Y" "\x01" "S"
    "\xFF" "F10=This" "\xFF" "screen" "\xFF",
    "",
    "[Ctrl-B]   Reverse Left/Right mouse buttons",
    "[Ctrl-S]   Set Mouse Scroll Speed (view)",
    "",
    "In File display move the mouse pointer to the selected file.",
    "Pressing the LEFT button will select the file. Pressing the ",
    "LEFT button again will View it. If it's a Dir you can go to",
    "that path. The RIGHT button will Tag the files.",
    "Choose options on the bottom or top menu bar by pointing the",
    "mouse and clicking the left button. Inside a menu the LEFT button",
    "selects and the RIGHT Escapes.",
    "If you reverse the buttons then reverse Left/Right above.",
};
// clang-format on

template <int N>
constexpr SummaryText summary(const char* const (&lines)[N]) {
  // N comes from the array itself, so a line added to a table is counted without further change.
  // The result only points at the table, which lives as long as the program, so callers may keep
  // it and have nothing to free.
  return {lines, N};
}

}  // namespace

// The mouse summary is also the answer for a value outside the enum, so the caller gets a usable
// text on every path.
SummaryText key_summary_text(KeySummary which) {
  switch (which) {
    case KeySummary::alt_keys:
      return summary(kAltSummary);
    case KeySummary::ctrl_keys:
      return summary(kCtrlSummary);
    case KeySummary::mouse_keys:
      break;
  }
  return summary(kMouseSummary);
}

// Key labels padded to nine columns with double lines, then a pointer and the text.
const char* const kHelpPage[kHelpPageRows] = {
    "Use the cursor keys to move to the file you want to print.",
    "[Home] = top-left       [End] = bottom-right",
    "The space bar will tag or untag the files.",
    "Viewer: [/] Find text [n] Next [N] Previous [U] UTF-8",
    "[ H]\xCD\xCD\xCD\xCD\xCD\x10 Help menu",
    "[ S]\xCD\xCD\xCD\xCD\xCD\x10 Settings",
    "[Ctrl-A]\xCD\x10 Shows Ctrl-keys functions",
    "[Alt-A]\xCD\xCD\x10 Shows Alt-keys  functions",
    "[TAB]\xCD\xCD\xCD\xCD\x10 Tag All Toggle",
    "[Page Dn]\x10 Display more Files if any.",
    "[ 0]\xCD\xCD\xCD\xCD\xCD\x10 Put you in Print\xFA"
    "Mode0  normal",
    "[ 1]\xCD\xCD\xCD\xCD\xCD\x10 Put you in Print\xFA"
    "Mode1",
    "[ 2]\xCD\xCD\xCD\xCD\xCD\x10 Print\xFA"
    "Mode2  skips extra blank lines past 1",
    "[ 3]\xCD\xCD\xCD\xCD\xCD\x10 Print\xFA"
    "Mode3  skips most blank lines",
    "[Alt-B]\xCD\xCD\x10 Toggle Ibm/User defined Box Graphics",
    "[Alt-C]\xCD\xCD\x10 Change Colors",
    "[Alt-D]\xCD\xCD\x10 Delete File under cursor",
    "[Alt-F]\xCD\xCD\x10 Toggle Cursor Blink",
    "[Alt-I]\xCD\xCD\x10 Toggle on/off the Information Display.",
    "[Alt-P]\xCD\xCD\x10 Preview # of pages printed for each P_mode",
    "[Alt-R]\xCD\xCD\x10 Rename",
    "[Alt-S]\xCD\xCD\x10 Toggle Sound",
    "[Esc]\xCD\xCD\xCD\xCD\x10 Quit.",
};

// Both lines of each legend block are padded to 13 characters, so the colour fills an even patch,
// columns 65 to 77 on the help page. The two closing returns leave one blank row and put the
// cursor where the next block begins. draw_legend relies on this, so adding or dropping a return
// moves the blocks below it.
const char kLegendToday[] = "TODAY FILES  \rin this color\r\r";
const char kLegendDirectories[] = "Directories  \rin this color\r\r";
const char kLegendTagged[] = "Tagged files \rin this color\r\r";

// The widths are bounded by the page: a key starts at column 61 and \"F10\" fills the strip to its
// last column, 63, while a 14-letter name such as \"Select Margins\" runs from 65 to 78, right up
// to the frame. The names repeat the descriptions in help_page_key_map, so change both together.
// With fewer entries than kFunctionKeyLines the rest would hold null pointers.
const FunctionKeyLine kFunctionKeys[kFunctionKeyLines] = {
    {"F1", "Help"},           {"F2", "Select Margins"}, {"F4", "Pick Printer"},
    {"F5", "Make Directory"}, {"F8", "Inspect File"},   {"F9", "Info"},
    {"F10", "Mouse Help"},
};

// info_screen draws this from row 8, so the returns put the labels on row 10, the path sentence on
// row 12 and leave row 13 for the path. It then writes the values into the gaps of row 10, at
// columns 17, 36 and 61. The runs of spaces and the count of returns must therefore keep step with
// those positions.
const char kInfoText[] =
    "I N F O\r\rMOUSE:         DOS VERSION:             VIDEO CARD:\r\r"
    "Your *.CFG files are located in the following path.\r";

// The result is a fixed string and never null, so it can be drawn without a check.
const char* video_card_name(uint8_t kind) {
  switch (kind) {
    case video_kind::vga:
      return "VGA";
    case video_kind::ega:
      return "EGA";
    case video_kind::cga:
      return "CGA";
    case video_kind::hgc:
      return "HGC";
    case video_kind::mda:
      return "MDA";
    case video_kind::hgc_plus:
      return "HGCPlus";
    case video_kind::incolor:
      return "InColor";
    case video_kind::mcga:
      return "MCGA";
    default:
      return "UNKNOWN";
  }
}

// The caller provides six bytes, as info_screen does with version[6]. Every position is written on
// each call, so the buffer need not be cleared first.
void dos_version_text(uint8_t major, uint8_t minor, char* out) {
  // Wider numbers than the fields keep their last digits, so the text never grows.
  out[0] = major >= 10 ? static_cast<char>('0' + major / 10 % 10) : ' ';
  // The last digit is always written, so major 0 gives a blank and \"0\". Major 123 gives \"23\":
  // 123 / 10 % 10 is 2 and 123 % 10 is 3.
  out[1] = static_cast<char>('0' + major % 10);
  out[2] = '.';
  // Unlike the major number, the minor one keeps its leading zero: 5 is written as \"05\" and 0 as
  // \"00\".
  out[3] = static_cast<char>('0' + minor / 10 % 10);
  out[4] = static_cast<char>('0' + minor % 10);
  out[5] = 0;
}

}  // namespace qv
