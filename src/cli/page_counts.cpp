// The four page counts side by side: each print mode counted on its own machine and
// its own thread, the same engine code as one count after the other.
#include "cli/page_counts.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/batch_program.h"
#include "print/preview.h"

namespace qv {

namespace {

std::unique_ptr<BatchProgram> make_counter(const SettingsRecord& settings,
                                           const std::string& file, TextEncoding encoding) {
  auto c = std::make_unique<BatchProgram>();
  c->program.settings = settings;
  c->program.job.encoding = encoding;
  c->name_job_file(file);
  c->program.job.count_only = true;
  return c;
}

}  // namespace

bool count_modes_side_by_side(const SettingsRecord& settings, const std::string& file,
                              TextEncoding encoding, uint32_t counts[4],
                              std::string& read_error) {
  read_error.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::thread::hardware_concurrency() < 2)
    return false;
  // Every machine is made here, before any thread starts.
  std::vector<std::unique_ptr<BatchProgram>> counters;
  for (int m = 0; m < 4; ++m) counters.push_back(make_counter(settings, file, encoding));
  std::vector<std::thread> threads;
  for (uint8_t m = 1; m < 4; ++m)
    threads.emplace_back(
        [&counters, counts, m] { counts[m] = count_pages(counters[m]->program, m); });
  counts[0] = count_pages(counters[0]->program, 0);
  for (std::thread& t : threads) t.join();
  for (auto& c : counters)
    if (c->program.job.read_failed && read_error.empty()) read_error = c->dos().last_error();
  return true;
}

}  // namespace qv
