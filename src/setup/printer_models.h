// The printer models whose control codes can be installed into the printer code table.
#pragma once

#include <cstdint>

#include "console/settings_record.h"

namespace qv {

// One model string: up to 8 code bytes (no terminator here).
struct ModelCode {
  uint8_t count;
  uint8_t bytes[8];
};

struct PrinterModel {
  uint8_t key;       // '1' to '9', 'A' to 'J'
  const char* line;  // its line in the model list (CP437)
  ModelCode initialize, pica, nlq, compress;
};

constexpr int kPrinterModels = 19;
const PrinterModel* printer_models();  // kPrinterModels entries, in list order
// The model for an upper-case key, or nullptr.
const PrinterModel* printer_model_for_key(uint8_t key);
// Copies the model's Initialize, Pica, NLQ and Compress strings (each terminated) and sets
// End to ESC 64 when the new Initialize begins with it, else empty. The laser model also
// sets its page length. Nothing else changes.
void apply_printer_model(SettingsRecord& s, const PrinterModel& model);

}  // namespace qv
