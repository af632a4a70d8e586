// Whether a CUPS destination takes the program's bytes raw or wants the text for CUPS to
// render: decided from what the destination says of itself.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// How a CUPS back end sends a job: chosen per destination (automatic), or forced by the
// back end's name. A choice made for a destination is never automatic.
// pages: PDF pages the program draws itself, sent wherever text would go.
enum class CupsFormat : uint8_t { automatic, raw, text, pages };

// What libcups tells of a destination.
struct CupsQueueFacts {
  std::string make_and_model;  // printer-make-and-model
  uint32_t printer_type = 0;   // printer-type bits
  enum class Ppd : uint8_t { none, found, unavailable } ppd = Ppd::unavailable;
  std::string ppd_text;  // the queue's PPD when found
};

struct CupsChoice {
  CupsFormat format = CupsFormat::raw;
  std::string reason;  // the rule that decided, for the user: "a raw queue", "the printer takes PDF"
};

// Raw only for a raw queue and for drivers of printers that take plain text with control
// codes (the program's printer codes are their language): the 9- and 24-pin dot-matrix
// drivers, PCL 3/4/5 and text-only printers. Everything else gets text: driverless
// printers, printers that take PDF, PostScript or a page raster, and drivers whose
// printers only take the driver's own page language (inkjet, GDI, PCL XL, label printers).
CupsChoice choose_cups_format(const CupsQueueFacts& facts);

// Why raw bytes cannot print on the destination: every way its PPD knows to the printer
// hands it a page description as it is (PDF, PostScript, a raster) and no driver makes
// one, so the printer refuses raw data or prints it as garbage; the reason names what
// it takes. Empty when raw may print or nothing tells.
std::string raw_refusal(const CupsQueueFacts& facts);

// Whether the choice needs the queue's PPD: not when the make and model or the type
// decide already (a driverless printer), which saves asking the server.
bool needs_ppd(const CupsQueueFacts& facts);

}  // namespace qv
