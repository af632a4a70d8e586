// A file handle opened for reading reads ahead: the callers' reads, seeks and copies see
// the file exactly as unbuffered reads would.
#include <string>

#include "host/dos_fixture.h"

namespace qv {
namespace {

TEST_F(DosFixture, ReadsAheadAndKeepsThePositionTrue) {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i) + "\r\n";
  file("big.txt", text);
  Dos& d = dos();
  uint16_t h = 0, out = 0;
  ASSERT_EQ(d.open("BIG.TXT", 0, h), 0);
  std::string got;
  uint8_t buf[2560];
  uint32_t n = 0;
  // 30 chunks reach past the first 64 KiB read ahead.
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(d.read(h, buf, sizeof buf, n), 0);
    ASSERT_EQ(n, sizeof buf);
    got.append(reinterpret_cast<char*>(buf), n);
  }
  EXPECT_TRUE(got == text.substr(0, got.size()));
  uint64_t at = 0;
  ASSERT_EQ(d.seek(h, 1, 0, at), 0);  // where the caller is, not where the host file is
  EXPECT_EQ(at, got.size());
  ASSERT_EQ(d.seek(h, 1, -10, at), 0);
  ASSERT_EQ(d.read(h, buf, 10, n), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), text.substr(got.size() - 10, 10));
  // A copy of the rest goes on from the caller's position.
  ASSERT_EQ(d.read(h, buf, 100, n), 0);
  ASSERT_EQ(d.create("REST.TXT", 0, out), 0);
  uint32_t copied = 0;
  bool full = false;
  ASSERT_EQ(d.transfer(h, out, 1u << 20, copied, full), 0);
  d.close(out);
  EXPECT_TRUE(slurp("REST.TXT") == text.substr(got.size() + 100));
  // To the end: the last read is short, then nothing.
  ASSERT_EQ(d.seek(h, 2, -5, at), 0);
  ASSERT_EQ(d.read(h, buf, sizeof buf, n), 0);
  EXPECT_EQ(n, 5u);
  ASSERT_EQ(d.read(h, buf, sizeof buf, n), 0);
  EXPECT_EQ(n, 0u);
  d.close(h);
}

}  // namespace
}  // namespace qv
