// Choosing raw or text for a CUPS destination; see cups_format.h.
#include "host/devices/cups_format.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace qv {

namespace {

constexpr uint32_t kDiscoveredPrinter = 0x1000000;  // printer-type: found on the network
constexpr const char* kRawQueueModel = "Local Raw Printer";  // what CUPS calls a raw queue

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

// Drivers whose printers take plain text with control codes, by the name of the CUPS
// filter or of the Foomatic driver; the printer codes the program sends are theirs.
const char* raw_family(const std::string& driver) {
  static constexpr const char* kDotMatrix = "9- and 24-pin dot-matrix printers";
  static constexpr const char* kPcl = "PCL 3, 4 and 5 printers";
  static const struct {
    const char* driver;
    const char* family;
  } kFamilies[] = {
      {"rastertoepson", kDotMatrix}, {"epson", kDotMatrix},     {"eps9high", kDotMatrix},
      {"eps9mid", kDotMatrix},       {"epsonc", kDotMatrix},    {"lq850", kDotMatrix},
      {"necp6", kDotMatrix},         {"ibmpro", kDotMatrix},    {"okiibm", kDotMatrix},
      {"rastertohp", kPcl},          {"laserjet", kPcl},        {"ljetplus", kPcl},
      {"ljet2p", kPcl},              {"ljet3", kPcl},           {"ljet3d", kPcl},
      {"ljet4", kPcl},               {"ljet4d", kPcl},          {"lj4dith", kPcl},
      {"lj4dithp", kPcl},            {"cljet5", kPcl},          {"hpijs-pcl5e", kPcl},
      {"hpijs-pcl5c", kPcl},         {"deskjet", kPcl},         {"djet500", kPcl},
      {"pcl3", kPcl},                {"textonly", "text-only printers"},
  };
  for (const auto& f : kFamilies)
    if (driver == f.driver) return f.family;
  return nullptr;
}

// What a PPD says of the way to the printer.
struct PpdDriver {
  bool any_filter = false;
  std::vector<std::string> taken;    // formats the printer takes as they are
  std::vector<std::string> drivers;  // the filter programs, or the Foomatic driver
};

// The words between a line's first and last double quote.
std::vector<std::string> quoted_words(const std::string& line) {
  std::vector<std::string> w;
  size_t q1 = line.find('"'), q2 = line.rfind('"');
  if (q1 == std::string::npos || q2 <= q1) return w;
  std::istringstream words(line.substr(q1 + 1, q2 - q1 - 1));
  for (std::string x; words >> x;) w.push_back(x);
  return w;
}

// A cupsFilter line is "source cost program", a cupsFilter2 line "source printer-format
// cost program"; program "-" hands the format to the printer as it is.
void read_filter(const std::string& line, bool two, PpdDriver& d) {
  std::vector<std::string> w = quoted_words(line);
  if (w.size() < (two ? 4u : 3u)) return;
  d.any_filter = true;
  const std::string& program = w.back();
  if (program == "-") {
    d.taken.push_back(lower(two ? w[1] : w[0]));
  } else if (w[0] != "application/vnd.cups-command") {
    d.drivers.push_back(program);
  }
}

PpdDriver read_ppd_driver(const std::string& ppd) {
  PpdDriver d;
  std::string foomatic;
  std::istringstream in(ppd);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("*FoomaticIDs:", 0) == 0) {
      std::istringstream ids(line.substr(13));
      std::string printer;
      ids >> printer >> foomatic;
    }
    bool two = line.rfind("*cupsFilter2:", 0) == 0;
    if (two || line.rfind("*cupsFilter:", 0) == 0) read_filter(line, two, d);
  }
  // foomatic-rip only runs the driver the PPD names: that driver decides.
  if (!foomatic.empty()) d.drivers = {foomatic};
  return d;
}

CupsChoice from_ppd(const std::string& ppd) {
  PpdDriver d = read_ppd_driver(ppd);
  // A PPD without filters describes a PostScript printer.
  if (!d.any_filter) return {CupsFormat::text, "the printer takes PostScript"};
  for (const std::string& f : d.taken)
    if (const char* name = page_format_name(f))
      return {CupsFormat::text, std::string("the printer takes ") + name};
  for (const std::string& f : d.taken)
    if (f == "text/plain") return {CupsFormat::raw, "a text-only printer: it takes plain text"};
  for (const std::string& driver : d.drivers)
    if (const char* family = raw_family(driver))
      return {CupsFormat::raw,
              "its driver (" + driver + ") is for " + family + ", which take plain text"};
  if (d.drivers.empty()) return {CupsFormat::text, "nothing says the printer takes plain text"};
  return {CupsFormat::text,
          "its driver (" + d.drivers.front() + ") makes pages the printer cannot take as text"};
}

}  // namespace

// Not the raw queue's model: a queue just made with `lpadmin -m everywhere` still says
// "Local Raw Printer" while its PPD is there.
bool needs_ppd(const CupsQueueFacts& f) {
  return !(f.printer_type & kDiscoveredPrinter) && !says_driverless(f.make_and_model);
}

std::string raw_refusal(const CupsQueueFacts& f) {
  if (f.ppd != CupsQueueFacts::Ppd::found) return {};
  PpdDriver d = read_ppd_driver(f.ppd_text);
  if (!d.drivers.empty() || d.taken.empty()) return {};
  std::vector<std::string> names;
  for (const std::string& type : d.taken) {
    const char* name = page_format_name(type);
    if (!name) return {};  // it takes something as it is that is no page description
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::string list;
  for (size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return "the printer takes only " + list;
}

CupsChoice choose_cups_format(const CupsQueueFacts& f) {
  if (f.printer_type & kDiscoveredPrinter)
    return {CupsFormat::text, "a driverless printer found on the network"};
  if (says_driverless(f.make_and_model))
    return {CupsFormat::text, "a driverless queue (" + f.make_and_model + ")"};
  switch (f.ppd) {
    case CupsQueueFacts::Ppd::none:
      return {CupsFormat::raw, "a raw queue"};
    case CupsQueueFacts::Ppd::found:
      return from_ppd(f.ppd_text);
    case CupsQueueFacts::Ppd::unavailable:
      break;
  }
  if (f.make_and_model == kRawQueueModel) return {CupsFormat::raw, "a raw queue"};
  return {CupsFormat::text, "nothing says the printer takes plain text"};
}

}  // namespace qv
