// Presses in the Print pull-down: the right button closes it; a left click on the side
// frames moves along the menu bar, on the item rows selects and runs their item, and on
// row 5 toggles the printer code under the pointer.
#include "console/input.h"
#include "print/print_core.h"
#include "setup/print_menu.h"

namespace qv {

namespace {

struct IndicatorColumns {
  int first, last;
  CodeSwitch which;
};
constexpr IndicatorColumns kIndicatorColumns[] = {
    {25, 28, CodeSwitch::pica},
    {36, 38, CodeSwitch::nlq},
    {42, 48, CodeSwitch::compress},
    {52, 58, CodeSwitch::special},
};
constexpr int kIndicatorRow = 5;

// The item a row selects, or -1: rows 5 to 7 are Redirect's, then the even rows.
int item_at_row(int row) {
  if (row >= 5 && row <= 7) return print_item::redirect;
  if (row >= 8 && row <= 22 && row % 2 == 0) return (row - 6) / 2;
  return -1;
}

void click(PrintMenu& m) {
  PrintCore& p = m.p;
  uint8_t side = side_click_position(p, kPrintMenuFrame);
  if (side != 0) {
    m.towards = side;
    close_menu(m, PrintChoice::nothing);
    return;
  }
  int row = p.mouse.mouse_y / 8, col = p.mouse.mouse_x / 8;
  int item = item_at_row(row);
  if (item < 0) return;
  select_item(m, item);
  if (row == kIndicatorRow) {
    for (const IndicatorColumns& i : kIndicatorColumns) {
      if (col >= i.first && col <= i.last) toggle_code(m, i.which);
    }
    return;
  }
  activate_item(m, item);
}

}  // namespace

void print_menu_press(PrintMenu& m) {
  bool right = m.p.mouse.mouse_right == 1;
  mouse_wait_release(m.p);
  if (right)
    close_menu(m, PrintChoice::nothing);
  else
    click(m);
}

}  // namespace qv
