// Code page 437 text to UTF-8 for CUPS queues that render plain text themselves.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Converts a job's bytes, one write after another: bytes 20h and up become their UTF-8
// characters; tab, line feed, carriage return and form feed pass; other control bytes
// (printer codes) are left out. The line end the print engine puts behind every form feed
// is left out too: a renderer starts the new page with it, one line lower than the page
// should start.
class TextForRenderer {
 public:
  void convert(const uint8_t* data, uint32_t count, std::string& out);

 private:
  enum class AfterFormFeed : uint8_t { no, line_end, line_feed };
  AfterFormFeed after_ff_ = AfterFormFeed::no;
};

}  // namespace qv
