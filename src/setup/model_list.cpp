// The printer model list: a key installs that model's codes into the printer code table.
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/printer_models.h"
#include "setup/screen_fields.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

void draw_model_list(PrintCore& p) {
  ConsoleState& c = p.con;
  set_window(p, 0, 0, 24, 79);
  c.cur_attr = p.settings.normal_attr;
  open_window(p);
  draw_frame(p);
  c.win_left = 2;
  put_string_at(p, 2, 2, "Choose number of printer to install.  [Esc] to Exit.\r");
  for (int i = 0; i < kPrinterModels; ++i) {
    put_string(p, "\r");
    put_string(p, printer_models()[i].line);
  }
  c.win_left = 0;
}

enum class ModelAction : uint8_t { leave, model };

constexpr KeyBinding<ModelAction> kKeys[] = {
    {key::esc, KeyMatch::letter, ModelAction::leave, nullptr}};

// The chosen model, or nullptr for Esc (or the right button). Any other key is looked up
// among the models; a left click is let go.
const PrinterModel* choose_model(PrintCore& p) {
  mouse_wait_release(p);
  const PrinterModel* chosen = nullptr;
  run_screen_loop(
      p,
      ScreenKeys<ModelAction>{kKeys, ModelAction::model, [&p] { return p.mouse.any_button != 0; }},
      [] { return Turn::wait; },
      [&chosen](ModelAction a, uint16_t k) {
        uint8_t ch = to_upper(key::chr(k));
        if (a == ModelAction::leave) return false;
        if (ch != 0) chosen = printer_model_for_key(ch);
        return chosen == nullptr;
      },
      [&p] {
        bool right = p.mouse.mouse_right == 1;
        mouse_wait_release(p);
        return !right;
      });
  return chosen;
}

}  // namespace

void install_printer_model(PrintCore& p) {
  Keeper saved(p, keep::screen | keep::locate);
  draw_model_list(p);
  if (const PrinterModel* model = choose_model(p)) apply_printer_model(p.settings, *model);
  mouse_wait_release(p);
  close_window(p);
  saved.restore();
}

}  // namespace qv
