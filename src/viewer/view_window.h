// The viewer's file window: a 10240-byte cache of two 5120-byte halves over a file read
// through DOS, the byte stepping over it, and the line moves of the viewer.
#pragma once

#include <cstdint>

namespace qv {

class Dos;

constexpr uint32_t kViewBufferSize = 10240;
constexpr uint32_t kViewHalf = 5120;
constexpr uint32_t kViewNoEnd = 0xFFFF;  // data_end: the whole buffer holds file data

namespace view_at_end {
constexpr uint8_t no = 0, met = 1, positioned = 2;
}  // namespace view_at_end

// What the moves do to the text area (rows 0-23). The viewer screen draws; a test may
// count. The two scrolls are asked for only once per draw (see scrolled_once).
class ViewScreen {
 public:
  virtual ~ViewScreen() = default;
  virtual void clear_text_area() {}
  virtual void scroll_text_up() {}
  virtual void scroll_text_down() {}
  virtual void show_reading_box() {}
};

// Every position is a 64-bit file offset; the buffer only caches the bytes around it, so a
// top line start can never fall out of the window, whatever the lengths of the lines.
struct ViewWindow {
  ViewWindow(Dos& dos, uint8_t* buffer, ViewScreen& screen)
      : buffer(buffer), dos_(dos), screen_(screen) {}

  // Starts on an open handle with nothing loaded; view_home then loads the first bytes.
  void attach(uint16_t h);

  // The byte at pos, and pos advanced; false at the end of the data (sets at_end).
  bool view_next_char(uint64_t& pos, uint8_t& c);
  // The byte before pos, and pos moved back onto it; false at the start of the file.
  bool view_prev_char(uint64_t& pos, uint8_t& c);
  // Bytes at pos that are in the buffer, one after another; 0 at the end of the data.
  // Loads the window around pos first when it is outside. Sets at_end at the end.
  uint32_t view_span(uint64_t pos, const uint8_t*& bytes);
  // The bytes before pos that are in the buffer, ending at pos (bytes points at the first
  // of them); loads the window around pos - 1 first. 0 at the start of the file.
  uint32_t view_span_before(uint64_t pos, const uint8_t*& bytes);
  // pos moved just past the next line feed; false when the data ends first (pos then at
  // the end of the data).
  bool skip_past_line_feed(uint64_t& pos);
  // pos moved back onto the nearest line feed before it; false when the start of the file
  // comes first.
  bool back_to_line_feed(uint64_t& pos);

  void view_line_down();
  void view_line_up();
  void view_page_down();
  void view_page_up();
  void view_home();
  void view_end();

  uint16_t handle = 0;
  uint8_t* buffer;                 // kViewBufferSize bytes
  uint64_t base_offset = 0;        // file offset of buffer byte 0, when loaded
  bool loaded = false;             // false: nothing is in the buffer yet
  uint32_t data_end = kViewNoEnd;  // buffer position past the last byte of the file
  uint64_t top = 0;                // file offset of the line on the top row
  uint8_t at_end = view_at_end::no;
  uint8_t hit_top = 0;
  uint8_t batch_move = 0;
  uint8_t scrolled_once = 0;
  uint8_t shifted = 0;
  uint16_t page_lines = 24;

  // What the window has read (for the tests of the cache and for the benchmarks).
  uint64_t reads = 0;
  uint64_t bytes_read = 0;

 private:
  uint32_t valid() const { return data_end == kViewNoEnd ? kViewBufferSize : data_end; }
  bool holds(uint64_t pos) const {
    return loaded && pos >= base_offset && pos - base_offset < valid();
  }
  uint32_t view_read(uint32_t at, uint32_t count);
  void shift_forward();
  void shift_backward();
  void reload(uint64_t pos, bool backward);
  bool end_position(uint64_t& end);
  void end_by_pages();
  void scroll(bool up);

  Dos& dos_;
  ViewScreen& screen_;
};

}  // namespace qv
