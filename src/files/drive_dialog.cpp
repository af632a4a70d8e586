// The X Drive pull-down: a scrolling list of the drive letters; choosing one makes it
// current, and a drive that is not there (an unmapped letter) is refused.
#include <algorithm>
#include <string>

#include "browser/browser_parts.h"
#include "console/fields.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "files/file_screens.h"
#include "host/dos.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr int kListTop = 7, kListBottom = 23;
constexpr int kListRows = kListBottom - kListTop + 1;
constexpr int kLetterCol = 43;

// Row 6 under the left button: the side frames, the two arrows and Enter. The labels are
// drawn with transparent spaces, so a label's leading blank leaves the cell as it is.
enum class RowAction : uint8_t { left, down, up, enter, right };
constexpr int kFieldRow = 6;
constexpr Field<RowAction> kRowFields[] = {
    {kFieldRow, 0, 32, nullptr, RowAction::left},
    {kFieldRow, 33, 37, "[~\x19~]", RowAction::down},
    {kFieldRow, 39, 43, "[~\x18~]", RowAction::up},
    {kFieldRow, 45, 54, " [~Enter~]", RowAction::enter},
    {kFieldRow, 55, 79, nullptr, RowAction::right},
};

struct DriveDialog {
  PrintCore& p;
  PullDownFrame frame;
  int count;
  int first = 0;  // the drive shown on row 7
  int index = 0;  // the drive under the bar
  bool done = false;
  DriveChoice chosen = DriveChoice::left;
  uint8_t towards = 0;

  int rows() const { return std::min(count, kListRows); }
  int bar_row() const { return kListTop + index - first; }

  void draw_list() {
    uint8_t left = p.con.win_left;
    p.con.win_left = static_cast<uint8_t>(frame.left + 1);  // the frame keeps its colour
    for (int r = 0; r < rows(); ++r) {
      p.con.cur_attr = p.con.menu_attr;
      p.con.cur_row = kListTop + r;
      paint_row(p, p.con.menu_attr);
      std::string name = {static_cast<char>('A' + first + r), ':'};
      put_string_at(p, kListTop + r, kLetterCol, name.c_str());
    }
    p.con.win_left = left;
    move_selection(p, frame, -1, bar_row());
  }
  // The bar to drive i, scrolling the list when i is off it.
  void move_to(int i) {
    int old_row = bar_row();
    index = i;
    if (index < first) {
      first = index;
    } else if (index >= first + rows()) {
      first = index - rows() + 1;
    } else {
      return move_selection(p, frame, old_row, bar_row());
    }
    draw_list();
  }
  void down() { move_to(index + 1 == count ? 0 : index + 1); }
  void up() { move_to(index == 0 ? count - 1 : index - 1); }
  // position: the menu-bar field it is left towards, 0 for none.
  void leave(DriveChoice choice, uint8_t position = 0) {
    chosen = choice;
    towards = position;
    done = true;
  }

  // A drive that DOS does not take, or that has no directory behind it, is refused: the
  // drive that was current when the dialog opened comes back.
  void select(int drive) {
    int old = p.dos().current_drive();
    int n = 0;
    uint64_t free = 0;
    p.dos().select_drive(drive, n);
    if (p.dos().current_drive() != drive || p.dos().free_space(drive + 1, free) != dos_error::ok) {
      p.con.cur_attr = p.settings.highlite_attr;
      put_string_at(p, bar_row(), 15, "  Drive Error ");
      beep(p, chime::low);
      delay(p, 90);
      p.dos().select_drive(old, n);
    }
    leave(DriveChoice::chosen);
  }

  void on_key(uint16_t k) {
    uint8_t c = to_upper(key::chr(k));
    if (k == key::esc) {
      leave(DriveChoice::left);
    } else if (k == key::enter) {
      select(index);
    } else if (k == key::down) {
      down();
    } else if (k == key::up) {
      up();
    } else if (k == key::left) {
      leave(DriveChoice::left, menu_pos::gap);
    } else if (k == key::right) {
      leave(DriveChoice::left, menu_pos::dir);
    } else if (c >= 'A' && c <= 'Z') {
      select(c - 'A');
    }
  }

  // The fields of row 6 act while the button is held, one scroll pause apart.
  void on_left_button() {
    browser_ui::scroll_delay(p);
    const Field<RowAction>* f = field_at<RowAction>(kRowFields, kFieldRow, p.mouse.mouse_x / 8);
    if (!f) return;
    switch (f->action) {
      case RowAction::left:
        return on_key(key::left);
      case RowAction::down:
        return down();
      case RowAction::up:
        return up();
      case RowAction::enter:
        return select(index);
      case RowAction::right:
        return on_key(key::right);
    }
  }
};

void draw_texts(PrintCore& p) {
  p.con.cur_attr = p.con.menu_attr;
  put_string_at(p, 5, 33, "Enter letter of Drive");
  if (!p.mouse.mouse_present) return;
  p.con.cur_attr = p.settings.cursor_attr & 0x7F;
  p.con.transparent_spaces = 1;
  draw_fields<RowAction>(p, kRowFields);
  p.con.transparent_spaces = 0;
}

}  // namespace

MenuExit<DriveChoice> drive_dialog(PrintCore& p) {
  int count = std::clamp(p.session.logical_drives, 1, 26);
  int bottom = std::min(count + kListTop, 24);
  DriveDialog d{p,
                {menu_pos::drive, 4, 32, static_cast<uint8_t>(bottom), 55, menu_field::drive_left,
                 menu_field::drive_right, 6, 6},
                count};
  Keeper saved = open_pulldown(p, d.frame);
  p.mouse.mouse_x = 280;
  p.mouse.mouse_y = 48;
  mouse_set_position(p);
  draw_texts(p);
  d.draw_list();
  mouse_wait_release(p);
  while (!d.done) {
    UserInput in = wait_key_or_button(p);
    if (in.kind == UserInput::key) {
      d.on_key(in.word);
    } else if (p.mouse.mouse_right == 1) {
      mouse_wait_release(p);
      d.leave(DriveChoice::left);
    } else {
      d.on_left_button();
      if (!d.done) p.machine.wait_input(0);  // let the release in while the field repeats
    }
  }
  int n = 0;
  p.dos().select_drive(p.dos().current_drive(), n);
  p.session.logical_drives = n;
  close_pulldown(p, saved);
  return {d.chosen, d.towards};
}

}  // namespace qv
