// A CUPS destination as a printer port. Opening looks the destination up (libcups'
// destination list) and starts no job; the first write starts the job, under the title
// set for it, as one Print-Job request whose document streams over a connection of its
// own; closing ends the request, and the server makes the job of the whole document.
// Raw jobs get the bytes as they are (they carry printer codes); text jobs get the CP437
// text as UTF-8 for CUPS to render. Which one a `cups:` destination gets is decided from
// what it says of itself, once, when first needed.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/devices/cups_format.h"
#include "host/devices/cups_job_follow.h"
#include "host/devices/cups_library.h"
#include "host/devices/cups_media.h"
#include "host/devices/cups_text.h"
#include "host/devices/device_backends.h"
#include "host/devices/paper.h"
#include "host/devices/pdf_pages.h"

namespace qv {

namespace {

constexpr int kConnectTimeoutMs = 30000;
constexpr int kProbeTimeoutMs = 5000;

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

std::string last_error() {
  const char* e = cups().cupsLastErrorString();
  return e && *e ? e : "unknown error";
}

std::string dest_label(const std::string& queue) {
  return queue.empty() ? std::string("the default CUPS destination") : "CUPS queue '" + queue + "'";
}

const char* dest_option(cups_dest_t* dest, const char* name) {
  return cups().cupsGetOption(name, dest->num_options, dest->options);
}

// " (the queue's state message)", or nothing when it has none: the reason given to
// cupsdisable -r or cupsreject -r. The destination list leaves it out, so it is asked for.
std::string state_message(cups_dest_t* dest) {
  const char* uri = dest_option(dest, "printer-uri-supported");
  if (!uri) return {};
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      nullptr, "printer-state-message");
  ipp_t* answer = cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees request
  ipp_attribute_t* attr =
      answer ? cups().ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT) : nullptr;
  const char* msg = attr ? cups().ippGetString(attr, 0, nullptr) : nullptr;
  std::string said = msg && *msg ? std::string(" (") + msg + ")" : std::string();
  cups().ippDelete(answer);
  return said;
}

bool is_stopped(cups_dest_t* dest) {
  const char* state = dest_option(dest, "printer-state");
  return state && std::strcmp(state, "5") == 0;
}

// Empty when the destination takes jobs; else why not: a queue that rejects jobs gives
// its reason. A stopped queue still takes them: they wait there until it is enabled.
std::string refusal(cups_dest_t* dest, const std::string& label) {
  const char* accepting = dest_option(dest, "printer-is-accepting-jobs");
  if (accepting && std::strcmp(accepting, "false") == 0)
    return label + " is not accepting jobs" + state_message(dest);
  return {};
}

// Where libcups looks for the server, for the user.
std::string server_name() {
  const char* server = cups().cupsServer();
  std::string name = server && *server ? server : "localhost";
  if (name[0] == '/') return "CUPS at " + name;
  return "CUPS at " + name + ":" + std::to_string(cups().ippPort());
}

// Empty when the print server answers; else why it cannot be reached.
std::string unreachable_server() {
  http_t* http = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                     cups().cupsEncryption(), 1, kProbeTimeoutMs, nullptr);
  if (http) {
    cups().httpClose(http);
    return {};
  }
  return "the print server (" + server_name() + ") cannot be reached: " + last_error();
}

