// Test helpers for the print engine: a program on a headless machine whose output
// handle is a real file, a driver-like run of one file copy, and a DOS that can be told
// to fail writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/dos/host_dos.h"
#include "print/formatter.h"
#include "print/output.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "support/screen_fixture.h"

namespace qv::test {

// Forwards to the host DOS; writes can be made to fail a number of times.
class FlakyDos : public Dos {
 public:
  explicit FlakyDos(std::unique_ptr<Dos> inner) : inner_(std::move(inner)) {}
  int fail_writes = 0;      // the next this many writes fail
  uint32_t fail_after = 0;  // bytes a failing write still takes
  int writes = 0;           // write calls seen
  int current_drive() override { return inner_->current_drive(); }
  int select_drive(int d, int& n) override { return inner_->select_drive(d, n); }
  int current_directory(int d, std::string& s) override { return inner_->current_directory(d, s); }
  int change_directory(const char* s) override { return inner_->change_directory(s); }
  int make_directory(const char* s) override { return inner_->make_directory(s); }
  int remove_directory(const char* s) override { return inner_->remove_directory(s); }
  int free_space(int d, uint64_t& b) override { return inner_->free_space(d, b); }
  int find_first(const char* m, uint8_t a, FindRecord& r) override {
    return inner_->find_first(m, a, r);
  }
  int find_next(FindRecord& r) override { return inner_->find_next(r); }
  int open(const char* n, uint8_t m, uint16_t& h) override { return inner_->open(n, m, h); }
  int create(const char* n, uint8_t a, uint16_t& h) override { return inner_->create(n, a, h); }
  int close(uint16_t h) override { return inner_->close(h); }
  int read(uint16_t h, uint8_t* b, uint32_t c, uint32_t& g) override {
    return inner_->read(h, b, c, g);
  }
  int write(uint16_t h, const uint8_t* b, uint32_t c, uint32_t& w) override {
    ++writes;
    if (fail_writes > 0) {
      --fail_writes;
      uint32_t part = fail_after < c ? fail_after : c;
      w = 0;
      if (part) inner_->write(h, b, part, w);
      return dos_error::write_fault;
    }
    return inner_->write(h, b, c, w);
  }
  int seek(uint16_t h, uint8_t o, int64_t off, uint64_t& pos) override {
    return inner_->seek(h, o, off, pos);
  }
  int remove(const char* n) override { return inner_->remove(n); }
  int rename(const char* a, const char* b) override { return inner_->rename(a, b); }
  int get_attributes(const char* n, uint16_t& a) override { return inner_->get_attributes(n, a); }
  int set_attributes(const char* n, uint16_t a) override { return inner_->set_attributes(n, a); }
  int get_file_time(uint16_t h, uint16_t& t, uint16_t& d) override {
    return inner_->get_file_time(h, t, d);
  }
  int set_file_time(uint16_t h, uint16_t t, uint16_t d) override {
    return inner_->set_file_time(h, t, d);
  }
  bool is_device(uint16_t h) override { return inner_->is_device(h); }
  void flush_output() override { inner_->flush_output(); }
  void version(uint8_t& a, uint8_t& b) override { inner_->version(a, b); }
  // The wait devices closed from now on are given, kept for a test to call.
  void set_job_wait(JobWait wait) override { job_wait = std::move(wait); }
  JobWait job_wait;

 private:
  std::unique_ptr<Dos> inner_;
};

class EngineMachine : public HeadlessMachine {
 public:
  EngineMachine(const HostDosConfig& c, DisplayKind kind, bool mouse)
      : HeadlessMachine(c, kind, mouse), flaky(make_host_dos(c)) {}
  Dos& dos() override { return flaky; }
  FlakyDos flaky;
};

// A program whose output handle is OUT.PRN on drive C: (a temporary directory).
struct Engine : OnHeadless<PrintCore, EngineMachine> {
  Engine();  // no mouse reset: the engine runs below the screens
  ~Engine();

  // One file copy as the job driver runs it: page state, header when on, chunks of
  // chunk bytes, the kept line, the closing carriage return and form feed.
  std::string print(const std::string& text, size_t chunk = kChunkSize);
  // Bytes written to OUT.PRN so far (and clears them for the next run).
  std::string take_output();
  // Starts the next print with a page range.
  void page_range(uint16_t first, uint16_t last);

 private:
  size_t taken_ = 0;
};

// Splits at form feeds, each piece without its form feed.
std::vector<std::string> split_pages(const std::string& out);
// Shows control bytes for failure messages.
std::string visible(const std::string& s);

}  // namespace qv::test

namespace qv::test {

// Code page 437 text as UTF-8: each byte from 7Fh up as its character, the rest as it is.
std::string cp437_as_utf8(const std::string& s);
// The engine reads the next print as UTF-8 (its byte-order mark skipped).
void read_as_utf8(PrintCore& p);

}  // namespace qv::test
