// The program's own texts for the help page, the three key summaries and the info
// screen, as code page 437 bytes with the screen markup (0Dh new line, 01h highlight).
#pragma once

#include <cstdint>

namespace qv {

enum class KeySummary : uint8_t { alt_keys, ctrl_keys, mouse_keys };

// The lines of a key summary window, first line the heading that lands in the top border.
struct SummaryText {
  const char* const* lines;
  int count;
};
SummaryText key_summary_text(KeySummary which);

// The help page: rows 1 to 23 from column 2, one entry per row.
constexpr int kHelpPageRows = 23;
extern const char* const kHelpPage[kHelpPageRows];

// The colour legend beside the page, each block in its own colour.
extern const char kLegendToday[];
extern const char kLegendDirectories[];
extern const char kLegendTagged[];

// The function key panel: keys on the strip, their names beside them.
struct FunctionKeyLine {
  const char* key;
  const char* name;
};
constexpr int kFunctionKeyLines = 7;
extern const FunctionKeyLine kFunctionKeys[kFunctionKeyLines];

// The info window's fixed text, drawn from row 8, column 9.
extern const char kInfoText[];
// The adapter name for a video_kind code ("UNKNOWN" for any other).
const char* video_card_name(uint8_t kind);
// The DOS version as the info screen writes it: the major number in two columns, a
// point, the minor number as two digits ("6.22", " 5.00", "10.10"). Five bytes and 0.
void dos_version_text(uint8_t major, uint8_t minor, char* out);

}  // namespace qv
