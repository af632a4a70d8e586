// A CUPS destination as a printer port. Opening looks the destination up (libcups'
// destination list) and starts no job; the first write creates the job, under the title
// set for it, and starts its one document, streamed over a connection of its own; closing
// finishes it. Raw jobs get the bytes as they are (they carry printer codes); text jobs
// get the CP437 text as UTF-8 for CUPS to render. Which one a `cups:` destination gets is
// decided from what it says of itself, once, when first needed.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/devices/cups_format.h"
#include "host/devices/cups_library.h"
#include "host/devices/cups_text.h"
#include "host/devices/device_backends.h"

namespace qv {

namespace {

constexpr int kConnectTimeoutMs = 30000;

// The loaded library; open_cups_device made sure it is there before any other use.
const CupsApi& cups() {
  std::string unused;
  return *cups_api(unused);
}
constexpr const char* kDefaultTitle = "Quorvanix";

// libcups would ask for a password on the terminal, under the program's own screen;
// a queue that wants one fails instead.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

void quiet_cups() { cups().cupsSetPasswordCB2(no_password, nullptr); }

std::string dest_label(const std::string& queue) {
  return queue.empty() ? std::string("the default CUPS destination") : "CUPS queue '" + queue + "'";
}

// Empty when the destination takes jobs now; else why it does not.
std::string refusal(cups_dest_t* dest, const std::string& label) {
  const char* state = cups().cupsGetOption("printer-state", dest->num_options, dest->options);
  if (state && std::strcmp(state, "5") == 0) {
    const char* msg =
        cups().cupsGetOption("printer-state-message", dest->num_options, dest->options);
    return label + " is stopped" + (msg && *msg ? std::string(" (") + msg + ")" : std::string());
  }
  const char* accepting =
      cups().cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  if (accepting && std::strcmp(accepting, "false") == 0) return label + " is not accepting jobs";
  return {};
}

// Looks the destination up afresh; nullptr with why set when it is gone or refuses jobs.
cups_dest_t* find_dest(const std::string& queue, std::string& why) {
  quiet_cups();
  std::string label = dest_label(queue);
  cups_dest_t* dest =
      cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr);
  if (!dest) {
    const char* e = cups().cupsLastErrorString();
    why = label + " not found" + (e && *e ? std::string(": ") + e : std::string());
    return nullptr;
  }
  why = refusal(dest, label);
  if (!why.empty()) {
    cups().cupsFreeDests(1, dest);
    return nullptr;
  }
  return dest;
}

// The queue's PPD: none for a raw queue.
void read_ppd(cups_dest_t* dest, CupsQueueFacts& facts) {
  char path[1024] = "";
  time_t modified = 0;
  http_status_t st =
      cups().cupsGetPPD3(CUPS_HTTP_DEFAULT, dest->name, &modified, path, sizeof path);
  if (st == HTTP_STATUS_NOT_FOUND) {
    facts.ppd = CupsQueueFacts::Ppd::none;
    return;
  }
  if (st != HTTP_STATUS_OK || !*path) return;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path);  // a temporary copy libcups made for us
  if (!in) return;
  facts.ppd = CupsQueueFacts::Ppd::found;
  facts.ppd_text = text.str();
}

CupsChoice choose_for(cups_dest_t* dest) {
  CupsQueueFacts facts;
  const char* model =
      cups().cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
  facts.make_and_model = model ? model : "";
  const char* type = cups().cupsGetOption("printer-type", dest->num_options, dest->options);
  facts.printer_type = type ? static_cast<uint32_t>(std::strtoul(type, nullptr, 10)) : 0;
  read_ppd(dest, facts);
  return choose_cups_format(facts);
}

class CupsDevice : public HostDevice {
 public:
  CupsDevice(std::string queue, CupsFormat format) : queue_(std::move(queue)) {
    if (format == CupsFormat::raw) choice_ = {CupsFormat::raw, "cups-raw: always sends raw"};
    if (format == CupsFormat::text) choice_ = {CupsFormat::text, "cups-text: always sends text"};
    decided_ = format != CupsFormat::automatic;
  }
  ~CupsDevice() override {
    if (http_) cancel_job();
  }

  void set_title(const std::string& title) override { title_ = title; }

