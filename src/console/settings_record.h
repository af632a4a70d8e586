// The settings record: every lasting setting, 362 bytes, byte for byte the content of
// the configuration file. Words are little-endian whatever the host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv {

// A switch's next value: 0 becomes 1, anything else 0.
constexpr uint8_t flipped(uint8_t value) { return value == 0 ? 1 : 0; }

// A little-endian 16-bit word with byte alignment, so the record has no padding.
struct LeWord {
  uint8_t lo = 0, hi = 0;
  constexpr LeWord() = default;
  constexpr LeWord(uint16_t v) : lo(v & 0xFF), hi(v >> 8) {}  // NOLINT: implicit on purpose
  constexpr operator uint16_t() const { return static_cast<uint16_t>(lo | (hi << 8)); }
  constexpr LeWord& operator=(uint16_t v) {
    lo = v & 0xFF;
    hi = v >> 8;
    return *this;
  }
};

constexpr int kPrinterCodeEntries = 8;
constexpr int kPrinterCodeSize = 11;  // up to 9 code bytes ended by FFh
enum PrinterCode { code_initialize, code_form_feed, code_special, code_reserved, code_pica,
                   code_compress, code_nlq, code_end };

struct SettingsRecord {
  uint8_t normal_attr;               // 0
  uint8_t highlite_attr;             // 1
  uint8_t mark_attr;                 // 2
  uint8_t cursor_attr;               // 3
  uint8_t today_attr;                // 4
  uint8_t header_off;                // 5
  uint8_t print_mode;                // 6
  uint8_t reserved_7;                // 7
  uint8_t file_mask[66];             // 8
  uint8_t reserved_74[3];            // 74
  LeWord reserved_77;                // 77
  uint8_t reserved_79[2];            // 79
  uint8_t box_table[12];             // 81
  uint8_t box_mode;                  // 93
  uint8_t auto_advance;              // 94
  uint8_t sound_off;                 // 95
  uint8_t printer_codes[kPrinterCodeEntries][kPrinterCodeSize];  // 96
  uint8_t reserved_184[2];           // 184
  uint8_t pica_on;                   // 186
  uint8_t nlq_on;                    // 187
  uint8_t compress_on;               // 188
  uint8_t filter_on;                 // 189
  uint8_t mouse_swap;                // 190
  uint8_t line_numbers_on;           // 191
  uint8_t mouse_scroll_speed;        // 192
  uint8_t new_copy_date;             // 193
  uint8_t special_on;                // 194
  uint8_t reserved_195;              // 195
  LeWord reserved_196;               // 196
  LeWord sort_key_length;            // 198
  LeWord sort_key_offset;            // 200
  LeWord sort_second_offset;         // 202 working
  uint8_t sort_mode;                 // 204
  LeWord sort_label_ref;             // 205 working: the sort mode the label was set for
  LeWord page_length;                // 207
  LeWord skip_lines;                 // 209
  LeWord printable_lines;            // 211
  uint8_t show_title;                // 213
  uint8_t reserved_214;              // 214
  uint8_t clear_on_exit;             // 215
  uint8_t reserved_216;              // 216
  uint8_t reserved_217[81];          // 217
  LeWord left_margin;                // 298
  LeWord right_margin;               // 300
  LeWord compress_right_margin;      // 302
  uint8_t smart_mode;                // 304
  LeWord compress_left_margin;       // 305
  uint8_t trim_leading;              // 307
  uint8_t lf_strip;                  // 308
  LeWord current_device;             // 309 working: output_device the name was set for
  uint8_t output_device;             // 311
  uint8_t redirect_codes_off;        // 312
  uint8_t single_sheet;              // 313
  uint8_t snow_check;                // 314
  uint8_t copy_in_progress;          // 315 working
  uint8_t pointer_attr;              // 316
  uint8_t pointer_char;              // 317
  uint8_t device_name[43];           // 318: capacity 40, length, text, 0Dh
  uint8_t delete_left_margin;        // 361

  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};

constexpr size_t kSettingsSize = 362;
static_assert(sizeof(SettingsRecord) == kSettingsSize);

// The record the program carries when no configuration file is found.
SettingsRecord default_record();

}  // namespace qv
