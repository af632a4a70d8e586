// The print job state shared by every layer of the print engine. One record for the
// whole run; values survive from job to job where the engine says so.
#pragma once

#include <cstdint>

namespace qv {

struct PrintJob {
  uint8_t job_file_name[66] = {};
  uint16_t input_handle = 0;
  uint16_t output_handle = 0;
  bool redirect_active = false;
  bool count_only = false;
  int16_t copies_left = 0;
  uint8_t abort_code = 0;    // 0 go on, 1 stop this file, 2 stop the job, 4 sheet prompt
  uint8_t write_failed = 0;
  uint8_t print_status = 0;  // 0 ready, 1 flush failed, 7 device failed
  uint16_t page_number = 1;
  uint16_t start_page = 1, last_page = 0xFFFF;
  bool page_range_print = false;
  uint8_t print_now = 0;     // 1 range accepted, FFh range prompt cancelled
  bool range_done = false, skipping = false;
  uint16_t line_count = 0, line_number = 0;
  uint16_t sheet_number = 0;
  bool first_sheet = false;
  bool file_start = false;
  uint8_t last_char = 0;
  bool page_empty = true;
  uint16_t bytes_per_cell = 0, bar_cells = 0, cell_accu = 0;
  bool bar_drawn = false;
};

}  // namespace qv
