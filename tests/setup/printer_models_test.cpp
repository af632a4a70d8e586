// Installing printer models: the codes of every model, End by the Initialize rule, and
// the model list screen.
#include "setup/printer_models.h"

#include <cstring>

#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

// Queues keys and clicks on the headless machine, runs the model list screen, then reads the
// outcome from the settings record and the screen cells. A table pairs each model's key with five
// expected codes, which are compared with what the install leaves in the settings. A second test
// covers leaving the list without a choice and reads the painted list while the screen still waits
// for input. Input has to be queued before the screen is called, because the call returns only on
// a choice or an exit, or ends when the script does.
struct ModelCase {
  char key;
  // The codes are held without their 0xFF terminator, and an empty list means an entry whose first
  // byte is the terminator. The rows below fill these members by position, so their order matters.
  Bytes init, pica, nlq, compress, end;
};

// The last column follows from the first: it is {27, 64} when init starts with 27, 64, and empty
// otherwise. Model C starts that way and gets the code; model 9 starts with 28, 64 and gets none.
const ModelCase kCases[] = {
    {'1', {}, {}, {}, {}, {}},
    {'2', {27, 64, 27, 7}, {18, 27, 73, 0}, {27, 73, 2}, {27, 15}, {27, 64}},
    {'3', {27, 64, 27, 116, 1}, {27, 18, 27, 80}, {27, 120, 1}, {27, 15}, {27, 64}},
    {'4', {27, 64, 27, 116, 1}, {18}, {27, 71}, {15}, {27, 64}},
    {'5', {27, 64, 27, 116, 1}, {27, 80}, {27, 120, 1}, {27, 15}, {27, 64}},
    {'6', {27, 64, 27, 116, 1}, {27, 80}, {27, 120, 1}, {27, 15}, {27, 64}},
    {'7', {27, 55}, {18, 27, 72}, {27, 71}, {15}, {}},
    {'8', {27, 55}, {18, 27, 73, 0}, {27, 73, 2}, {15}, {}},
    {'9', {28, 64, 27, 54}, {18, 27, 80}, {27, 120, 1}, {15}, {}},
    {'A', {28, 64}, {18, 27, 80}, {27, 120, 1}, {15}, {}},
    {'B', {24}, {30, 27, 48}, {27, 49}, {29}, {}},
    {'C', {27, 64, 27, 55}, {27, 80}, {27, 110}, {27, 15}, {27, 64}},
    {'D', {27, 109, 2}, {18, 27, 120, 0}, {27, 120, 1}, {27, 15}, {}},
    {'E', {27, 64, 26, 50}, {18, 27, 120, 0}, {27, 120, 1}, {15}, {27, 64}},
    {'F', {}, {27, 19}, {27, 18}, {27, 20}, {}},
    {'G', {}, {27, 18}, {27, 73, 2}, {27, 15}, {}},
    {'H', {}, {27, 93}, {27, 42, 50}, {27, 42, 48, 27, 91}, {}},
    {'I', {27, 64, 27, 55}, {27, 120, 0, 18}, {27, 120, 1}, {15}, {27, 64}},
    {'J',
     {27, 69, 27, 40, 49, 48, 85, 13},
     {27, 40, 115, 49, 48, 72, 13},
     {27, 40, 115, 51, 66, 13},
     {27, 38, 107, 50, 83, 13},
     {}},
};

using ModelTest = SetupTest;

