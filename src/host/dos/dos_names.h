// DOS short names: the 8.3 check, the NAME~N aliases of a directory, mask matching.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/name_table.h"

namespace qv::dosname {

// ASCII upper case; other bytes unchanged.
std::string upper(const std::string& s);
// True for the characters a short name may hold (letters in either case).
bool is_short_char(uint8_t c);
// True when the base name (before any dot) is a DOS device name such as NUL or LPT1.
bool is_device_base(std::string_view name);
// The upper-case 8.3 form of a host name when it is a valid short name, else empty.
std::string short_form(std::string_view host);
// DOS names for the host names of one directory, given in sorted order: valid short
// names keep their upper-case form, the rest get unique NAMEHH~1.EXT aliases (four
// letters, two hex digits of a hash of the long name). An alias depends on its own long
// name only, so it stays while the entry exists; only a full clash counts on to ~2.
std::vector<std::string> assign_dos_names(const std::vector<std::string>& sorted_hosts);
// The same for a directory read again: a host name still there keeps the DOS name it had
// (kept_hosts, sorted, with the kept_dos names they were given), so that the names a list
// shows stay right while their entries exist, and a name that went never passes to a
// sibling that differs only in case.
std::vector<std::string> assign_dos_names(const std::vector<std::string>& sorted_hosts,
                                          const std::vector<std::string>& kept_hosts,
                                          const std::vector<std::string>& kept_dos);
// The same on a sorted table, whose DOS names it gives; kept is the table as last named
// (empty when there is none).
void assign_dos_names(NameTable& names, const NameTable& kept);
// DOS wildcard matching the way find first does it: both are split into an 8-byte name
// and a 3-byte extension; "*" fills the rest of its part with "?"; "?" matches any byte,
// a blank included. A mask without a dot matches only names without an extension.
bool mask_matches(const std::string& mask, const std::string& dos_name);

}  // namespace qv::dosname
