// Fuzz target: names and paths as a user types them (drive letters, both slashes, "."
// and "..", aliases, blanks and dots at the end, bytes of code page 437), parsed and then
// used on a real tree of two drives: create, make and change directory, rename, remove,
// open. The checks:
// - a parsed path has only non-empty parts without separators;
// - a typed name becomes a valid UTF-8 host name that keeps its ASCII bytes;
// - nothing outside the drives' roots ever changes, whatever ".." or drive the path holds;
// - every entry the program made has a name the new-name rules allow;
// - the current directory, once changed, is a path of at most 63 bytes that leads back
//   to the same place.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos/host_dos.h"

namespace {

using namespace qv;
using fuzz::check;
namespace fs = std::filesystem;

bool valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

void check_parse(const std::string& typed) {
  DosPath p = parse_dos_path(typed.c_str());
  for (const std::string& part : p.parts)
    check(!part.empty() && part.find_first_of("\\/") == std::string::npos,
          "a path part is not empty and holds no separator");
  std::string host = cp437_name_to_host(typed);
  check(valid_utf8(host), "a typed name becomes valid UTF-8");
  std::string ascii_in, ascii_out;
  for (char c : typed)
    if (static_cast<uint8_t>(c) < 0x80) ascii_in += c;
  for (char c : host)
    if (static_cast<uint8_t>(c) < 0x80) ascii_out += c;
  check(ascii_in == ascii_out, "ASCII bytes of a typed name stay as they are");
}

// The pieces typed paths are made of.
const char* const kPieces[] = {"..",    ".",      "\\",        "/",        "C:",  "D:",
                               "c:\\",  "SUB",    "sub",       "A.TXT",    "a.txt", "NEW",
                               "x.y.z", "name ",  "name.",     "long name.txt", "*", "?",
                               "CON",   "lpt1.x", "\x82t\xe9", "LO~1",     ":",   "<>",
                               "\x01",  "...",    "B"};
constexpr size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];

std::string typed_path(const uint8_t*& p, const uint8_t* end) {
  std::string s;
  size_t n = p < end ? 1 + *p++ % 6 : 0;
  for (size_t i = 0; i < n && p < end; ++i) {
    uint8_t b = *p++;
    if (b >= 0xE0 && p < end)
      s += static_cast<char>(*p++);  // any byte
    else
      s += kPieces[b % kPieceCount];
  }
  return s;
}

// Every entry under dir, by path relative to it.
std::set<std::string> tree(const std::string& dir) {
  std::set<std::string> s;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec))
    s.insert(fs::relative(it->path(), dir, ec).string());
  return s;
}

bool allowed_new_name(const std::string& name) {
  return is_valid_new_name(name) && trim_new_name(name) == name && !dosname::is_device_base(name);
}

void run_ops(const uint8_t* data, size_t size) {
  const std::string& root = fuzz::scratch_dir("paths");
  std::error_code ec;
  fs::remove_all(root + "/t", ec);
  fs::create_directories(root + "/t/c/SUB");
  fs::create_directories(root + "/t/d");
  fs::create_directories(root + "/t/outside");
  std::ofstream(root + "/t/c/A.TXT") << "a";
  std::ofstream(root + "/t/c/long name.txt") << "l";
  std::ofstream(root + "/t/c/SUB/B") << "b";
  std::ofstream(root + "/t/outside/KEEP") << "k";
  std::set<std::string> fixture = tree(root + "/t");

  HostDosConfig c;
  c.drives = {{2, root + "/t/c"}, {3, root + "/t/d"}};
  c.start_directory = root + "/t/c";
  {
    std::unique_ptr<Dos> dos = make_host_dos(c);
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    for (int op = 0; op < 12 && p < end; ++op) {
      uint8_t what = *p++ % 7;
      std::string a = typed_path(p, end);
      check_parse(a);
      uint16_t h = 0;
      switch (what) {
        case 0:
          if (dos->create(a.c_str(), 0, h) == 0) dos->close(h);
          break;
        case 1:
          dos->make_directory(a.c_str());
          break;
        case 2:
          if (dos->change_directory(a.c_str()) == 0) {
            std::string cwd;
            check(dos->current_directory(0, cwd) == 0, "the current directory can be read");
            check(cwd.size() <= 63, "the current directory fits DOS's 64 bytes");
            check(dos->change_directory(("\\" + cwd).c_str()) == 0,
                  "the current directory leads back to itself");
            std::string again;
            dos->current_directory(0, again);
            check(again == cwd, "the current directory leads back to the same place");
          }
          break;
        case 3: {
          std::string b = typed_path(p, end);
          check_parse(b);
          dos->rename(a.c_str(), b.c_str());
          break;
        }
        case 4:
          dos->remove(a.c_str());
          break;
        case 5:
          dos->remove_directory(a.c_str());
          break;
        default:
          if (dos->open(a.c_str(), 0, h) == 0) dos->close(h);
          break;
      }
    }
  }
  std::set<std::string> now = tree(root + "/t");
  for (const char* e : {"c", "d", "outside", "outside/KEEP"})
    check(now.count(e) == 1, "nothing outside the drives changes");
  check(tree(root + "/t/outside").size() == 1, "nothing outside the drives changes");
  for (const std::string& e : now) {
    if (fixture.count(e)) continue;
    check(e.rfind("c/", 0) == 0 || e.rfind("d/", 0) == 0, "new entries lie on a drive");
    check(allowed_new_name(fs::path(e).filename().string()),
          "an entry the program made has an allowed name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run_ops(data, size);
  return 0;
}
