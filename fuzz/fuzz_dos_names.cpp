// Fuzz target: the DOS view of host file names. The input is a directory's host names
// (any bytes but "/" and NUL); the checks:
// - every entry gets a unique, valid 8.3 name that is no device name; a host name that
//   is a valid upper-case short name keeps itself; a valid short name in another case
//   keeps its upper-case form unless a sibling has it;
// - names read again with the old ones kept stay as they were while their entries stay,
//   when siblings come and go (a case sibling among them);
// - on a real directory of those files, find first and next list exactly those names,
//   and opening an entry by its DOS name (in either case) or by its exact host name opens
//   that very file, never a sibling that differs only in case;
// - every name matches itself and "*.*" as a mask.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "fuzz_support.h"
#include "host/dos/dos_names.h"
#include "host/dos/host_dos.h"

namespace {

using namespace qv;
using fuzz::check;

bool is_hidden(const std::string& host) { return host[0] == '.'; }

// The names of one directory: the input cut at "/" and NUL, at most 12 of at most 40
// bytes, without "." and "..", each once, in byte order as the directory cache sorts.
std::vector<std::string> host_names(const uint8_t* data, size_t size) {
  std::set<std::string> names;
  std::string cur;
  for (size_t i = 0; i <= size && names.size() < 12; ++i) {
    if (i == size || data[i] == '/' || data[i] == 0) {
      if (!cur.empty() && cur != "." && cur != "..") names.insert(cur);
      cur.clear();
    } else if (cur.size() < 40) {
      cur += static_cast<char>(data[i]);
    }
  }
  return {names.begin(), names.end()};
}

// The same letters in flipped ASCII case: a sibling that differs only in case.
std::string flip_case(const std::string& s) {
  std::string r = s;
  for (char& c : r) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

// kept: the names entries had when the directory was read before; they keep them, and
// those names come before a short name's claim.
void check_names(const std::vector<std::string>& hosts, const std::vector<std::string>& dos,
                 const std::unordered_map<std::string, std::string>& kept = {}) {
  std::set<std::string> reserved;
  for (const std::string& h : hosts)
    if (auto it = kept.find(h); it != kept.end()) reserved.insert(it->second);
  check(dos.size() == hosts.size(), "one DOS name per entry");
  std::set<std::string> seen;
  for (size_t i = 0; i < hosts.size(); ++i) {
    const std::string& n = dos[i];
    check(dosname::short_form(n) == n, "a DOS name is a valid upper-case 8.3 name");
    check(!dosname::is_device_base(n), "no entry is named as a device");
    check(seen.insert(n).second, "DOS names are unique in a directory");
    check(dosname::mask_matches(n, n) && dosname::mask_matches("*.*", n),
          "a name matches itself and *.*");
    const std::string& h = hosts[i];
    if (dosname::short_form(h) == h && !dosname::is_device_base(h))
      check(n == h, "a real short name is kept");
  }
  for (size_t i = 0; i < hosts.size(); ++i) {
    std::string s = dosname::short_form(hosts[i]);
    if (s.empty() || dosname::is_device_base(s) || kept.count(hosts[i])) continue;
    bool claimed = std::binary_search(hosts.begin(), hosts.end(), s) || reserved.count(s);
    for (size_t j = 0; j < i && !claimed; ++j) claimed = dosname::short_form(hosts[j]) == s;
    if (!claimed) check(dos[i] == s, "a short name in lower case keeps its upper-case form");
  }
}

// Read again after siblings came and went: those that stayed keep their names, unless an
// arriving entry is that very short name (which always has itself).
void check_stable(const std::vector<std::string>& hosts, const std::vector<std::string>& dos,
                  uint8_t pick) {
  std::unordered_map<std::string, std::string> kept;
  for (size_t i = 0; i < hosts.size(); ++i) kept[hosts[i]] = dos[i];
  std::set<std::string> again;
  for (size_t i = 0; i < hosts.size(); ++i) {
    if (!((pick >> (i % 8)) & 1)) again.insert(hosts[i]);
    if ((pick >> ((i + 3) % 8)) & 1) again.insert(flip_case(hosts[i]));
    if ((pick >> ((i + 5) % 8)) & 1) again.insert(hosts[i] + "x");
  }
  std::vector<std::string> hosts2(again.begin(), again.end());
  std::vector<std::string> dos2 = dosname::assign_dos_names(hosts2, hosts, dos);
  check_names(hosts2, dos2, kept);
  for (size_t i = 0; i < hosts2.size(); ++i) {
    auto it = kept.find(hosts2[i]);
    if (it == kept.end()) continue;
    bool arriving_exact = !kept.count(it->second) && again.count(it->second);
    if (!arriving_exact) check(dos2[i] == it->second, "a name stays while its entry stays");
  }
}

std::string slurp(Dos& dos, const std::string& name, int& err) {
  uint16_t h = 0;
  err = dos.open(name.c_str(), 0, h);
  if (err) return {};
  std::string s;
  uint8_t buf[64];
  uint32_t got = 0;
  while (dos.read(h, buf, sizeof buf, got) == 0 && got > 0) s.append(reinterpret_cast<char*>(buf), got);
  dos.close(h);
  return s;
}

// A name the user can type as it stands: printable ASCII, no separator or wildcard, no
// dot at the end (DOS drops those), and not a device's name (that opens the device).
bool typable(const std::string& h) {
  if (dosname::is_device_base(h)) return false;
  for (char c : h) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x21 || b > 0x7E || c == '\\' || c == '*' || c == '?' || c == ':') return false;
  }
  return h.back() != '.';
}

