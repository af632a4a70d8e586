// The configuration file: load, atomic save, directories made when missing, errors.
#include "host/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv {
namespace {

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qv_cfg_XXXXXX";
    dir_ = mkdtemp(tmpl);
    chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int save(const std::string& path, const std::string& bytes) {
    return host_save_config(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::string dir_;
};

TEST_F(ConfigFile, SaveMakesTheDirectoriesAndLoadReadsBack) {
  std::string path = dir_ + "/a/b/quor6.cfg";
  ASSERT_EQ(save(path, std::string(362, 'r')), 0);
  uint8_t buf[400];
  size_t got = 0;
  ASSERT_EQ(host_load_config(path, buf, sizeof buf, got), 0);
  EXPECT_EQ(got, 362u);
  ASSERT_EQ(save(path, "second"), 0);  // replaces, leaves nothing beside it
  EXPECT_EQ(slurp(path), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ + "/a/b"), {}), 1);
  EXPECT_EQ(host_load_config(path, buf, 3, got), 0);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(host_load_config(dir_ + "/none.cfg", buf, sizeof buf, got), 2);
  EXPECT_EQ(got, 0u);
}

TEST_F(ConfigFile, SaveThroughALinkKeepsTheLink) {
  std::string real = dir_ + "/real.cfg", link = dir_ + "/quor6.cfg";
  ASSERT_EQ(save(real, "old"), 0);
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  ASSERT_EQ(save(link, "new"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(slurp(real), "new");
}

TEST_F(ConfigFile, ALinkOfAnotherUserIsNotFollowed) {
  // Only root can make a link that belongs to someone else.
  if (geteuid() != 0) GTEST_SKIP() << "runs as root only: needs a link owned by another user";
  std::string mine = dir_ + "/precious", link = dir_ + "/quor6.cfg";
  ASSERT_EQ(save(mine, "my data"), 0);
  std::string hop = dir_ + "/hop";  // my own link first, then the planted one
  ASSERT_EQ(symlink(mine.c_str(), link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
  ASSERT_EQ(symlink("quor6.cfg", hop.c_str()), 0);
  EXPECT_EQ(save(link, "record"), 5);
  EXPECT_EQ(save(hop, "record"), 5);
  EXPECT_EQ(slurp(mine), "my data");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 3);  // no temporary

  // A directory link planted in a directory anyone may write (VOVIDADE naming it, or a
  // path through it), straight or behind a link of mine: not followed either.
  std::string shared = dir_ + "/shared", home = dir_ + "/home", planted = shared + "/cfg";
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(save(home + "/quor6.cfg", "my settings"), 0);
  ASSERT_EQ(symlink(home.c_str(), planted.c_str()), 0);
  ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);
  std::string via = dir_ + "/via";  // my link to the planted one
  ASSERT_EQ(symlink(planted.c_str(), via.c_str()), 0);
  EXPECT_EQ(save(planted + "/quor6.cfg", "record"), 5);
  EXPECT_EQ(save(via + "/quor6.cfg", "record"), 5);
  EXPECT_EQ(save(planted + "/new/quor6.cfg", "record"), 5);
  EXPECT_EQ(slurp(home + "/quor6.cfg"), "my settings");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
  // The same link is followed when it is mine, or when the directory holding it is
  // not shared (the system's own links).
  ASSERT_EQ(lchown(planted.c_str(), 0, 0), 0);
  EXPECT_EQ(save(via + "/quor6.cfg", "mine"), 0);
  EXPECT_EQ(slurp(home + "/quor6.cfg"), "mine");
  ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0755), 0);
  EXPECT_EQ(save(planted + "/quor6.cfg", "again"), 0);
  EXPECT_EQ(slurp(home + "/quor6.cfg"), "again");
}

TEST_F(ConfigFile, AReadOnlyOrOddFileIsNotReplaced) {
  std::string path = dir_ + "/quor6.cfg";
  ASSERT_EQ(save(path, "kept"), 0);
  chmod(path.c_str(), 0444);  // even root leaves a file the user made read-only alone
  EXPECT_EQ(save(path, "new"), 5);
  EXPECT_EQ(slurp(path), "kept");
  std::string sub = dir_ + "/sub";
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  EXPECT_EQ(save(sub, "new"), 5);
  EXPECT_EQ(save("", "new"), 3);  // no path at all: nothing written anywhere
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

TEST_F(ConfigFile, FailedSaveLeavesTheOldFileWhole) {
  std::string path = dir_ + "/quor6.cfg";
  ASSERT_EQ(save(path, "the old record"), 0);
  EXPECT_EQ(save(path + "/under/a/file.cfg", "x"), 3);  // a file stands where a directory must
  // A directory the user cannot write: check as an unprivileged user, since root may
  // write anywhere.
  chmod(path.c_str(), 0644);
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
    _exit(save(path, "new") == 5 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 200) GTEST_SKIP() << "cannot switch to an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(path), "the old record");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
}  // namespace qv
