// The command line's options: parsed into a plan, applied to the settings for one run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/utf8_text.h"
#include "print/print_job.h"

namespace qv {

struct SettingsRecord;

struct CliOptions {
  std::string command;  // "print", "pages" or "inspect"
  std::vector<std::string> files;
  std::optional<std::string> to;  // device name, file path, or "-" for standard output
  bool redirect = false;
  std::optional<std::string> settings_file;
  std::optional<uint8_t> mode;
  std::optional<bool> header;
  bool line_numbers = false;
  std::optional<std::pair<uint16_t, uint16_t>> margins;
  std::optional<uint16_t> page_length, skip;
  std::optional<std::pair<uint32_t, uint32_t>> pages;  // last kToTheEnd: to the end
  std::optional<uint8_t> copies;
  bool box = false, filter = false;
  bool verbose = false;  // say where the job goes, on standard error
  bool help = false, version = false;  // --help or --version: only that, nothing checked
  std::optional<TextEncoding> encoding;  // how the files are read (else QUORVANIX_ENCODING)
  std::optional<std::string> codepage;   // the printer's code page (else QUORVANIX_CODEPAGE)
};

// args[0] is the command. false with a one-line message in error on a bad option.
bool parse_cli_options(const std::vector<std::string>& args, CliOptions& out, std::string& error);

// The options' settings, for this run only; false with error when they contradict the
// settings (a skip longer than the page).
bool apply_cli_options(const CliOptions& o, SettingsRecord& s, std::string& error);

}  // namespace qv
