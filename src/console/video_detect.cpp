// Start-up detection of the display adapter the screen stands on.
#include "console/core.h"
#include "console/screen.h"

namespace qv {

void detect_video(Core& p) {
  ConsoleState& c = p.con;
  switch (p.machine.display_kind()) {
    case DisplayKind::vga:
      c.video_kind = video_kind::vga;
      c.video_segment = 0xB800;
      c.crt_status_port = 0x3DA;
      // Bright backgrounds instead of blinking.
      p.machine.set_blink(false);
      break;
    case DisplayKind::cga:
      c.video_kind = video_kind::cga;
      c.video_segment = 0xB800;
      c.crt_status_port = 0x3DA;
      break;
    case DisplayKind::mda:
      c.video_kind = video_kind::mda;
      c.video_segment = 0xB000;
      c.crt_status_port = 0x3BA;
      break;
  }
}

}  // namespace qv