  std::string describe() const override {
    if (!decided_) {
      std::string why;
      if (cups_dest_t* dest = find_dest(queue_, why)) {
        decide(dest);
        cups().cupsFreeDests(1, dest);
      }
    }
    std::string how = sends_text() ? "text for CUPS to render" : "raw, printer codes included";
    return dest_label(queue_) + ", " + how + " (" + choice_.reason + ")";
  }

  bool take_utf8() override {
    if (!decided_) describe();
    utf8_in_ = sends_text();
    return utf8_in_;
  }

  int write(const uint8_t* data, uint32_t count, uint32_t& written) override {
    written = 0;
    if (count == 0) return 0;
    if (!http_ && start_job() != 0) return dos_error::not_ready;
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t len = count;
    if (sends_text()) {
      if (utf8_in_)
        utf8_text_only(data, count, utf8_);
      else
        cp437_to_utf8(data, count, utf8_);
      bytes = utf8_.data();
      len = utf8_.size();
    }
    if (len && cups().cupsWriteRequestData(http_, bytes, len) != HTTP_STATUS_CONTINUE) {
      std::string e = last_error();
      cancel_job();  // a later write starts a fresh job, so Continue can retry
      return fail(dos_error::write_fault, dest_label(queue_) + ": the job failed: " + e);
    }
    written = count;
    return 0;
  }

  int close() override {
    if (!http_) return 0;  // nothing written, nothing printed
    ipp_status_t st = cups().cupsFinishDocument(http_, dest_->name);
    std::string e = last_error();
    release();
    if (st > IPP_STATUS_OK_CONFLICTING)
      return fail(dos_error::write_fault, dest_label(queue_) + " refused the job: " + e);
    return 0;
  }

 private:
  bool sends_text() const { return choice_.format == CupsFormat::text; }

  static std::string last_error() {
    const char* e = cups().cupsLastErrorString();
    return e && *e ? e : "unknown error";
  }

  int start_job() {
    std::string why;
    dest_ = find_dest(queue_, why);
    if (!dest_) return fail(dos_error::not_ready, why);
    // A connection of our own: the document streams over it between the writes.
    http_ = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                cups().cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
    if (!http_) return fail_start("cannot connect to the CUPS server: " + last_error());
    if (!decided_) decide(dest_);
    const char* title = title_.empty() ? kDefaultTitle : title_.c_str();
    job_id_ = cups().cupsCreateJob(http_, dest_->name, title, 0, nullptr);
    if (job_id_ <= 0) return fail_start("refused the job: " + last_error());
    const char* format = sends_text() ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;
    if (cups().cupsStartDocument(http_, dest_->name, job_id_, title, format, 1) !=
        HTTP_STATUS_CONTINUE)
      return fail_start("refused the document: " + last_error());
    return 0;
  }

  int fail_start(const std::string& why) {
    std::string label = dest_label(queue_);
    cancel_job();
    return fail(dos_error::not_ready, label + ": " + why);
  }

  void cancel_job() {
    if (http_ && job_id_ > 0) cups().cupsCancelJob2(http_, dest_->name, job_id_, 0);
    release();
  }

  void release() {
    if (http_) cups().httpClose(http_);
    if (dest_) cups().cupsFreeDests(1, dest_);
    http_ = nullptr;
    dest_ = nullptr;
    job_id_ = 0;
  }

  void decide(cups_dest_t* dest) const {
    choice_ = choose_for(dest);
    decided_ = true;
  }

  std::string queue_;
  std::string title_;
  // Decided once, when first needed: by the first job or by describe.
  mutable bool decided_ = false;
  mutable CupsChoice choice_;
  cups_dest_t* dest_ = nullptr;
  http_t* http_ = nullptr;
  int job_id_ = 0;
  std::string utf8_;
  bool utf8_in_ = false;  // the engine sends UTF-8 (take_utf8)
};

}  // namespace

std::unique_ptr<HostDevice> open_cups_device(const std::string& queue, CupsFormat format, int& err,
                                             std::string& why) {
  if (!cups_api(why)) {
    err = dos_error::not_ready;
    return nullptr;
  }
  // The lookup finds a missing or stopped queue before the job, as a printer that is not
  // ready; no job is created until something is written.
  cups_dest_t* dest = find_dest(queue, why);
  if (!dest) {
    err = dos_error::not_ready;
    return nullptr;
  }
  cups().cupsFreeDests(1, dest);
  err = 0;
  return std::make_unique<CupsDevice>(queue, format);
}

}  // namespace qv
