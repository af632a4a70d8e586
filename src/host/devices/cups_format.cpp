// Choosing raw or text for a CUPS destination; see cups_format.h.
#include "host/devices/cups_format.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace qv {

namespace {

constexpr uint32_t kDiscoveredPrinter = 0x1000000;  // printer-type: found on the network

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool says_driverless(const std::string& make_and_model) {
  std::string m = lower(make_and_model);
  for (const char* word : {"driverless", "ipp everywhere", "airprint"})
    if (m.find(word) != std::string::npos) return true;
  return false;
}

// A page description the printer itself takes, named for the user; nullptr for any other
// format (a driver's own output, plain text, raw data).
const char* page_format_name(const std::string& type) {
  static const struct {
    const char* type;
    const char* name;
  } kFormats[] = {
      {"application/pdf", "PDF"},
      {"application/vnd.cups-pdf", "PDF"},
      {"application/postscript", "PostScript"},
      {"application/vnd.cups-postscript", "PostScript"},
      {"image/pwg-raster", "PWG raster"},
      {"image/urf", "Apple raster"},
      {"application/pclm", "PCLm"},
  };
  for (const auto& f : kFormats)
    if (type == f.type) return f.name;
  return nullptr;
}

// The format that reaches the printer by each filter line of the PPD: the second type of
// a cupsFilter2 line; for a cupsFilter line the source type when no program converts it,
// else empty (a driver's output). false in found when the PPD has no filter lines.
std::vector<std::string> printer_formats(const std::string& ppd, bool& found) {
  std::vector<std::string> formats;
  found = false;
  std::istringstream in(ppd);
  std::string line;
  while (std::getline(in, line)) {
    bool two = line.rfind("*cupsFilter2:", 0) == 0;
    if (!two && line.rfind("*cupsFilter:", 0) != 0) continue;
    size_t q1 = line.find('"'), q2 = line.rfind('"');
    if (q1 == std::string::npos || q2 <= q1) continue;
    std::istringstream words(line.substr(q1 + 1, q2 - q1 - 1));
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.size() < 3) continue;
    found = true;
    if (two) {
      formats.push_back(lower(w[1]));
    } else {
      formats.push_back(w.back() == "-" ? lower(w[0]) : std::string());
    }
  }
  return formats;
}

CupsChoice from_ppd(const std::string& ppd) {
  bool any_filter = false;
  std::vector<std::string> formats = printer_formats(ppd, any_filter);
  // A PPD without filters describes a PostScript printer.
  if (!any_filter) return {true, "the printer takes PostScript"};
  for (const std::string& f : formats)
    if (const char* name = page_format_name(f))
      return {true, std::string("the printer takes ") + name};
  return {false, "its driver makes the printer's own language"};
}

}  // namespace

CupsChoice choose_cups_format(const CupsQueueFacts& f) {
  if (f.printer_type & kDiscoveredPrinter)
    return {true, "a driverless printer found on the network"};
  if (says_driverless(f.make_and_model))
    return {true, "a driverless queue (" + f.make_and_model + ")"};
  switch (f.ppd) {
    case CupsQueueFacts::Ppd::none:
      return {false, "a raw queue"};
    case CupsQueueFacts::Ppd::found:
      return from_ppd(f.ppd_text);
    case CupsQueueFacts::Ppd::unavailable:
      break;
  }
  if (f.make_and_model == "Local Raw Printer") return {false, "a raw queue"};
  return {false, "nothing says what the printer takes"};
}

}  // namespace qv
