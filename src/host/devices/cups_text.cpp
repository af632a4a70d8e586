// Code page 437 text to UTF-8, for CUPS queues that render plain text themselves.
#include "host/devices/cups_text.h"

#include "host/cp437.h"

namespace qv {

namespace {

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

bool text_control(uint8_t b) { return b == '\t' || b == '\n' || b == '\r' || b == '\f'; }

}  // namespace

void utf8_text_only(const uint8_t* data, uint32_t count, std::string& out) {
  out.clear();
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t b = data[i];
    if ((b >= 0x20 && b != 0x7F) || text_control(b)) out += static_cast<char>(b);
  }
}

void cp437_to_utf8(const uint8_t* data, uint32_t count, std::string& out) {
  out.clear();
  out.reserve(count + count / 2);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t b = data[i];
    if (b >= 0x7F) {
      put_utf8(out, cp437_to_unicode(b));
    } else if (b >= 0x20 || b == '\t' || b == '\n' || b == '\r' || b == '\f') {
      out += static_cast<char>(b);
    }
    // Other control bytes are printer codes, which mean nothing to a text renderer.
  }
}

}  // namespace qv
