// The one object that owns all of the program's state, on one Machine. Every operation
// takes it; a test builds a fresh one on a HeadlessMachine.
#pragma once

#include <cstdint>

#include "browser/file_list.h"
#include "console/console_state.h"
#include "frame/main_flags.h"
#include "frame/settings_record.h"
#include "host/machine.h"
#include "print/job_progress.h"
#include "print/print_job.h"
#include "setup/setup_state.h"
#include "viewer/viewer_state.h"

namespace qv {

constexpr int kWorkBufferSize = 10240;

struct Program {
  explicit Program(Machine& m) : machine(m), settings(default_settings()) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  SettingsRecord settings;
  ConsoleState con;
  MouseState mouse;
  SpeakerState speaker;
  MainFlags flags;
  FileList files;
  BrowserState browser;
  PrintJob job;
  JobProgress job_progress;  // the print job driver's wide progress counters
  ViewerState viewer;
  SetupState setup;
  // Shared, never at the same time, by the print engine, the viewer, copying and the
  // inspection.
  uint8_t work_buffer[kWorkBufferSize] = {};

  Dos& dos() { return machine.dos(); }
};

}  // namespace qv
