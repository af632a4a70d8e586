// The main loop's dispatch table. A pull-down left sideways names its neighbour in
// menu_position, and the neighbour's row runs next, so the menu bar works as one row of
// pull-downs; a chain ends when a pull-down is left with Esc or through an action.
#include "frame/dispatch.h"

#include "browser/browser.h"
#include "console/input.h"
#include "console/pulldown.h"
#include "files/file_screens.h"
#include "frame/print_path.h"
#include "frame/program.h"
#include "frame/quit_prompt.h"
#include "print/messages.h"
#include "print/print_engine.h"
#include "setup/setup_screens.h"
#include "viewer/viewer.h"

namespace qv {

namespace {

constexpr uint8_t kPrintNow = 1, kRedirect = 3;
constexpr uint8_t kIsFile = 1;

constexpr RowResult turn() { return {LoopStep::turn, 0}; }
constexpr RowResult restart() { return {LoopStep::restart, 0}; }
constexpr RowResult chain(uint8_t command) { return {LoopStep::turn, command}; }

// The pull-down of a menu-bar position, as the command that opens it.
uint8_t command_of(uint8_t position) {
  switch (position) {
    case menu_pos::view:
      return 'V';
    case menu_pos::print:
      return 'P';
    case menu_pos::file:
      return 'F';
    case menu_pos::gap:
      return 'X';  // File's right and X Drive's left
    case menu_pos::drive:
      return 'X';
    case menu_pos::dir:
      return 'D';
    case menu_pos::set:
      return 'S';
    case menu_pos::help:
      return 'H';
    case menu_pos::quit:
      return key::esc_chr;
    default:
      return 0;
  }
}

// The row's sideways tests: the first of the listed positions that holds.
RowResult sideways(const Program& p, uint8_t a, uint8_t b, RowResult otherwise = turn()) {
  uint8_t m = p.flags.menu_position;
  if (m == a || m == b) return chain(command_of(m));
  return otherwise;
}

void open_dir_menu(Program& p) {
  p.flags.dir_changed = false;
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  dir_menu(p);
}

void open_file_menu(Program& p) {
  p.flags.move_mode = 0;
  p.flags.rescan_request = false;
  file_menu(p);
}

void open_drive_dialog(Program& p) {
  p.flags.drive_changed = 1;
  p.flags.current_drive = static_cast<uint8_t>(p.dos().current_drive());
  drive_dialog(p);
}

void look_at_entry(Program& p) {
  show_info_line(p);
  if (!info_line_on(p)) clear_info_line(p);
  classify_entry(p);
}

RowResult after_file_menu(Program& p) {
  MainFlags& f = p.flags;
  if (f.copy_move_request) {
    copy_files(p);
    if (f.disk_full) disk_full_notice(p);
    draw_title_line(p);
    return turn();
  }
  if (f.delete_request) {
    delete_tagged(p);
    f.delete_request = false;
    return restart();
  }
  // File's right neighbour is the gap code, which opens the drive dialog.
  if (f.menu_position == menu_pos::print) return chain('P');
  if (f.menu_position == menu_pos::gap) return chain('X');
  return f.rescan_request ? restart() : turn();
}

RowResult after_print_menu(Program& p) {
  switch (p.flags.print_menu_result) {
    case kRedirect:
      return chain('R');
    case kPrintNow:
      print_path(p, false);
      return turn();
    default:
      return sideways(p, menu_pos::view, menu_pos::file);
  }
}

RowResult after_view_menu(Program& p) {
  if (p.flags.menu_position == menu_pos::view_file) view_file(p, p.viewer);
  return sideways(p, menu_pos::print, menu_pos::quit);
}

RowResult after_redirect(Program& p) {
  if (p.flags.entry_kind != kIsFile) {
    not_a_text_file_message(p);
    return turn();
  }
  redirect_to_file(p);
  return p.flags.rescan_request ? restart() : turn();
}

RowResult after_drive_dialog(Program& p) {
  if (p.flags.drive_changed == 1) return restart();
  if (p.flags.menu_position == menu_pos::gap) return chain('F');
  return sideways(p, menu_pos::dir, menu_pos::dir);
}

// The rows of the main loop: a command, the screen it opens and the tests made after it.
struct CommandRow {
  uint8_t command;
  void (*open)(Program&);
  RowResult (*follow)(Program&);
};

RowResult after_set_menu(Program& p) {
  return p.flags.refresh_request ? restart() : sideways(p, menu_pos::dir, menu_pos::help);
}

RowResult after_quit_prompt(Program& p) {
  if (p.flags.quit_answer == 'Y') return {LoopStep::exit, 0};
  return sideways(p, menu_pos::view, menu_pos::help);
}

RowResult after_dir_menu(Program& p) {
  return p.flags.dir_changed ? restart() : sideways(p, menu_pos::drive, menu_pos::set);
}

RowResult after_entry(Program& p) { return chain(p.flags.entry_kind == kIsFile ? 'V' : 'D'); }

RowResult after_help_menu(Program& p) {
  return sideways(p, menu_pos::set, menu_pos::quit, p.flags.rescan_request ? restart() : turn());
}

void open_print_menu(Program& p) { p.flags.print_menu_result = print_menu(p); }

void open_redirect(Program& p) {
  p.flags.menu_position = menu_pos::print;
  classify_entry(p);
}

constexpr CommandRow kRows[] = {
    {'S', [](Program& p) { set_menu(p); }, after_set_menu},
    {key::esc_chr, quit_prompt, after_quit_prompt},
    {'F', open_file_menu, after_file_menu},
    {'D', open_dir_menu, after_dir_menu},
    {key::enter_chr, look_at_entry, after_entry},
    {'P', open_print_menu, after_print_menu},
    {'H', [](Program& p) { help_menu(p); }, after_help_menu},
    {'V', [](Program& p) { view_menu(p); }, after_view_menu},
    {'R', open_redirect, after_redirect},
    {'X', open_drive_dialog, after_drive_dialog},
};

const CommandRow* row_of(uint8_t command) {
  for (const CommandRow& r : kRows)
    if (r.command == command) return &r;
  return nullptr;
}

}  // namespace

void open_command_screen(Program& p, uint8_t command) {
  if (const CommandRow* r = row_of(command)) r->open(p);
}

RowResult follow_up(Program& p, uint8_t command) {
  const CommandRow* r = row_of(command);
  return r ? r->follow(p) : turn();
}

LoopStep dispatch(Program& p, uint8_t command) {
  while (command != 0) {
    open_command_screen(p, command);
    RowResult r = follow_up(p, command);
    if (r.next == 0) return r.step;
    command = r.next;
  }
  return LoopStep::turn;
}

}  // namespace qv
