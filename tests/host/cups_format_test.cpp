// Raw or text for a CUPS destination, from what the destination says of itself.
#include "host/devices/cups_format.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Ppd = CupsQueueFacts::Ppd;

std::string ppd(const char* filters) {
  return std::string("*PPD-Adobe: \"4.3\"\n*NickName: \"Test\"\n*LanguageLevel: \"3\"\n") + filters;
}

TEST(CupsFormat, ChoosesFromTheDestination) {
  struct Case {
    const char* what;
    CupsQueueFacts facts;
    bool text;
    const char* reason_has;
  } cases[] = {
      {"raw queue: no PPD", {"Local Raw Printer", 4, Ppd::none, ""}, false, "raw queue"},
      {"raw queue, PPD not readable",
       {"Local Raw Printer", 4, Ppd::unavailable, ""},
       false,
       "raw queue"},
      {"raster driver of a dot-matrix printer",
       {"Epson 9-Pin", 4164, Ppd::found,
        ppd("*cupsFilter: \"application/vnd.cups-raster 100 rastertoepson\"\n")},
       false,
       "driver"},
      {"driver run on PostScript input",
       {"HP LaserJet", 4164, Ppd::found,
        ppd("*cupsFilter: \"application/vnd.cups-postscript 0 foomatic-rip\"\n")},
       false,
       "driver"},
      {"text-only printer taking text as it is",
       {"Generic text-only", 4164, Ppd::found, ppd("*cupsFilter: \"text/plain 0 -\"\n")},
       false,
       "driver"},
      {"IPP Everywhere queue, by its name",
       {"Office Laser - IPP Everywhere", 4164, Ppd::found, ppd("")},
       true,
       "driverless"},
      {"driverless queue, by its name",
       {"Brand X200, driverless, cups-filters 1.28.17", 4164, Ppd::unavailable, ""},
       true,
       "driverless"},
      {"printer found on the network",
       {"Brand X200", 0x1000000 | 4, Ppd::unavailable, ""},
       true,
       "network"},
      {"PPD: the printer takes PDF",
       {"Some PDF Printer", 4164, Ppd::found,
        ppd("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 10 -\"\n"
            "*cupsFilter2: \"image/pwg-raster image/pwg-raster 100 -\"\n")},
       true,
       "PDF"},
      {"PPD: the printer takes a PWG raster",
       {"Some Printer", 4164, Ppd::found,
        ppd("*cupsFilter2: \"image/pwg-raster image/pwg-raster 0 -\"\n")},
       true,
       "PWG raster"},
      {"PPD: PDF taken as it is, old form",
       {"Some Printer", 4164, Ppd::found, ppd("*cupsFilter: \"application/vnd.cups-pdf 0 -\"\n")},
       true,
       "PDF"},
      {"PPD without filters: a PostScript printer",
       {"PS Printer", 4164, Ppd::found, ppd("")},
       true,
       "PostScript"},
      {"nothing known: raw", {"", 0, Ppd::unavailable, ""}, false, "nothing says"},
  };
  for (const Case& c : cases) {
    CupsChoice choice = choose_cups_format(c.facts);
    EXPECT_EQ(choice.text, c.text) << c.what;
    EXPECT_NE(choice.reason.find(c.reason_has), std::string::npos)
        << c.what << ": " << choice.reason;
  }
}

TEST(CupsFormat, ReadsOnlyWholeFilterLines) {
  // A driver line next to lines that are not filters, or are cut short, stays a driver.
  CupsQueueFacts f{"Dot", 4164, Ppd::found,
                   ppd("*cupsFilter: \"application/vnd.cups-raster 100 rastertoepson\"\n"
                       "*% *cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
                       "*cupsFilter2: \"application/pdf\"\n"
                       "*cupsPreFilter: \"application/pdf 0 -\"\n")};
  EXPECT_FALSE(choose_cups_format(f).text) << choose_cups_format(f).reason;
}

}  // namespace
}  // namespace qv
