// The print engine on the command line: `print` runs the browser's job for the files
// named, `pages` the preview's counts, `inspect` the inspection, all on a batch machine
// with the same engine code the full-screen program uses.
#include "cli/print_cli.h"

#include "cli/help_texts.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/batch_program.h"
#include "cli/cli_options.h"
#include "cli/page_counts.h"
#include "frame/config_path.h"
#include "frame/settings_io.h"
#include "host/devices/devices.h"
#include "print/destinations.h"
#include "print/inspection.h"
#include "print/output.h"
#include "print/preview.h"
#include "print/print_engine.h"
#include "print/print_job_driver.h"
#include "host/messages_out.h"

namespace qv {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int failure(const std::string& msg, int code = kExitFailed) {
  say_on_stderr(msg);
  return code;
}

// Whether the job reads FILE a single time: then a pipe streams through, else it is kept
// in a temporary file. Counting pages reads it once per print mode; copies, a file named
// twice and the margin inspection before printing read it again.
bool read_once(const BatchProgram& r, const CliOptions& o, const std::string& file) {
  if (o.command == "inspect") return true;
  if (o.command != "print" || r.program.settings.delete_left_margin) return false;
  if (!o.redirect && o.copies && *o.copies > 1) return false;
  return std::count(o.files.begin(), o.files.end(), file) == 1;
}

void name_file(BatchProgram& r, const CliOptions& o, const std::string& file) {
  r.name_job_file(file, read_once(r, o, file));
}

bool file_readable(BatchProgram& r, const CliOptions& o, const std::string& file,
                   std::string& why) {
  name_file(r, o, file);
  uint16_t h = 0;
  if (r.dos().open(reinterpret_cast<const char*>(r.program.job.job_file_name), open_mode::read, h) != 0) {
    why = r.dos().last_error();
    return false;
  }
  r.dos().close(h);
  return true;
}

bool load_run_settings(BatchProgram& r, const CliOptions& o, std::string& why) {
  Program& p = r.program;
  std::string dir = config_directory(r.machine);
  p.session.config_path = o.settings_file ? *o.settings_file : dir.empty() ? dir : dir + "quor6.cfg";
  // The user's file may be missing (the defaults then hold); a file asked for may not.
  bool loaded = load_settings(p);
  const ConfigRead& read = r.machine.last_config_read();
  if (!loaded && o.settings_file) {
    why = "cannot read settings file " + *o.settings_file +
          (read.why.empty() ? std::string() : ": " + read.why);
    return false;
  }
  // A record of another size is read as far as it goes, as at start-up; say so.
  if (loaded && o.settings_file && read.size != static_cast<int64_t>(kSettingsSize))
    say_on_stderr("settings file " + *o.settings_file + " is " + std::to_string(read.size) +
                  " bytes, not " + std::to_string(kSettingsSize) + " (" +
                  (read.size < static_cast<int64_t>(kSettingsSize)
                       ? "the settings it lacks keep their defaults"
                       : "the bytes past the record are ignored") +
                  ")");
  return apply_cli_options(o, p.settings, why);
}

void say_destination(const CliOptions& o, const std::string& where) {
  if (o.verbose) say_on_stderr("printing to " + where);
}

// A device name's back end as the environment maps it, and what the device says of itself.
std::string device_description(const std::string& dev_name, const DeviceMap& map,
                               const HostDevice& dev) {
  auto it = map.targets.find(dev_name);
  std::string where = dev_name;
  if (it != map.targets.end()) where += " (" + it->second + ")";
  std::string own = dev.describe();
  return own.empty() ? where : where + ": " + own;
}

// The output: --to's device, file or standard output, else the configured device.
bool open_destination(BatchProgram& r, const CliOptions& o, std::string& why) {
  Program& p = r.program;
  std::string dest;
  if (o.to) {
    dest = *o.to;
  } else {
    uint8_t name[kDeviceNameMax + 1];
    current_device_text(p, name);
    dest = reinterpret_cast<const char*>(name);
    if (canonical_device_name(dest.c_str()).empty()) {
      // A named file of the settings, through the DOS layer as the browser opens it.
      if (open_output_device(p)) {
        say_destination(o, "the configured file " + dest + " (appended to)");
        return true;
      }
      why = "cannot open the output file " + dest;
      return false;
    }
  }
  int err = 0;
  std::unique_ptr<HostDevice> dev;
  std::string where;
  if (dest == "-") {
    dev = make_descriptor_device(1, "standard output");
    where = "standard output";
  } else if (names_backend(dest)) {
    dev = open_backend(dest, err, why);
    if (dev) where = dev->describe().empty() ? dest : dest + ": " + dev->describe();
    if (!dev) why = dest + ": " + why;
  } else if (std::string dev_name = canonical_device_name(dest.c_str()); !dev_name.empty()) {
    DeviceMap map = DeviceMap::from_environment();
    dev = open_mapped_device(dev_name, map, err, why);
    if (dev) where = device_description(dev_name, map, *dev);
  } else {
    dev = open_append_file(dest, err, why);
    where = "the file " + dest + " (appended to)";
  }
  if (!dev) return false;
  say_destination(o, where);
  p.job.output_handle = r.dos().adopt(std::move(dev));
  return true;
}

std::string job_error(BatchProgram& r, const std::string& fallback) {
  const std::string& e = r.dos().last_error();
  return e.empty() ? fallback : e;
}

int run_print(BatchProgram& r, const CliOptions& o) {
  Program& p = r.program;
  PrintJob& j = p.job;
  std::string why;
  for (const std::string& f : o.files)
    if (!file_readable(r, o, f, why)) return failure("cannot read " + why);
  clear_page_range(p);
  reset_job_flags(p);
  if (o.pages) {
    j.start_page = o.pages->first;
    j.last_page = o.pages->second;
    j.page_range_print = true;
    j.print_now = 1;
  }
  j.redirect_active = o.redirect;
  if (!open_destination(r, o, why)) return failure("cannot open the destination: " + why);
  r.dos().set_job_title(j.output_handle, printer_job_title(o.files));

  // The browser's job, file by file as if tagged in this order.
  bool over = false;
  start_job(p);
  for (const std::string& f : o.files) {
    name_file(r, o, f);
    j.abort_code = abort_code::go_on;
    j.copies_left = o.redirect ? 1 : (o.copies ? *o.copies : 1);
    if (print_tagged_file(p) == FileEnd::job_over) {
      over = true;
      break;
    }
  }
  j.page_number = 1;
  bool ok = !over && j.print_status == print_status::ready && !j.write_failed;
  if (ok && j.abort_code != abort_code::at_sheet && printer_codes_allowed(p)) send_end_code(p);
  ok = ok && j.print_status == print_status::ready && !r.dos().output_failed();
  std::string write_error = ok ? std::string() : job_error(r, "the output could not be written");
  // Closing finishes a printer's job; a refusal shows only here.
  if (r.dos().close(j.output_handle) != 0 && ok) {
    ok = false;
    write_error = job_error(r, "the job was refused");
  }
  if (j.read_failed) return failure("cannot read " + job_error(r, "the input"));
  if (!ok) return failure("printing failed: " + write_error);
  if (std::string note = r.dos().device_notice(); !note.empty()) say_on_stderr(note);
  return 0;
}

int run_pages(BatchProgram& r, const CliOptions& o) {
  Program& p = r.program;
  std::string why;
  if (!file_readable(r, o, o.files[0], why)) return failure("cannot read " + why);
  uint32_t counts[4];
  std::string read_error;
  if (!count_modes_side_by_side(p.settings, o.files[0], p.job.encoding, counts, read_error)) {
    p.job.count_only = true;
    p.job.read_failed = false;
    for (uint8_t m = 0; m < 4; ++m) {
      name_file(r, o, o.files[0]);
      counts[m] = count_pages(p, m);
    }
    p.job.count_only = false;
    if (p.job.read_failed) read_error = job_error(r, o.files[0]);
  }
  // A count of what could not be read is no count: it fails as print and inspect do.
  if (!read_error.empty()) return failure("cannot read " + read_error);
  for (unsigned m = 0; m < 4; ++m) std::printf("mode %u: %u page(s)\n", m, counts[m]);
  return 0;
}

int run_inspect(BatchProgram& r, const CliOptions& o) {
  Program& p = r.program;
  std::string why;
  if (!file_readable(r, o, o.files[0], why)) return failure("cannot read " + why);
  if (!inspect_job_file(p)) return failure("cannot read " + job_error(r, o.files[0]));
  const PrintJob& j = p.job;
  unsigned longest = j.longest_line > 0 ? j.longest_line - 1u : 0u;
  if (longest < 1) longest = 1;
  if (longest > 999) longest = 999;
  std::printf("FORMFEEDS: %s\n", j.has_form_feed ? "Yes" : "No");
  if (margin_to_show(j))
    std::printf("LEFT MARGIN: %u\n", j.common_margin);
  else
    std::printf("LEFT MARGIN: No\n");
  std::printf("TABS: %s\n", j.has_tab ? "Yes" : "No");
  std::printf("LONGEST LINE: %u\n", longest);
  return 0;
}

// How the files are read and what code page the printer gets: the options, else the
// environment, else each file's own encoding and code page 437.
bool choose_text_codes(BatchProgram& r, const CliOptions& o, std::string& error) {
  Program& p = r.program;
  if (o.encoding)
    p.job.encoding = *o.encoding;
  else if (!text_encoding_from_environment(p.job.encoding, error))
    return false;
  const char* cp = o.codepage ? o.codepage->c_str() : code_page_from_environment();
  if (cp && !p.code_page.select(cp, error)) {
    if (!o.codepage) error = "QUORVANIX_CODEPAGE: " + error;
    return false;
  }
  return true;
}

}  // namespace

int print_cli_main(const std::vector<std::string>& args) {
  CliOptions o;
  std::string error;
  if (!parse_cli_options(args, o, error)) return failure(error + " (try --help)", kExitUsage);
  if (o.help) return write_standard_output(help_text(o.command));
  if (o.version) return write_standard_output(kVersionText);
  auto run = std::make_unique<BatchProgram>();
  if (o.command != "inspect" && !load_run_settings(*run, o, error))
    return failure(error, kExitUsage);
  if (!choose_text_codes(*run, o, error)) return failure(error, kExitUsage);
  int rc = 0;
  if (o.command == "print")
    rc = run_print(*run, o);
  else if (o.command == "pages")
    rc = run_pages(*run, o);
  else
    rc = run_inspect(*run, o);
  if (std::fflush(stdout) != 0 && rc == 0) rc = failure("cannot write standard output");
  return rc;
}

}  // namespace qv
