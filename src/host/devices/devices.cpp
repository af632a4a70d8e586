// DOS device names, the environment mapping of each name to a host back end, and the
// open that picks the back end.
#include "host/devices/devices.h"

#include <cctype>
#include <cstdlib>

#include "host/devices/cups_format.h"
#include "host/devices/device_backends.h"

namespace qv {

namespace {

// Turns a DOS name into an open output device: the name is normalised, looked up in a map built
// from environment variables, and the spec found there is dispatched on its prefix. The look-up is
// exact, so callers must pass names in their canonical form. A failed open comes back as a null
// pointer with a DOS code and, except through open_device, a reason.
const char* const kDeviceNames[] = {"PRN",  "LPT1", "LPT2", "LPT3", "COM1", "COM2",
                                    "COM3", "COM4", "AUX",  "NUL",  "CON"};

std::string env_or_empty(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string canonical_device_name(const char* name) {
  if (!name) return {};
  std::string n;
  for (const char* c = name; *c; ++c)
    n += static_cast<char>(std::toupper(static_cast<uint8_t>(*c)));
  // DOS ignores trailing blanks in a name; one trailing colon is the device form.
  while (!n.empty() && n.back() == ' ') n.pop_back();
  // Blanks go before the colon, so "lpt1: " becomes "LPT1"; a second colon would stay and match no
  // name.
  if (!n.empty() && n.back() == ':') n.pop_back();
  for (const char* d : kDeviceNames)
    if (n == d) return n;
  return {};
}

DeviceMap DeviceMap::from_environment() {
  DeviceMap map;
  for (const char* d : kDeviceNames) {
    std::string name = d;
    // open_mapped_device settles these two before it looks at the map, so a variable for them
    // would have no effect.
    if (name == "NUL" || name == "CON") continue;
    std::string v = env_or_empty("QUORVANIX_" + name);
    // A variable set to nothing counts as unset, which lets the defaults below apply.
    if (v.empty()) continue;
    map.targets[name] = v;
    map.variables[name] = "QUORVANIX_" + name;
  }
  // LPT1 is the system's default printer unless mapped; PRN and AUX follow LPT1 and
  // COM1, as they do under DOS.
  if (!map.targets.count("LPT1")) map.targets["LPT1"] = "cups:";
  // This must follow the LPT1 default, so that there is a target to copy. With only QUORVANIX_LPT1
  // set, PRN records that variable as its own source, and an error on PRN then names the setting
  // the user really made.
  if (!map.targets.count("PRN")) {
    map.targets["PRN"] = map.targets["LPT1"];
    if (map.variables.count("LPT1")) map.variables["PRN"] = map.variables["LPT1"];
  }
  // COM1 has no default, so without a mapping for either name AUX stays unmapped and opening it
  // gives not_ready.
  if (!map.targets.count("AUX") && map.targets.count("COM1")) {
    map.targets["AUX"] = map.targets["COM1"];
    map.variables["AUX"] = map.variables["COM1"];
  }
  return map;
}

// A prefix added to open_backend has to be added here too. The bare word "null" has no prefix and
// gives false.
bool names_backend(const std::string& spec) {
  for (const char* prefix : {"cups:", "cups-raw:", "cups-text:", "cups-pages:", "device:", "file:", "pdf:"})
    if (spec.rfind(prefix, 0) == 0) return true;
  return false;
}

std::unique_ptr<HostDevice> open_backend(const std::string& spec, int& err, std::string& why) {
  auto after = [&](const char* prefix) {
    // Call this only once starts has confirmed the prefix: substr throws when the spec is shorter
    // than the prefix.
    return spec.substr(std::char_traits<char>::length(prefix));
  };
  auto starts = [&](const char* prefix) { return spec.rfind(prefix, 0) == 0; };
  err = dos_error::ok;
  if (spec == "null") return make_null_device();
  if (starts("cups-text:"))
    return open_cups_device(after("cups-text:"), CupsFormat::text, err, why);
  if (starts("cups-raw:")) return open_cups_device(after("cups-raw:"), CupsFormat::raw, err, why);
  // The colon is part of the prefix, so "cups-pages:office" does not match here and the order of
  // these tests does not matter.
  if (starts("cups:")) return open_cups_device(after("cups:"), CupsFormat::automatic, err, why);
  if (starts("cups-pages:"))
    return open_cups_device(after("cups-pages:"), CupsFormat::pages, err, why);
  for (const char* prefix : {"device:", "file:", "pdf:"}) {
    if (!starts(prefix)) continue;
    // An empty rest is refused here, whereas the CUPS prefixes pass an empty queue name on.
    if (after(prefix).empty()) {
      err = dos_error::not_ready;
      // The first letter tells the three prefixes apart; "pdf:" alone gives "names no file (give
      // pdf:/some/path.pdf)".
      why = std::string("names no ") + (prefix[0] == 'd' ? "device" : "file") + " (give " + prefix +
            "/some/path" + (prefix[0] == 'p' ? ".pdf)" : ")");
      return nullptr;
    }
    if (prefix[0] == 'd') return open_node_device(after(prefix), err, why);
    if (prefix[0] == 'p') return open_pdf_file(after(prefix), err, why);
    return open_append_file(after(prefix), err, why);
  }
  err = dos_error::not_ready;
  why = "unknown back end '" + spec +
        "' (use cups:, cups-raw:, cups-text:, cups-pages:, device:, file:, pdf: or null)";
  return nullptr;
}

std::unique_ptr<HostDevice> open_mapped_device(const std::string& canonical, const DeviceMap& map,
                                               int& err, std::string& why) {
  err = dos_error::ok;
  if (canonical == "NUL") return make_null_device();
  if (canonical == "CON") {
    err = dos_error::access_denied;  // the console is the program's own screen
    why = "CON is the program's own screen, not an output device";
    return nullptr;
  }
  auto it = map.targets.find(canonical);
  if (it == map.targets.end()) {
    err = dos_error::not_ready;  // nothing is attached to this port
    why = canonical + " is not mapped (set QUORVANIX_" + canonical + ")";
    return nullptr;
  }
  auto dev = open_backend(it->second, err, why);
  if (dev) return dev;
  // Name the variable to mend, where one set the device.
  auto var = map.variables.find(canonical);
  // With QUORVANIX_LPT1 set to "tape:", opening PRN reports "PRN (QUORVANIX_LPT1='tape:'): unknown
  // back end" and so on.
  if (var != map.variables.end())
    why = canonical + " (" + var->second + "='" + it->second + "'): " + why;
  else
    why = canonical + " (" + it->second + "): " + why;
  return nullptr;
}

std::unique_ptr<Device> open_device(const std::string& canonical, const DeviceMap& map, int& err) {
  std::string why;
  return open_mapped_device(canonical, map, err, why);
}

}  // namespace qv
