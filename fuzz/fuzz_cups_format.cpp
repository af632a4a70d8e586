// Fuzz target: choosing raw or text for a CUPS queue from what the queue says of itself
// (make and model, printer-type bits, its driver description). Two kinds of input:
// - raw bytes as the description: a choice always comes with a reason, and the facts that
//   decide before any description (a printer found on the network, a driverless model,
//   a raw queue) decide whatever the description holds;
// - a description built of filter lines whose meaning is known, among comments and noise:
//   text when some filter line hands the printer a page format (PDF, PostScript, a
//   raster) or when there is no filter line at all; else raw when the printer takes plain
//   text or its driver (the Foomatic one where named) is one for printers that take text
//   with control codes; else text.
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
  check(c.format != CupsFormat::automatic, "a choice is raw or text");
  if (f.printer_type & kDiscovered) check(c.format == CupsFormat::text, "a printer found on the network takes text");
  if (f.ppd == CupsQueueFacts::Ppd::none && !(f.printer_type & kDiscovered)) {
    std::string m = f.make_and_model;
    for (char& ch : m) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    bool driverless = m.find("driverless") != std::string::npos ||
                      m.find("ipp everywhere") != std::string::npos ||
                      m.find("airprint") != std::string::npos;
    check((c.format == CupsFormat::text) == driverless, "a raw queue takes raw bytes unless its model is driverless");
  }
}

// A line of a driver description and what it says.
enum Says { page_taken, text_taken, other_taken, raw_driver, other_driver, command, foo_raw,
            foo_other, noise };
struct Line {
  const char* text;
  Says says;
};
constexpr Line kLines[] = {
    {"*cupsFilter2: \"application/vnd.cups-raster application/pdf 0 -\"", page_taken},
    {"*cupsFilter2: \"application/vnd.cups-pdf application/PDF 0 -\"", page_taken},
    {"*cupsFilter2: \"image/pwg-raster image/pwg-raster 0 -\"", page_taken},
    {"*cupsFilter: \"application/vnd.cups-postscript 0 -\"", page_taken},
    {"*cupsFilter: \"image/urf 0 -\"", page_taken},
    {"*cupsFilter: \"text/plain 0 -\"", text_taken},
    {"*cupsFilter2: \"text/plain text/plain 0 -\"", text_taken},
    {"*cupsFilter2: \"x application/vnd.hp-pcl 0 -\"", other_taken},
    {"*cupsFilter2: \"application/vnd.cups-raster application/vnd.cups-raster 0 rastertoepson\"",
     raw_driver},
    {"*cupsFilter: \"application/vnd.cups-raster 0 rastertohp\"", raw_driver},
    {"*cupsFilter: \"application/vnd.cups-raster 50 rastertopclx\"", other_driver},
    {"*cupsFilter2: \"application/vnd.cups-raster application/vnd.cups-raster 0 rastertozj\"",
     other_driver},
    {"*cupsFilter: \"application/vnd.cups-command 0 commandtoescpx\"", command},
    {"*FoomaticIDs: Epson-FX-80 ibmpro", foo_raw},
    {"*FoomaticIDs: HP-LaserJet_4 ljet4", foo_raw},
    {"*FoomaticIDs: Canon-X gutenprint", foo_other},
    {"*% a comment with *cupsFilter: \"text/plain 0 -\"", noise},
    {"*PPD-Adobe: \"4.3\"", noise},
    {"*cupsFilter2 \"application/pdf\"", noise},
    {"*cupsFilter: \"one two\"", noise},
    {"*cupsFilter2: \"a b c\"", noise},
    {"", noise},
};

void known_description(const uint8_t* data, size_t size) {
  CupsQueueFacts f;
  f.ppd = CupsQueueFacts::Ppd::found;
  f.make_and_model = "Some Printer";
  bool any_filter = false, page = false, text = false, driver_raw = false;
  int foomatic = -1;  // the last Foomatic line: -1 none, 0 another driver, 1 a text one
  for (size_t i = 0; i < size; ++i) {
    const Line& l = kLines[data[i] % (sizeof kLines / sizeof kLines[0])];
    f.ppd_text += l.text;
    f.ppd_text += i % 3 == 2 ? "\r\n" : "\n";
    any_filter |= l.says <= command;
    page |= l.says == page_taken;
    text |= l.says == text_taken;
    driver_raw |= l.says == raw_driver;
    if (l.says == foo_raw || l.says == foo_other) foomatic = l.says == foo_raw;
  }
  if (foomatic >= 0) driver_raw = foomatic == 1;  // foomatic-rip runs only that driver
  bool want_text = !any_filter || page || (!text && !driver_raw);
  CupsChoice c = choose_cups_format(f);
  check((c.format == CupsFormat::text) == want_text,
        "the driver description decides raw or text as its lines say");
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
