// The DOS file layer: the drive map from the environment, the start drive, drive selection.
#include "host/dos/host_dos.h"

#include <cstdlib>

#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos/host_dos_impl.h"

namespace qv {

HostDosConfig HostDosConfig::from_environment() {
  HostDosConfig c;
  for (int d = 0; d < 26; ++d) {
    std::string var = "QUORVANIX_DRIVE_";
    var.push_back(static_cast<char>('A' + d));
    const char* v = std::getenv(var.c_str());
    if (!v) continue;
    if (*v) {
      c.drives[d] = v;
    } else {
      c.drives.erase(d);  // an empty value unmaps the letter
    }
  }
  c.start_directory = posix::working_directory();
  c.devices = DeviceMap::from_environment();
  return c;
}

std::unique_ptr<Dos> make_host_dos(const HostDosConfig& config) {
  return std::make_unique<HostDos>(config);
}

namespace {

// "/a/b/" -> "/a/b"; "" stays empty.
std::string strip_slashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::vector<std::string> split_host(const std::string& rel) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= rel.size(); ++i) {
    if (i == rel.size() || rel[i] == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(rel[i]);
    }
  }
  return parts;
}

}  // namespace

HostDos::HostDos(const HostDosConfig& config) : devices_(config.devices) {
  for (const auto& [drive, root] : config.drives) {
    if (drive < 0 || drive >= kDriveCount || root.empty()) continue;
    drives_[drive].root = strip_slashes(posix::real_path(root));
  }
  start_in(config.start_directory.empty() ? posix::working_directory() : config.start_directory);
}

HostDos::~HostDos() {
  for (int i = 0; i < kHandleCount; ++i)
    if (handles_[i].open) close(static_cast<uint16_t>(kFirstHandle + i));
}

// The start drive is the one whose root holds the directory most closely.
void HostDos::start_in(const std::string& dir) {
  std::string real = strip_slashes(posix::real_path(dir));
  int best = -1;
  size_t best_len = 0;
  for (int d = 0; d < kDriveCount; ++d) {
    const std::string& root = drives_[d].root;
    if (root.empty()) continue;
    bool inside = root == "/" || real == root ||
                  (real.compare(0, root.size(), root) == 0 && real[root.size()] == '/');
    if (inside && (best < 0 || root.size() > best_len)) {
      best = d;
      best_len = root.size();
    }
  }
  if (best < 0) {
    for (int d = 0; d < kDriveCount && best < 0; ++d)
      if (!drives_[d].root.empty()) best = d;
    current_ = best < 0 ? 2 : best;
    return;
  }
  current_ = best;
  std::string rel = drives_[best].root == "/" ? real : real.substr(best_len);
  drives_[best].cwd = split_host(rel);
  // A start directory too deep for a DOS path gets a drive of its own, so the program
  // still starts among the user's files.
  if (dos_form(best, drives_[best].cwd).size() > kMaxDirectory) {
    for (int d = 3; d < kDriveCount; ++d) {
      if (!drives_[d].root.empty()) continue;
      drives_[d].root = real;
      drives_[best].cwd.clear();
      current_ = d;
      break;
    }
  }
}

int HostDos::drive_of(int letter_drive, int& drive) const {
  drive = letter_drive < 0 ? current_ : letter_drive;
  if (drive < 0 || drive >= kDriveCount) return dos_error::invalid_drive;
  if (drives_[drive].root.empty()) return dos_error::not_ready;
  return dos_error::ok;
}

std::string HostDos::host_path(int drive, const std::vector<std::string>& parts, size_t n) const {
  std::string p = drives_[drive].root;
  for (size_t i = 0; i < n && i < parts.size(); ++i) {
    if (p.back() != '/') p.push_back('/');
    p += parts[i];
  }
  return p;
}

void HostDos::climb_to_listable(Drive& d) {
  while (!d.cwd.empty()) {
    std::string p = d.root;
    for (const auto& part : d.cwd) p += (p.back() == '/' ? "" : "/") + part;
    if (posix::can_list(p)) return;
    d.cwd.pop_back();
  }
}

int HostDos::select_drive(int drive, int& logical_drives) {
  logical_drives = kDriveCount;
  if (drive < 0 || drive >= kDriveCount) return dos_error::invalid_drive;
  current_ = drive;
  recent_ = RecentAlias{};
  // A current directory that vanished or cannot be read would fail every scan; going
  // back to this drive is how the program recovers from a failed scan, so climb.
  if (!drives_[drive].root.empty()) climb_to_listable(drives_[drive]);
  return dos_error::ok;
}

int HostDos::current_directory(int drive, std::string& path) {
  path.clear();
  int d = drive == 0 ? current_ : drive - 1;
  if (d < 0 || d >= kDriveCount) return dos_error::invalid_drive;
  if (drives_[d].root.empty()) return dos_error::ok;  // a drive not ready has the root
  path = dos_form(d, drives_[d].cwd);
  return dos_error::ok;
}

void HostDos::version(uint8_t& major, uint8_t& minor) {
  major = 6;
  minor = 22;
}

}  // namespace qv
