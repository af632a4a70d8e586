// A machine for the command line: no terminal, in-memory video, no keys (every question
// is answered with Esc), a real clock whose date and time honour SOURCE_DATE_EPOCH, and
// the DOS file layer, with host paths and already opened devices reachable as handles.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/batch/batch_input.h"
#include "host/config_file.h"
#include "host/devices/device_backends.h"
#include "host/dos/host_dos.h"
#include "host/machine.h"

namespace qv {

// The DOS services of the command line: the host file layer, plus names routed straight
// to host paths (the files named on the command line, whatever their length or form) and
// devices the command line opened itself.
class BatchDos : public Dos {
 public:
  explicit BatchDos(std::unique_ptr<Dos> inner) : inner_(std::move(inner)) {}
  ~BatchDos() override;

  // Opening `name` (as the engine holds it) reads the host file at `path` ("-" is
  // standard input). A pipe or other stream is read as it comes when READ_ONCE (the job
  // reads it a single time), else kept whole in a temporary file with no name at the
  // first open (see batch_input.h).
  void route(const std::string& name, const std::string& path, bool read_once = false);
  // Makes an open device a handle; writes go to it and close finishes it.
  uint16_t adopt(std::unique_ptr<HostDevice> device);
  // The reason of the last failure seen on a routed file or an adopted device.
  const std::string& last_error() const { return last_error_; }
  // What the last adopted device closed had to tell of a job that went (it is held).
  std::string device_notice() const override { return last_notice_; }
  // True once any write to an adopted device failed: the engine's status is set anew at
  // every flush, and a job that lost bytes midway must still not pass as printed.
  bool output_failed() const { return output_failed_; }

  int current_drive() override { return inner_->current_drive(); }
  int select_drive(int d, int& n) override { return inner_->select_drive(d, n); }
  int current_directory(int d, std::string& p) override { return inner_->current_directory(d, p); }
  int change_directory(const char* p) override { return inner_->change_directory(p); }
  int make_directory(const char* p) override { return inner_->make_directory(p); }
  int remove_directory(const char* p) override { return inner_->remove_directory(p); }
  int free_space(int d, uint64_t& b) override { return inner_->free_space(d, b); }
  int find_first(const char* m, uint8_t a, FindRecord& r) override {
    return inner_->find_first(m, a, r);
  }
  int find_next(FindRecord& r) override { return inner_->find_next(r); }
  int open(const char* name, uint8_t mode, uint16_t& handle) override;
  int create(const char* name, uint8_t attr, uint16_t& handle) override {
    return inner_->create(name, attr, handle);
  }
  int close(uint16_t handle) override;
  int read(uint16_t handle, uint8_t* buf, uint32_t count, uint32_t& got) override;
  int write(uint16_t handle, const uint8_t* buf, uint32_t count, uint32_t& written) override;
  int seek(uint16_t handle, uint8_t origin, int64_t offset, uint64_t& position) override;
  int remove(const char* n) override { return inner_->remove(n); }
  int rename(const char* f, const char* t) override { return inner_->rename(f, t); }
  int get_attributes(const char* name, uint16_t& attr) override;
  int set_attributes(const char* n, uint16_t a) override { return inner_->set_attributes(n, a); }
  int get_file_time(uint16_t handle, uint16_t& time, uint16_t& date) override;
  int set_file_time(uint16_t h, uint16_t t, uint16_t d) override {
    return owns(h) ? dos_error::invalid_handle : inner_->set_file_time(h, t, d);
  }
  bool is_device(uint16_t handle) override;
  bool reads_once(const char* name) override;
  void set_job_title(uint16_t handle, const std::string& title) override;
  void set_job_layout(uint16_t handle, const JobLayout& layout) override;
  bool take_utf8(uint16_t handle) override;
  void version(uint8_t& major, uint8_t& minor) override { inner_->version(major, minor); }
  void flush_output() override { inner_->flush_output(); }
  void set_job_wait(JobWait wait) override { inner_->set_job_wait(std::move(wait)); }
  std::string device_error() const override { return inner_->device_error(); }

 private:
  static constexpr uint16_t kFirstOwnHandle = 200;  // clear of the file layer's 5 to 18
  // A batch job reads and writes in large blocks: the engine's small chunks are served
  // from and gathered in these buffers.
  static constexpr size_t kBufferSize = 1 << 16;
  struct Own {
    int fd = -1;                         // a routed host file, read only
    std::string path;                    // its path as given, for messages
    bool positional = false;             // a kept copy: read at offset, from base
    uint64_t base = 0, offset = 0;
    std::unique_ptr<HostDevice> device;  // or an adopted device
    std::unique_ptr<uint8_t[]> buffer;
    size_t start = 0, end = 0;  // unread input, or gathered output, in buffer
  };
  int flush_device(Own& own);
  // Sends on every adopted device's gathered output when the stream fd has no byte ready
  // (its writer is slow): output then keeps up with the input, and a destination that
  // failed says so now rather than at the input's end. An error when a device failed.
  int flush_while_idle(int fd);
  bool owns(uint16_t h) const { return own_.count(h) != 0; }
  uint16_t next_handle();

  int seek_positional(Own& own, uint8_t origin, int64_t offset, uint64_t& position);

  std::unique_ptr<Dos> inner_;
  std::map<std::string, BatchInput> routes_;
  std::map<uint16_t, Own> own_;
  std::string last_error_;
  std::string last_notice_;
  bool output_failed_ = false;
};

class BatchMachine : public Machine {
 public:
  explicit BatchMachine(const HostDosConfig& config);
  ~BatchMachine() override;

  BatchDos& batch_dos() { return *dos_; }

  uint8_t* video() override { return video_; }
  DisplayKind display_kind() const override { return DisplayKind::vga; }
  void set_blink(bool) override {}
  void set_cursor_position(int, int) override {}
  void set_cursor_shape(uint8_t, uint8_t) override {}
  void present() override {}
  // Nobody types: no key is ever waiting while the program works, but a program that
  // waits for an answer (it idles) gets Esc, so no question can hang a batch run.
  bool key_waiting() override { return esc_pending_; }
  uint16_t read_key() override {
    esc_pending_ = false;
    ++questions_;
    return 0x011B;
  }
  void wait_input(int) override { esc_pending_ = true; }
  // How many times the program asked for a key (a batch job should ask none).
  int questions() const { return questions_; }
  uint16_t keyboard_flags() override { return 0; }
  void set_keyboard_flags(uint16_t) override {}
  MouseDriver& mouse() override { return mouse_; }
  void speaker(bool, uint16_t) override {}
  DateTime now() override;
  // Pauses only pace a screen that nobody watches: time passes on the clock at once.
  void sleep_ms(int ms) override { slept_ms_ += ms > 0 ? ms : 0; }
  Dos& dos() override { return *dos_; }
  std::string env(const std::string& name) override;
  std::string user_home() override { return host_user_home(); }
  int load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) override;
  // What the last load_config saw (size, reason of a failure).
  const ConfigRead& last_config_read() const { return last_config_read_; }
  // The command line never writes the configuration.
  int save_config(const std::string&, const uint8_t*, size_t) override {
    return dos_error::access_denied;
  }

 private:
  uint8_t video_[kVideoBytes] = {};
  MouseDriver mouse_;
  std::unique_ptr<BatchDos> dos_;
  ConfigRead last_config_read_;
  long long slept_ms_ = 0;
  bool esc_pending_ = false;
  int questions_ = 0;
};

}  // namespace qv
