// The job's text as UTF-8, for CUPS queues that render plain text themselves.
#include "host/devices/cups_text.h"

#include "host/cp437.h"

namespace qv {

namespace {

constexpr uint8_t kTab = 0x09, kLf = 0x0A, kFf = 0x0C, kCr = 0x0D;

void put_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void TextForRenderer::convert(const uint8_t* data, uint32_t count, std::string& out) {
  out.clear();
  out.reserve(count + count / 2);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t b = data[i];
    // One CR, LF or CR LF right behind a form feed (it may come in the next write).
    if (after_ff_ == AfterFormFeed::line_end && (b == kCr || b == kLf)) {
      after_ff_ = b == kCr ? AfterFormFeed::line_feed : AfterFormFeed::no;
      continue;
    }
    if (after_ff_ == AfterFormFeed::line_feed && b == kLf) {
      after_ff_ = AfterFormFeed::no;
      continue;
    }
    if (b == kFf) {
      after_ff_ = AfterFormFeed::line_end;
      out += static_cast<char>(b);
    } else if (utf8_in_ && b >= 0x7F) {
      if (b == 0x7F) continue;  // DEL, a control byte in UTF-8
      out += static_cast<char>(b);
    } else if (b >= 0x7F) {
      put_utf8(out, cp437_to_unicode(b));
    } else if (b >= 0x20 || b == kTab || b == kLf || b == kCr) {
      out += static_cast<char>(b);
    } else {
      continue;  // other control bytes are printer codes, which mean nothing to a renderer
    }
    if (b != kFf) after_ff_ = AfterFormFeed::no;
  }
}

}  // namespace qv
