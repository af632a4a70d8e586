// What every layer from the console up works on: the machine, the settings record, the
// console, mouse and speaker state and what start-up found. Each
// layer above adds its own state by deriving from the one below; the frame's Program is
// the whole of it.
#pragma once

#include "console/console_state.h"
#include "console/session_facts.h"
#include "console/settings_record.h"
#include "host/machine.h"

namespace qv {

struct Core {
  explicit Core(Machine& m) : machine(m), settings(default_record()) {}
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  Machine& machine;
  SettingsRecord settings;
  ConsoleState con;
  MouseState mouse;
  SpeakerState speaker;
  SessionFacts session;

  Dos& dos() { return machine.dos(); }
};

}  // namespace qv
