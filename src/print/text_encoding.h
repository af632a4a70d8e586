// Which encoding a text file is read in: forced, or decided from its first 64 KiB.
#pragma once

#include <cstdint>

#include "host/utf8_text.h"

namespace qv {

struct PrintCore;

// Whether the file (a DOS name) is read as UTF-8 under `choice`; a file that cannot be
// read is code page 437, and its read error shows where it is opened for real.
bool file_reads_as_utf8(PrintCore& p, const char* name, TextEncoding choice);
// Readies the job's decoder for the file about to be formatted, under job.encoding.
// A file that can be read only once is decided on its first chunk instead.
void begin_file_encoding(PrintCore& p, const char* name);
// The first chunk of such a file, before it is formatted.
void decide_encoding_on_chunk(PrintCore& p, const uint8_t* data, uint32_t count);

}  // namespace qv
