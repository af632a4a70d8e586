// The main loop's short messages: a file that cannot be redirected, a printer not ready.
#include "print/messages.h"

#include "browser/browser.h"
#include "console/input.h"
#include "console/host_text.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"

namespace qv {

namespace {
constexpr uint8_t kNotReadyAttr = 0x40;
constexpr uint16_t kMessagePause = 90;
constexpr size_t kReasonRoom = 75;  // row 3 of the notice, from column 3
}  // namespace

void not_a_text_file_message(PrintCore& p) {
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  set_window(p, 7, 20, 11, 53);
  p.con.cur_attr = p.settings.highlite_attr;
  open_window(p);
  p.con.cur_attr = p.settings.mark_attr;
  draw_frame(p);
  p.con.cur_attr = p.settings.highlite_attr;
  put_string_at(p, 9, 22, "Not a Valid Text File!");
  beep(p, chime::low);
  delay(p, kMessagePause);
  close_window(p);
  set_window(p, 0, 0, 24, 79);
  kept.restore();
}

void redraw_browser_frame(PrintCore& p) {
  draw_menu_bar(p);
  draw_title_line(p);
}

void printer_not_ready_notice(PrintCore& p, const char* why) {
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  // The screen under the notice is not saved: the redraw below covers most of it.
  set_window(p, 1, 1, 3, 78);
  p.con.cur_attr = kNotReadyAttr;
  clear_window(p);
  p.con.win_left = 2;
  put_string_at(p, 2, 2, " Printer not ready. Press a key");
  // The reason given, else the host's, when it has one (a queue that rejects jobs says
  // why); host text, so none of it is taken as markup.
  std::string shown = why && *why ? std::string(why) : p.dos().device_error();
  std::vector<uint8_t> reason = host_text_cells(shown, kReasonRoom);
  for (size_t i = 0; i < reason.size(); ++i)
    put_cell(p, 3, 3 + static_cast<int>(i), reason[i], kNotReadyAttr);
  beep(p, chime::low);
  get_key(p);
  set_window(p, 0, 0, 24, 79);
  kept.restore();
  redraw_browser_frame(p);
}

ServerWaitNotice::ServerWaitNotice(PrintCore& p) : p_(p) {
  p_.dos().set_job_wait([this](int ms) { return wait(ms); });
}

ServerWaitNotice::~ServerWaitNotice() {
  p_.dos().set_job_wait({});
  if (!tried_) return;
  if (shown_) close_window(p_);
  set_window(p_, window_[0], window_[1], window_[2], window_[3]);
  p_.con.cur_attr = attr_;
}

bool ServerWaitNotice::wait(int ms) {
  if (!tried_) {
    tried_ = true;
    ConsoleState& c = p_.con;
    window_ = {c.win_top, c.win_left, c.win_bottom, c.win_right};
    attr_ = c.cur_attr;
    c.cur_attr = p_.settings.highlite_attr;
    set_window(p_, 1, 1, 3, 78);
    shown_ = open_window(p_);
    if (shown_)
      put_string_at(p_, 2, 2, " Checking that the print server prints the job.  [Esc] stops waiting");
  }
  p_.machine.wait_input(ms);
  // Other keys are thrown away, as while printing, so they do not pile up for later.
  while (key_waiting(p_))
    if (key::is_esc(read_key(p_))) return false;
  return true;
}

void job_notice_message(PrintCore& p, const std::string& text) {
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  set_window(p, 1, 1, 3, 78);
  p.con.cur_attr = p.settings.highlite_attr;
  clear_window(p);
  size_t cut = text.find("; ");
  std::string first = text.substr(0, cut);
  std::string rest = cut == std::string::npos ? std::string() : text.substr(cut + 2);
  rest += rest.empty() ? "Press a key" : ". Press a key";
  std::string rows[] = {first, rest};
  for (int r = 0; r < 2; ++r) {
    // Lines of their own on the screen: each starts with a capital.
    if (!rows[r].empty() && rows[r][0] >= 'a' && rows[r][0] <= 'z') rows[r][0] -= 'a' - 'A';
    std::vector<uint8_t> cells = host_text_cells(rows[r], kReasonRoom);
    for (size_t i = 0; i < cells.size(); ++i)
      put_cell(p, 2 + r, 3 + static_cast<int>(i), cells[i], p.con.cur_attr);
  }
  beep(p, chime::low);
  get_key(p);
  set_window(p, 0, 0, 24, 79);
  kept.restore();
  redraw_browser_frame(p);
}

}  // namespace qv
