// The command line's input files: plain files, pipes streamed or kept, standard input,
// and files that have no data now.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "host/batch/batch_machine.h"
#include "host/dos/host_dos.h"

namespace qv {
namespace {

// Reads all of NAME through the command line's file layer; "<error N>" when it cannot
// be opened.
std::string read_through(BatchDos& dos, const char* name) {
  uint16_t h;
  if (int err = dos.open(name, 0, h)) return "<error " + std::to_string(err) + ">";
  static uint8_t buf[2560];
  uint32_t got = 0;
  std::string all;
  while (dos.read(h, buf, sizeof buf, got) == 0 && got > 0)
    all.append(reinterpret_cast<char*>(buf), got);
  dos.close(h);
  return all;
}

// Runs BODY in a child that a stuck read cannot hang; its exit code, or -signal.
int in_child(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class BatchInput : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qv_input_XXXXXX";
    tmp_ = mkdtemp(tmpl);
    const char* old = std::getenv("TMPDIR");
    old_tmpdir_ = old ? old : "";
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (old_tmpdir_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(tmp_, ec);
  }
  size_t files_in_tmp() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(tmp_), {}));
  }
  std::string tmp_, old_tmpdir_;
};

// A job that reads its pipe once gets the data as it comes, before the writer is done.
TEST_F(BatchInput, APipeReadOnceStreams) {
  int code = in_child([] {
    int ends[2];
    if (pipe(ends) != 0) return 2;
    if (write(ends[1], "first\n", 6) != 6) return 2;  // the writer stays open
    BatchDos dos(make_host_dos({}));
    dos.route("P", "/dev/fd/" + std::to_string(ends[0]), true);
    uint16_t h;
    if (dos.open("P", 0, h) != 0) return 3;
    uint8_t buf[64];
    uint32_t got = 0;
    if (dos.read(h, buf, sizeof buf, got) != 0 || got != 6) return 4;
    dos.close(h);
    // The next open reads on where the last one stopped.
    if (write(ends[1], "second\n", 7) != 7) return 2;
    close(ends[1]);
    return read_through(dos, "P") == "second\n" ? 0 : 5;
  });
  EXPECT_EQ(code, 0) << (code == -SIGALRM ? "the pipe was read to its end before any use" : "");
  EXPECT_EQ(files_in_tmp(), 0u);
}

// A job that reads its pipe again gets the same data every time, from a copy that never
// has a name in the temporary directory; its size is known for the progress bar.
TEST_F(BatchInput, APipeReadTwiceIsKeptWithoutAName) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    std::string text(100000, 'x');
    ssize_t n = write(ends[1], text.data(), text.size());
    (void)n;
    close(ends[1]);
  });
  BatchDos dos(make_host_dos({}));
  dos.route("P", "/dev/fd/" + std::to_string(ends[0]));
  uint16_t h;
  ASSERT_EQ(dos.open("P", 0, h), 0);
  writer.join();
  EXPECT_EQ(files_in_tmp(), 0u);
  uint64_t size = 0;
  EXPECT_EQ(dos.seek(h, 2, 0, size), 0);
  EXPECT_EQ(size, 100000u);
  dos.close(h);
  EXPECT_EQ(read_through(dos, "P"), std::string(100000, 'x'));
  EXPECT_EQ(read_through(dos, "P"), std::string(100000, 'x'));
  close(ends[0]);
}

// A copy that grows large is mentioned once on standard error.
TEST_F(BatchInput, ALargeCopyIsMentionedOnce) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer([&] {
    std::string block(1 << 20, 'y');
    for (uint64_t sent = 0; sent <= 2 * kSpoolNotice; sent += block.size())
      if (write(ends[1], block.data(), block.size()) <= 0) break;
    close(ends[1]);
  });
  BatchDos dos(make_host_dos({}));
  dos.route("P", "/dev/fd/" + std::to_string(ends[0]));
  testing::internal::CaptureStderr();
  uint16_t h;
  int err = dos.open("P", 0, h);
  std::string said = testing::internal::GetCapturedStderr();
  writer.join();
  ASSERT_EQ(err, 0);
  dos.close(h);
  close(ends[0]);
  EXPECT_NE(said.find("temporary file"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// "-" is standard input, whether a pipe or a file.
TEST_F(BatchInput, DashIsStandardInput) {
  int code = in_child([this] {
    int ends[2];
    if (pipe(ends) != 0 || write(ends[1], "piped\n", 6) != 6) return 2;
    close(ends[1]);
    dup2(ends[0], 0);
    BatchDos dos(make_host_dos({}));
    dos.route("-", "-", true);
    if (read_through(dos, "-") != "piped\n") return 3;
    std::string file = tmp_ + "/in.txt";
    FILE* f = fopen(file.c_str(), "w");
    fputs("from a file\n", f);
    fclose(f);
    if (!freopen(file.c_str(), "r", stdin)) return 2;
    BatchDos again(make_host_dos({}));
    again.route("-", "-");
    bool twice =
        read_through(again, "-") == "from a file\n" && read_through(again, "-") == "from a file\n";
    return twice ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
}

// The kernel's message queue waits for new messages; reading it takes those waiting, so
// it is read only where the tests run as root, in a child that a stuck read cannot hang.
TEST_F(BatchInput, APlainFileWithNoDataNowIsAtItsEnd) {
  if (geteuid() != 0) GTEST_SKIP() << "runs as root only: reads the kernel's message queue";
  if (access("/proc/kmsg", R_OK) != 0) GTEST_SKIP() << "no readable /proc/kmsg here";
  int code = in_child([] {
    BatchDos dos(make_host_dos({}));
    dos.route("KMSG", "/proc/kmsg");
    return read_through(dos, "KMSG").rfind("<error", 0) == 0 ? 3 : 0;
  });
  EXPECT_EQ(code, 0) << (code == -SIGALRM ? "the read hung" : "");
}

}  // namespace
}  // namespace qv
