// Output destinations: stepping the device choice, opening it before a job, the named
// device entry and the redirect-to-file command.
#include "print/destinations.h"

#include <cstring>

#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "print/print_engine.h"

namespace qv {

namespace {

constexpr int kRedirectNameMax = 65;

void open_framed(PrintCore& p, int top, int left, int bottom, int right, uint8_t attr) {
  p.con.cur_attr = attr;
  set_window(p, top, left, bottom, right);
  open_window(p);
  draw_frame(p);
}

// The text of a line buffer up to its end byte, as an ASCIIZ name.
void line_text(const uint8_t* line, uint8_t* name, int max) {
  int n = 0;
  while (n < max && line[2 + n] != 0x0D && line[2 + n] != 0) {
    name[n] = line[2 + n];
    ++n;
  }
  name[n] = 0;
}

void close_handles(PrintCore& p) {
  for (uint16_t h = 4; h <= 18; ++h) p.dos().close(h);
}

// Y creates the file anew; N or Esc answers no; other keys are ignored.
bool ask_overwrite(PrintCore& p) {
  put_string_at(p, 3, 9, " File Exist!  Overwrite? (y/n)");
  return wait_yes_no(p) == 'Y';
}

void creation_failed(PrintCore& p, int err) {
  p.con.cur_attr = 0x4E;
  put_string_at(p, 2, 8, write_error_text(err));
  beep(p, chime::low);
  delay(p, 90);
}

// Asks for the redirect file and creates it; false when nothing is to be printed.
bool open_redirect_file(PrintCore& p, uint16_t& handle) {
  uint8_t line[kRedirectNameMax + 4] = {kRedirectNameMax};
  open_framed(p, 0, 0, 4, 79, p.settings.today_attr);
  put_string_at(p, 0, 2, " Enter Filename to Redirect: > to:");
  p.con.cur_row = 2;
  p.con.cur_col = 1;
  locate(p);
  set_cursor(p);
  show_cursor(p);
  read_line(p, line);
  hide_cursor(p);
  bool go = !line_cancelled_or_empty(line);
  if (go) {
    uint8_t name[kRedirectNameMax + 1];
    line_text(line, name, kRedirectNameMax);
    const char* n = reinterpret_cast<const char*>(name);
    uint16_t attr = 0;
    if (p.dos().get_attributes(n, attr) == 0) {
      go = ask_overwrite(p);
      // A failed re-creation shows at the first write.
      if (go && p.dos().create(n, dos_attr::normal, handle) != 0) handle = 0;
    } else if (int err = p.dos().create(n, dos_attr::normal, handle); err != 0) {
      creation_failed(p, err);
      go = false;
    }
  }
  close_window(p);
  return go;
}

}  // namespace

void current_device_text(const SettingsRecord& s, uint8_t* name) {
  if (s.output_device == 0 || s.output_device == 1) {
    std::memcpy(name, s.output_device == 0 ? "Lpt1" : "Lpt2", 5);
    return;
  }
  int n = 0;
  while (n < kDeviceNameMax && n < s.device_name[1] && s.device_name[2 + n] != 0 &&
         s.device_name[2 + n] != 0x0D) {
    name[n] = s.device_name[2 + n];
    ++n;
  }
  name[n] = 0;
}

void current_device_text(const PrintCore& p, uint8_t* name) {
  current_device_text(p.settings, name);
}

void step_output_device(PrintCore& p) {
  SettingsRecord& s = p.settings;
  s.output_device = static_cast<uint8_t>((s.output_device + 1) % 3);
  s.current_device = s.output_device;
}

void select_output_device(PrintCore& p) {
  step_output_device(p);
  uint8_t name[kDeviceNameMax + 1];
  current_device_text(p, name);
  uint16_t h = 0;
  if (p.dos().open(reinterpret_cast<const char*>(name), open_mode::write, h) == 0) {
    p.job.output_handle = h;
    p.dos().close(h);
  }
}

bool open_output_device(PrintCore& p) {
  uint8_t name[kDeviceNameMax + 1];
  current_device_text(p, name);
  const char* n = reinterpret_cast<const char*>(name);
  uint16_t h = 0;
  int err = p.dos().open(n, open_mode::write, h);
  if (err != 0 && p.settings.output_device == 2) err = p.dos().create(n, dos_attr::normal, h);
  if (err != 0) {
    p.job.print_status = print_status::device_failed;
    beep(p, chime::low);
    return false;
  }
  p.job.output_handle = h;
  uint64_t pos = 0;
  if (p.settings.output_device == 2) p.dos().seek(h, seek_from::end, 0, pos);  // a named file is appended to
  return true;
}

void enter_device_name(PrintCore& p) {
  Keeper saved(p, keep::screen);
  open_framed(p, 12, 20, 19, 62, p.settings.normal_attr);
  p.con.win_left = 21;  // continuation lines start at column 21
  put_string_at(p, 13, 21,
                "Input the output device here.\rExample: PRN      FILENAME     COM1\r\r\r\r"
                "If a FILE, will APPEND to it.");
  p.con.win_left = 20;
  p.con.cur_attr = p.settings.highlite_attr;
  p.con.cur_row = 16;
  p.con.cur_col = 21;
  locate(p);
  for (int col = 21; col <= 61; ++col) put_char(p, ' ');
  locate(p);
  set_cursor(p);
  show_cursor(p);
  // A separate buffer: 40 characters with their end bytes do not fit in device_name.
  uint8_t line[kDeviceNameMax + 4] = {kDeviceNameMax};
  read_line(p, line);
  if (!line_cancelled_or_empty(line)) {
    uint8_t* d = p.settings.device_name;
    int count = line[1];
    d[0] = kDeviceNameMax;
    d[1] = static_cast<uint8_t>(count);
    std::memcpy(d + 2, line + 2, count);
    d[2 + count] = 0;  // at most byte 42: inside the 43 bytes of the field
  }
  close_window(p);
  hide_cursor(p);
  saved.restore();
}

bool redirect_to_file(PrintCore& p) {
  PrintJob& j = p.job;
  SettingsRecord& s = p.settings;
  Keeper saved(p, keep::screen);
  uint8_t single_sheet = s.single_sheet;
  // A failed earlier redirect leaves its write failure behind; this job starts clean.
  reset_job_flags(p);
  j.redirect_active = true;
  j.page_number = 1;
  s.single_sheet = 0;
  uint16_t handle = 0;
  bool written = open_redirect_file(p, handle);
  saved.put_back();
  if (written) {
    j.output_handle = handle;
    print_job(p);
    j.page_number = 1;
    if (s.redirect_codes_off != 1) send_end_code(p);
    p.dos().close(j.output_handle);
    p.dos().close(j.input_handle);
  }
  saved.restore();
  s.single_sheet = single_sheet;
  j.redirect_active = false;
  close_handles(p);
  // Nothing reports a failed redirect after its prompt; a stale failure would end the
  // next preview's count after its first chunk.
  j.print_status = print_status::ready;
  j.write_failed = 0;
  return written;
}

}  // namespace qv
