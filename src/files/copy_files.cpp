// Copy and move of the tagged files: the destination prompt, the per-file loop with its
// running line, questions and failure windows, and the closing disk-full notice. Each
// file goes through a CopyJob, so nothing partial is ever left behind.
#include <algorithm>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/browser_parts.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "files/copy_destination.h"
#include "files/copy_job.h"
#include "files/file_screens.h"
#include "console/dialogs.h"
#include "console/line_field.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr int kPathMax = 65;
constexpr int kPromptField = 46;  // columns 26 to 71, inside the prompt's frame
constexpr int kRunningRoom = 64;  // columns 15 to 78, behind "Copying to: "
constexpr uint8_t kNewCopyTime = 1;

// What the source-error window says: the DOS error's own notice.
const char* source_error_text(int err) {
  switch (err) {
    case dos_error::file_not_found:
      return "Can't find file!";
    case dos_error::access_denied:
      return "Access denied!";
    case dos_error::read_fault:
      return "Read error!";
    default:
      return "Path not found";
  }
}

// What the per-file loop does after one file.
enum class Next : uint8_t { file, stop };

struct CopyRun {
  PrintCore& p;
  bool move;
  CopyDestination dest;
  CopyOutcome outcome{};  // for the whole run: a later file's success hides no lack of room
  int row = -1, col = 0;  // the walk's cell
  std::string name;       // cursor_name of that cell
  uint64_t free = 0;      // the destination's free bytes, as last read
  // The files this run put in place: none of them is ever replaced by a later file of
  // the same run (names that differ only in case meet on a file system that folds case).
  std::vector<FileIdentity> written;

  Dos& dos() { return p.dos(); }
  uint8_t hi() const { return p.settings.highlite_attr; }

  void running_line() {
    clear_area(p, 1, 1, 3, 78, hi());
    p.con.cur_attr = hi();
    std::string label = move ? "Moving  to: " : "Copying to: ";
    write_at(p, 2, 3, label + fit_tail(dest.path + name, kRunningRoom));
    p.machine.present();
  }

  void itself() {
    clear_area(p, 1, 1, 3, 78, hi());
    p.con.cur_attr = hi();
    write_at(p, 2, 3, "Cannot copy file to itself!");
    beep(p, chime::low);
    delay(p, 90);
  }

  // " File Exist!  Overwrite? (y/n)": the answer, Y, N or Esc.
  uint8_t overwrite() {
    open_area(p, 5, 1, 7, 78, hi(), true);
    write_at(p, 6, 9, " File Exist!  Overwrite? (y/n)");
    uint8_t ch = wait_yes_no(p);
    close_window(p);
    return ch;
  }

  void no_room() {
    open_area(p, 5, 1, 7, 78, hi(), true);
    write_at(p, 6, 9, move ? "No room to move file!" : "No room to copy file!");
    beep(p, chime::low);
    delay(p, 90);
    close_window(p);
  }

  // The destination is a file this run wrote: skipped, it stays tagged.
  void taken_by_this_run() {
    open_area(p, 5, 1, 7, 78, hi(), true);
    write_at(p, 6, 9, move ? "Name taken by a file just moved!" : "Name taken by a file just copied!");
    beep(p, chime::low);
    delay(p, 90);
    close_window(p);
  }
  bool wrote(const FileIdentity& id) const {
    return id != FileIdentity{} && std::find(written.begin(), written.end(), id) != written.end();
  }

  // The source could not be opened or read: N goes on, Q or Esc stops.
  Next source_error(int err) {
    clear_area(p, 1, 1, 3, 78, hi());
    p.con.cur_attr = hi();
    write_at(p, 2, 3, std::string(source_error_text(err)) + " [N]ext file   [Q]uit");
    return wait_choice(p, "NQ") == 'N' ? Next::file : Next::stop;
  }

  Next write_error(int err) {
    clear_area(p, 1, 1, 3, 78, hi());
    p.con.cur_attr = hi();
    write_at(p, 2, 3, write_error_text(err));
    wait_key_or_click(p);
    return Next::stop;
  }

  // The file is done: untagged, its cell redrawn without the cursor bar.
  void done(const CopyJob& job) {
    written.push_back(job.written());
    untag_entry(p, row, col);
  }

  Next by_rename(CopyJob& job, bool& agreed, bool& copy_instead) {
    bool replace = false;
    if (job.dest_exists()) {
      uint8_t ch = overwrite();
      if (ch == key::esc_chr) return Next::stop;
      if (ch == 'N') return Next::file;
      replace = agreed = true;
    }
    int err = job.rename_source(replace);
    if (err == dos_error::ok) {
      outcome.listing_changed = true;
      done(job);
      return Next::file;
    }
    if (err == dos_error::file_not_found || err == dos_error::path_not_found) {
      beep(p, chime::low);
      return Next::stop;
    }
    if (err == dos_error::not_same_device) {
      copy_instead = true;  // another file system: the copy path does the move
      return Next::file;
    }
    return write_error(err);
  }

  // Runs the copy's steps, looking at the keyboard between them: Esc drops the copy.
  CopyStep copy_steps(CopyJob& job, bool& escaped) {
    for (;;) {
      CopyStep s = job.step();
      if (s != CopyStep::more) return s;
      p.machine.present();
      if (esc_waiting(p)) {
        job.abandon();
        escaped = true;
        return s;
      }
    }
  }

