// One program on a batch machine of its own, as the command line runs the print engine.
#pragma once

#include <string>

#include "frame/program.h"
#include "host/batch/batch_machine.h"

namespace qv {

struct BatchProgram {
  BatchMachine machine;
  Program program;
  BatchProgram() : machine(HostDosConfig::from_environment()), program(machine) {}
  BatchDos& dos() { return machine.batch_dos(); }

  // The file as given becomes the job's file name (what the header shows, cut to the
  // field); the name leads straight to the host path, whatever its length or form.
  void name_job_file(const std::string& file, bool read_once = false);
};

}  // namespace qv
