// The main loop's dispatch table. A pull-down left sideways names its neighbour in its
// result, and the neighbour's row runs next, so the menu bar works as one row of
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
RowResult sideways(const ScreenResult& r, uint8_t a, uint8_t b, RowResult otherwise = turn()) {
  uint8_t m = r.towards;
  if (m == a || m == b) return chain(command_of(m));
  return otherwise;
}

constexpr ScreenResult kNoResult{};

ScreenResult open_dir_menu(Program& p) {
  read_cursor_name(p, nullptr);  // the Dir pull-down works on the name under the cursor
  MenuExit<DirChoice> e = dir_menu(p);
  return {.dir = e.choice, .towards = e.towards};
}

ScreenResult open_file_menu(Program& p) {
  MenuExit<FileChoice> e = file_menu(p);
  return {.file = e.choice, .towards = e.towards};
}

ScreenResult open_drive_dialog(Program& p) {
  MenuExit<DriveChoice> e = drive_dialog(p);
  return {.drive = e.choice, .towards = e.towards, .pointer_kept = true};
}

ScreenResult look_at_entry(Program& p) {
  show_info_line(p);
  if (!info_line_on(p)) clear_info_line(p);
  return {.entry = classify_entry(p)};
}

RowResult copy_tagged(Program& p, CopyKind kind) {
  CopyOutcome done = copy_files(p, kind);
  if (done.disk_full) disk_full_notice(p);
  draw_title_line(p);
  return done.listing_changed ? restart() : turn();
}

RowResult after_file_menu(Program& p, const ScreenResult& r) {
  switch (r.file) {
    case FileChoice::copy:
      return copy_tagged(p, CopyKind::copy);
    case FileChoice::move:
      return copy_tagged(p, CopyKind::move);
    case FileChoice::delete_tagged:
      delete_tagged(p);
      return restart();
    case FileChoice::nothing:
      break;
  }
  // File's right neighbour is the gap code, which opens the drive dialog.
  if (r.towards == menu_pos::print) return chain('P');
  if (r.towards == menu_pos::gap) return chain('X');
  return turn();
}

RowResult after_print_menu(Program& p, const ScreenResult& r) {
  switch (r.print) {
    case PrintChoice::redirect:
      return chain('R');
    case PrintChoice::print:
      print_path(p, false);
      return turn();
    case PrintChoice::nothing:
      break;
  }
  return sideways(r, menu_pos::view, menu_pos::file);
}

RowResult after_view_menu(Program& p, const ScreenResult& r) {
  if (r.view == ViewChoice::view_file) view_file(p, p.viewer);
  return sideways(r, menu_pos::print, menu_pos::quit);
}

RowResult after_redirect(Program& p, const ScreenResult& r) {
  if (r.entry != EntryKind::file) {
    not_a_text_file_message(p);
    return turn();
  }
  return redirect_to_file(p) ? restart() : turn();
}

RowResult after_drive_dialog(Program&, const ScreenResult& r) {
  if (r.drive == DriveChoice::chosen) return restart();
  if (r.towards == menu_pos::gap) return chain('F');
  return sideways(r, menu_pos::dir, menu_pos::dir);
}

// The rows of the main loop: a command, the screen it opens and the tests made after it.
struct CommandRow {
  uint8_t command;
  ScreenResult (*open)(Program&);
  RowResult (*follow)(Program&, const ScreenResult&);
};

RowResult after_set_menu(Program&, const ScreenResult& r) {
  return r.set == SetChoice::repaint ? restart() : sideways(r, menu_pos::dir, menu_pos::help);
}

RowResult after_quit_prompt(Program&, const ScreenResult& r) {
  if (r.quit == QuitAnswer::yes) return {LoopStep::exit, 0};
  return sideways(r, menu_pos::view, menu_pos::help);
}

RowResult after_dir_menu(Program&, const ScreenResult& r) {
  return r.dir == DirChoice::changed ? restart() : sideways(r, menu_pos::drive, menu_pos::set);
}

RowResult after_entry(Program&, const ScreenResult& r) {
  return chain(r.entry == EntryKind::file ? 'V' : 'D');
}

RowResult after_help_menu(Program&, const ScreenResult& r) {
  return sideways(r, menu_pos::set, menu_pos::quit);
}

ScreenResult open_print_menu(Program& p) {
  MenuExit<PrintChoice> e = print_menu(p);
  return {.print = e.choice, .towards = e.towards};
}

ScreenResult open_redirect(Program& p) { return {.entry = classify_entry(p)}; }

ScreenResult open_set_menu(Program& p) {
  MenuExit<SetChoice> e = set_menu(p, p.setup);
  return {.set = e.choice, .towards = e.towards};
}

ScreenResult open_quit_prompt(Program& p) {
  MenuExit<QuitAnswer> e = quit_prompt(p);
  return {.quit = e.choice, .towards = e.towards};
}

ScreenResult open_help_menu(Program& p) {
  MenuExit<HelpChoice> e = help_menu(p);
  return {.help = e.choice, .towards = e.towards};
}

ScreenResult open_view_menu(Program& p) {
  MenuExit<ViewChoice> e = view_menu(p);
  return {.view = e.choice, .towards = e.towards};
}

constexpr CommandRow kRows[] = {
    {'S', open_set_menu, after_set_menu},
    {key::esc_chr, open_quit_prompt, after_quit_prompt},
    {'F', open_file_menu, after_file_menu},
    {'D', open_dir_menu, after_dir_menu},
    {key::enter_chr, look_at_entry, after_entry},
    {'P', open_print_menu, after_print_menu},
    {'H', open_help_menu, after_help_menu},
    {'V', open_view_menu, after_view_menu},
    {'R', open_redirect, after_redirect},
    {'X', open_drive_dialog, after_drive_dialog},
};

const CommandRow* row_of(uint8_t command) {
  for (const CommandRow& r : kRows)
    if (r.command == command) return &r;
  return nullptr;
}

}  // namespace

ScreenResult open_command_screen(Program& p, uint8_t command) {
  const CommandRow* r = row_of(command);
  return r ? r->open(p) : kNoResult;
}

RowResult follow_up(Program& p, uint8_t command, const ScreenResult& result) {
  const CommandRow* r = row_of(command);
  return r ? r->follow(p, result) : turn();
}

LoopStep dispatch(Program& p, uint8_t command) {
  bool pointer_kept = false;
  // A directory made on the help page is read once the chain along the menu bar ends.
  bool reread = false;
  while (command != 0) {
    ScreenResult decided = open_command_screen(p, command);
    pointer_kept = pointer_kept || decided.pointer_kept;
    reread = reread || decided.help == HelpChoice::directory_changed;
    RowResult r = follow_up(p, command, decided);
    if (r.next != 0) {
      command = r.next;
    } else if (r.step == LoopStep::restart && pointer_kept) {
      return LoopStep::restart_pointer_kept;
    } else if (r.step == LoopStep::turn && reread) {
      return LoopStep::restart;
    } else {
      return r.step;
    }
  }
  return LoopStep::turn;
}

}  // namespace qv