  Next by_copy(CopyJob& job, bool agreed) {
    if (int err = job.open_source()) return source_error(err);
    if (job.dest_exists()) {
      if (!agreed) {
        uint8_t ch = overwrite();
        if (ch == key::esc_chr) return Next::stop;
        if (ch == 'N') return Next::file;
      }
      uint64_t now = 0;
      if (dos().free_space_in(dest.path.c_str(), now) == dos_error::ok) {
        free = now;
      } else {
        beep(p, chime::low);
        beep(p, chime::low);
      }
      if (!job.room_for_replacing(free)) {
        no_room();
        return Next::file;
      }
    }
    if (int err = job.begin()) return write_error(err);
    bool escaped = false;
    CopyStep s = copy_steps(job, escaped);
    if (escaped) return Next::stop;
    switch (s) {
      case CopyStep::disk_full:
        outcome.disk_full = true;
        no_room();
        return Next::file;
      case CopyStep::read_error:
        return source_error(dos_error::read_fault);
      case CopyStep::write_error:
        return write_error(dos_error::write_fault);
      default:
        break;
    }
    if (int err = job.finish(p.settings.new_copy_date == kNewCopyTime)) return write_error(err);
    if (!move) {
      done(job);
      return Next::file;
    }
    // A move by copying: the source goes only now; one that stays keeps its tag.
    if (job.remove_source() != dos_error::ok) {
      beep(p, chime::low);
      return Next::file;
    }
    outcome.listing_changed = true;
    done(job);
    return Next::file;
  }

  Next one_file() {
    if (esc_waiting(p)) return Next::stop;
    running_line();
    CopyJob job(dos(), name, dest.path, dest.path + name);
    job.look();
    if (job.same_file()) {
      itself();
      return Next::stop;
    }
    if (job.dest_exists() && wrote(job.dest_identity())) {
      taken_by_this_run();
      return Next::file;
    }
    bool agreed = false, copy_instead = false;
    if (move && dest.on_current_drive) {
      Next n = by_rename(job, agreed, copy_instead);
      if (!copy_instead) return n;
    }
    return by_copy(job, agreed);
  }

  // True when the destination directory is the current directory, by its text or by
  // who it is on the host (".", a link, another letter for the same directory).
  bool into_current_directory() {
    if (dest.is_current_dir) return true;
    FileIdentity here, there;
    return dos().identity(".", here) == dos_error::ok &&
           dos().identity(dest.path.c_str(), there) == dos_error::ok && here == there;
  }

  void loop() {
    uint8_t cell[13] = {};
    while (next_tagged_entry(p, row, col, cell)) {
      name = reinterpret_cast<const char*>(cell);
      p.con.cur_row = row;
      p.con.cur_col = col;
      if (one_file() == Next::stop) return;
    }
  }
};

// The typed destination, or false when cancelled.
bool ask_destination(PrintCore& p, bool move, std::string& typed) {
  open_area(p, 14, 25, 18, 72, p.settings.highlite_attr, true);
  write_at(p, 15, 26, move ? "Enter path to move files to:" : "Enter path to copy to:");
  uint8_t line[kPathMax + 4] = {kPathMax};
  p.con.cur_row = 16;
  p.con.cur_col = 26;
  show_cursor(p);
  read_line_in_field(p, line, kPromptField);
  hide_cursor(p);
  close_window(p);
  if (line[1] == 0xFF) return false;
  typed.assign(reinterpret_cast<const char*>(line + 2), line[1]);
  return true;
}

}  // namespace

CopyOutcome copy_files(PrintCore& p, CopyKind kind) {
  const int saved_row = p.con.cur_row, saved_col = p.con.cur_col;
  CopyRun run{p, kind == CopyKind::move, {}};
  std::string typed;
  bool asked = ask_destination(p, run.move, typed);
  std::string cwd;
  p.dos().current_directory(0, cwd);
  DestinationRead read = asked ? read_destination(typed, p.dos().current_drive(), cwd, run.dest)
                               : DestinationRead::cancelled;
  p.con.cur_row = saved_row;
  p.con.cur_col = saved_col;
  if (read != DestinationRead::ok) {
    if (read == DestinationRead::bad_path) beep(p, chime::low);
    paint_cursor_bar(p);
    return run.outcome;
  }
  open_area(p, 1, 1, 3, 78, p.settings.highlite_attr, false);
  p.con.cur_row = saved_row;
  p.con.cur_col = saved_col;
  p.con.cur_attr = p.settings.normal_attr;
  paint_cell_state(p);
  if (run.into_current_directory()) {
    run.itself();
  } else {
    run.loop();
  }
  close_window(p);
  recolour_list(p);
  p.con.cur_row = saved_row;
  p.con.cur_col = saved_col;
  p.con.cur_attr = p.settings.cursor_attr;
  paint_cursor_bar(p);
  draw_status_line(p);
  return run.outcome;
}

void disk_full_notice(PrintCore& p) {
  Keeper kept(p, keep::cursor | keep::locate);
  open_area(p, 1, 1, 3, 78, p.settings.highlite_attr, true);
  write_at(p, 2, 4, " DISK FULL! Save not complete.");
  beep(p, chime::low);
  browser_ui::scroll_delay(p);  // the pause between repeats of a held button
  wait_key_or_click(p);
  close_window(p);
}

}  // namespace qv
