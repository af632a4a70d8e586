// The host back ends behind DOS device names: CUPS destinations (raw or rendered text),
// device nodes, append-only files, the null device and an inherited descriptor.
#pragma once

#include <memory>
#include <string>

#include "host/dos.h"

namespace qv {

// A device that can also say, in one line, why its last open, write or close failed.
class HostDevice : public Device {
 public:
  const std::string& error_text() const { return error_; }
  // What the device is, when it has more to say than its spec (a CUPS queue's format).
  virtual std::string describe() const { return {}; }
  std::string why_failed() const override { return error_; }
  // Set when the job closes.
  std::string job_notice() const override { return notice_; }
  // Sends on what the device itself gathered; an error when that fails.
  virtual int flush() { return 0; }

 protected:
  int fail(int code, std::string why) {
    error_ = std::move(why);
    return code;
  }
  std::string error_;
  std::string notice_;
};

// Whether a name is a back end's spec with its prefix ("cups:office", "file:/tmp/out"),
// not a device name or a file.
bool names_backend(const std::string& spec);

// Opens a back end from its spec ("cups:QUEUE", "cups-text:", "device:/dev/usb/lp0",
// "file:/path", "null"). nullptr with err (a DOS code) and why set when it cannot be
// opened.
std::unique_ptr<HostDevice> open_backend(const std::string& spec, int& err, std::string& why);

// open_device with the reason of a failure.
struct DeviceMap;
std::unique_ptr<HostDevice> open_mapped_device(const std::string& canonical, const DeviceMap& map,
                                               int& err, std::string& why);

// The individual back ends.
enum class CupsFormat : uint8_t;
std::unique_ptr<HostDevice> open_cups_device(const std::string& queue, CupsFormat format, int& err,
                                             std::string& why);
std::unique_ptr<HostDevice> open_node_device(const std::string& path, int& err, std::string& why);
std::unique_ptr<HostDevice> open_append_file(const std::string& path, int& err, std::string& why);
// PDF pages of the job in a file, replaced when the job ends well ("pdf:/path/out.pdf").
std::unique_ptr<HostDevice> open_pdf_file(const std::string& path, int& err, std::string& why);
// True when a file can be written at path (an existing one, or a new one in its
// directory); else err (a DOS code) and why.
bool writable_path(const std::string& path, int& err, std::string& why);
std::unique_ptr<HostDevice> make_null_device();
// Writes to a descriptor the process already holds (standard output); never closes it.
std::unique_ptr<HostDevice> make_descriptor_device(int fd, const std::string& label);

// Writes all of count bytes to fd, waiting at most timeout_ms for a device that is not
// ready to take them. 0, or a DOS error code with why set.
int write_all(int fd, const uint8_t* data, uint32_t count, uint32_t& written, int timeout_ms,
              std::string& why);

}  // namespace qv
