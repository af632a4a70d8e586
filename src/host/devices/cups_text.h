// The job's text as UTF-8 for CUPS queues that render plain text themselves.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Converts a job's bytes, one write after another: code page 437 bytes 20h and up become
// their UTF-8 characters (UTF-8 input, once asked for, passes as it is); tab, line feed,
// carriage return and form feed pass; other control bytes (printer codes) are left out.
// The line end the print engine puts behind every form feed is left out too: a renderer
// starts the new page with it, one line lower than the page should start.
class TextForRenderer {
 public:
  // Whether the engine sends UTF-8 rather than code page 437.
  void set_utf8_in(bool on) { utf8_in_ = on; }
  void convert(const uint8_t* data, uint32_t count, std::string& out);
  // A new job: nothing of the last one's form feed carries over.
  void new_job() { after_ff_ = AfterFormFeed::no; }

 private:
  enum class AfterFormFeed : uint8_t { no, line_end, line_feed };
  AfterFormFeed after_ff_ = AfterFormFeed::no;
  bool utf8_in_ = false;
};

}  // namespace qv
