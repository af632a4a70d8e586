// Short names, aliases and wildcard matching of the DOS file layer.
#include "host/dos/dos_names.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace qv::dosname {

std::string upper(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

namespace {
// Letters, digits and the punctuation a short name may hold, as a table: every byte of
// every name of a big directory is looked up here.
struct ShortChars {
  bool ok[256] = {};
  constexpr ShortChars() {
    for (int c = 'A'; c <= 'Z'; ++c) ok[c] = ok[c - 'A' + 'a'] = true;
    for (int c = '0'; c <= '9'; ++c) ok[c] = true;
    for (const char* p = "!#$%&'()-@^_`{}~"; *p; ++p) ok[static_cast<uint8_t>(*p)] = true;
  }
};
constexpr ShortChars kShortChars;
}  // namespace

bool is_short_char(uint8_t c) { return kShortChars.ok[c]; }

namespace {
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool is_device_base(std::string_view name) {
  size_t n = std::min(name.find('.'), name.size());
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                         "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  for (const char* d : kDevices) {
    if (std::strlen(d) != n) continue;
    size_t i = 0;
    while (i < n && ascii_upper(name[i]) == d[i]) ++i;
    if (i == n) return true;
  }
  return false;
}

std::string short_form(std::string_view host) {
  // Checked in place: every entry of a big directory comes through here.
  size_t dot = host.find('.');
  size_t base = dot == std::string::npos ? host.size() : dot;
  size_t ext = dot == std::string::npos ? 0 : host.size() - dot - 1;
  if (base == 0 || base > 8 || ext > 3) return {};
  if (dot != std::string::npos && ext == 0) return {};  // "NAME." is not a DOS name
  for (size_t i = 0; i < host.size(); ++i)
    if (i != dot && !is_short_char(static_cast<uint8_t>(host[i]))) return {};
  return upper(std::string(host));
}

namespace {

// The DOS names given so far in a directory, as numbers of the entries that hold them:
// open addressing sized once for the whole directory, a few bytes an entry.
class TakenNames {
 public:
  explicit TakenNames(const NameTable& names) : names_(names) {
    size_t cap = 16;
    while (cap < names.size() * 2 + 16) cap *= 2;
    slots_.assign(cap, 0);
  }
  bool has(std::string_view s) const { return slots_[find(s)] != 0; }
  // Entry i now holds its name (one not yet taken).
  void add(size_t i) { slots_[find(names_.dos(i))] = static_cast<uint32_t>(i + 1); }

 private:
  size_t find(std::string_view s) const {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    size_t mask = slots_.size() - 1, at = h & mask;
    while (slots_[at] != 0 && names_.dos(slots_[at] - 1) != s) at = (at + 1) & mask;
    return at;
  }
  const NameTable& names_;
  std::vector<uint32_t> slots_;  // entry number + 1, 0 when free
};

// The bytes of a long name part as short-name characters: blanks and dots dropped,
// anything else not allowed (a whole UTF-8 sequence counts once) becomes "_".
std::string clean_part(std::string_view part) {
  std::string r;
  for (size_t i = 0; i < part.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(part[i]);
    if (c == ' ' || c == '.') continue;
    if (is_short_char(c)) {
      r.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
      continue;
    }
    if (c >= 0xC0) {
      while (i + 1 < part.size() && (static_cast<uint8_t>(part[i + 1]) & 0xC0) == 0x80) ++i;
    }
    r.push_back('_');
  }
  return r;
}

// Eight bits of FNV-1a over the whole host name: the part of an alias that tells apart
// long names sharing their first letters, whatever else the directory holds.
unsigned name_hash(std::string_view host) {
  uint32_t h = 2166136261u;
  for (char c : host) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return (h >> 24 ^ h >> 16 ^ h >> 8 ^ h) & 0xFF;
}

// The alias is the first four letters of the cleaned name, two hex digits of the name's
// hash, "~1" and the extension: a function of the entry's own name, so it never moves
// when a sibling comes or goes, and a list sorted by it stays close to the names' order.
// Only a full clash (same letters, hash and extension, or a real short name of that
// form) takes ~2 and on, in the directory's name order. A longer number leaves fewer
// letters, so stems that differ only in their last letters share the names of that
// length: next_n remembers, per letters kept, number length and extension, the number to
// try next, and a directory of thousands of alike names tries each name about once.
std::string make_alias(std::string_view host, const TakenNames& taken,
                       std::unordered_map<std::string, unsigned>& next_n) {
  size_t dot = host.rfind('.');
  if (dot == 0) dot = std::string::npos;  // ".profile" has no extension
  std::string base = clean_part(host.substr(0, dot));
  std::string ext = dot == std::string::npos ? std::string() : clean_part(host.substr(dot + 1));
  if (ext.size() > 3) ext.resize(3);
  if (base.empty()) base = "_";
  static const char kHex[] = "0123456789ABCDEF";
  unsigned hash = name_hash(host);
  std::string stem = base.substr(0, 4);
  stem += kHex[hash >> 4];
  stem += kHex[hash & 15];
  std::string dot_ext = ext.empty() ? std::string() : "." + ext;
  unsigned first = 1;
  for (size_t digits = 1;; ++digits, first *= 10) {
    std::string prefix = stem.substr(0, digits < 7 ? 7 - digits : 0) + "~";
    unsigned& n = next_n[prefix + static_cast<char>('0' + digits) + dot_ext];
    if (n < first) n = first;
    for (; digits >= 7 || n < first * 10; ++n) {
      std::string name = prefix + std::to_string(n) + dot_ext;
      if (!taken.has(name)) return name;
    }
  }
}

// The 11-byte name and extension form that DOS compares.
std::string fcb_form(const std::string& name, bool is_mask) {
  std::string out(11, ' ');
  if (name == "." || name == "..") {
    out.replace(0, name.size(), name);
    return out;
  }
  size_t dot = name.find('.');
  std::string parts[2] = {name.substr(0, dot),
                          dot == std::string::npos ? std::string() : name.substr(dot + 1)};
  size_t at[2] = {0, 8}, len[2] = {8, 3};
  for (int p = 0; p < 2; ++p) {
    for (size_t i = 0; i < parts[p].size() && i < len[p]; ++i) {
      if (is_mask && parts[p][i] == '*') {
        for (size_t j = i; j < len[p]; ++j) out[at[p] + j] = '?';
        break;
      }
      out[at[p] + i] = parts[p][i];
    }
  }
  return upper(out);
}

}  // namespace

namespace {

NameTable table_of(const std::vector<std::string>& hosts) {
  NameTable t;
  t.reserve(hosts.size());
  for (const std::string& h : hosts) t.add(h, posix::EntryKind::unknown);
  return t;
}

}  // namespace

void assign_dos_names(NameTable& names, const NameTable& kept) {
  names.clear_dos();
  TakenNames taken(names);
  std::unordered_map<std::string, unsigned> next_n;
  auto give = [&](size_t i, std::string_view name) {
    names.set_dos(i, name);
    taken.add(i);
  };
  const size_t n = names.size();
  // A host name that is its own short name always has it, so a lookup by the exact host
  // name and one by the DOS name never mean two files.
  for (size_t i = 0; i < n; ++i) {
    std::string_view h = names.host(i);
    if (short_form(h) != h || is_device_base(h) || taken.has(h)) continue;
    give(i, h);
  }
  // Names still there keep theirs: one walk, as both tables are sorted.
  for (size_t i = 0, k = 0; i < n && k < kept.size(); ++i) {
    std::string_view h = names.host(i);
    while (k < kept.size() && kept.host(k) < h) ++k;
    if (k == kept.size() || kept.host(k) != h || !names.dos(i).empty()) continue;
    std::string_view was = kept.dos(k);
    if (!was.empty() && !taken.has(was)) give(i, was);
  }
  // Real short names first, so an alias never takes a name a file really has.
  for (size_t i = 0; i < n; ++i) {
    if (!names.dos(i).empty()) continue;
    std::string s = short_form(names.host(i));
    if (s.empty() || is_device_base(s) || taken.has(s)) continue;
    give(i, s);
  }
  for (size_t i = 0; i < n; ++i) {
    if (names.dos(i).empty()) give(i, make_alias(names.host(i), taken, next_n));
  }
}

std::vector<std::string> assign_dos_names(const std::vector<std::string>& sorted_hosts) {
  return assign_dos_names(sorted_hosts, {}, {});
}

std::vector<std::string> assign_dos_names(const std::vector<std::string>& sorted_hosts,
                                          const std::vector<std::string>& kept_hosts,
                                          const std::vector<std::string>& kept_dos) {
  NameTable names = table_of(sorted_hosts), kept = table_of(kept_hosts);
  kept.clear_dos();
  for (size_t i = 0; i < kept_dos.size() && i < kept.size(); ++i) kept.set_dos(i, kept_dos[i]);
  assign_dos_names(names, kept);
  std::vector<std::string> out;
  out.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) out.emplace_back(names.dos(i));
  return out;
}

bool mask_matches(const std::string& mask, const std::string& dos_name) {
  std::string m = fcb_form(mask, true), n = fcb_form(dos_name, false);
  for (int i = 0; i < 11; ++i)
    if (m[i] != '?' && m[i] != n[i]) return false;
  return true;
}

}  // namespace qv::dosname
