// PDF pages as they are made: written out page by page, nothing for an empty job, and a
// failed write stops the job with a reason.
#include "host/devices/pdf_pages.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct Made {
  std::string pdf;
  bool refuse = false;
  PdfPages::Out out() {
    return [this](const uint8_t* d, size_t n) {
      if (refuse) return false;
      pdf.append(reinterpret_cast<const char*>(d), n);
      return true;
    };
  }
};

bool feed(PdfPages& pages, const std::string& bytes) {
  return pages.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string page_of_text() {
  std::string s;
  for (int i = 0; i < 60; ++i) s += "The quick brown fox jumps over the lazy dog, line " + std::to_string(i) + "\r\n";
  return s + "\x0c";
}

TEST(PdfPages, PagesGoOutAsTheyAreFinished) {
  Made m;
  PdfPages pages(a4_paper(), JobLayout{}, PageText::cp437, "job", m.out());
  ASSERT_TRUE(feed(pages, page_of_text()));
  size_t after_one = m.pdf.size();
  ASSERT_TRUE(feed(pages, page_of_text() + page_of_text()));
  EXPECT_GT(after_one, 0u);
  EXPECT_GT(m.pdf.size(), after_one);
  ASSERT_TRUE(pages.finish());
  EXPECT_EQ(pages.pages(), 3u);
  EXPECT_EQ(m.pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(m.pdf.find("%%EOF"), std::string::npos);
}

TEST(PdfPages, AnEmptyJobWritesNothing) {
  Made m;
  PdfPages pages(letter_paper(), JobLayout{}, PageText::cp437, "", m.out());
  ASSERT_TRUE(feed(pages, "\x1b@\r\n\x1b@"));
  EXPECT_TRUE(pages.finish());
  EXPECT_EQ(pages.pages(), 0u);
  EXPECT_TRUE(m.pdf.empty());
}

TEST(PdfPages, AFailedWriteStopsTheJob) {
  Made m;
  m.refuse = true;
  PdfPages pages(a4_paper(), JobLayout{}, PageText::cp437, "", m.out());
  bool wrote = true;
  for (int i = 0; i < 20 && wrote; ++i) wrote = feed(pages, page_of_text());
  bool finished = wrote && pages.finish();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(pages.error().empty());
  EXPECT_FALSE(feed(pages, "more"));  // nothing more is taken
}

}  // namespace
}  // namespace qv