// Every model through the list screen, on a table that starts full of other codes.
TEST_F(ModelTest, EveryModelInstallsItsCodesThroughTheList) {
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(std::string("model ") + c.key);
    PrintCore q(m);
    for (auto& e : q.settings.printer_codes) {
      // Fills each entry with 1, 2, 3 and so on, so an entry the install skips shows stale bytes
      // instead of passing as empty.
      for (int i = 0; i < kPrinterCodeSize; ++i) e[i] = static_cast<uint8_t>(i + 1);
    }
    q.settings.printer_codes[code_form_feed][0] = 12;
    q.settings.pica_on = 1;
    // The table holds capital letters, so typing them in lower case also checks that the list
    // takes either case. Digits pass through tolower unchanged.
    m.type(std::string(1, static_cast<char>(std::tolower(c.key))));
    install_printer_model(q);
    // Collects the bytes before 0xFF. The index bound keeps the loop inside the entry when no
    // terminator was written, and the expectation then reports it.
    auto code_of = [&](int index) {
      Bytes v;
      const uint8_t* e = q.settings.printer_codes[index];
      int i = 0;
      for (; i < kPrinterCodeSize && e[i] != 0xFF; ++i) v.push_back(e[i]);
      EXPECT_LT(i, kPrinterCodeSize) << "no terminator in entry " << index;
      return v;
    };
    EXPECT_EQ(code_of(code_initialize), c.init);
    EXPECT_EQ(code_of(code_pica), c.pica);
    EXPECT_EQ(code_of(code_nlq), c.nlq);
    EXPECT_EQ(code_of(code_compress), c.compress);
    EXPECT_EQ(code_of(code_end), c.end);
    // What the model does not own stays.
    EXPECT_EQ(q.settings.printer_codes[code_form_feed][0], 12);
    // 1 is the first byte of the fill pattern, so it shows the entry was not written.
    EXPECT_EQ(q.settings.printer_codes[code_special][0], 1);
    EXPECT_EQ(q.settings.printer_codes[code_reserved][0], 1);
    EXPECT_EQ(q.settings.pica_on, 1);
    bool laser = c.key == 'J';
    // The three numbers agree with each other: page length less skipped lines gives printable
    // lines, 66 - 8 = 58, and for the laser model 59 - 0 = 59.
    EXPECT_EQ(q.settings.page_length, laser ? 59 : 66);
    EXPECT_EQ(q.settings.skip_lines, laser ? 0 : 8);
    EXPECT_EQ(q.settings.printable_lines, laser ? 59 : 58);
  }
}

TEST_F(ModelTest, ListShowsEveryModelAndEscChangesNothing) {
  auto before = p.settings;
  auto screen = snapshot();
  // Neither of the first two keys may pick a model or close the list; only Esc ends this run.
  m.keys({0x1E00 /* Alt-A: no model */, 0x2D78 /* x */, key::esc});
  install_printer_model(p);
  EXPECT_EQ(0, std::memcmp(before.bytes(), p.settings.bytes(), kSettingsSize));
  EXPECT_EQ(snapshot(), screen);

  m.click(40, 12, 1);  // the right button leaves the list too
  install_printer_model(p);
  EXPECT_EQ(0, std::memcmp(before.bytes(), p.settings.bytes(), kSettingsSize));
  EXPECT_EQ(snapshot(), screen);

  // The script runs out while the list waits: read it.
  EXPECT_FALSE(run([&] { install_printer_model(p); }));
  EXPECT_EQ(text(2, 2, 52), "Choose number of printer to install.  [Esc] to Exit.");
  std::string generic = " 1. Generic \xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF\xAF Default setting";
  EXPECT_EQ(text(4, 2, static_cast<int>(generic.size())), generic);
  // Model 6 takes two rows, 9 and 10, so model 7 lands on row 11 instead of 10.
  EXPECT_EQ(text(9, 2, 34), " 6. Epson 4000/4500 ActionPrinter ");
  EXPECT_EQ(text(10, 2, 17), "    LQ- 2500,2550");
  EXPECT_EQ(text(11, 2, 23), " 7. IBM Graphic printer");
  std::string laser = " J. Laser printers , HP IIP,  Epson Action Laser,  HP 500c ";
  EXPECT_EQ(text(23, 2, static_cast<int>(laser.size())), laser);
  // The double-line corners at (0, 0) and (24, 79) show that the frame spans the whole 25 by 80
  // screen.
  EXPECT_EQ(m.char_at(0, 0), 0xC9);
  EXPECT_EQ(m.char_at(24, 79), 0xBC);
  EXPECT_EQ(m.attr_at(12, 40), p.settings.normal_attr);
}

}  // namespace
}  // namespace qv
