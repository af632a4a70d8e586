// Fuzz target: choosing raw or text for a CUPS queue from what the queue says of itself
// (make and model, printer-type bits, its driver description). Two kinds of input:
// - raw bytes as the description: a choice always comes with a reason, and the facts that
//   decide before any description (a printer found on the network, a driverless model,
//   a raw queue) decide whatever the description holds;
// - a description built of filter lines whose meaning is known, among comments and noise:
//   text exactly when some filter line ends in a page format the printer takes itself
//   (PDF, PostScript, a raster) or when there is no filter line at all.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "host/devices/cups_format.h"

namespace {

using namespace qv;
using fuzz::check;

constexpr uint32_t kDiscovered = 0x1000000;

void raw_facts(const uint8_t* data, size_t size) {
  CupsQueueFacts f;
  uint8_t flags = data[0];
  size_t cut = 1;
  while (cut < size && data[cut] != '\n' && cut < 80) ++cut;
  f.make_and_model.assign(reinterpret_cast<const char*>(data + 1), cut - 1);
  f.ppd_text.assign(reinterpret_cast<const char*>(data + cut), size - cut);
  f.printer_type = flags & 1 ? kDiscovered : static_cast<uint32_t>(flags) << 8;
  f.ppd = static_cast<CupsQueueFacts::Ppd>((flags >> 1) % 3);
  CupsChoice c = choose_cups_format(f);
  check(!c.reason.empty(), "a choice has a reason");
  if (f.printer_type & kDiscovered) check(c.text, "a printer found on the network takes text");
  if (f.ppd == CupsQueueFacts::Ppd::none && !(f.printer_type & kDiscovered)) {
    std::string m = f.make_and_model;
    for (char& ch : m) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    bool driverless = m.find("driverless") != std::string::npos ||
                      m.find("ipp everywhere") != std::string::npos ||
                      m.find("airprint") != std::string::npos;
    check(c.text == driverless, "a raw queue takes raw bytes unless its model is driverless");
  }
}

struct FilterLine {
  const char* text;
  bool page_format;  // the printer itself takes what this line ends in
};
constexpr FilterLine kLines[] = {
    {"*cupsFilter2: \"application/vnd.cups-raster application/vnd.cups-raster 0 -\"", false},
    {"*cupsFilter2: \"application/pdf application/pdf 0 -\"", true},
    {"*cupsFilter2: \"application/vnd.cups-pdf application/PDF 0 -\"", true},
    {"*cupsFilter2: \"text/plain application/postscript 10 texttops\"", true},
    {"*cupsFilter2: \"application/vnd.cups-raster image/pwg-raster 0 rastertopwg\"", true},
    {"*cupsFilter2: \"image/urf image/urf 0 -\"", true},
    {"*cupsFilter2: \"application/vnd.cups-raster application/vnd.hp-pcl 0 rastertopclx\"",
     false},
    {"*cupsFilter: \"application/vnd.cups-raster 0 rastertoepson\"", false},
    {"*cupsFilter: \"application/vnd.cups-postscript 0 -\"", true},
    {"*cupsFilter: \"application/pclm 0 -\"", true},
    {"*cupsFilter: \"application/vnd.cups-command 0 commandtoescpx\"", false},
};
constexpr const char* kNoise[] = {"*% a comment", "*PPD-Adobe: \"4.3\"", "*ModelName: \"X\"",
                                  "*cupsFilter2 \"application/pdf\"", "*cupsFilter: \"one two\"",
                                  "", "*NickName: \"application/pdf\""};

void known_description(const uint8_t* data, size_t size) {
  CupsQueueFacts f;
  f.ppd = CupsQueueFacts::Ppd::found;
  f.make_and_model = "Some Printer";
  bool any_filter = false, page_format = false;
  for (size_t i = 0; i < size; ++i) {
    uint8_t b = data[i];
    if (b & 0x80) {
      f.ppd_text += kNoise[b % (sizeof kNoise / sizeof kNoise[0])];
    } else {
      const FilterLine& l = kLines[b % (sizeof kLines / sizeof kLines[0])];
      f.ppd_text += l.text;
      any_filter = true;
      page_format |= l.page_format;
    }
    f.ppd_text += i % 3 == 2 ? "\r\n" : "\n";
  }
  CupsChoice c = choose_cups_format(f);
  check(c.text == (page_format || !any_filter),
        "text exactly when the printer takes a page format or the description has no filter");
  check(!c.reason.empty(), "a choice has a reason");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  if (data[0] & 0x80)
    known_description(data + 1, size - 1);
  else
    raw_facts(data + 1, size - 1);
  return 0;
}
