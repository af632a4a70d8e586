// Naming the job file of a batch program.
#include "cli/batch_program.h"

#include <cstring>

namespace qv {

void BatchProgram::name_job_file(const std::string& file, bool read_once) {
  PrintJob& j = program.job;
  std::memset(j.job_file_name, 0, sizeof j.job_file_name);
  std::string name = file.substr(0, sizeof j.job_file_name - 1);
  std::memcpy(j.job_file_name, name.data(), name.size());
  dos().route(name, file, read_once);
}

}  // namespace qv
