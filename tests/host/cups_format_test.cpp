// Raw or text for a CUPS destination, from what the destination says of itself.
#include "host/devices/cups_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qv {
namespace {

using Ppd = CupsQueueFacts::Ppd;

// Puts three header lines in front of LINES, so each case spells out just the entries that matter
// to it; every entry must bring its own newline. With "" the result is a PPD that is found yet
// names no filter, which the cases use for a PostScript printer.
std::string ppd(const char* lines) {
  return std::string("*PPD-Adobe: \"4.3\"\n*NickName: \"Test\"\n*LanguageLevel: \"3\"\n") + lines;
}

// Checks the reason as well as the format, because many cases share a format: without a piece of
// the reason, a case could pass through the wrong rule. REASON_HAS may stand anywhere in the
// reason, so the wording around it is free to change.
void expect_choice(const char* what, const CupsQueueFacts& facts, CupsFormat format,
                   const char* reason_has) {
  CupsChoice choice = choose_cups_format(facts);
  EXPECT_EQ(choice.format, format) << what << ": " << choice.reason;
  EXPECT_NE(choice.reason.find(reason_has), std::string::npos) << what << ": " << choice.reason;
}

// Some rows differ in one fact to show which one wins. ppd("") means PostScript under the name "PS
// Printer" but driverless under a name with "IPP Everywhere", so the name outranks the PPD. Type 4
// under "Local Raw Printer" is a raw queue, while the same 4 with bit 0x1000000 added counts as a
// network printer under "Brand X200".
TEST(CupsFormat, ChoosesFromTheDestination) {
  constexpr CupsFormat raw = CupsFormat::raw, text = CupsFormat::text;
  struct Case {
    const char* what;
    // Filled in this order: make and model, printer type bits, whether a PPD was found, and the
    // PPD's text, which stays "" unless it was found.
    CupsQueueFacts facts;
    CupsFormat format;
    const char* reason_has;
  } cases[] = {
      {"raw queue: no PPD", {"Local Raw Printer", 4, Ppd::none, ""}, raw, "raw queue"},
      {"raw queue, PPD not readable", {"Local Raw Printer", 4, Ppd::unavailable, ""}, raw,
       "raw queue"},
      {"text-only printer taking text as it is",
       {"Generic text-only", 4164, Ppd::found, ppd("*cupsFilter: \"text/plain 0 -\"\n")}, raw,
       "text-only"},
      {"an unknown driver run on PostScript input",
       {"Some Laser", 4164, Ppd::found,
        ppd("*cupsFilter: \"application/vnd.cups-postscript 0 foomatic-rip\"\n")},
       text, "foomatic-rip"},
      {"Foomatic runs the driver its IDs name",
       {"Generic ESC/P", 4164, Ppd::found,
        ppd("*cupsFilter:\t\"application/vnd.cups-pdf 0 foomatic-rip\"\n"
            "*FoomaticIDs: Generic-ESC_P_Dot_Matrix_Printer eps9high\n")},
       raw, "eps9high"},
      {"a command filter is not the driver",
       {"Laser", 4164, Ppd::found,
        ppd("*cupsFilter: \"application/vnd.cups-command 0 commandtops\"\n"
            "*cupsFilter: \"application/vnd.cups-raster 50 rastertohp\"\n")},
       raw, "rastertohp"},
      {"IPP Everywhere queue, by its name",
       {"Office Laser - IPP Everywhere", 4164, Ppd::found, ppd("")}, text, "driverless"},
      {"driverless queue, by its name",
       {"Brand X200, driverless, cups-filters 1.28.17", 4164, Ppd::unavailable, ""}, text,
       "driverless"},
      {"printer found on the network", {"Brand X200", 0x1000000 | 4, Ppd::unavailable, ""}, text,
       "network"},
      {"PPD: the printer takes PDF",
       {"Some PDF Printer", 4164, Ppd::found,
        ppd("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 10 -\"\n"
            "*cupsFilter2: \"image/pwg-raster image/pwg-raster 100 -\"\n")},
       text, "PDF"},
      {"PPD: the printer takes a PWG raster",
       {"Some Printer", 4164, Ppd::found,
        ppd("*cupsFilter2: \"image/pwg-raster image/pwg-raster 0 -\"\n")},
       text, "PWG raster"},
      {"PPD without filters: a PostScript printer", {"PS Printer", 4164, Ppd::found, ppd("")},
       text, "PostScript"},
      {"nothing known: text", {"", 0, Ppd::unavailable, ""}, text, "nothing says"},
  };
  for (const Case& c : cases) expect_choice(c.what, c.facts, c.format, c.reason_has);
}

// The PPD is asked for only when the make and model or the type leave the choice open,
// and the choice made without it is the one made with it.
TEST(CupsFormat, NeedsThePpdOnlyWhenNothingElseDecides) {
  const CupsQueueFacts without[] = {{"Office - IPP Everywhere", 4164, Ppd::unavailable, ""},
                                    {"Brand X200", 0x1000000 | 4, Ppd::unavailable, ""}};
  // Two halves for each destination: needs_ppd says no, and the answer given without a PPD holds
  // once the PPD's state is known.
  for (const CupsQueueFacts& f : without) {
    EXPECT_FALSE(needs_ppd(f)) << f.make_and_model;
    CupsQueueFacts with = f;
    // Ppd::none is also the state of a raw queue, so a rule that looked at the PPD before the name
    // or the type could turn the choice here.
    with.ppd = Ppd::none;
    // Compares the formats alone; the reasons may differ.
    EXPECT_EQ(choose_cups_format(f).format, choose_cups_format(with).format) << f.make_and_model;
  }
  // A plain driver name settles nothing, so the PPD has to be read.
  EXPECT_TRUE(needs_ppd({"Epson 9-Pin Series", 4164, Ppd::unavailable, ""}));
  // A queue just made for a driverless printer says this until its PPD is read.
  EXPECT_TRUE(needs_ppd({"Local Raw Printer", 4, Ppd::unavailable, ""}));
  EXPECT_TRUE(needs_ppd({"", 0, Ppd::unavailable, ""}));
}

// Of the four lines just the first may count. The second is a PPD comment, the third lacks its
// last field (the program), and the fourth is another keyword. Were the second or third taken for
// a filter, the printer would seem to accept PDF and the choice would turn to text, as it does in
// the table above.
TEST(CupsFormat, ReadsOnlyWholeFilterLines) {
  // A driver line next to lines that are not filters, or are cut short, stays a driver.
  CupsQueueFacts f{"Dot", 4164, Ppd::found,
                   ppd("*cupsFilter: \"application/vnd.cups-raster 100 rastertoepson\"\n"
                       "*% *cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
                       "*cupsFilter2: \"application/pdf application/pdf 0\"\n"
                       "*cupsPreFilter: \"application/pdf 0 -\"\n")};
  EXPECT_EQ(choose_cups_format(f).format, CupsFormat::raw) << choose_cups_format(f).reason;
}

// Starts a shell command whose standard output is read later, so the commands run side
// by side (each driver program takes a good part of a second).
FILE* start_command(const std::string& command) {
  // A program that is not installed does not show here: popen has started the shell by then, and
  // the failure appears in the exit status that finish_command collects. The redirection keeps the
  // shell's complaint out of the test's output.
  return popen((command + " 2>/dev/null").c_str(), "r");
}

// The rest of a started command's output; empty when it failed.
std::string finish_command(FILE* p) {
  // Takes over P and closes it, so call it once for each started command. A null P, from a popen
  // that failed, gives the same empty text as a command that failed.
  std::string out;
  if (!p) return out;
  char buf[65536];
  // Reads up to the end before pclose waits for the command; one with more output than the pipe
  // holds could not finish otherwise.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  // Drops whatever was read when the exit status is not zero, so half a description is never
  // judged.
  if (pclose(p) != 0) out.clear();
  return out;
}

// The PPDs that Debian's CUPS and driver packages ship, as the queue made from each hands
// them out: read where the package is installed.
TEST(CupsFormat, RealDriverDescriptions) {
  const std::string drv = "/usr/lib/cups/daemon/cups-driverd cat drv:///sample.drv/";
  const std::string foo =
      "/usr/lib/cups/driver/foomatic-db-compressed-ppds cat "
      "foomatic-db-compressed-ppds:0/ppd/foomatic-ppd/";
  const std::string escpr =
      "/usr/lib/cups/driver/escpr cat "
      "escpr:0/cups/model/epson-inkjet-printer-escpr/Epson-Artisan_630-epson-escpr-en.ppd";
  const std::string gdi = "/usr/lib/cups/driver/foo2zjs cat foo2zjs:0/ppd/foo2zjs/Dell-1355.ppd";
  constexpr CupsFormat raw = CupsFormat::raw, text = CupsFormat::text;
  const struct {
    std::string command;
    CupsFormat format;
    const char* reason_has;
  } cases[] = {
      {drv + "epson9.ppd", raw, "dot-matrix"},
      {drv + "epson24.ppd", raw, "dot-matrix"},
      {drv + "laserjet.ppd", raw, "PCL"},
      {drv + "deskjet.ppd", raw, "PCL"},
      {drv + "zebra.ppd", text, "rastertolabel"},
      {drv + "generic.ppd", text, "PostScript"},
      {foo + "Generic-ESC_P_Dot_Matrix_Printer-epson.ppd", raw, "dot-matrix"},
      {foo + "Generic-PCL_5e_Printer-ljet4.ppd", raw, "PCL"},
      {foo + "Generic-PostScript_Level_1_Printer-Postscript1.ppd", text, "Postscript1"},
      {foo + "Generic-PCL_6_PCL_XL_Printer-pxlmono.ppd", text, "pxlmono"},
      {foo + "Generic-GDI_Printer-gdi.ppd", text, "gdi"},
      {"cat /usr/share/ppd/cupsfilters/pxlmono.ppd", text, "gstopxl"},
      {"cat /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd", text, "PDF"},
      {escpr, text, "epson-escpr-wrapper"},
      {gdi, text, "foo2hbpl2"},
  };
  // Holds one stream for each row, in the order of the table, so started[i] belongs to cases[i].
  // All are started before the first is read, so the total wait is nearer to the slowest command
  // than to the sum of them.
  std::vector<FILE*> started;
  for (const auto& c : cases) started.push_back(start_command(c.command));
  int read = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    // Must come before the check that may skip the row, since this call is also what closes the
    // stream and reaps the command.
    std::string text_of_ppd = finish_command(started[i]);
    // Looks at the text rather than at an exit status, which covers empty output and output that
    // is no PPD alike.
    if (text_of_ppd.find("*PPD-Adobe") == std::string::npos) continue;  // not installed
    ++read;
    // The make and model is left empty so that the PPD's own text has to decide; the command
    // serves as the row's label in a failure.
    expect_choice(c.command.c_str(), {"", 4164, Ppd::found, text_of_ppd}, c.format,
                  c.reason_has);
  }
  // Skips when no row at all could be read. With some packages missing the test still passes on
  // the others, and the line printed below tells how many those were.
  if (read == 0) GTEST_SKIP() << "no driver package's PPD is installed";
  std::printf("%d of %zu driver descriptions were installed and checked\n", read,
              std::size(cases));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Raw bytes refused where every way to the printer takes a page description as it is.
TEST(CupsFormat, RawIsRefusedWhereThePrinterTakesOnlyPages) {
  // The rows turn on whether some way in does more than pass pages through. "Test PDF" accepts PDF
  // as it is, like the refused rows, but its other line runs qvtopdf on text/plain, so raw may go.
  struct Case {
    const char* what;
    CupsQueueFacts facts;
    const char* refusal_has;  // nullptr: raw may go
  } cases[] = {
      {"IPP Everywhere: PDF and PWG raster",
       {"Printer - IPP Everywhere", 0, Ppd::found,
        ppd("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 10 -\"\n"
            "*cupsFilter2: \"image/pwg-raster image/pwg-raster 100 -\"\n")},
       "takes only PDF and PWG raster"},
      {"Apple raster only", {"AirPrint", 0, Ppd::found,
        ppd("*cupsFilter2: \"image/urf image/urf 0 -\"\n")}, "takes only Apple raster"},
      {"a text filter in front of PDF", {"Test PDF", 0, Ppd::found,
        ppd("*cupsFilter2: \"text/plain application/pdf 0 qvtopdf\"\n"
            "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n")}, nullptr},
      {"a raster driver", {"Epson 9-Pin", 0, Ppd::found,
        ppd("*cupsFilter: \"application/vnd.cups-raster 100 rastertoepson\"\n")}, nullptr},
      {"text as it is", {"Generic text-only", 0, Ppd::found,
        ppd("*cupsFilter: \"text/plain 0 -\"\n")}, nullptr},
      {"a raw queue", {"Local Raw Printer", 0, Ppd::none, ""}, nullptr},
      {"nothing known", {"", 0, Ppd::unavailable, ""}, nullptr},
      {"no filters: a PostScript printer, which may take raw text", {"PS", 0, Ppd::found, ppd("")},
       nullptr},
  };
  for (const Case& c : cases) {
    // Names the row in any failure below, as the expectations print just the refusal.
    SCOPED_TRACE(c.what);
    std::string r = raw_refusal(c.facts);
    // A refusal is matched by a piece of its text; permission is exactly the empty string, so any
    // stray text fails the row.
    if (c.refusal_has) {
      EXPECT_NE(r.find(c.refusal_has), std::string::npos) << r;
    } else {
      EXPECT_EQ(r, "");
    }
  }
}

}  // namespace
}  // namespace qv
