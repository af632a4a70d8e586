// Code page 437 text to UTF-8 for CUPS queues that render plain text themselves.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Bytes 20h and up become their UTF-8 characters; tab, line feed, carriage return and
// form feed pass; other control bytes (printer codes) are left out.
void cp437_to_utf8(const uint8_t* data, uint32_t count, std::string& out);
// UTF-8 text as it is, less the same control bytes.
void utf8_text_only(const uint8_t* data, uint32_t count, std::string& out);

}  // namespace qv
