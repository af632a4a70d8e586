// Every installable printer model's start and End codes, read back by the page
// interpreter: the pitch and quality they select, and nothing of them printed.
#include <gtest/gtest.h>

#include "host/devices/page_codes.h"
#include "setup/printer_models.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes code_bytes(const ModelCode& c) { return Bytes(c.bytes, c.bytes + c.count); }

// The compressed pitch of each model; the generic model selects nothing.
uint16_t compressed_width(uint8_t key) {
  if (key == '1') return kPicaWidth;
  if (key == 'J') return kLaserCompressedWidth;
  return kCompressedWidth;
}

enum class Chosen { pica, compress, nlq };

struct Read {
  std::vector<std::vector<std::string>> pages;
  PrintStyle style;  // at the end of the first line
};

// The job as the engine sends it with one of the three on: Initialize, Compress, Pica,
// NLQ, a line, the page's form feed, the End code.
Read read_job(const PrinterModel& m, Chosen on, bool own) {
  Bytes job = code_bytes(m.initialize);
  auto add = [&](const ModelCode& c) {
    Bytes b = code_bytes(c);
    job.insert(job.end(), b.begin(), b.end());
  };
  if (on == Chosen::compress) add(m.compress);
  if (on == Chosen::pica) add(m.pica);
  if (on == Chosen::nlq) add(m.nlq);
  for (uint8_t b : Bytes{'H', 'i', '\r', '\n'}) job.push_back(b);
  Read r;
  OwnCodes codes;
  if (own) codes = {code_bytes(m.pica), code_bytes(m.compress), code_bytes(m.nlq)};
  PageInterpreter in(
      66, 8 * kUnitsPerInch, PageText::cp437,
      [&](const Page& p) { r.pages.push_back(page_text(p)); }, codes);
  in.feed(job.data(), job.size());
  r.style = in.style();
  Bytes tail = {'\r', 0x0C};
  bool end_at = m.initialize.count >= 2 && m.initialize.bytes[0] == 27 && m.initialize.bytes[1] == 64;
  if (end_at) tail.insert(tail.end(), {27, 64});
  in.feed(tail.data(), tail.size());
  in.finish();
  return r;
}

TEST(ModelPages, EveryModelsCodesSelectTheirPitchAndPrintNothing) {
  for (int i = 0; i < kPrinterModels; ++i) {
    const PrinterModel& m = printer_models()[i];
    for (bool own : {true, false}) {
      SCOPED_TRACE(std::string("model ") + char(m.key) + (own ? ", own codes" : ", codes alone"));
      struct Want {
        Chosen on;
        uint16_t width;
        bool heavy;
      } wants[] = {{Chosen::pica, kPicaWidth, false},
                   {Chosen::compress, compressed_width(m.key), false},
                   {Chosen::nlq, kPicaWidth, m.key != '1'}};
      for (const Want& w : wants) {
        SCOPED_TRACE(static_cast<int>(w.on));
        Read r = read_job(m, w.on, own);
        ASSERT_EQ(r.pages.size(), 1u);  // the End code adds no sheet
        EXPECT_EQ(r.pages[0], std::vector<std::string>{"Hi"});
        EXPECT_EQ(r.style.width, w.width);
        // Read alone, ESC DC2 is the pica of the Tandy's IBM mode; only the user's own
        // table tells that to the Tandy mode it is letter quality.
        bool settled = own || m.key != 'F' || w.on != Chosen::nlq;
        if (settled) {
          EXPECT_EQ(r.style.heavy, w.heavy);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
