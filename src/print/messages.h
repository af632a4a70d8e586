// The main loop's own short messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/dos.h"

namespace qv {

struct PrintCore;

// "Not a Valid Text File!" for 90 hundredths with the low chime; the screen is restored.
void not_a_text_file_message(PrintCore& p);
// The red notice over rows 1 to 3 after the output device failed; waits for a key.
// WHY, when not empty, shows on the line below.
void printer_not_ready_notice(PrintCore& p, const char* why = "");
// The notice over rows 1 to 3 of what the output device said of a job that went (it is
// held on a stopped queue): the text up to its "; " on row 2, the rest on row 3; waits
// for a key.
void job_notice_message(PrintCore& p, const std::string& text);
// While a printer device follows the job it was handed (a print server may still refuse
// it), the user sees that the program waits and that Esc stops the wait: the wait of
// Dos::set_job_wait for as long as this lives. The notice shows at the first wait only,
// so a job that settles at once shows nothing; the screen under it comes back.
class ServerWaitNotice {
 public:
  explicit ServerWaitNotice(PrintCore& p);
  ~ServerWaitNotice();
  ServerWaitNotice(const ServerWaitNotice&) = delete;
  ServerWaitNotice& operator=(const ServerWaitNotice&) = delete;

 private:
  bool wait(int ms);
  PrintCore& p_;
  bool tried_ = false;  // the first wait came
  bool shown_ = false;  // and the notice's window opened
  std::array<int, 4> window_{};  // top, left, bottom, right before the notice
  uint8_t attr_ = 0;
};
// Menu bar, status line and title line drawn again over the list.
void redraw_browser_frame(PrintCore& p);

}  // namespace qv
