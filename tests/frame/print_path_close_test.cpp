// A printer job refused when its handle is closed (the job is finished there) must reach
// the user as the red notice, not pass as printed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "frame/program_run.h"
#include "frame/program.h"
#include "frame_test_util.h"
#include "console/input.h"
#include "host/headless/headless_machine.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

// Forwards every call; closing the handle opened on LPT1 fails as a refused job does.
class RefusingCloseDos : public Dos {
 public:
  explicit RefusingCloseDos(Dos& inner) : in_(inner) {}
  int current_drive() override { return in_.current_drive(); }
  int select_drive(int d, int& n) override { return in_.select_drive(d, n); }
  int current_directory(int d, std::string& s) override { return in_.current_directory(d, s); }
  int change_directory(const char* s) override { return in_.change_directory(s); }
  int make_directory(const char* s) override { return in_.make_directory(s); }
  int remove_directory(const char* s) override { return in_.remove_directory(s); }
  int free_space(int d, uint64_t& b) override { return in_.free_space(d, b); }
  int find_first(const char* m, uint8_t a, FindRecord& r) override {
    return in_.find_first(m, a, r);
  }
  int find_next(FindRecord& r) override { return in_.find_next(r); }
  int open(const char* n, uint8_t mode, uint16_t& h) override {
    int rc = in_.open(n, mode, h);
    // Only a handle that opened successfully and that the inner Dos reports as a device is
    // remembered, so ordinary files keep their normal close result. One handle is held at a time:
    // a second device open replaces the first.
    if (rc == 0 && in_.is_device(h)) printer_ = h;
    return rc;
  }
  int create(const char* n, uint8_t a, uint16_t& h) override { return in_.create(n, a, h); }
  int close(uint16_t h) override {
    // The inner close runs first, so the handle is really released and the output file finished
    // even when the caller is then told of a failure.
    int rc = in_.close(h);
    // A genuine close error is passed on unchanged. Only a successful close of the remembered
    // handle after a write turns into write_fault.
    bool refused = rc == 0 && h == printer_ && wrote_;
    // Both are reset because a handle number can be given out again, and a later file under the
    // same number must not inherit the refusal.
    if (h == printer_) printer_ = 0, wrote_ = false;
    return refused ? dos_error::write_fault : rc;
  }
  int read(uint16_t h, uint8_t* b, uint32_t c, uint32_t& g) override { return in_.read(h, b, c, g); }
  int write(uint16_t h, const uint8_t* b, uint32_t c, uint32_t& w) override {
    // Noted before the call is forwarded, so an attempt with at least one byte counts whatever the
    // inner write returns.
    if (h == printer_ && c > 0) wrote_ = true;
    return in_.write(h, b, c, w);
  }
  int seek(uint16_t h, uint8_t o, int64_t off, uint64_t& pos) override {
    return in_.seek(h, o, off, pos);
  }
  int remove(const char* n) override { return in_.remove(n); }
  int rename(const char* a, const char* b) override { return in_.rename(a, b); }
  int get_attributes(const char* n, uint16_t& a) override { return in_.get_attributes(n, a); }
  int set_attributes(const char* n, uint16_t a) override { return in_.set_attributes(n, a); }
  int get_file_time(uint16_t h, uint16_t& t, uint16_t& d) override {
    return in_.get_file_time(h, t, d);
  }
  int set_file_time(uint16_t h, uint16_t t, uint16_t d) override {
    return in_.set_file_time(h, t, d);
  }
  bool is_device(uint16_t h) override { return in_.is_device(h); }
  void flush_output() override { in_.flush_output(); }
  void version(uint8_t& a, uint8_t& b) override { in_.version(a, b); }

 private:
  Dos& in_;
  uint16_t printer_ = 0;
  bool wrote_ = false;  // an open and close with nothing written is no job
};

class RefusingMachine : public HeadlessMachine {
 public:
  // The qualified call binds the wrapper to the base machine's Dos. A plain dos() would reach the
  // override below and give dos_ a reference to itself, so every forwarded call would recurse
  // without end.
  explicit RefusingMachine(HostDosConfig c) : HeadlessMachine(std::move(c)), dos_(HeadlessMachine::dos()) {}
  Dos& dos() override { return dos_; }

 private:
  RefusingCloseDos dos_;
};

TEST(PrintPath, AJobRefusedAtItsEndGivesTheRedNotice) {
  test::TempDir disk, config;
  disk.write("A.TXT", "hello\r\n");
  HostDosConfig c;
  c.drives = {{2, disk.path()}};
  c.start_directory = disk.path();
  // LPT1 is backed by a file on the test disk, which lets the test read back what was sent.
  c.devices.targets["LPT1"] = "file:" + disk.at("lpt1.prn");
  RefusingMachine m(c);
  m.set_env("VOVIDADE", config.path());
  SettingsRecord r = default_record();
  // With the title screen on, the first scripted key would go there instead of to the browser.
  r.show_title = 0;
  config.write("quor6.cfg", std::string(reinterpret_cast<const char*>(r.bytes()), kSettingsSize));
  // Declared after the machine it refers to, so it is destroyed first.
  auto p = std::make_unique<Program>(m);
  // The Print pull-down, its Print item, then Enter at the cursor file's confirmation.
  for (uint16_t k : {uint16_t{'p'}, uint16_t{'p'}, key::enter}) test::key_while_waiting(m, k);
  // A run that missed the failure would also end in ScriptEnd, waiting in the browser, so the text
  // check below is what tells the two apart.
  EXPECT_THROW(run_program(*p), ScriptEnd);  // the notice waits for a key
  // The text did arrive, which places the failure at the close and not at the open or the write.
  EXPECT_EQ(disk.read("lpt1.prn").substr(0, 5), "hello");
  EXPECT_TRUE(test::text_at(m, 2, 2, " Printer not ready. Press a key")) << m.dump();
}

}  // namespace
}  // namespace qv
