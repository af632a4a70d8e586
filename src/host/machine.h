// The machine the program believes it runs on: video memory, keyboard, mouse driver,
// speaker, clock, environment and the DOS file services. Everything above this line is
// host-independent; TerminalMachine and HeadlessMachine supply it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/dos.h"
#include "host/mouse_driver.h"

namespace qv {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kVideoBytes = kScreenRows * kScreenCols * 2;  // char, attribute per cell
constexpr int kScreenCells = kScreenRows * kScreenCols;

// A cell can show a character beyond code page 437: its byte in video memory is
// kCharCellByte and the machine's cell_chars() holds the character for it. A character
// two cells wide holds kWideCellTail in its second cell. Anything that writes another
// byte into the cell makes it a code page 437 cell again, so only the screens that draw
// such characters (the viewer) set them; a saved and restored screen keeps them, as the
// table stays while the byte comes back.
constexpr uint8_t kCharCellByte = 0xFF;
constexpr char32_t kWideCellTail = 0xFFFFFFFFu;

// What the display can show; decides the adapter kind that start-up detects.
enum class DisplayKind : uint8_t {
  vga,  // 16 colours or more: colour, bright backgrounds available
  cga,  // 8 colours: colour, no adapter-level blink control
  mda,  // no colour: monochrome adapter, video segment B000h
};

struct DateTime {
  uint16_t year;
  uint8_t month, day, day_of_week;          // day_of_week 0 = Sunday
  uint8_t hour, minute, second, hundredths;
};

class Machine {
 public:
  virtual ~Machine() = default;

  // --- video ---------------------------------------------------------------
  // 4000 bytes of video memory, row-major, two bytes a cell. The single truth of the
  // screen; the presenter shows it at input waits.
  virtual uint8_t* video() = 0;
  virtual DisplayKind display_kind() const = 0;
  // false: attribute bit 7 is a bright background (EGA/VGA); true: it blinks.
  virtual void set_blink(bool on) = 0;
  virtual void set_cursor_position(int row, int col) = 0;
  // BIOS cursor shape: start line with bit 5 set hides the cursor.
  virtual void set_cursor_shape(uint8_t start, uint8_t end) = 0;
  // Push video memory to the display now (rate-capped; cheap when nothing changed).
  virtual void present() = 0;
  // Beside video memory, one a cell: the character a kCharCellByte cell shows, when not 0.
  char32_t* cell_chars() { return cell_chars_; }
  const char32_t* cell_chars() const { return cell_chars_; }

  // --- keyboard ------------------------------------------------------------
  // BIOS key words: scan code high byte, character low byte.
  virtual bool key_waiting() = 0;  // never blocks
  virtual uint16_t read_key() = 0; // waits for the next key
  // Block for up to max_ms or until input arrives (key or mouse event); kUntilInput waits
  // for input, a signal or a resize however long that takes. Shared waits call this when
  // nothing is pending, so a waiting program uses no CPU and wakes for nothing. Presents
  // first.
  static constexpr int kUntilInput = -1;
  virtual void wait_input(int max_ms) = 0;
  // BIOS keyboard flag word (0040:0017); kept for save and restore only.
  virtual uint16_t keyboard_flags() = 0;
  virtual void set_keyboard_flags(uint16_t flags) = 0;

  // --- mouse driver (interrupt 33h) ----------------------------------------
  virtual MouseDriver& mouse() = 0;

  // --- speaker -------------------------------------------------------------
  // Timer channel 2 with the given divisor, speaker gate on or off.
  virtual void speaker(bool on, uint16_t divisor) = 0;

  // --- clock ---------------------------------------------------------------
  virtual DateTime now() = 0;
  // Let time pass without spinning (the headless clock just advances).
  virtual void sleep_ms(int ms) = 0;

  // --- DOS -----------------------------------------------------------------
  virtual Dos& dos() = 0;
  // An environment variable, or empty when unset.
  virtual std::string env(const std::string& name) = 0;
  // The user's home directory as the user database has it (for when HOME is unusable),
  // or empty.
  virtual std::string user_home() = 0;

  // --- configuration file ------------------------------------------------------
  // The configuration lives outside the DOS drives' view (a host path). load_config
  // returns 0 when the file opened and reads at most cap bytes; save_config writes the
  // bytes beside the file and renames them over it, creating the directory when missing,
  // so a crash never leaves a cut record. Both return a DOS error code.
  virtual int load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) = 0;
  virtual int save_config(const std::string& path, const uint8_t* data, size_t count) = 0;

 private:
  char32_t cell_chars_[kScreenCells] = {};
};

}  // namespace qv
