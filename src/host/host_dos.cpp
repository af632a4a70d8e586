// PLACEHOLDER until the host file layer lands: every call fails.
#include "host/host_dos.h"

namespace qv {
namespace {
class NoDos : public Dos {
 public:
  int current_drive() override { return 2; }
  int select_drive(int, int& n) override { n = 26; return 0; }
  int current_directory(int, std::string& p) override { p.clear(); return 0; }
  int change_directory(const char*) override { return dos_error::path_not_found; }
  int make_directory(const char*) override { return dos_error::access_denied; }
  int remove_directory(const char*) override { return dos_error::access_denied; }
  int free_space(int, uint64_t& b) override { b = 0; return 0; }
  int find_first(const char*, uint8_t, FindRecord&) override { return dos_error::no_more_files; }
  int find_next(FindRecord&) override { return dos_error::no_more_files; }
  int open(const char*, uint8_t, uint16_t&) override { return dos_error::file_not_found; }
  int create(const char*, uint8_t, uint16_t&) override { return dos_error::access_denied; }
  int close(uint16_t) override { return dos_error::invalid_handle; }
  int read(uint16_t, uint8_t*, uint32_t, uint32_t& g) override { g = 0; return dos_error::invalid_handle; }
  int write(uint16_t, const uint8_t*, uint32_t, uint32_t& w) override { w = 0; return dos_error::invalid_handle; }
  int seek(uint16_t, uint8_t, int64_t, uint64_t& p) override { p = 0; return dos_error::invalid_handle; }
  int remove(const char*) override { return dos_error::file_not_found; }
  int rename(const char*, const char*) override { return dos_error::file_not_found; }
  int get_attributes(const char*, uint16_t&) override { return dos_error::file_not_found; }
  int set_attributes(const char*, uint16_t) override { return dos_error::file_not_found; }
  int get_file_time(uint16_t, uint16_t&, uint16_t&) override { return dos_error::invalid_handle; }
  int set_file_time(uint16_t, uint16_t, uint16_t) override { return dos_error::invalid_handle; }
  bool is_device(uint16_t) override { return false; }
  void version(uint8_t& a, uint8_t& b) override { a = 6; b = 22; }
};
}  // namespace
HostDosConfig HostDosConfig::from_environment() { return {}; }
std::unique_ptr<Dos> make_host_dos(const HostDosConfig&) { return std::make_unique<NoDos>(); }
}  // namespace qv
