// Gathered writes: fewer host writes, and every failure still reported by a write (or
// the close) so the print job's prompt and not-ready notice behave as unbuffered.
#include "host/dos/write_behind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/dos.h"
#include "host/headless/headless_machine.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// A device that records what it takes and fails when told to: with an error, or by
// taking only some bytes (a full disk).
struct FakeSink {
  std::string taken;
  int calls = 0;
  int error = 0;      // returned while set
  int room = -1;      // bytes it still takes; -1 unlimited
  WriteBehind::Sink sink() {
    return [this](const uint8_t* b, uint32_t n, uint32_t& w) {
      ++calls;
      w = 0;
      if (error) return error;
      uint32_t take = room < 0 || static_cast<uint32_t>(room) >= n ? n : static_cast<uint32_t>(room);
      taken.append(reinterpret_cast<const char*>(b), take);
      if (room >= 0) room -= static_cast<int>(take);
      w = take;
      return 0;
    };
  }
};

std::string chunk(char c, size_t n = 2560) { return std::string(n, c); }

int put(WriteBehind& wb, FakeSink& s, const std::string& data, uint32_t& written) {
  return wb.write(s.sink(), reinterpret_cast<const uint8_t*>(data.data()),
                  static_cast<uint32_t>(data.size()), written);
}

TEST(WriteBehind, FirstWriteGoesOutThenWritesAreGathered) {
  WriteBehind wb;
  FakeSink s;
  uint32_t w = 0;
  std::string all;
  for (int i = 0; i < 40; ++i) {  // 100 KiB in chunks of 2560
    char c = static_cast<char>('A' + i);
    ASSERT_EQ(put(wb, s, chunk(c), w), 0);
    EXPECT_EQ(w, 2560u);
    all += chunk(c);
    if (i == 0) {
      EXPECT_TRUE(s.taken == chunk('A'));  // at once: a job starts at its first write
    }
  }
  ASSERT_EQ(wb.flush(s.sink()), 0);
  EXPECT_TRUE(s.taken == all) << s.taken.size() << " bytes of " << all.size();
  EXPECT_LE(s.calls, 4);  // the first write, one send per 64 KiB, the flush
}

// A device that is not ready fails at the very write that meets it, every time.
TEST(WriteBehind, ADeviceFailingFromTheStartFailsEachWrite) {
  WriteBehind wb;
  FakeSink s;
  s.error = dos_error::write_fault;
  uint32_t w = 99;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(put(wb, s, chunk('x'), w), dos_error::write_fault);
    EXPECT_EQ(w, 0u);
  }
  EXPECT_FALSE(wb.holding());
}

// A failure midway: the write that sends the held bytes reports it and takes nothing;
// the same write again (the prompt's Continue) sends the held bytes, then its own, and
// nothing is lost or doubled. A full disk reports as a short write, as a plain write does.
TEST(WriteBehind, AFailureMidwayIsReportedAndARetryLosesNothing) {
  for (bool short_send : {false, true}) {
    WriteBehind wb;
    FakeSink s;
    uint32_t w = 0;
    std::string sent;
    for (int i = 0; i < 10; ++i) {
      ASSERT_EQ(put(wb, s, chunk('a' + i), w), 0);
      sent += chunk('a' + i);
    }
    if (short_send) s.room = 100; else s.error = dos_error::write_fault;
    std::string next(WriteBehind::kSize, 'Z');  // too big to gather: the held bytes go first
    int rc = put(wb, s, next, w);
    EXPECT_EQ(w, 0u) << "short " << short_send;
    EXPECT_EQ(rc, short_send ? 0 : dos_error::write_fault);
    EXPECT_TRUE(wb.holding());
    s.error = 0;
    s.room = -1;
    ASSERT_EQ(put(wb, s, next, w), 0);  // Continue
    EXPECT_EQ(w, next.size());
    ASSERT_EQ(wb.flush(s.sink()), 0);
    EXPECT_TRUE(s.taken == sent + next) << "short " << short_send << ": " << s.taken.size();
  }
}

// At a wait for the user the held bytes go out (a sheet is printed before the next is
// asked for); a failure there is reported by the next write, even one that would fit.
TEST(WriteBehind, AWaitSendsTheHeldBytesAndItsFailureIsReportedNext) {
  WriteBehind wb;
  FakeSink s;
  uint32_t w = 0;
  ASSERT_EQ(put(wb, s, "first", w), 0);
  ASSERT_EQ(put(wb, s, "\x0C", w), 0);
  EXPECT_EQ(s.taken, "first");
  wb.flush_now(s.sink());
  EXPECT_EQ(s.taken, "first\x0C");
  ASSERT_EQ(put(wb, s, "second", w), 0);
  s.error = dos_error::write_fault;
  wb.flush_now(s.sink());
  EXPECT_EQ(put(wb, s, "x", w), dos_error::write_fault);
  s.error = 0;
  EXPECT_EQ(put(wb, s, "x", w), 0);
  EXPECT_EQ(wb.flush(s.sink()), 0);
  EXPECT_EQ(s.taken, "first\x0C" "secondx");
  // A tail that cannot go out is the close's failure.
  ASSERT_EQ(put(wb, s, "tail", w), 0);
  s.room = 2;
  EXPECT_EQ(wb.flush(s.sink()), dos_error::write_fault);
}

// Through the DOS layer on a real disk: what a write took reaches the file by the next
// wait of the machine, and a full disk never passes in silence.
TEST(WriteBehind, FilesOnADiskAndAFullDisk) {
  test::TempDir dir;
  HostDosConfig c;
  c.drives = {{2, dir.path()}};
  c.start_directory = dir.path();
  HeadlessMachine m(c);
  Dos& d = m.dos();
  uint16_t h = 0;
  ASSERT_EQ(d.create("OUT.PRN", 0, h), 0);
  uint32_t w = 0;
  const std::string a = chunk('a'), b = chunk('b');
  ASSERT_EQ(d.write(h, reinterpret_cast<const uint8_t*>(a.data()), 2560, w), 0);
  ASSERT_EQ(d.write(h, reinterpret_cast<const uint8_t*>(b.data()), 2560, w), 0);
  EXPECT_TRUE(dir.read("OUT.PRN") == a);  // the second is held
  m.sleep_ms(1);
  EXPECT_TRUE(dir.read("OUT.PRN") == a + b);
  EXPECT_EQ(d.close(h), 0);

  std::string small = dir.path() + "/small";
  ASSERT_EQ(::mkdir(small.c_str(), 0755), 0);
  test::SmallDisk disk(small, 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  ASSERT_EQ(d.create("SMALL\\OUT.PRN", 0, h), 0);
  uint64_t reported = 0;
  bool failed = false;
  for (int i = 0; i < 100 && !failed; ++i) {
    int rc = d.write(h, reinterpret_cast<const uint8_t*>(a.data()), 2560, w);
    failed = rc != 0 || w != 2560;
    reported += failed ? 0 : w;
  }
  EXPECT_TRUE(failed) << "the disk never filled";
  int closed = d.close(h);
  uint64_t on_disk = dir.read("small/OUT.PRN").size();
  // Either every byte a write took is on the disk, or the close says it is not.
  EXPECT_TRUE(on_disk >= reported || closed != 0) << on_disk << " of " << reported;
}

}  // namespace
}  // namespace qv