// Looks the destination up afresh; nullptr with why set when it is gone or refuses jobs.
cups_dest_t* find_dest(const std::string& queue, std::string& why) {
  quiet_cups();
  std::string label = dest_label(queue);
  cups_dest_t* dest =
      cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr);
  if (!dest) {
    // libcups says "does not exist" also when there is no server to ask.
    const char* e = cups().cupsLastErrorString();
    std::string said = e && *e ? std::string(": ") + e : std::string();
    why = unreachable_server();
    if (why.empty()) why = label + " not found" + said;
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

CupsQueueFacts facts_of(cups_dest_t* dest) {
  CupsQueueFacts facts;
  const char* model =
      cups().cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
  facts.make_and_model = model ? model : "";
  const char* type = cups().cupsGetOption("printer-type", dest->num_options, dest->options);
  facts.printer_type = type ? static_cast<uint32_t>(std::strtoul(type, nullptr, 10)) : 0;
  return facts;
}

CupsChoice choose_for(cups_dest_t* dest) {
  CupsQueueFacts facts = facts_of(dest);
  if (needs_ppd(facts)) read_ppd(dest, facts);
  return choose_cups_format(facts);
}

// Raw bytes for a printer that takes only pages would be refused by the printer after
// the server took the job, or print as garbage: refused here, before any job.
std::string raw_refused(cups_dest_t* dest) {
  CupsQueueFacts facts = facts_of(dest);
  read_ppd(dest, facts);
  std::string why = raw_refusal(facts);
  return why.empty() ? why : "cannot take raw bytes: " + why + " (cups: or cups-pages: sends it pages)";
}

class CupsDevice : public HostDevice {
 public:
  CupsDevice(std::string queue, CupsFormat format, cups_dest_t* looked_up)
      : queue_(std::move(queue)), looked_up_(looked_up), looked_up_at_(Clock::now()) {
    if (format == CupsFormat::raw) choice_ = {CupsFormat::raw, "cups-raw: always sends raw"};
    forced_raw_ = format == CupsFormat::raw;
    if (format == CupsFormat::text) choice_ = {CupsFormat::text, "cups-text: always sends text"};
    if (format == CupsFormat::pages)
      choice_ = {CupsFormat::pages, "cups-pages: always sends pages"};
    decided_ = format != CupsFormat::automatic;
  }
  // A job still streaming ends with its connection: the server drops what it got.
  ~CupsDevice() override {
    release();
    forget_lookup();
  }

  void set_title(const std::string& title) override { title_ = title; }
  void set_layout(const JobLayout& layout) override { layout_ = layout; }

  std::string describe() const override {
    if (!decided_ && looked_up_) {
      decide(looked_up_);
    } else if (!decided_) {
      std::string why;
      if (cups_dest_t* dest = find_dest(queue_, why)) {
        decide(dest);
        cups().cupsFreeDests(1, dest);
      }
    }
    std::string how = sends_pages() ? "PDF pages drawn by the program"
                      : sends_text() ? "text for CUPS to render"
                                     : "raw, printer codes included";
    return dest_label(queue_) + ", " + how + " (" + choice_.reason + ")";
  }

  bool take_utf8() override {
    if (!decided_) describe();
    to_text_.set_utf8_in(sends_text());
    pages_text_ = sends_pages() ? PageText::utf8 : PageText::cp437;
    return sends_text() || sends_pages();
  }

  int write(const uint8_t* data, uint32_t count, uint32_t& written) override {
    written = 0;
    if (count == 0) return 0;
    if (!decided_ && !http_ && !decide_now()) return dos_error::not_ready;
    if (sends_pages()) return write_pages(data, count, written);
    if (!http_ && start_job() != 0) return dos_error::not_ready;
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t len = count;
    if (sends_text()) {
      to_text_.convert(data, count, utf8_);
      bytes = utf8_.data();
      len = utf8_.size();
    }
    if (len && cups().cupsWriteRequestData(http_, bytes, len) != HTTP_STATUS_CONTINUE)
      return stream_failed();
    written = count;
    return 0;
  }

  // libcups gathers the document's bytes; these go to the server now.
  int flush() override {
    if (http_ && cups().httpFlushWrite(http_) < 0) return stream_failed();
    return 0;
  }

  int close() override {
    if (pages_) {
      if (!pages_->finish()) return pages_failed();
      pages_.reset();
    }
    if (!http_) return 0;  // nothing written, nothing printed
    ipp_t* answer = cups().cupsGetResponse(http_, resource_.c_str());
    ipp_attribute_t* id = answer ? cups().ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER)
                                 : nullptr;
    int job_id = id ? cups().ippGetInteger(id, 0) : 0;
    cups().ippDelete(answer);
    bool taken = cups().cupsLastError() <= IPP_STATUS_OK_CONFLICTING && job_id > 0;
    std::string e = last_error();
    if (taken && is_stopped(dest_))
      notice_ = "job " + std::string(dest_->name) + "-" + std::to_string(job_id) +
                " is held: " + dest_label(queue_) + " is stopped" + state_message(dest_) +
                "; it prints once the queue is enabled (cupsenable " + dest_->name + ")";
    else if (taken)
      return follow(job_id);
    release();
    if (!taken) return fail(dos_error::write_fault, dest_label(queue_) + " refused the job: " + e);
    return 0;
  }

  void set_job_wait(const JobWait& wait) override { job_wait_ = wait; }

 private:
  bool sends_text() const { return choice_.format == CupsFormat::text; }
  bool sends_pages() const { return choice_.format == CupsFormat::pages; }

  // Taken is not printed: a job the server aborts or holds as soon as its filters or
  // back end run fails here, with the server's reason.
  int follow(int job_id) {
    const char* uri = dest_option(dest_, "printer-uri-supported");
    CupsJobVerdict v = follow_cups_job(cups(), uri ? uri : "", job_id, dest_->name, job_wait_);
    release();
    if (v.fate == CupsJobFate::failed)
      return fail(dos_error::write_fault, dest_label(queue_) + ": " + v.why);
    if (v.fate == CupsJobFate::held_by_queue) notice_ = v.why;
    return 0;
  }

  bool decide_now() {
    std::string why;
    cups_dest_t* dest = find_dest(queue_, why);
    if (!dest) return fail(dos_error::not_ready, why) == 0;
    decide(dest);
    cups().cupsFreeDests(1, dest);
    return true;
  }

  // The job starts with the first page drawn: a job without one sends nothing.
  int write_pages(const uint8_t* data, uint32_t count, uint32_t& written) {
    if (!pages_) {
      std::string why;
      cups_dest_t* dest = find_dest(queue_, why);
      Paper paper = dest ? cups_default_paper(dest) : locale_paper();
      if (dest) cups().cupsFreeDests(1, dest);
      pages_ = std::make_unique<PdfPages>(paper, layout_, pages_text_, title_,
                                          [this](const uint8_t* d, size_t n) { return send_pdf(d, n); });
    }
    if (!pages_->write(data, count)) return pages_failed();
    written = count;
    return 0;
  }

  bool send_pdf(const uint8_t* data, size_t count) {
    if (!http_ && start_job() != 0) {
      pdf_failure_ = dos_error::not_ready;
      return false;
    }
    if (cups().cupsWriteRequestData(http_, reinterpret_cast<const char*>(data), count) ==
        HTTP_STATUS_CONTINUE)
      return true;
    pdf_failure_ = stream_failed();
    return false;
  }

  // The job so far goes (its request never ends, so the server keeps none of it); a later
  // write starts a fresh one.
  int pages_failed() {
    int code = pdf_failure_;
    std::string why = code ? error_ : dest_label(queue_) + ": " + pages_->error();
    pages_.reset();
    release();
    pdf_failure_ = 0;
    return fail(code ? code : dos_error::write_fault, why);
  }

  // The document's stream broke (the server stopped, the connection dropped). The job is
  // one request whose end never came, so the server holds no job of it; a later write
  // starts a fresh one, so Continue can retry.
  int stream_failed() {
    int code = cups().httpError(http_);
    std::string e = code ? std::strerror(code) : last_error();
    release();
    return fail(dos_error::write_fault,
                dest_label(queue_) + ": the job failed, and the server kept none of it: " + e);
  }

  // The job goes as one Print-Job request whose document streams with the writes: the
  // server makes the job only when the whole document has come.
  int start_job() {
    std::string why;
    dest_ = recent_lookup();
    if (!dest_) dest_ = find_dest(queue_, why);
    if (!dest_) return fail(dos_error::not_ready, why);
    if (forced_raw_) {
      std::string refused = raw_refused(dest_);
      if (!refused.empty()) return fail_start(refused);
    }
    const char* uri = dest_option(dest_, "printer-uri-supported");
    if (!uri) return fail_start("the server names no address for it");
    resource_ = resource_of(uri);
    // A connection of our own: the document streams over it between the writes.
    http_ = cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC,
                                cups().cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
    to_text_.new_job();
    notice_.clear();
    if (!http_) return fail_start("cannot connect to the CUPS server: " + last_error());
    if (!decided_) decide(dest_);
    const char* title = title_.empty() ? kDefaultTitle : title_.c_str();
    ipp_t* request = cups().ippNewRequest(IPP_OP_PRINT_JOB);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name",
                        nullptr, cups().cupsUser());
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format",
                        nullptr,
                        sends_pages()  ? CUPS_FORMAT_PDF
                        : sends_text() ? CUPS_FORMAT_TEXT
                                       : CUPS_FORMAT_RAW);
    http_status_t st =
        cups().cupsSendRequest(http_, request, resource_.c_str(), CUPS_LENGTH_VARIABLE);
    cups().ippDelete(request);
    if (st != HTTP_STATUS_CONTINUE) return fail_start("refused the job: " + last_error());
    return 0;
  }

  // The request's path on the server: "/printers/NAME" or "/classes/NAME" of its address.
  static std::string resource_of(const std::string& uri) {
    size_t scheme = uri.find("://");
    size_t path = scheme == std::string::npos ? std::string::npos : uri.find('/', scheme + 3);
    return path == std::string::npos ? std::string("/") : uri.substr(path);
  }

  int fail_start(const std::string& why) {
    std::string label = dest_label(queue_);
    release();
    return fail(dos_error::not_ready, label + ": " + why);
  }

  void release() {
    if (http_) cups().httpClose(http_);
    if (dest_) cups().cupsFreeDests(1, dest_);
    http_ = nullptr;
    dest_ = nullptr;
  }

  // The destination as opening found it, for a job that starts right after (the command
  // line's): asking the server again would only cost time. Taken once; nullptr when
  // there is none or it is older than a moment.
  cups_dest_t* recent_lookup() {
    cups_dest_t* dest = nullptr;
    if (looked_up_ && Clock::now() - looked_up_at_ < kLookupKept) std::swap(dest, looked_up_);
    forget_lookup();
    return dest;
  }

  void forget_lookup() {
    if (looked_up_) cups().cupsFreeDests(1, looked_up_);
    looked_up_ = nullptr;
  }

  void decide(cups_dest_t* dest) const {
    choice_ = choose_for(dest);
    // Where text would go, the program's own pages go: the layout the user chose.
    if (choice_.format == CupsFormat::text) choice_.format = CupsFormat::pages;
    decided_ = true;
  }

  using Clock = std::chrono::steady_clock;
  static constexpr auto kLookupKept = std::chrono::seconds(2);

  std::string queue_;
  std::string title_;
  cups_dest_t* looked_up_;  // by open_cups_device, until the first job or kLookupKept
  Clock::time_point looked_up_at_;
  // Decided once, when first needed: by the first job or by describe.
  mutable bool decided_ = false;
  mutable CupsChoice choice_;
  cups_dest_t* dest_ = nullptr;
  http_t* http_ = nullptr;
  std::string resource_;
  TextForRenderer to_text_;  // UTF-8 in once take_utf8 said so; new_job for every job
  std::string utf8_;
  bool forced_raw_ = false;
  JobLayout layout_;
  PageText pages_text_ = PageText::cp437;  // UTF-8 once take_utf8 said so
  std::unique_ptr<PdfPages> pages_;
  JobWait job_wait_;  // how close waits while it follows the job
  int pdf_failure_ = 0;  // why the pages' bytes could not go: a DOS code, error_ says more
};

}  // namespace

std::unique_ptr<HostDevice> open_cups_device(const std::string& queue, CupsFormat format, int& err,
                                             std::string& why) {
  if (!cups_api(why)) {
    err = dos_error::not_ready;
    return nullptr;
  }
  // The lookup finds a missing queue, or one that rejects jobs, before the job, as a
  // printer that is not ready; no job is started until something is written.
  cups_dest_t* dest = find_dest(queue, why);
  if (!dest) {
    err = dos_error::not_ready;
    return nullptr;
  }
  err = 0;
  return std::make_unique<CupsDevice>(queue, format, dest);
}

}  // namespace qv
