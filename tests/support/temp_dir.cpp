// Temporary directories for tests.
#include "support/temp_dir.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace qv::test {

namespace fs = std::filesystem;

// Makes a uniquely named directory under the system's temporary path, lets a test write and read
// files by names relative to it, and deletes the whole tree when the object goes.
TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("qv-test-" + std::to_string(rd()));
    std::error_code ec;
    // False also when the name already exists, so a directory is never shared; the next attempt
    // draws a new number.
    if (fs::create_directory(p, ec)) {
      path_ = p.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only files and directories behind; make them removable.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Runs before the increment that descends into the directory, so one left unreadable can be
    // entered; the increment then resets ec.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

DateTime day_of_file(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + path);
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  // Only the local date comes from the file; the remaining values are fixed. tm_year counts from
  // 1900 and tm_mon from 0, so 124 and 2 give March 2024.
  return DateTime{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                  static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_wday), 0, 12, 0, 0};
}

std::string TempDir::at(const std::string& name) const { return path_ + "/" + name; }

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(at(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + at(name));
}

void TempDir::make_dir(const std::string& name) const { fs::create_directories(at(name)); }

// A file that cannot be opened reads as an empty string; exists() tells the two apart.
std::string TempDir::read(const std::string& name) const {
  std::ifstream in(at(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& name) const { return fs::exists(at(name)); }

}  // namespace qv::test