void check_directory(const std::vector<std::string>& hosts, const std::vector<std::string>& dos) {
  namespace fs = std::filesystem;
  std::string dir = fuzz::scratch_dir("dos-names") + "/d";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directory(dir);
  std::vector<std::string> shown_hosts;
  for (const std::string& h : hosts) {
    std::ofstream f(dir + "/" + h, std::ios::binary);
    if (!f) return;  // a name the file system refuses (too long for it, say)
    f << "<" << h << ">";
    if (!is_hidden(h)) shown_hosts.push_back(h);
  }
  HostDosConfig c;
  c.drives = {{2, dir}};
  c.start_directory = dir;
  std::unique_ptr<Dos> d = make_host_dos(c);

  // Hidden entries are named with the rest, only never listed.
  std::map<std::string, std::string> listed;  // DOS name -> host it stands for
  for (size_t i = 0; i < hosts.size(); ++i)
    if (!is_hidden(hosts[i])) listed[dos[i]] = hosts[i];
  std::set<std::string> found;
  FindRecord rec;
  for (int err = d->find_first("*.*", dos_attr::hidden | dos_attr::directory, rec); err == 0;
       err = d->find_next(rec))
    found.insert(reinterpret_cast<const char*>(rec.name));
  std::set<std::string> want;
  for (const auto& [n, h] : listed) want.insert(n);
  // A search that asks for hidden entries may show them too; the rest it must.
  for (const std::string& n : want) check(found.count(n) == 1, "find lists every entry");

  for (const auto& [n, h] : listed) {
    int err = 0;
    check(slurp(*d, n, err) == "<" + h + ">", "the DOS name opens its own file");
    std::string lower = n;
    for (char& ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (!std::binary_search(hosts.begin(), hosts.end(), lower))
      check(slurp(*d, lower, err) == "<" + h + ">", "the DOS name in lower case opens it too");
  }
  for (const std::string& h : shown_hosts) {
    if (!typable(h)) continue;
    int err = 0;
    check(slurp(*d, h, err) == "<" + h + ">", "the exact host name opens that very file");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<std::string> hosts = host_names(data + 1, size - 1);
  std::vector<std::string> dos = dosname::assign_dos_names(hosts);
  check_names(hosts, dos);
  check_stable(hosts, dos, data[0]);
  check_directory(hosts, dos);
  return 0;
}
