// Drawing the Print pull-down: its items, the device label in the tab, the indicators and
// the print-mode digits.
#include "console/screen.h"
#include "print/print_core.h"
#include "setup/print_menu.h"
#include "setup/screen_fields.h"

namespace qv {

namespace {

// Paints the pull-down in layers: the fixed text first, then the parts that depend on settings,
// and the selection bar last. Key and click handlers call the single indicator functions again
// after a change, so each reads the present settings and leaves cur_attr at the menu colour. The
// text starts on row 5 with a line return, which puts Redirect on row 6 and each later item two
// rows down, as item_row computes.
constexpr char kMenuText[] =
    "\r  [R]edirect to file\r\r  [P]rint \r\r  [H]eader toggle \r\r"
    "  [ 0] [ 1] [ 2] [ 3]    Changes Pmode\r\r  [Alt-P] Preview # of Printed Pages\r\r"
    "  [F]ormfeed \r\r  [B]ox\r\r  [M]argins\r\r  [Esc]     Abort";
constexpr int kTextLeft = 25;
constexpr int kLabelRow = 4, kLabelCol = 25;
constexpr int kHeaderCol = 54;
constexpr int kBoxCol = 34;
constexpr int kFilterRow = 23, kFilterCol = 53;
// A name this long no longer fits the tab's border: the label then just says so.
constexpr int kLongDeviceName = 35;

struct Indicator {
  int col;
  const char* text;
  uint8_t SettingsRecord::*field;
};
// \x01 is markup and takes no column, so picA fills 25 to 28, matching the click ranges. The
// strings are split after it because a hex digit such as A or C would otherwise join the escape.
constexpr Indicator kIndicators[] = {
    {25,
     "pic\x01"
     "A",
     &SettingsRecord::pica_on},
    {36,
     "\x01"
     "Nlq",
     &SettingsRecord::nlq_on},
    {42,
     "\x01"
     "Compress",
     &SettingsRecord::compress_on},
    {52,
     "\x01"
     "Special",
     &SettingsRecord::special_on},
};
constexpr int kIndicatorRow = 5;

// The device label: Lpt1, Lpt2 or the named device, as current_device refers to it.
void draw_device_label(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  // The name starts at byte 2 and ends at a zero or carriage return, with at most 40 characters
  // counted.
  int len = 0;
  while (len < 40 && s.device_name[2 + len] != 0 && s.device_name[2 + len] != 0x0D) ++len;
  if (s.output_device == 2 && len >= kLongDeviceName) {
    put_text_in(p, kLabelRow, kLabelCol, "Spec", p.con.menu_attr);
    return;
  }
  uint16_t device = s.current_device;
  if (device == 0 || device == 1) {
    put_text_in(p, kLabelRow, kLabelCol, device == 0 ? "Lpt1" : "Lpt2", p.con.menu_attr);
    return;
  }
  // The text is drawn as it stands: no markup byte of a file name may act as markup.
  p.con.cur_attr = p.con.menu_attr;
  p.con.cur_row = kLabelRow;
  p.con.cur_col = kLabelCol;
  locate(p);
  for (int i = 0; i < len; ++i) put_char(p, s.device_name[2 + i]);
}

void draw_filter_indicator(PrintCore& p) {
  // The blank after ON wipes the last letter of OFF.
  put_text_in(p, kFilterRow, kFilterCol, p.settings.filter_on ? "Filter ON " : "Filter OFF",
              p.con.menu_attr);
}

}  // namespace

void restore_menu_window(PrintCore& p) {
  const PullDownFrame& f = kPrintMenuFrame;
  set_window(p, f.top, f.left, f.bottom, f.right);
  p.con.cur_attr = p.con.menu_attr;
}

void draw_code_indicators(PrintCore& p) {
  for (const Indicator& i : kIndicators) {
    uint8_t attr = p.settings.*i.field == 1 ? p.settings.highlite_attr : p.settings.normal_attr;
    // put_text_in leaves cur_attr at the indicator's colour, hence the reset after the loop.
    put_text_in(p, kIndicatorRow, i.col, i.text, attr);
  }
  p.con.cur_attr = p.con.menu_attr;
}

void draw_header_indicator(PrintMenu& m) {
  PrintCore& p = m.p;
  // The indicator lies on the Header item's row, so it takes the bar's colour while that item is
  // selected.
  uint8_t attr = m.item == print_item::header ? p.settings.highlite_attr : p.con.menu_attr;
  put_text_in(p, item_row(print_item::header), kHeaderCol,
              p.settings.header_off == 0 ? " ON  " : " OFF ", attr);
  p.con.cur_attr = p.con.menu_attr;
}

void draw_box_indicator(PrintMenu& m, uint8_t attr) {
  PrintCore& p = m.p;
  // Both texts are 25 characters long, so either one fully covers the other.
  put_text_in(p, item_row(print_item::box), kBoxCol,
              p.settings.box_mode == 1 ? "User Defined Box Graphics" : "IBM Box Graphics         ",
              attr);
  p.con.cur_attr = p.con.menu_attr;
}

void draw_print_menu(PrintMenu& m) {
  PrintCore& p = m.p;
  p.con.cur_attr = p.con.menu_attr;
  // The line returns in the text go back to win_left, so it is moved to the text column for this
  // one call.
  p.con.win_left = kTextLeft;
  put_string_at(p, kIndicatorRow, kTextLeft, kMenuText);
  restore_menu_window(p);
  draw_device_label(p);
  draw_header_indicator(m);
  draw_box_indicator(m, p.con.menu_attr);
  draw_code_indicators(p);
  draw_filter_indicator(p);
  restore_menu_window(p);
  // The item is unchanged here, so select_item clears no old row and only draws the bar.
  select_item(m, m.item);
}

void paint_mode_digits(PrintMenu& m) {
  PrintCore& p = m.p;
  constexpr int kRow = item_row(print_item::pmode);
  uint8_t row_attr = m.item == print_item::pmode ? p.settings.highlite_attr : p.con.menu_attr;
  // Each digit field is 2 cells wide and 5 apart: mode 2 is at columns 38 and 39. All four get the
  // row's colour first, which removes the old mark.
  for (int mode = 0; mode < 4; ++mode) recolour_run(p, kRow, 28 + 5 * mode, 2, row_attr);
  // A mode above 3 has no digit on the menu, so none is marked.
  if (p.settings.print_mode < 4) {
    recolour_run(p, kRow, 28 + 5 * p.settings.print_mode, 2, p.settings.normal_attr);
  }
}

void select_item(PrintMenu& m, int item) {
  // -1 tells move_selection that there is no old row to clear.
  int old = m.item == item ? -1 : item_row(m.item);
  m.item = item;
  move_selection(m.p, kPrintMenuFrame, old, item_row(item));
}

}  // namespace qv
