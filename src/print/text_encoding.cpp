// Which encoding a text file is read in.
#include "print/text_encoding.h"

#include "print/print_core.h"

namespace qv {

// Settles whether a text file is read as UTF-8, from a forced choice or by feeding its opening
// bytes to an EncodingSniffer. begin_file_encoding comes first for a file; when it leaves
// encoding_pending set, utf8 stays false until decide_encoding_on_chunk settles it from the first
// chunk.
bool file_reads_as_utf8(PrintCore& p, const char* name, TextEncoding choice) {
  if (choice != TextEncoding::automatic) return choice == TextEncoding::utf8;
  uint16_t handle = 0;
  if (p.dos().open(name, open_mode::read, handle) != dos_error::ok) return false;
  EncodingSniffer sniff;
  uint8_t buf[4096];
  while (!sniff.done()) {
    uint32_t got = 0;
    if (p.dos().read(handle, buf, sizeof buf, got) != dos_error::ok || got == 0) break;
    sniff.feed(buf, got);
  }
  p.dos().close(handle);
  return sniff.utf8();
}

void begin_file_encoding(PrintCore& p, const char* name) {
  PrintJob& j = p.job;
  // Sniffing here would use up bytes that a read-once file cannot give again, so only the
  // automatic choice on such a file waits.
  j.encoding_pending = j.encoding == TextEncoding::automatic && p.dos().reads_once(name);
  j.utf8 = !j.encoding_pending && file_reads_as_utf8(p, name, j.encoding);
  j.bom_check = j.utf8;
  j.utf8_decoder = Utf8Decoder{};
  j.cluster_count = 0;
}

void decide_encoding_on_chunk(PrintCore& p, const uint8_t* data, uint32_t count) {
  PrintJob& j = p.job;
  if (!j.encoding_pending) return;
  j.encoding_pending = false;
  EncodingSniffer sniff;
  sniff.feed(data, count);
  j.utf8 = sniff.utf8();
  j.bom_check = j.utf8;
}

}  // namespace qv
