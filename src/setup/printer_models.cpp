// The table of printer models and installing one into the printer code table.
#include "setup/printer_models.h"

namespace qv {

namespace {

// The laser model is the one that also changes the page geometry.
constexpr uint8_t kLaserKey = 'J';
// Goes into both page_length and printable_lines while skip_lines becomes 0, so those two stay
// equal; change it here and both follow.
constexpr uint16_t kLaserPageLength = 59;

// One model a row or two, as the list shows them.
// clang-format off
const PrinterModel kModels[kPrinterModels] = {
    {'1', " 1. Generic \xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF Default setting",
     {0, {}}, {0, {}}, {0, {}}, {0, {}}},
    {'2', " 2. Diconix Inkjet 150",
     {4, {27, 64, 27, 7}}, {4, {18, 27, 73, 0}}, {3, {27, 73, 2}}, {2, {27, 15}}},
    {'3', " 3. Epson LQ",
     {5, {27, 64, 27, 116, 1}}, {4, {27, 18, 27, 80}}, {3, {27, 120, 1}}, {2, {27, 15}}},
    {'4', " 4. Epson FX",
     {5, {27, 64, 27, 116, 1}}, {1, {18}}, {2, {27, 71}}, {1, {15}}},
    {'5', " 5. Epson LX-800",
     {5, {27, 64, 27, 116, 1}}, {2, {27, 80}}, {3, {27, 120, 1}}, {2, {27, 15}}},
    {'6',
     " 6. Epson 4000/4500 ActionPrinter  LQ- 500,510,800,850,1000,1010,1050,1500\r"
     "    LQ- 2500,2550",
     {5, {27, 64, 27, 116, 1}}, {2, {27, 80}}, {3, {27, 120, 1}}, {2, {27, 15}}},
    {'7', " 7. IBM Graphic printer",
     {2, {27, 55}}, {3, {18, 27, 72}}, {2, {27, 71}}, {1, {15}}},
    {'8', " 8. IBM ProPrinter",
     {2, {27, 55}}, {4, {18, 27, 73, 0}}, {3, {27, 73, 2}}, {1, {15}}},
    {'9', " 9. Nec P2200",
     {4, {28, 64, 27, 54}}, {3, {18, 27, 80}}, {3, {27, 120, 1}}, {1, {15}}},
    {'A', " A. Nec P5XL",
     {2, {28, 64}}, {3, {18, 27, 80}}, {3, {27, 120, 1}}, {1, {15}}},
    {'B', " B. Okidata 92/93",
     {1, {24}}, {3, {30, 27, 48}}, {2, {27, 49}}, {1, {29}}},
    {'C', " C. Panasonic KX-P1091",
     {4, {27, 64, 27, 55}}, {2, {27, 80}}, {2, {27, 110}}, {2, {27, 15}}},
    {'D', " D. Panasonic KX-P1080i",
     {3, {27, 109, 2}}, {4, {18, 27, 120, 0}}, {3, {27, 120, 1}}, {2, {27, 15}}},
    {'E', " E. Panasonic KX-P1124",
     {4, {27, 64, 26, 50}}, {4, {18, 27, 120, 0}}, {3, {27, 120, 1}}, {1, {15}}},
    {'F', " F. Tandy DMP 130A     Tandy mode",
     {0, {}}, {2, {27, 19}}, {2, {27, 18}}, {2, {27, 20}}},
    {'G', " G. Tandy DMP 130A     IBM mode",
     {0, {}}, {2, {27, 18}}, {3, {27, 73, 2}}, {2, {27, 15}}},
    {'H', " H. Toshiba 321",
     {0, {}}, {2, {27, 93}}, {3, {27, 42, 50}}, {5, {27, 42, 48, 27, 91}}},
    {'I', " I. Citizen MSP 20/40/50",
     {4, {27, 64, 27, 55}}, {4, {27, 120, 0, 18}}, {3, {27, 120, 1}}, {1, {15}}},
    // PCL: ESC E, ESC (10U; ESC (s10H; ESC (s3B; ESC &k2S, each ended by a carriage return.
    {'J', " J. Laser printers , HP IIP,  Epson Action Laser,  HP 500c ",
     {8, {27, 69, 27, 40, 49, 48, 85, 13}}, {7, {27, 40, 115, 49, 48, 72, 13}},
     {6, {27, 40, 115, 51, 66, 13}}, {6, {27, 38, 107, 50, 83, 13}}},
};
// clang-format on

void install_code(SettingsRecord& s, int entry, const ModelCode& code) {
  // The caller must pass an entry index inside printer_codes and a count that fits both the eight
  // source bytes and the entry; nothing is checked here.
  uint8_t* e = s.printer_codes[entry];
  // The whole entry is filled with the terminator first, so no tail of a longer previous code
  // survives. Zero could not serve as the end mark, because codes such as 18, 27, 73, 0 contain it
  // as data.
  for (int i = 0; i < kPrinterCodeSize; ++i) e[i] = 0xFF;
  // A count of 0 copies nothing and leaves the entry all 0xFF, which is an empty code. A count of
  // 1 with byte 15 gives 15, 0xFF and so on.
  for (int i = 0; i < code.count; ++i) e[i] = code.bytes[i];
}

}  // namespace

const PrinterModel* printer_models() { return kModels; }

// Compares exactly, so 'j' finds nothing where 'J' finds the last model. The pointer leads into
// the constant table and stays valid for the whole run.
const PrinterModel* printer_model_for_key(uint8_t key) {
  for (const PrinterModel& m : kModels) {
    if (m.key == key) return &m;
  }
  return nullptr;
}

void apply_printer_model(SettingsRecord& s, const PrinterModel& model) {
  install_code(s, code_initialize, model.initialize);
  install_code(s, code_pica, model.pica);
  install_code(s, code_nlq, model.nlq);
  install_code(s, code_compress, model.compress);
  // Read back from the record, so this must come after Initialize has been installed; earlier, it
  // would judge the previous model's code.
  const uint8_t* init = s.printer_codes[code_initialize];
  static const ModelCode kReset{2, {27, 64}};
  static const ModelCode kNone{0, {}};
  // Epson LQ starts with 27, 64 and gets that pair as End; IBM Graphic starts with 27, 55 and gets
  // an empty End. An empty Initialize reads as 0xFF, 0xFF and also fails the test, so two bytes
  // can be read without looking at the count.
  install_code(s, code_end, init[0] == 27 && init[1] == 64 ? kReset : kNone);
  // Other models leave the three page figures as they are, including those set by an earlier laser
  // choice.
  if (model.key == kLaserKey) {
    s.page_length = kLaserPageLength;
    s.skip_lines = 0;
    s.printable_lines = kLaserPageLength;
  }
}

}  // namespace qv
