// Console state: text cursor, current attribute and window, markup switches, the window
// save area, the number line, the pushed-back key, and the mouse state the screens poll.
#pragma once

#include <cstdint>

namespace qv {

// Detected adapter kinds, as the info screen names them.
namespace video_kind {
constexpr uint8_t mda = 0x81, hgc = 0x82, hgc_plus = 0x83, incolor = 0x84, cga = 0x85,
                  ega = 0x86, mcga = 0x87, vga = 0x88, unknown = 0;
}

constexpr int kWindowSaveArea = 8800;
constexpr int kNumberLineCapacity = 3;

struct ConsoleState {
  int cur_row = 0;  // may go negative before set_cursor clamps it
  int cur_col = 0;  // may run past 79 inside one put_string line
  uint8_t cur_attr = 0x07;
  uint8_t win_left = 0, win_top = 0, win_right = 79, win_bottom = 24;
  uint8_t transparent_spaces = 0;
  uint16_t video_segment = 0xB800;
  uint16_t crt_status_port = 0x3DA;
  uint16_t video_offset = 0;
  uint8_t video_kind = 0;
  uint8_t menu_attr = 0x1F;  // the pull-downs' colour: mark_attr as at the last restart

  uint8_t window_save[kWindowSaveArea] = {};
  // Number line: capacity, count, characters, 0Dh, 00h.
  uint8_t number_line[kNumberLineCapacity + 4] = {kNumberLineCapacity};
  uint8_t pushed_key = 0;
  bool pushed_key_set = false;
  // The keyboard flag word found at start-up, written back at exit.
  uint16_t saved_keyboard_flags = 0;
};

struct MouseState {
  uint16_t mouse_present = 0;
  uint16_t mouse_x = 0, mouse_y = 0;
  uint16_t mouse_left = 0, mouse_right = 0;
  uint16_t any_button = 0;
  uint16_t range_x_min = 0, range_x_max = 0, range_y_min = 0, range_y_max = 0;
};

struct SpeakerState {
  uint8_t chime_kind = 1;
  uint16_t pause_length = 10;  // hundredths
};

}  // namespace qv
