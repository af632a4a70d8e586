// A real temporary directory mapped as drive C: for the DOS file layer tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "host/dos/host_dos.h"

namespace qv {

class DosFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qv_dos_XXXXXX";
    root_ = mkdtemp(tmpl);
    chmod(root_.c_str(), 0755);
  }
  void TearDown() override {
    dos_.reset();
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::all, ec);
    std::filesystem::remove_all(root_, ec);
  }
  // The layer over the directory, started in start (relative to the root).
  Dos& dos(const std::string& start = "") {
    HostDosConfig c;
    c.drives = {{2, root_}};
    c.start_directory = root_ + "/" + start;
    dos_ = make_host_dos(c);
    return *dos_;
  }
  void file(const std::string& rel, const std::string& content = "x") {
    std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
  }
  void dir(const std::string& rel) { std::filesystem::create_directories(root_ + "/" + rel); }
  std::string slurp(const std::string& rel) {
    std::ifstream in(root_ + "/" + rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Every name a search returns, with its attribute.
  std::set<std::string> listing(const char* mask, uint8_t attr) {
    std::set<std::string> names;
    FindRecord rec;
    for (int err = dos_->find_first(mask, attr, rec); err == 0; err = dos_->find_next(rec))
      names.insert(reinterpret_cast<const char*>(rec.name));
    return names;
  }
  // Runs body in a child as an unprivileged user (root passes every permission check);
  // the child's exit code is the result. -1 when no such user can be taken.
  static int as_nobody(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
      _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code == 200 ? -1 : code;
  }
  std::string root_;
  std::unique_ptr<Dos> dos_;
};

}  // namespace qv
