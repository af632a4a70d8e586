// Whether a CUPS destination takes the program's bytes raw or wants the text for CUPS to
// render: decided from what the destination says of itself.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// How a CUPS back end sends a job: chosen per destination, or forced by its spec.
enum class CupsFormat : uint8_t { automatic, raw, text };

// What libcups tells of a destination.
struct CupsQueueFacts {
  std::string make_and_model;  // printer-make-and-model
  uint32_t printer_type = 0;   // printer-type bits
  enum class Ppd : uint8_t { none, found, unavailable } ppd = Ppd::unavailable;
  std::string ppd_text;  // the queue's PPD when found
};

struct CupsChoice {
  bool text = false;
  std::string reason;  // why, for the user: "a raw queue", "the printer takes PDF"
};

// Raw for a raw queue and for a driver that makes the printer's own language (the
// program's printer codes are that language); text for driverless printers and for
// printers that take PDF, PostScript or a page raster, which would print raw bytes as
// garbage or refuse them.
CupsChoice choose_cups_format(const CupsQueueFacts& facts);

}  // namespace qv
